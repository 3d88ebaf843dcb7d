// SoundManager: the game's sounds: which effect each moment plays, the music of each background and
// the swarm's buzz, at the volumes of the saved settings (the sound switch and volume cover the
// effects and the buzz; the music has its own). Everything is muted while the application is in
// the background (minimised, focus lost) or a pause menu says so (SetPaused). Every button click
// plays the tap. Not the device (Engine::Audio and the window's SdlAudio) nor the sound files
// (scripts/make-sounds). Static; Initialize once at application start; main thread only.
#pragma once

#include <string_view>

#include "engine/Globals.h"
#include "engine/audio/AudioOutput.h"
#include "engine/rx/Subscription.h"

namespace Zumbra {

enum class Sfx {
    Tap,          // a button, the title's first touch, a tap of the finale
    GateGain,     // a gate that adds units: a bright chime
    GateLoss,     // a gate that takes units: a low one
    Drop,         // a blood drop collected
    Zap,          // a zapper's crackle
    Spray,        // the boss's spray
    Bite,
    Slap,
    CoinCount,    // one step of the coin counter counting up
    CoinLand,     // a flying coin reaching the counter
    LevelClear,   // the fanfare
    LevelFailed,  // the sting
    Reward,       // an advert's reward
};

class SoundManager {
public:
    // Applies the saved settings, mutes in the background, and hears every button's click.
    static void Initialize();

    static void Play(Sfx effect);
    // The file of an effect under content/Audio ("GateGain").
    static std::string_view FileName(Sfx effect);
    // The loop of background `id` ("Music/Background001"); the buzz for the swarm.
    static void PlayBackgroundMusic(int backgroundId);
    static void SetBuzz(const Engine::BuzzLevel& buzz);

    // Reads the four settings again (after the settings dialog changed one).
    static void ApplySettings();
    // A pause menu's mute: held until SetPaused(false); the background mutes on its own as well.
    static void SetPaused(bool paused);

private:
    struct State {
        Engine::Rx::Subscription pause, clicks;
        bool backgrounded = false, paused = false;
    };
    static State& S() { return Engine::Globals::Of<State>(); }
    static void ApplyMute();
};

}  // namespace Zumbra
