// The window's sound device under SDL's disk driver, which writes the mixed stream to a file in
// place of a speaker: a gate's chime comes out sample for sample on both sides (within SDL's
// rounding), and a sound whose file is missing is logged once and stays silent. The test waits for
// the audio thread to say the chime has ended (a bound of seconds only guards against a hang); at
// a millisecond a buffer the chime is written in a few milliseconds. Skipped where SDL has no disk
// driver.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/platform/sdl/SdlAudio.h"
#include "tests/core/save/SaveTestSupport.h"

namespace {

using Engine::Platform::SdlAudio;

struct ChannelEnds {
    std::mutex mutex;
    std::condition_variable ended;
    int count = 0;
};
ChannelEnds& Ends() {
    static ChannelEnds ends;
    return ends;
}

std::vector<std::int16_t> Samples(const std::filesystem::path& file, std::size_t skipBytes = 0) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples((bytes.size() - std::min(skipBytes, bytes.size())) / 2);
    std::memcpy(samples.data(), bytes.data() + skipBytes, samples.size() * 2);
    return samples;
}

struct SdlAudioTest : ::testing::Test {
    SaveTest::TempDir dir;
    std::filesystem::path output = dir.Path() / "mixed.raw";
    std::unique_ptr<SdlAudio> audio;

    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);  // ms a buffer: 1024 frames, ~46 times real time
        std::string error;
        audio = SdlAudio::Open(Engine::Resources::ContentRoot() / "Audio", error);
        if (!audio) GTEST_SKIP() << "no disk audio: " << error;
        Mix_ChannelFinished([](int) {
            std::lock_guard lock(Ends().mutex);
            ++Ends().count;
            Ends().ended.notify_all();
        });
    }
    void TearDown() override {
        Mix_ChannelFinished(nullptr);
        audio.reset();
    }
    // Waits for the audio thread to finish `n` effects in all.
    bool WaitForEnds(int n) {
        std::unique_lock lock(Ends().mutex);
        return Ends().ended.wait_for(lock, std::chrono::seconds(10), [n] { return Ends().count >= n; });
    }
};

TEST_F(SdlAudioTest, AGatesChimeComesOutSampleForSample) {
    audio->PlayEffect("GateGain");
    ASSERT_TRUE(WaitForEnds(1));
    audio.reset();  // closes the device and its file

    const std::vector<std::int16_t> chime = Samples(Engine::Resources::ContentRoot() / "Audio" / "GateGain.wav", 44);
    const std::vector<std::int16_t> mixed = Samples(output);
    ASSERT_GT(chime.size(), 1000u);
    // Line the first sound of each up (the chime itself may open with silent samples).
    std::size_t lead = 0, start = 0;
    while (lead < chime.size() && chime[lead] == 0) ++lead;
    while (start < mixed.size() && mixed[start] == 0) ++start;
    start -= start % 2;
    ASSERT_GE(start, 2 * lead);
    start -= 2 * lead;
    ASSERT_GE(mixed.size(), start + 2 * chime.size()) << "the whole chime was written";
    int differ = 0;
    for (std::size_t i = 0; i < chime.size(); ++i)
        for (int side = 0; side < 2; ++side) differ += std::abs(mixed[start + 2 * i + side] - chime[i]) > 1;
    EXPECT_EQ(differ, 0) << "left and right each carry the chime as made (SDL's conversion may round by 1)";
}

TEST_F(SdlAudioTest, AMissingSoundIsLoggedOnceAndSilent) {
    SaveTest::LogCapture log;
    audio->PlayEffect("NoSuchSound");
    audio->PlayEffect("NoSuchSound");
    EXPECT_EQ(audio->Playing(), 0);
    const std::string text = log.Text();
    const auto first = text.find("NoSuchSound.wav: cannot be played");
    EXPECT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find("cannot be played", first + 20), std::string::npos) << "once: " << text;
}

}  // namespace
