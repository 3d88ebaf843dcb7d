// The game's sound rules: the saved switches and volumes as the output hears them, the mute of the
// background and of a pause menu (each holds it on its own), and the tap of every button.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/SaveData.h"
#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "services/SoundManager.h"
#include "tests/support/GameFixture.h"

namespace {

using Engine::Audio;
using Zumbra::SaveData;
using Zumbra::Sfx;
using Zumbra::SoundManager;

// Checks sound by what the Audio layer reports: its two volumes, its mute, the name of the current
// music and how often an effect was heard. Settings travel from SaveData to Audio through
// ApplySettings, which the tests call after changing them. Mute has two holders, the background
// and the pause menu, and lifts when neither holds it. The last test also reads the shipped files
// themselves.
struct SoundManagerTest : GameFixture {
    // GameFixture is built first, so its runtime exists by the time Initialize runs.
    SoundManagerTest() { SoundManager::Initialize(); }
};

TEST_F(SoundManagerTest, TheSavedSettingsSetTheVolumes) {
    EXPECT_FLOAT_EQ(Audio::EffectsVolume(), 0.8f) << "the defaults";
    EXPECT_FLOAT_EQ(Audio::MusicVolume(), 0.6f);
    // The volume heard is the saved one, limited to 0 ... 100 and divided by 100, or 0 with its
    // switch off: 250 becomes 100 and gives 1.0, -5 becomes 0.
    const struct {
        bool soundOn;
        int sound;
        bool musicOn;
        int music;
        float effects, musicHeard;
    } cases[] = {
        {true, 100, true, 0, 1.0f, 0.0f},
        {false, 100, true, 40, 0.0f, 0.4f},  // a switch off silences whatever its volume
        {true, 25, false, 90, 0.25f, 0.0f},
        {true, 250, true, -5, 1.0f, 0.0f},   // volumes are kept in 0 ... 100
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sound << " " << c.music);
        SaveData::SetSoundEnabled(c.soundOn);
        SaveData::SetSoundVolume(c.sound);
        SaveData::SetMusicEnabled(c.musicOn);
        SaveData::SetMusicVolume(c.music);
        SoundManager::ApplySettings();
        EXPECT_FLOAT_EQ(Audio::EffectsVolume(), c.effects);
        EXPECT_FLOAT_EQ(Audio::MusicVolume(), c.musicHeard);
    }
    // The last case left the sound volume at its maximum, so the silence here comes from the
    // switch alone.
    SaveData::SetSoundEnabled(false);
    SoundManager::ApplySettings();
    SoundManager::Play(Sfx::GateGain);
    EXPECT_EQ(Audio::HeardCount("GateGain"), 0) << "sound off: not heard";
}

TEST_F(SoundManagerTest, MutedInTheBackgroundAndWhilePaused) {
    runtime.App().NotifyPause(true);
    EXPECT_TRUE(Audio::IsMuted());
    runtime.App().NotifyPause(false);
    EXPECT_FALSE(Audio::IsMuted());

    SoundManager::SetPaused(true);
    // Both holds are now on; the NotifyPause(false) that follows releases only its own.
    runtime.App().NotifyPause(true);
    runtime.App().NotifyPause(false);
    EXPECT_TRUE(Audio::IsMuted()) << "coming back from the background leaves the pause menu's mute";
    SoundManager::Play(Sfx::Tap);
    EXPECT_EQ(Audio::HeardCount("Tap"), 0);
    SoundManager::SetPaused(false);
    EXPECT_FALSE(Audio::IsMuted());
}

TEST_F(SoundManagerTest, EveryButtonClickTaps) {
    auto& button = Engine::GameObject::Create("Button").AddComponent<Engine::Button>();
    int clicks = 0;
    button.OnClickAsObservable().Subscribe([&] { ++clicks; }).AddTo(button.Disposables());
    button.Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Audio::HeardCount("Tap"), 1);
    button.SetInteractable(false);
    button.Click();
    EXPECT_EQ(Audio::HeardCount("Tap"), 1) << "a button that cannot be pressed makes no sound";
}

// Every effect the game names and the loop of every shipped background are files the device can
// read: mono 16-bit WAV.
TEST_F(SoundManagerTest, EverySoundTheGameAsksForIsShipped) {
    const auto audio = Engine::Resources::ContentRoot() / "Audio";
    std::vector<std::string> names;
    // Reward is the upper bound, so an effect placed after it in Sfx is not checked unless the
    // bound moves.
    for (int e = 0; e <= static_cast<int>(Sfx::Reward); ++e)
        names.emplace_back(SoundManager::FileName(static_cast<Sfx>(e)));
    for (const auto& entry : std::filesystem::directory_iterator(Engine::Resources::ContentRoot() / "Backgrounds")) {
        // The file's name has to begin with the background's number, since stoi throws when it
        // finds no digits.
        SoundManager::PlayBackgroundMusic(std::stoi(entry.path().stem().string()));
        names.push_back(Audio::Music());
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(name.empty());
        std::ifstream in(audio / (name + ".wav"), std::ios::binary);
        // 44 bytes is the plain WAV header, with the channel count at byte 22 and the bits per
        // sample at 34, low byte first; a file with other chunks before the format would not fit
        // these offsets.
        char header[44] = {};
        ASSERT_TRUE(in.read(header, sizeof header));
        EXPECT_EQ(std::string(header, 4), "RIFF");
        EXPECT_EQ(std::string(header + 8, 4), "WAVE");
        EXPECT_EQ(header[22], 1) << "mono";
        EXPECT_EQ(header[34], 16) << "16-bit";
    }
}

}  // namespace
