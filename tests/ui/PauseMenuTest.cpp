// The keyboard's and the controller's way through the game: Esc pauses with a menu that holds the
// game time (Resume, Settings and back to the menu, Quit), B closes what is up, Space taps the
// title to start, Tab moves a visible focus over the top-most screen's buttons and Space presses it;
// no pause under what is drawn over the dialogs.
#include <gtest/gtest.h>

#include "TopUIFixture.h"
#include "engine/audio/Audio.h"
#include "engine/time/Time.h"
#include "ui/ButtonFocus.h"
#include "ui/DialogManager.h"
#include "ui/PauseMenu.h"
#include "ui/SettingDialog.h"
#include "ui/UiFactory.h"

namespace {

using Engine::Input;
using Zumbra::UI::ButtonFocus;
using Zumbra::UI::DialogManager;
using Zumbra::UI::PauseMenu;
using Zumbra::UI::SettingDialog;

class PauseMenuTest : public TopUIFixture {
protected:
    PauseMenuTest() {
        Open(2);
        dialogs = DialogManager::Instance();
    }
    // A key of the keyboard or a button of the controller, and the frame that sees it.
    void Press(Input::Command command, int frames = 1) {
        runtime.GetInput().Press(command);
        runtime.RunFrames(frames);
    }
    template <class T>
    T* Shown() const {
        return dynamic_cast<T*>(dialogs->Current());
    }

    DialogManager* dialogs = nullptr;
};

TEST_F(PauseMenuTest, EscPausesTheGameTimeUntilResumeAndTheSettingsComeBackToTheMenu) {
    Engine::Time::SetTimeScale(0.5f);  // a slowed moment, as at the goal
    Press(Input::Command::Pause);
    PauseMenu* menu = Shown<PauseMenu>();
    ASSERT_NE(menu, nullptr);
    const double before = Engine::Time::Elapsed();
    runtime.RunFrames(30);
    EXPECT_EQ(Engine::Time::Elapsed(), before) << "no game time passes under the menu";
    EXPECT_TRUE(Engine::Audio::IsMuted()) << "nor is anything heard";

    menu->settingsButton.Get()->Click();
    runtime.RunFrames(1);
    ASSERT_NE(Shown<SettingDialog>(), nullptr);
    EXPECT_EQ(Engine::Time::TimeScale(), 0) << "still held while the settings are up";
    Press(Input::Command::Back);  // the controller's B closes the settings: the menu is back
    menu = Shown<PauseMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Engine::Time::TimeScale(), 0);

    Press(Input::Command::Pause);  // Esc again resumes, at the scale the game had
    EXPECT_EQ(dialogs->Current(), nullptr);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.5f);
    EXPECT_FALSE(Engine::Audio::IsMuted());
    runtime.RunFrames(2);
    EXPECT_GT(Engine::Time::Elapsed(), before);

    Press(Input::Command::Pause);
    ASSERT_NE(Shown<PauseMenu>(), nullptr);
    Shown<PauseMenu>()->resumeButton.Get()->Click();
    runtime.RunFrames(1);
    EXPECT_EQ(dialogs->Current(), nullptr);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.5f);
}

TEST_F(PauseMenuTest, QuitAsksTheProgramToQuitAndAPauseOverADialogClosesIt) {
    title->settingButton.Get()->Click();
    runtime.RunFrames(1);
    ASSERT_NE(Shown<SettingDialog>(), nullptr);
    Press(Input::Command::Pause);  // Esc over a dialog is "back", not a second dialog
    EXPECT_EQ(dialogs->Current(), nullptr);
    EXPECT_EQ(Engine::Time::TimeScale(), 1);

    Press(Input::Command::Pause);
    ASSERT_NE(Shown<PauseMenu>(), nullptr);
    EXPECT_FALSE(runtime.App().QuitRequested());
    Shown<PauseMenu>()->quitButton.Get()->Click();
    EXPECT_TRUE(runtime.App().QuitRequested());
}

TEST_F(PauseMenuTest, SpaceTapsTheTitleToStartTheLevel) {
    ASSERT_TRUE(Up(title));
    Press(Input::Command::Submit, 3);
    EXPECT_FALSE(Up(title)) << "the title hides and the level starts, as at a touch";
}

TEST_F(PauseMenuTest, TabMovesAVisibleFocusOverTheTopMostButtonsAndSpacePressesIt) {
    auto* focus = dialogs->GetGameObject().GetComponent<ButtonFocus>();
    ASSERT_NE(focus, nullptr);
    const std::vector<Engine::Button*> titleButtons = ButtonFocus::Candidates();
    ASSERT_GE(titleButtons.size(), 2u);
    Press(Input::Command::FocusNext);
    ASSERT_EQ(focus->Focused(), titleButtons[0]);
    auto mark = [&] { return focus->Focused()->GetTransform().Find("FocusMark"); };
    EXPECT_NE(mark(), nullptr) << "the focused button is framed";
    Press(Input::Command::FocusNext);
    EXPECT_EQ(focus->Focused(), titleButtons[1]);
    EXPECT_EQ(titleButtons[0]->GetTransform().Find("FocusMark"), nullptr) << "one frame, on the focus only";
    Press(Input::Command::FocusPrevious);
    Press(Input::Command::FocusPrevious);
    EXPECT_EQ(focus->Focused(), titleButtons.back()) << "round from the first to the last";

    // Over the title, the menu's buttons only, Resume first; Space presses the focused one.
    Press(Input::Command::Pause);
    ASSERT_NE(Shown<PauseMenu>(), nullptr);
    Press(Input::Command::FocusNext);
    Press(Input::Command::FocusNext);
    EXPECT_EQ(focus->Focused(), Shown<PauseMenu>()->settingsButton.Get());
    Press(Input::Command::Submit);
    EXPECT_NE(Shown<SettingDialog>(), nullptr);
    EXPECT_TRUE(Up(title)) << "the title took no tap under the dialogs";
}

// Something drawn over the dialogs that takes touches (the consent sheet at 900, an advert at
// 1000): the menu would open under it, so Esc waits until it is gone.
TEST_F(PauseMenuTest, NoPauseUnderWhatIsDrawnOverTheDialogs) {
    Engine::Canvas& over = Zumbra::UI::UiFactory::MakeCanvas("Over", DialogManager::SortOrder + 400);
    Zumbra::UI::UiFactory::RaisedButton("Close", over.GetTransform(), {0.5f, 0.5f}, {200, 100}, {0, 0},
                                        Zumbra::UI::Palette::Calm, 20);
    runtime.RunFrames(1);
    Press(Input::Command::Pause);
    EXPECT_EQ(dialogs->Current(), nullptr);
    EXPECT_EQ(Engine::Time::TimeScale(), 1);
    Engine::Destroy(over.GetGameObject());
    runtime.RunFrames(1);
    Press(Input::Command::Pause);
    EXPECT_NE(Shown<PauseMenu>(), nullptr);
}

}  // namespace
