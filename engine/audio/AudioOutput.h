// AudioOutput: a device that plays the game's sounds: short effects by name, one music loop, and the
// swarm's buzz, synthesised live from its size and place. The window's is SDL2_mixer
// (engine/platform/sdl/SdlAudio); headless runs and tests have none, and Audio records what was asked.
// Not the rules of when a sound plays (the game's SoundManager) nor the sound files themselves
// (content/Audio, made by scripts/make-sounds). Called from the main thread only.
#pragma once

#include <string_view>

namespace Engine {

// The swarm as the buzz hears it: how many units fly, and where the swarm is across the screen.
struct BuzzLevel {
    int units = 0;    // 0: no buzz
    float pan = 0;    // -1 at the left edge of the screen ... 1 at the right
    friend bool operator==(const BuzzLevel&, const BuzzLevel&) = default;
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Plays content/Audio/<name>.wav once; a file that cannot be read is logged once and skipped.
    virtual void PlayEffect(std::string_view name) = 0;
    // Loops content/Audio/<name>.wav until another name is given; "" stops the music.
    virtual void PlayMusic(std::string_view name) = 0;
    virtual void SetBuzz(const BuzzLevel& buzz) = 0;
    // 0 ... 1 each; 0 silences that part. The buzz follows the effects' volume.
    virtual void SetVolumes(float effects, float music) = 0;
    // While muted nothing is heard; effects and music pick up where they were when it ends.
    virtual void SetMuted(bool muted) = 0;
};

}  // namespace Engine
