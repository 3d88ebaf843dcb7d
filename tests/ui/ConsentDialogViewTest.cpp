// The consent dialog on screen over the title: it comes up at first start with the patched privacy
// links, its sheet takes the touch that would start the level, Accept answers and closes it, and
// opened again later it shows the answer kept, the links patched again, and opens a link through the
// view's seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TopUIFixture.h"
#include "core/GameEventManager.h"
#include "kit/ConsentDialog.h"
#include "kit/Kit.h"
#include "services/PrivacyLinksPatch.h"
#include "ui/ConsentDialogView.h"

namespace {

using Vantrel::TovikKit::ConsentDialog;
using Zumbra::GameEvent;
using Zumbra::UI::ConsentDialogView;

class ConsentDialogViewTest : public TopUIFixture {
protected:
    ConsentDialogViewTest() {
        Zumbra::GameEventManager::OnReceivedAsObservable(GameEvent::Start).Subscribe([this] { ++starts; }).AddTo(bag);
        Zumbra::PrivacyLinksPatch::Initialize();
        view = &ConsentDialogView::Install({.openUrl = [this](const std::string& a) { opened.push_back(a); }});
        Vantrel::TovikKit::KitSettings kit;
        kit.startupSeconds = 0;  // no preset answer: the player answers, as in the window
        Vantrel::TovikKit::Kit::Initialize(kit);
    }
    static bool Up(const Engine::Handle<Engine::GameObject>& o) { return o && o->ActiveInHierarchy(); }
    bool Offers(const std::string& link) const {
        const auto& shown = view->ShownLinks();
        return std::find(shown.begin(), shown.end(), link) != shown.end();
    }

    ConsentDialogView* view = nullptr;
    std::vector<std::string> opened;
    int starts = 0;
    Engine::Rx::CompositeDisposable bag;
};

TEST_F(ConsentDialogViewTest, FirstStartWaitsForTheAnswerAndTheAnswerCanBeChangedLater) {
    ASSERT_FALSE(Zumbra::PrivacyLinksPatch::RemoveLinks().empty());
    const std::string removed = Zumbra::PrivacyLinksPatch::RemoveLinks().front();
    Open(1);
    ASSERT_TRUE(view->IsShowing());
    EXPECT_FALSE(view->ShownLinks().empty());
    EXPECT_FALSE(Offers(removed));
    EXPECT_TRUE(view->linkButtons[0]->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(Up(view->currentGranted) || Up(view->currentRefused)) << "never answered";

    // On the dimmed sheet beside the card, where the title would take it.
    const Engine::Rect sheet = view->sheet->GetComponent<Engine::RectTransform>()->ScreenRect();
    const Engine::Vector2 edge{sheet.x + sheet.width * 0.5f, sheet.y + sheet.height * 0.02f};
    runtime.GetInput().SetPointer(true, edge);
    runtime.RunFrames(1);
    runtime.GetInput().SetPointer(false, edge);
    runtime.RunFrames(1);
    EXPECT_EQ(starts, 0) << "the sheet takes the touch; the title waits";
    EXPECT_TRUE(opened.empty());
    Tap(*view->acceptButton.Get());
    EXPECT_FALSE(ConsentDialog::IsOpen());
    EXPECT_TRUE(ConsentDialog::IsAnalyticsConsentGranted());
    runtime.RunFrames(1);
    EXPECT_FALSE(view->IsShowing());
    TapMiddle();
    EXPECT_EQ(starts, 1) << "answered: the first touch starts the level";

    // Later, from the settings: the kit's list has the address again, the patch takes it out again.
    ConsentDialog::PrivacyLinks().push_back(removed);
    ConsentDialog::Open();
    runtime.RunFrames(1);
    ASSERT_TRUE(view->IsShowing());
    EXPECT_FALSE(Offers(removed));
    EXPECT_TRUE(Up(view->currentGranted));
    EXPECT_FALSE(Up(view->currentRefused));
    Tap(*view->linkButtons[0].Get());
    EXPECT_EQ(opened, std::vector<std::string>{view->ShownLinks()[0]});
    EXPECT_TRUE(view->IsShowing()) << "a link leaves the question open";
    Tap(*view->refuseButton.Get());
    EXPECT_FALSE(ConsentDialog::IsOpen());
    EXPECT_FALSE(ConsentDialog::IsAnalyticsConsentGranted());
}

}  // namespace
