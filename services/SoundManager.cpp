// SoundManager: effect names, settings and mute.
#include "services/SoundManager.h"

#include <string>

#include <spdlog/fmt/fmt.h>

#include "core/SaveData.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"

namespace Zumbra {

// Maps game moments to audio files and keeps the engine's volumes and mute in step with settings
// and application state. Initialize applies the saved volumes and subscribes to pause and click
// events, checking each subscription so that a repeated call does not play the tap twice.
void SoundManager::Initialize() {
    State& s = S();
    ApplySettings();
    if (s.pause.IsDisposed())
        s.pause = Engine::Application::Current().OnPause().Subscribe([](bool paused) {
            S().backgrounded = paused;
            ApplyMute();
        });
    if (s.clicks.IsDisposed()) s.clicks = Engine::Button::OnAnyClick().Subscribe([] { Play(Sfx::Tap); });
}

std::string_view SoundManager::FileName(Sfx effect) {
    switch (effect) {
        case Sfx::Tap: return "Tap";
        case Sfx::GateGain: return "GateGain";
        case Sfx::GateLoss: return "GateLoss";
        case Sfx::Drop: return "Drop";
        case Sfx::Zap: return "Zap";
        case Sfx::Spray: return "Spray";
        case Sfx::Bite: return "Bite";
        case Sfx::Slap: return "Slap";
        case Sfx::CoinCount: return "CoinCount";
        case Sfx::CoinLand: return "CoinLand";
        case Sfx::LevelClear: return "LevelClear";
        case Sfx::LevelFailed: return "LevelFailed";
        case Sfx::Reward: return "Reward";
    }
    // Reached only by a value outside the enum; a new effect needs its own case above.
    return "";
}

void SoundManager::Play(Sfx effect) { Engine::Audio::PlayEffect(FileName(effect)); }

void SoundManager::PlayBackgroundMusic(int backgroundId) {
    // The id is padded to three digits: 7 gives "Music/Background007".
    Engine::Audio::PlayMusic(fmt::format("Music/Background{:03}", backgroundId));
}

void SoundManager::SetBuzz(const Engine::BuzzLevel& buzz) { Engine::Audio::SetBuzz(buzz); }

void SoundManager::ApplySettings() {
    const auto volume = [](bool on, int level) {
        // The casts keep the fraction, since integer division would turn every level below
        // VolumeMax into 0. A switched-off sound gives 0 and leaves its saved level alone.
        return on ? static_cast<float>(level) / static_cast<float>(SaveData::VolumeMax) : 0.0f;
    };
    Engine::Audio::SetVolumes(volume(SaveData::SoundEnabled(), SaveData::SoundVolume()),
                              volume(SaveData::MusicEnabled(), SaveData::MusicVolume()));
}

void SoundManager::SetPaused(bool paused) {
    S().paused = paused;
    ApplyMute();
}

// The two reasons are kept apart so that ending one does not undo the other: SetPaused(false)
// while in the background stays muted.
void SoundManager::ApplyMute() { Engine::Audio::SetMuted(S().backgrounded || S().paused); }

}  // namespace Zumbra
