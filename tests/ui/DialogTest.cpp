// The dialogs over the title: one at a time (a request while one shows is dropped and nothing is
// marked reviewed), the review dialog's two answers, the settings dialog's close ways, vibration
// switch (across the haptic throttle, and kept across a restart) and sound switches and volumes, a dialog that outlives a scene
// load, and the manager's mended faults: a dialog destroyed without its hide event, Hide(true), a
// missing template, a second manager.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "TopUIFixture.h"
#include "core/save/DataSerializer.h"
#include "kit/ConsentDialog.h"
#include "services/Links.h"
#include "services/UrlOpener.h"
#include "ui/DialogManager.h"
#include "ui/ReviewDialog.h"
#include "ui/SaveNotice.h"
#include "ui/SettingDialog.h"
#include "engine/audio/Audio.h"
#include "services/SoundManager.h"

namespace {

using Zumbra::SaveData;
using Zumbra::UrlOpener;
using Zumbra::UI::DialogBase;
using Zumbra::UI::DialogManager;
using Zumbra::UI::ReviewDialog;
using Zumbra::UI::SettingDialog;

constexpr int PastThrottle = 40;  // frames of 1/60 s: more than the haptic throttle's 0.5 s

class DialogTest : public TopUIFixture {
protected:
    DialogTest() {
        Zumbra::Links::Values links;
        links.store = "https://store.example/swarm";
        links.twitter = "https://x.example/swarm";
        Zumbra::Links::Set(links);
        Open(2);
        dialogs = DialogManager::Instance();
    }
    // Opens the settings dialog as the player does, from the title's button; its Start has run.
    SettingDialog& OpenSettings() {
        title->settingButton.Get()->Click();
        runtime.RunFrames(1);
        auto* shown = dynamic_cast<SettingDialog*>(dialogs->Current());
        EXPECT_NE(shown, nullptr);
        return *shown;
    }
    int Count(const char* name) {
        int n = 0;
        for (auto* d : runtime.Scenes().FindObjectsOfType<DialogBase>())
            n += d->GetGameObject().Name() == name;
        return n;
    }

    DialogManager* dialogs = nullptr;
};

TEST_F(DialogTest, ARequestWhileADialogShowsIsDroppedAndNothingIsReviewed) {
    ASSERT_NE(dialogs, nullptr);
    SettingDialog& settings = OpenSettings();
    title->settingButton.Get()->Click();  // a quick second tap
    bool reviewTold = false;
    EXPECT_EQ(dialogs->ShowReviewDialog([&] { reviewTold = true; }), nullptr);
    runtime.RunFrames(2);
    EXPECT_EQ(Count(SettingDialog::Name), 1);
    EXPECT_EQ(Count(ReviewDialog::Name), 0);

    settings.closeButton.Get()->Click();
    EXPECT_FALSE(dialogs->IsShowing());
    runtime.RunFrames(1);
    EXPECT_EQ(Count(SettingDialog::Name), 0);
    EXPECT_FALSE(reviewTold) << "a dropped request is never told";
    EXPECT_FALSE(SaveData::HasReviewed());
    EXPECT_TRUE(UrlOpener::Recorded().empty());
}

// No closes and asks nothing of the store; Yes opens the store page and marks the review done.
TEST_F(DialogTest, TheReviewDialogsAnswers) {
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        int told = 0;
        auto* review = dynamic_cast<ReviewDialog*>(dialogs->ShowReviewDialog([&] { ++told; }));
        ASSERT_NE(review, nullptr);
        runtime.RunFrames(1);
        (yes ? review->yesButton : review->noButton).Get()->Click();
        EXPECT_EQ(told, 1);
        EXPECT_FALSE(dialogs->IsShowing());
        EXPECT_EQ(SaveData::HasReviewed(), yes);
        if (yes) {
            EXPECT_EQ(OnDisk<bool>(SaveData::HasReviewedKey), true) << "kept at once";
        }
        EXPECT_EQ(UrlOpener::Recorded().size(), yes ? 1u : 0u);
        runtime.RunFrames(1);
        EXPECT_EQ(Count(ReviewDialog::Name), 0);
    }
    EXPECT_EQ(UrlOpener::Recorded().front(), "https://store.example/swarm");
    std::ifstream log(dataDir.Path() / UrlOpener::LogFileName);
    std::string line;
    ASSERT_TRUE(std::getline(log, line));
    EXPECT_EQ(line, "https://store.example/swarm");
}

// The dimmed background takes the touch (the title does not start under it) and closes the
// dialog; a touch on the window between its buttons does nothing; a page button opens its address
// and privacy the kit's consent dialog.
TEST_F(DialogTest, TheBackgroundClosesTheSettingsAndTheTitleDoesNotStartUnderIt) {
    SettingDialog& settings = OpenSettings();
    TapMiddle();  // the window's middle, between its rows
    EXPECT_TRUE(dialogs->IsShowing());
    settings.twitterButton.Get()->Click();
    EXPECT_EQ(UrlOpener::Recorded(), std::vector<std::string>{"https://x.example/swarm"});
    settings.privacyButton.Get()->Click();
    EXPECT_TRUE(Vantrel::TovikKit::ConsentDialog::IsOpen());
    // The consent dialog is drawn over the settings and takes every touch until it is answered.
    Vantrel::TovikKit::ConsentDialog::Close(false);
    runtime.RunFrames(1);

    const Engine::Vector2 corner = runtime.App().ScreenSize() * 0.05f;  // the background, below the window
    runtime.GetInput().SetPointer(true, corner);
    runtime.RunFrames(1);
    runtime.GetInput().SetPointer(false, corner);
    runtime.RunFrames(1);
    EXPECT_FALSE(dialogs->IsShowing());
    EXPECT_TRUE(Up(title)) << "the title stays up: the touch was the dialog's";
}

// Off shows the icon and plays nothing; on hides it and plays one impact. The title's button played
// its own impact when it opened the dialog, so the switch is used after the throttle has passed.
TEST_F(DialogTest, TheVibrationSwitch) {
    SettingDialog& settings = OpenSettings();
    EXPECT_FALSE(Up(settings.hapticOffIcon.Get()));
    runtime.RunFrames(PastThrottle);
    const std::size_t before = Vibrations();
    settings.hapticButton.Get()->Click();
    EXPECT_FALSE(SaveData::HapticEnabled());
    EXPECT_EQ(OnDisk<bool>(SaveData::HapticEnabledKey), false) << "a setting is flushed at once";
    EXPECT_TRUE(Up(settings.hapticOffIcon.Get()));
    EXPECT_EQ(Vibrations(), before);
    settings.hapticButton.Get()->Click();
    EXPECT_TRUE(SaveData::HapticEnabled());
    EXPECT_FALSE(Up(settings.hapticOffIcon.Get()));
    EXPECT_EQ(Vibrations(), before + 1);
}

// Each switch flushes at once and silences its part; a volume follows its slider (the finger moves
// it where it is drawn) and reaches the disk when the dialog closes.
TEST_F(DialogTest, TheSoundAndMusicSwitchesAndVolumes) {
    Zumbra::SoundManager::Initialize();
    SettingDialog& settings = OpenSettings();
    EXPECT_FALSE(Up(settings.soundOffIcon.Get()));
    EXPECT_FALSE(Up(settings.musicOffIcon.Get()));
    EXPECT_FLOAT_EQ(settings.soundSlider.Get()->Value(), 80) << "the saved volume shows";

    settings.soundButton.Get()->Click();
    EXPECT_EQ(OnDisk<bool>(SaveData::SoundEnabledKey), false) << "a setting is flushed at once";
    EXPECT_TRUE(Up(settings.soundOffIcon.Get()));
    EXPECT_EQ(Engine::Audio::EffectsVolume(), 0.0f);
    settings.musicButton.Get()->Click();
    EXPECT_EQ(OnDisk<bool>(SaveData::MusicEnabledKey), false);
    EXPECT_TRUE(Up(settings.musicOffIcon.Get()));
    EXPECT_EQ(Engine::Audio::MusicVolume(), 0.0f);
    settings.soundButton.Get()->Click();
    EXPECT_FALSE(Up(settings.soundOffIcon.Get()));
    EXPECT_FLOAT_EQ(Engine::Audio::EffectsVolume(), 0.8f);

    // A touch a quarter of the way along the sound track.
    const Engine::Rect track = settings.soundSlider.Get()->GetGameObject().GetComponent<Engine::RectTransform>()->ScreenRect();
    const Engine::Vector2 at{track.x + track.width * 0.25f, track.y + track.height * 0.5f};
    runtime.GetInput().SetPointer(true, at);
    runtime.RunFrames(1);
    runtime.GetInput().SetPointer(false, at);
    runtime.RunFrames(1);
    const int volume = SaveData::SoundVolume();
    EXPECT_NEAR(volume, 25, 12) << "the finger sets the volume";
    EXPECT_FLOAT_EQ(Engine::Audio::EffectsVolume(), volume / 100.0f);
    EXPECT_EQ(OnDisk<int>(SaveData::SoundVolumeKey), 80) << "not flushed while the slider moves";
    settings.musicSlider.Get()->SetValue(35);
    EXPECT_EQ(Engine::Audio::MusicVolume(), 0.0f) << "music still off";
    settings.closeButton.Get()->Click();
    EXPECT_EQ(OnDisk<int>(SaveData::SoundVolumeKey), volume);
    EXPECT_EQ(OnDisk<int>(SaveData::MusicVolumeKey), 35);
}

TEST_F(DialogTest, ADialogStaysOpenAndUsableAcrossASceneLoad) {
    SettingDialog& settings = OpenSettings();
    runtime.Scenes().LoadScene("Main");  // the new scene makes a second manager, which goes at once
    runtime.RunFrames(2);
    EXPECT_EQ(DialogManager::Instance(), dialogs);
    EXPECT_EQ(runtime.Scenes().FindObjectsOfType<DialogManager>().size(), 1u);
    ASSERT_EQ(dialogs->Current(), &settings);
    settings.closeButton.Get()->Click();
    EXPECT_FALSE(dialogs->IsShowing());
}

TEST_F(DialogTest, MendedFaultsOfTheManager) {
    {
        SCOPED_TRACE("destroyed without its hide event");
        int told = 0;
        DialogBase* shown = dialogs->ShowReviewDialog([&] { ++told; });
        ASSERT_NE(shown, nullptr);
        Engine::Destroy(shown->GetGameObject());
        EXPECT_FALSE(dialogs->IsShowing()) << "another dialog may open";
        runtime.RunFrames(1);
        EXPECT_EQ(told, 1) << "the caller is still told";
    }
    {
        SCOPED_TRACE("Hide(true)");
        int told = 0;
        DialogBase* shown = dialogs->ShowSettingDialog([&] { ++told; });
        ASSERT_NE(shown, nullptr);
        shown->Hide(true);
        EXPECT_EQ(told, 1);
        EXPECT_TRUE(dialogs->IsShowing()) << "the dialog is still up";
        EXPECT_EQ(dialogs->ShowReviewDialog(), nullptr);
        shown->Hide();
        EXPECT_EQ(told, 1) << "told once";
        EXPECT_FALSE(dialogs->IsShowing());
    }
    {
        SCOPED_TRACE("a missing template");
        SaveTest::LogCapture log;
        const DialogManager::Template kept = dialogs->reviewDialog;
        dialogs->reviewDialog = nullptr;
        EXPECT_EQ(dialogs->ShowReviewDialog(), nullptr);
        EXPECT_NE(log.Text().find("no template"), std::string::npos) << log.Text();
        EXPECT_FALSE(dialogs->IsShowing());
        dialogs->reviewDialog = kept;
    }
    {
        SCOPED_TRACE("a second manager");
        EXPECT_EQ(&DialogManager::Create(), dialogs);
        runtime.RunFrames(1);
        EXPECT_EQ(runtime.Scenes().FindObjectsOfType<DialogManager>().size(), 1u);
        EXPECT_NE(dialogs->ShowReviewDialog(), nullptr) << "the first still works";
    }
}

// The switch is kept in the saves: the next run of the program starts with vibration off.
TEST(DialogRestartTest, TheVibrationSwitchIsKeptAcrossARestart) {
    SaveTest::TempDir dir;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        std::optional<Engine::Runtime> runtime;
        runtime.emplace();
        runtime->App().SetPersistentDataPath(dir.Path());
        SaveData::Initialize();
        DialogManager& dialogs = DialogManager::Create();
        auto* settings = dynamic_cast<SettingDialog*>(dialogs.ShowSettingDialog());
        ASSERT_NE(settings, nullptr);
        runtime->RunFrames(1);
        EXPECT_EQ(SaveData::HapticEnabled(), run == 0);
        EXPECT_EQ(settings->hapticOffIcon.Get()->ActiveSelf(), run == 1);
        if (run == 0) settings->hapticButton.Get()->Click();
        runtime->App().NotifyQuit();
        Zumbra::DataSerializer::Close();
    }
}

}  // namespace

// A switch whose save cannot be written says so over the screens, and the next flush that works
// writes it and takes the note away.
TEST_F(DialogTest, ASettingThatCannotBeSavedShowsTheNoticeUntilAFlushWorks) {
    SettingDialog& settings = OpenSettings();
    Zumbra::UI::SaveNotice& notice = Zumbra::UI::SaveNotice::Install();
    runtime.RunFrames(1);
    EXPECT_EQ(notice.Shown(), "");

    const auto saves = dataDir.Path() / "serialize_data";
    std::filesystem::remove_all(saves);
    { std::ofstream(saves) << "a file where the save folder goes"; }
    settings.hapticButton.Get()->Click();
    runtime.RunFrames(1);
    EXPECT_EQ(notice.Shown().rfind("Progress could not be saved: ", 0), 0u) << notice.Shown();
    EXPECT_GT(notice.Shown().size(), std::string_view("Progress could not be saved: ").size()) << "with the reason";

    std::filesystem::remove(saves);
    std::filesystem::create_directory(saves);
    settings.hapticButton.Get()->Click();  // back on: the flush writes it
    runtime.RunFrames(1);
    EXPECT_EQ(notice.Shown(), "");
    EXPECT_EQ(OnDisk<bool>(SaveData::HapticEnabledKey), true);
}
