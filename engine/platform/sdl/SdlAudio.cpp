// SdlAudio: SDL2_mixer's device, chunks, music and the buzz's post-mix hook.
#include "engine/platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

#include <dlfcn.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace Engine::Platform {

namespace {

// ALSA's library writes its own lines to stderr when SDL tries a machine with no sound card (eight
// of them before SDL's one reason); they go to the log's debug level instead, so a player without
// a device sees the game's one line. SDL loads the library itself; it is looked up here only to
// hand it this function, and nothing happens where it is not installed.
extern "C" void SdlAudioAlsaMessage(const char* file, int line, const char* function, int err, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    spdlog::debug("Audio: ALSA: {} ({}:{} {}, error {})", text, file ? file : "", line, function ? function : "", err);
}

void QuietAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    static void* const library = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);  // kept open for the run
    if (!library) return;
    if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(library, "snd_lib_error_set_handler")))
        set(&SdlAudioAlsaMessage);
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(std::filesystem::path folder, std::string& error) {
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // No changes allowed: SDL converts to the device, so the mix (and a disk driver's file) is
    // always in this format.
    if (Mix_OpenAudioDevice(SampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(Channels);
    std::unique_ptr<SdlAudio> audio(new SdlAudio(std::move(folder)));
    Mix_SetPostMix(&SdlAudio::PostMix, audio.get());
    audio->ApplyVolumes();
    return audio;
}

SdlAudio::SdlAudio(std::filesystem::path folder) : _folder(std::move(folder)) {}

SdlAudio::~SdlAudio() {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (_music) Mix_FreeMusic(_music);
    for (auto& [name, chunk] : _chunks)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::PostMix(void* self, unsigned char* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    audio->_buzz.MixInto(reinterpret_cast<std::int16_t*>(stream), bytes / 4);
}

void SdlAudio::PlayEffect(std::string_view name) {
    auto it = _chunks.find(name);
    if (it == _chunks.end()) {
        const std::filesystem::path file = _folder / (std::string(name) + ".wav");
        Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
        if (!chunk) spdlog::warn("Audio: {}: cannot be played ({}); it stays silent", file.string(), Mix_GetError());
        it = _chunks.emplace(std::string(name), chunk).first;
    }
    if (!it->second) return;
    // The same effect again within a few milliseconds (a burst of coins landing in one frame) would
    // only stack into a clipped copy of itself; with every channel busy the effect is dropped too.
    const std::uint32_t now = SDL_GetTicks();
    auto [last, first] = _started.try_emplace(it->first, now);
    if (!first && now - last->second < RepeatMs) return;
    last->second = now;
    Mix_PlayChannel(-1, it->second, 0);
}

void SdlAudio::PlayMusic(std::string_view name) {
    if (name == _musicName) return;
    _musicName = std::string(name);
    Mix_HaltMusic();
    if (_music) Mix_FreeMusic(_music);
    _music = nullptr;
    if (name.empty()) return;
    const std::filesystem::path file = _folder / (_musicName + ".wav");
    _music = Mix_LoadMUS(file.string().c_str());
    if (!_music) {
        spdlog::warn("Audio: {}: cannot be played ({}); no music", file.string(), Mix_GetError());
        return;
    }
    Mix_PlayMusic(_music, -1);
    if (_muted) Mix_PauseMusic();
}

void SdlAudio::SetVolumes(float effects, float music) {
    _effects = effects;
    _musicVolume = music;
    ApplyVolumes();
}

void SdlAudio::SetMuted(bool muted) {
    if (_muted == muted) return;
    _muted = muted;
    if (muted) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
    ApplyVolumes();
}

void SdlAudio::ApplyVolumes() {
    Mix_Volume(-1, static_cast<int>(std::lround(_effects * MIX_MAX_VOLUME)));
    Mix_VolumeMusic(static_cast<int>(std::lround(_musicVolume * MusicShare * MIX_MAX_VOLUME)));
    _buzz.SetGain(_muted ? 0.0f : _effects);
}

int SdlAudio::Playing() const { return Mix_Playing(-1); }

}  // namespace Engine::Platform
