// SdlAudio: the window's sound device through SDL2_mixer: 22 050 Hz 16-bit stereo (SDL converts
// for the real device), effects on 16 channels, the music loop, and the swarm's buzz added to the
// mixed stream (BuzzSynth). Effects are read from the audio folder on first use and kept; a file
// that cannot be read is logged once. Open says why there is no device, and the game then plays
// silent. Not the record of what was played (Engine::Audio) nor when to play it. One at a time;
// made, used and destroyed on the main thread (the mixing runs on SDL's audio thread).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/BuzzSynth.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace Engine::Platform {

class SdlAudio final : public AudioOutput {
public:
    static constexpr int SampleRate = 22050;
    static constexpr int Channels = 16;
    // The music's share of its volume: the loop sits well under the effects.
    static constexpr float MusicShare = 0.35f;

    // The device, or null with `error` set (no audio driver or device, or SDL2_mixer refused it).
    static std::unique_ptr<SdlAudio> Open(std::filesystem::path folder, std::string& error);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void PlayEffect(std::string_view name) override;
    void PlayMusic(std::string_view name) override;
    void SetBuzz(const BuzzLevel& buzz) override { _buzz.Set(buzz); }
    void SetVolumes(float effects, float music) override;
    void SetMuted(bool muted) override;

    // How many effects are sounding now.
    int Playing() const;

private:
    explicit SdlAudio(std::filesystem::path folder);
    static void PostMix(void* self, unsigned char* stream, int bytes);
    void ApplyVolumes();

    std::filesystem::path _folder;
    static constexpr std::uint32_t RepeatMs = 30;  // an effect is not started twice within this
    std::map<std::string, Mix_Chunk*, std::less<>> _chunks;  // null: could not be read
    std::map<std::string, std::uint32_t, std::less<>> _started;  // SDL_GetTicks at each effect's last start
    Mix_Music* _music = nullptr;
    std::string _musicName;
    BuzzSynth _buzz{SampleRate};
    float _effects = 1, _musicVolume = 1;
    bool _muted = false;
};

}  // namespace Engine::Platform
