// ConsentDialogView: the card, and following the kit's dialog once a frame.
#include "ui/ConsentDialogView.h"

#include <spdlog/spdlog.h>

#include "engine/Globals.h"
#include "kit/ConsentDialog.h"
#include "services/HapticManager.h"
#include "services/VisibilityComponents.h"
#include "ui/UiFactory.h"

namespace Zumbra::UI {

using Engine::GameObject;
using Engine::Transform;
using Vantrel::TovikKit::ConsentDialog;

namespace {

// The view of the current run; empty once its objects are gone.
struct InstalledConsentView {
    Engine::Handle<ConsentDialogView> view;
};
// Returns a reference so that Install can store the new view through it.
Engine::Handle<ConsentDialogView>& CurrentConsentView() {
    return Engine::Globals::Of<InstalledConsentView>().view;
}

constexpr Engine::Color Card{0.12f, 0.10f, 0.20f, 1};
constexpr Engine::Color Soft{0.82f, 0.82f, 0.9f, 1};

// A wrapped text block on the card, left-aligned, shrinking to fit long translations.
Engine::Text& Paragraph(Transform& card, const char* name, const char* key, float y, float height, float size,
                        const Engine::Color& color = Palette::White) {
    // Anchored to the top centre of the card: y is negative downwards, and each block has to end
    // above the next one's y. The intro at -190 is 150 high and ends at -340, just above the next
    // block at -350.
    Engine::Text& text = UiFactory::LocalizedLabel(UiFactory::Node(name, card, {0.5f, 1}, {820, height}, {0, y}),
                                                   key, size, color);
    text.alignment = Engine::TextAnchor::MiddleLeft;
    text.outlineWidth = 0;
    text.wrap = true;
    text.bestFit = true;
    // Text may shrink to 60% of its size, so a 48 block goes down to 28.8 at the least.
    text.minFontSize = size * 0.6f;
    text.maxFontSize = size;
    return text;
}

// What is left of an address to read on a button: its host.
std::string Host(const std::string& address) {
    std::string host = address;
    if (const auto scheme = host.find("://"); scheme != std::string::npos) host.erase(0, scheme + 3);
    if (const auto slash = host.find('/'); slash != std::string::npos) host.erase(slash);
    return host;
}

}  // namespace

ConsentDialogView* ConsentDialogView::Current() {
    return CurrentConsentView().Get();
}

ConsentDialogView& ConsentDialogView::Install(Settings settings) {
    // Returns before the settings are touched, so those of a later call are dropped.
    if (ConsentDialogView* view = CurrentConsentView().Get()) return *view;
    Engine::Canvas& canvas = UiFactory::MakeCanvas("ConsentDialogCanvas", SortOrder);
    Engine::DontDestroyOnLoad(canvas.GetGameObject());
    // The component sits on the canvas and not on the sheet, because its Update has to keep
    // running while the sheet is hidden in order to show it again.
    auto& view = canvas.GetGameObject().AddComponent<ConsentDialogView>();
    view._settings = std::move(settings);
    CurrentConsentView() = view;

    // The dimmed backdrop takes every touch: nothing under the dialog starts while it asks.
    GameObject& sheet = UiFactory::Fill("Sheet", canvas.GetTransform());
    UiFactory::Panel(sheet, Palette::Dim, 0, /*catchesTouches=*/true);
    view.sheet = sheet;

    GameObject& cardObject = UiFactory::Node("Card", sheet.GetTransform(), {0.5f, 0.5f}, {940, 1560});
    UiFactory::Panel(cardObject, Card, 60);
    Transform& card = cardObject.GetTransform();
    Engine::Text& title = UiFactory::LocalizedLabel(UiFactory::Node("Title", card, {0.5f, 1}, {840, 130}, {0, -40}),
                                                    "CONSENT_TITLE", 84, Palette::Gold);
    title.bestFit = true;
    title.minFontSize = 48;
    title.maxFontSize = 84;

    Paragraph(card, "Intro", "CONSENT_INTRO", -190, 150, 48);
    Paragraph(card, "Analytics", "CONSENT_ANALYTICS", -350, 160, 44, Soft);
    Paragraph(card, "Attribution", "CONSENT_ATTRIBUTION", -520, 140, 44, Soft);
    Paragraph(card, "LinksHeading", "CONSENT_LINKS", -680, 80, 44);

    for (int i = 0; i < MaxLinks; ++i) {
        // Rows are 90 high with a gap of 20. The fourth starts at -1110 and ends at -1200, just
        // above the withdrawal text at -1230, so raising MaxLinks needs a new layout.
        Engine::Button& link = UiFactory::RaisedButton("Link" + std::to_string(i), card, {0.5f, 1}, {820, 90},
                                                       {0, -780.0f - 110.0f * i}, Palette::Calm, 45);
        // A plain label, not a localized one: Refresh writes the host into it.
        Engine::Text& label = UiFactory::Label(UiFactory::Fill("Address", link.GetTransform()), "", 40);
        label.outlineWidth = 0;
        label.bestFit = true;
        label.minFontSize = 24;
        label.maxFontSize = 40;
        view.linkButtons[i] = link;
        view.linkLabels[i] = label;
        // Stays hidden until Refresh knows how many links there are.
        link.GetGameObject().SetActive(false);
    }

    // Told to players for whom data-protection law asks for consent, once the kit knows.
    Paragraph(card, "Withdraw", "CONSENT_WITHDRAW", -1230, 90, 38, Soft)
        .GetGameObject()
        .AddComponent<ActiveOnlyGDPRApplied>();
    // Both lines are built at the same place, so at most one may be active; Refresh sees to that.
    // The lambda borrows the card by reference and is used only inside Install.
    auto current = [&card](const char* name, const char* key) {
        Engine::Text& text = Paragraph(card, name, key, -1310, 70, 38, Palette::Gold);
        text.alignment = Engine::TextAnchor::MiddleCenter;
        text.GetGameObject().SetActive(false);
        return Engine::Handle<GameObject>(text.GetGameObject());
    };
    view.currentGranted = current("CurrentGranted", "CONSENT_CURRENT_GRANTED");
    view.currentRefused = current("CurrentRefused", "CONSENT_CURRENT_REFUSED");

    // Two buttons 400 wide, centred 215 to either side of the middle, leave a gap of 30 between
    // them.
    view.refuseButton = UiFactory::RoundButton("Refuse", card, {0.5f, 0}, {400, 130}, {-215, 50},
                                               {0.45f, 0.45f, 0.52f, 1}, "CONSENT_REFUSE", 56);
    view.acceptButton =
        UiFactory::RoundButton("Accept", card, {0.5f, 0}, {400, 130}, {215, 50}, Palette::Go, "CONSENT_ACCEPT", 56);
    // Starting hidden matters beyond looks: Update refreshes the card only when the sheet's state
    // differs from the dialog's, so a dialog that is already open still gets its links filled in.
    sheet.SetActive(false);
    return view;
}

// The sheet's own flag is the only record of whether the dialog is shown; Update compares it with
// the kit's state.
bool ConsentDialogView::IsShowing() const {
    const GameObject* s = sheet.Get();
    return s && s->ActiveSelf();
}

// Connects the buttons that Install stored in the handles. The subscriptions go into Disposables
// because the link handlers capture this and must not outlive the component.
void ConsentDialogView::Start() {
    auto answer = [this](const Engine::Handle<Engine::Button>& button, bool granted) {
        if (Engine::Button* b = button.Get())
            b->OnClickAsObservable()
                .Subscribe([granted] {
                    // The sheet stays up until the next Update, so another click can still arrive
                    // after the dialog was answered; it must not answer again.
                    if (!ConsentDialog::IsOpen()) return;
                    HapticManager::ImpactMedium();
                    // Only tells the kit; Update then notices that the dialog closed and hides the
                    // sheet.
                    ConsentDialog::Close(granted);
                })
                .AddTo(Disposables());
    };
    answer(acceptButton, true);
    answer(refuseButton, false);
    for (std::size_t i = 0; i < linkButtons.size(); ++i)
        if (Engine::Button* link = linkButtons[i].Get())
            link->OnClickAsObservable().Subscribe([this, i] { OpenLink(i); }).AddTo(Disposables());
}

// Acts only when the kit's state and the sheet differ, that is, on opening and closing. The card
// is therefore not updated while it stays open.
void ConsentDialogView::Update() {
    const bool open = ConsentDialog::IsOpen();
    if (open == IsShowing()) return;
    // Filled in before the sheet is shown, so the card does not appear with the links or answer of
    // an earlier opening.
    if (open) Refresh();
    if (GameObject* s = sheet.Get()) s->SetActive(open);
}

void ConsentDialogView::Refresh() {
    _links = ConsentDialog::PrivacyLinks();
    if (_links.size() > linkButtons.size()) {
        spdlog::warn("Consent: {} privacy links, the dialog has room for {}; the rest are left out", _links.size(),
                     linkButtons.size());
        // Cut to the buttons there are, so that ShownLinks matches the card: of 6 links, the first
        // 4 stay.
        _links.resize(linkButtons.size());
    }
    // Runs over all the buttons, not just the links, so that buttons left from a longer earlier
    // list are cleared and hidden.
    for (std::size_t i = 0; i < linkButtons.size(); ++i) {
        const bool shown = i < _links.size();
        if (Engine::Text* label = linkLabels[i].Get()) label->SetText(shown ? Host(_links[i]) : "");
        if (Engine::Button* link = linkButtons[i].Get()) link->GetGameObject().SetActive(shown);
    }
    // Both values are needed: without an answer neither line may show, and the grant alone cannot
    // tell a refusal from a question not yet answered.
    const bool answered = ConsentDialog::HasAnswer();
    const bool granted = ConsentDialog::IsAnalyticsConsentGranted();
    if (GameObject* g = currentGranted.Get()) g->SetActive(answered && granted);
    if (GameObject* r = currentRefused.Get()) r->SetActive(answered && !granted);
}

void ConsentDialogView::OpenLink(std::size_t index) const {
    // There can be fewer links than buttons, and an index past the end would read outside the
    // vector.
    if (index >= _links.size()) return;
    HapticManager::ImpactMedium();
    if (_settings.openUrl)
        _settings.openUrl(_links[index]);
    else
        spdlog::info("Consent: privacy page {} (no way to open it is set)", _links[index]);
}

}  // namespace Zumbra::UI
