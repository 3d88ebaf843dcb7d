// The run's sound output: what the record keeps (and what muting or a silent volume keeps out of
// it), a device given mid-run catching up with the state, and the buzz: silent with no units,
// louder and denser with more, panned with equal power, gliding rather than clicking.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/audio/Audio.h"
#include "engine/audio/BuzzSynth.h"

namespace {

using Engine::Audio;
using Engine::BuzzLevel;
using Engine::BuzzSynth;

// A device that writes down every call, as one line each.
struct LoggingOutput : Engine::AudioOutput {
    // Borrowed from the test, which reads it after the calls; it has to be alive whenever the
    // device is called.
    std::vector<std::string>* log;
    explicit LoggingOutput(std::vector<std::string>* l) : log(l) {}
    void PlayEffect(std::string_view name) override { log->push_back("effect " + std::string(name)); }
    void PlayMusic(std::string_view name) override { log->push_back("music " + std::string(name)); }
    void SetBuzz(const BuzzLevel& b) override {
        // std::to_string prints a float with six decimals, so a pan of -0.5 reads "-0.500000" in
        // the expected lines.
        log->push_back("buzz " + std::to_string(b.units) + " " + std::to_string(b.pan));
    }
    void SetVolumes(float e, float m) override { log->push_back("volumes " + std::to_string(e) + " " + std::to_string(m)); }
    void SetMuted(bool m) override { log->push_back(m ? "muted" : "unmuted"); }
};

TEST(AudioTest, TheRecordKeepsWhatWasHeard) {
    Engine::Runtime runtime;
    Audio::PlayEffect("Tap");
    runtime.RunFrames(2);
    Audio::PlayEffect("GateGain");
    ASSERT_EQ(Audio::HeardEffects().size(), 2u);
    EXPECT_EQ(Audio::HeardEffects().back().name, "GateGain");
    EXPECT_EQ(Audio::HeardEffects().back().frame - Audio::HeardEffects().front().frame, 2);

    Audio::SetMuted(true);
    Audio::PlayEffect("Tap");
    Audio::SetMuted(false);
    // The first volume is for effects and the second for music, so music at 1 does not make the
    // effect heard.
    Audio::SetVolumes(0, 1);
    Audio::PlayEffect("Tap");
    EXPECT_EQ(Audio::HeardCount("Tap"), 1) << "muted or at volume 0, nothing is heard";

    // The volume has to come back first, or none of these effects would be recorded or counted.
    Audio::SetVolumes(1, 1);
    for (std::size_t i = 0; i < Audio::HeardKept + 10; ++i) Audio::PlayEffect("CoinLand");
    EXPECT_EQ(Audio::HeardEffects().size(), Audio::HeardKept) << "the record stays bounded";
    EXPECT_EQ(Audio::HeardCount("CoinLand"), static_cast<int>(Audio::HeardKept + 10)) << "the counts do not";

    // Values out of range are brought into 0 to 1: 7 becomes 1. NaN needs its own handling, as it
    // compares false with both bounds and would pass a plain clamp; it becomes 0.
    Audio::SetVolumes(NAN, 7);
    EXPECT_EQ(Audio::EffectsVolume(), 0.0f);
    EXPECT_EQ(Audio::MusicVolume(), 1.0f);
    // A negative unit count becomes 0 and a pan of 9 becomes 1.
    Audio::SetBuzz({-4, 9});
    EXPECT_EQ(Audio::Buzz(), (BuzzLevel{0, 1}));
}

TEST(AudioTest, ADeviceGivenLaterCatchesUpAndRepeatsAreNotPassedOn) {
    Engine::Runtime runtime;
    Audio::SetVolumes(0.5f, 0.25f);
    Audio::PlayMusic("Music/Background002");
    Audio::SetBuzz({30, -0.5f});
    std::vector<std::string> log;
    // The new device is told the current state at once, in a fixed order: volumes, mute, music,
    // buzz.
    Audio::UseOutput(std::make_unique<LoggingOutput>(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"volumes 0.500000 0.250000", "unmuted", "music Music/Background002",
                                             "buzz 30 -0.500000"}));
    log.clear();
    Audio::PlayMusic("Music/Background002");
    Audio::SetBuzz({30, -0.5f});
    Audio::SetMuted(false);
    EXPECT_TRUE(log.empty()) << "nothing changed";
    // An effect is an event rather than a state, so it goes straight to the device, while setting
    // the same state again does not.
    Audio::PlayEffect("Bite");
    Audio::PlayMusic("");
    EXPECT_EQ(log, (std::vector<std::string>{"effect Bite", "music "}));
}

// Root mean square of each channel of `seconds` of buzz at `units`, after its glide has settled.
std::pair<double, double> BuzzRms(int units, float pan, double seconds = 0.5) {
    constexpr int Rate = 22050;
    BuzzSynth synth(Rate);
    synth.Set({units, pan});
    std::vector<std::int16_t> settle(2 * Rate / 2);
    // The first half second is mixed into a buffer that is thrown away, so the glide up from
    // silence does not lower the measured level. Buffers hold two samples per frame, left then
    // right, and the count passed is in frames.
    synth.MixInto(settle.data(), Rate / 2);
    // Starts as zeros, and MixInto adds to what is there, so the result is the buzz alone.
    std::vector<std::int16_t> out(2 * static_cast<int>(seconds * Rate));
    synth.MixInto(out.data(), static_cast<int>(out.size() / 2));
    double l = 0, r = 0;
    for (std::size_t i = 0; i < out.size(); i += 2) {
        // Summed as double: one squared 16-bit sample can reach about 2^30, so a few of them would
        // overflow a 32-bit integer.
        l += double(out[i]) * out[i];
        r += double(out[i + 1]) * out[i + 1];
    }
    const double n = out.size() / 2.0;
    return {std::sqrt(l / n), std::sqrt(r / n)};
}

TEST(BuzzSynthTest, LouderAndDenserWithMoreUnits) {
    EXPECT_EQ(BuzzRms(0, 0).first, 0.0) << "no units, no buzz";
    const double few = BuzzRms(10, 0).first, many = BuzzRms(300, 0).first;
    EXPECT_GT(few, 0);
    // 3 dB is a factor of about 1.41 in amplitude.
    EXPECT_GT(20 * std::log10(many / few), 3.0) << "300 units at least 3 dB over 10: " << few << " " << many;
    EXPECT_NEAR(BuzzRms(3000, 0).first, many, many * 0.05) << "no louder past the loudest count";
    EXPECT_LT(BuzzSynth::Voices(10), BuzzSynth::Voices(300));
    EXPECT_EQ(BuzzSynth::Voices(100000), BuzzSynth::MaxVoices);
}

TEST(BuzzSynthTest, PannedWithEqualPower) {
    const struct {
        float pan;
        double leftShare;  // of the power
    } cases[] = {{-1, 1.0}, {0, 0.5}, {1, 0.0}, {0.5f, 0.146}};
    // Equal power keeps the sum of both squares constant. The left share is the squared cosine of
    // an angle that runs from 0 at -1 to 90 degrees at 1: a pan of 0.5 gives 67.5 degrees, and so
    // 0.146.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pan);
        const auto [l, r] = BuzzRms(200, c.pan);
        // Squared, the RMS values are powers. With 200 units the sum is not zero, so the division
        // holds.
        EXPECT_NEAR(l * l / (l * l + r * r), c.leftShare, 0.01);
    }
}

TEST(BuzzSynthTest, AChangeGlidesAndTheMixSaturates) {
    constexpr int Rate = 22050;
    BuzzSynth synth(Rate);
    std::vector<std::int16_t> out(2 * Rate / 10);
    synth.Set({300, 0});
    synth.MixInto(out.data(), Rate / 10);
    // From silence the first 1 ms stays quiet: no click at the start.
    for (int i = 0; i < Rate / 1000; ++i) EXPECT_LT(std::abs(out[2 * i]), 800) << i;

    // The synth has had 0.1 s to rise, and 32000 leaves only 767 below the 16-bit maximum. Without
    // saturation a buzz sample of 1000 would give 33000, which wraps to -32536, so negative
    // samples are counted.
    std::vector<std::int16_t> full(2 * Rate / 10, 32000);
    synth.MixInto(full.data(), Rate / 10);
    int wrapped = 0;
    for (std::int16_t s : full) wrapped += s < 0;
    EXPECT_EQ(wrapped, 0) << "a loud stream under the buzz saturates instead of wrapping";
}

}  // namespace
