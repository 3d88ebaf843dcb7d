// Audio: the record and the hand-over to the device.
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"

namespace Engine {

namespace {

// Finiteness is tested first because clamp would let NaN through; infinity therefore gives 0, not
// 1.
float AudioUnitRange(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

}  // namespace

// The setters keep the state up to date with or without a device, so one given late catches up
// here. Volumes and mute go first, so the music starts under them.
void Audio::UseOutput(std::unique_ptr<AudioOutput> output) {
    State& s = S();
    s.output = std::move(output);
    if (!s.output) return;
    s.output->SetVolumes(s.effects, s.musicVolume);
    s.output->SetMuted(s.muted);
    s.output->PlayMusic(s.music);
    s.output->SetBuzz(s.buzz);
}

void Audio::PlayEffect(std::string_view name) {
    State& s = S();
    if (s.muted || s.effects <= 0 || name.empty()) return;
    // The 257th entry pushes out the oldest, while the counts below are never trimmed.
    s.heard.push_back({std::string(name), Time::FrameCount()});
    if (s.heard.size() > HeardKept) s.heard.pop_front();
    auto it = std::find_if(s.counts.begin(), s.counts.end(), [&](const auto& c) { return c.first == name; });
    if (it == s.counts.end()) s.counts.emplace_back(std::string(name), 1);
    else ++it->second;
    if (s.output) s.output->PlayEffect(name);
}

int Audio::HeardCount(std::string_view name) {
    for (const auto& [n, count] : S().counts)
        if (n == name) return count;
    return 0;
}

void Audio::PlayMusic(std::string_view name) {
    State& s = S();
    // Asking for the music already playing must not start its loop again.
    if (s.music == name) return;
    s.music = std::string(name);
    if (s.output) s.output->PlayMusic(name);
}

void Audio::SetBuzz(const BuzzLevel& buzz) {
    State& s = S();
    // Cleaned before the comparison: -5 units equal 0 and send nothing new, and a NaN pan, which
    // never equals itself, cannot make each call look like a change.
    BuzzLevel level{std::max(buzz.units, 0), std::isfinite(buzz.pan) ? std::clamp(buzz.pan, -1.0f, 1.0f) : 0.0f};
    if (s.buzz == level) return;
    s.buzz = level;
    if (s.output) s.output->SetBuzz(level);
}

void Audio::SetVolumes(float effects, float music) {
    State& s = S();
    s.effects = AudioUnitRange(effects);
    s.musicVolume = AudioUnitRange(music);
    if (s.output) s.output->SetVolumes(s.effects, s.musicVolume);
}

void Audio::SetMuted(bool muted) {
    State& s = S();
    if (s.muted == muted) return;
    s.muted = muted;
    if (s.output) s.output->SetMuted(muted);
}

}  // namespace Engine
