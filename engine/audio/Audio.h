// Audio: the run's sound output. The game asks here for effects, music and the buzz; each request
// is recorded (the last effects heard with their frame, the music playing, the buzz) and passed to
// the device when the runner has given one (the window does; headless runs and tests never open
// audio, so what they "played" is only the record). An effect asked for while its volume is 0 or
// while muted is not heard and not recorded. Static; its state lives in the Runtime's globals, so
// each run starts silent with no device. Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Globals.h"
#include "engine/audio/AudioOutput.h"

namespace Engine {

class Audio {
public:
    struct Heard {
        std::string name;
        std::int64_t frame = 0;  // Time's frame count when it was asked for
    };
    static constexpr std::size_t HeardKept = 256;  // the record's length: older entries drop off

    // The device for the rest of the run (null: none); it is told the current volumes, mute, music
    // and buzz at once.
    static void UseOutput(std::unique_ptr<AudioOutput> output);
    static bool HasOutput() { return S().output != nullptr; }

    static void PlayEffect(std::string_view name);
    static void PlayMusic(std::string_view name);
    static void SetBuzz(const BuzzLevel& buzz);
    static void SetVolumes(float effects, float music);  // each clamped to 0 ... 1
    static void SetMuted(bool muted);

    // The record.
    static const std::deque<Heard>& HeardEffects() { return S().heard; }
    // How many times `name` was heard in this run (not limited to the record's length).
    static int HeardCount(std::string_view name);
    static const std::string& Music() { return S().music; }
    static const BuzzLevel& Buzz() { return S().buzz; }
    static float EffectsVolume() { return S().effects; }
    static float MusicVolume() { return S().musicVolume; }
    static bool IsMuted() { return S().muted; }

private:
    struct State {
        std::unique_ptr<AudioOutput> output;
        std::deque<Heard> heard;
        std::vector<std::pair<std::string, int>> counts;  // one entry per name heard
        std::string music;
        BuzzLevel buzz;
        float effects = 1, musicVolume = 1;
        bool muted = false;
    };
    static State& S() { return Globals::Of<State>(); }
};

}  // namespace Engine
