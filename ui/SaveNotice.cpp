// SaveNotice: following the last flush.
#include "ui/SaveNotice.h"

#include "core/SaveData.h"
#include "engine/Globals.h"
#include "ui/UiFactory.h"

namespace Zumbra::UI {

namespace {
// Keeps one notice per run and makes it follow the last save error. Install finds the notice
// through this handle in the Globals or builds it on a lasting canvas; Update then compares the
// error with the one shown last and touches the widgets just when they differ.
struct InstalledSaveNotice {
    Engine::Handle<SaveNotice> notice;
};
}  // namespace

SaveNotice& SaveNotice::Install() {
    Engine::Handle<SaveNotice>& current = Engine::Globals::Of<InstalledSaveNotice>().notice;
    // An empty handle, at first use or once the notice is gone, leads to a new build.
    if (SaveNotice* notice = current.Get()) return *notice;
    Engine::Canvas& canvas = UiFactory::MakeCanvas("SaveNoticeCanvas", SortOrder);
    Engine::DontDestroyOnLoad(canvas.GetGameObject());
    auto& notice = canvas.GetGameObject().AddComponent<SaveNotice>();
    current = notice;
    Engine::GameObject& note = UiFactory::Node("Note", canvas.GetTransform(), {0.5f, 0.05f}, {1000, 110});
    UiFactory::Panel(note, Palette::Dim, 30);
    Engine::GameObject& text = UiFactory::Node("Text", note.GetTransform(), {0.5f, 0.5f}, {960, 100});
    notice.label = UiFactory::Label(text, "", 34);
    notice.note = note;
    // Must match the empty _shownError: with no error Update sees no change and would leave an
    // empty panel up.
    note.SetActive(false);
    return notice;
}

std::string SaveNotice::Shown() const {
    const Engine::GameObject* n = note.Get();
    const Engine::Text* l = label.Get();
    return n && l && n->ActiveSelf() ? l->GetText() : std::string();
}

void SaveNotice::Update() {
    const std::string& error = SaveData::LastSaveError();
    if (error == _shownError) return;
    _shownError = error;
    if (Engine::Text* l = label.Get()) l->SetText(std::string(Prefix) + error);
    if (Engine::GameObject* n = note.Get()) n->SetActive(!error.empty());
}

}  // namespace Zumbra::UI
