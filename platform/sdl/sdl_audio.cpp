#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/log.h"
#include "platform/media/sound_file.h"

namespace Fennick::Platform {

namespace {
constexpr int MixFrames = 1024;

int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

namespace {
bool Exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// Whether any sound device could be there: a sound server's socket or a playback device.
// Without one, SDL's drivers would each be started, fail to open and be shut down (ALSA's costs a
// tenth of a second on its own), before the dummy driver.
bool MaybeSoundDevice() {
#ifdef __EMSCRIPTEN__
    return true;  // the browser's own sound
#endif
    if (std::getenv("PULSE_SERVER") != nullptr || std::getenv("PIPEWIRE_REMOTE") != nullptr) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0') {
        const std::string dir(runtime);
        if (Exists(dir + "/pulse/native") || Exists(dir + "/pipewire-0")) return true;
    }
    if (Exists("/dev/dsp")) return true;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("pcmC", 0) == 0 && name.back() == 'p') return true;
    }
    return false;
}
}  // namespace

SdlAudio::SdlAudio(bool silent) {
    // Hints are set here, on the thread that owns SDL; SDL_AUDIODRIVER, when set, wins over them.
    const bool chosen = std::getenv("SDL_AUDIODRIVER") != nullptr;
    const bool probed = chosen || (!silent && MaybeSoundDevice());
    if (!probed) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    const bool none = !probed && !silent;
#ifdef __EMSCRIPTEN__
    Start(none);  // no threads in the browser; its sound opens at once, heard from the first touch
#else
    _opening = std::thread([this, none] {
        Start(none);
        // SDL keeps an error buffer for each thread that calls it; this one is not SDL's own.
        SDL_TLSCleanup();
    });
#endif
}

void SdlAudio::Start(bool noDevice) {
    Mix_Init(MIX_INIT_OGG);
    _subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (_subsystem && OpenDevice()) {
        if (noDevice) _noDevice = "no sound server, no playback device";
        return;
    }
    _noDevice = SDL_GetError();
    if (!_subsystem) _subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    // No sound card after all: the dummy driver keeps clips, voices and video clocks real.
    if (_subsystem) {
        SDL_AudioQuit();
        SDL_AudioInit("dummy");
    }
    if (!_subsystem || !OpenDevice()) _mixerFailed = Mix_GetError();
}

void SdlAudio::Ready() {
    if (!_opening.joinable()) return;
    _opening.join();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    Log::Info("audio: sound {}", _driver.empty() ? "none" : _driver);
    if (!_noDevice.empty()) Log::Warn("audio: no sound device ({}); playing silently", _noDevice);
    if (!_mixerFailed.empty()) Log::Error("audio: the mixer did not start: {}", _mixerFailed);
    if (_open && _feeder != nullptr) Mix_SetPostMix(&SdlAudio::MixFed, this);
}

bool SdlAudio::OpenDevice() {
    // The content's rate: a clip converted to another rate loses the end of its last buffer,
    // which makes every music loop a few tens of milliseconds short.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, MixFrames) != 0) return false;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    _format = {rate, channels, SDL_AUDIO_ISFLOAT(format) != 0};
    _sdlFormat = format;
    _fed.assign(static_cast<std::size_t>(MixFrames * std::max(1, _format.BytesPerFrame())), 0);
    if (SDL_AUDIO_BITSIZE(format) != (_format.floatSamples ? 32 : 16))
        Log::Warn("audio: unexpected sample format {}", format);
    const char* driver = SDL_GetCurrentAudioDriver();
    _driver = driver != nullptr ? driver : "";
    Mix_AllocateChannels(InitialChannels);
    _channelVoice.assign(InitialChannels, NoVoice);
    _open = true;
    return true;
}

SdlAudio::~SdlAudio() {
    Ready();
    if (_open) {
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
    }
    if (_music != nullptr) Mix_FreeMusic(_music);
    for (auto& c : _clips)
        if (c.chunk != nullptr) Mix_FreeChunk(c.chunk);
    if (_open) Mix_CloseAudio();
    Mix_Quit();
    if (_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioClipId SdlAudio::LoadClip(const std::string& path) {
    for (std::size_t i = 0; i < _clips.size(); ++i)
        if (_clips[i].path == path) return static_cast<AudioClipId>(i);
    // Decoded when first played: a level's sounds are mostly never heard in a visit. Their
    // headers are read without the device, which may still be opening.
    const float length = SoundFileLength(path);
    if (!(length > 0)) Ready();
    if (!_opening.joinable() && !_open) {
        Log::Error("audio: cannot load clip {}: no mixer", path);
        return NoAudioClip;
    }
    if (!(length > 0)) {
        // Not a sound the headers tell about: the mixer decodes it now, and says why it cannot.
        Clip clip{path, 0, Mix_LoadWAV(path.c_str())};
        if (clip.chunk == nullptr) {
            Log::Error("audio: cannot load clip {}: {}", path, Mix_GetError());
            return NoAudioClip;
        }
        clip.length = _format.rate > 0
                          ? static_cast<float>(static_cast<double>(clip.chunk->alen) /
                                               (static_cast<double>(_format.rate) * _format.BytesPerFrame()))
                          : 0.0f;
        _clips.push_back(clip);
    } else {
        _clips.push_back({path, length});
    }
    return static_cast<AudioClipId>(_clips.size() - 1);
}

int SdlAudio::DecodedClips() const {
    return static_cast<int>(
        std::count_if(_clips.begin(), _clips.end(), [](const Clip& c) { return c.chunk != nullptr; }));
}

Mix_Chunk* SdlAudio::Decoded(Clip& clip) {
    if (clip.chunk == nullptr && !clip.broken) {
        clip.chunk = Mix_LoadWAV(clip.path.c_str());
        if (clip.chunk == nullptr) {
            clip.broken = true;
            Log::Error("audio: cannot load clip {}: {}", clip.path, Mix_GetError());
        }
    }
    return clip.chunk;
}

float SdlAudio::ClipLength(AudioClipId clip) const {
    if (clip < 0 || static_cast<std::size_t>(clip) >= _clips.size()) return 0;
    return _clips[static_cast<std::size_t>(clip)].length;
}

bool SdlAudio::MusicSlotFree() const { return _musicVoice == NoVoice || Mix_PlayingMusic() == 0; }

VoiceId SdlAudio::PlayStreamed(Clip& clip, bool loop, float volume) {
    const auto id = static_cast<AudioClipId>(&clip - _clips.data());
    if (_musicClip != id) {
        if (_music != nullptr) Mix_FreeMusic(_music);
        _music = Mix_LoadMUS(clip.path.c_str());
        _musicClip = _music != nullptr ? id : NoAudioClip;
        if (_music == nullptr) {
            clip.broken = true;
            Log::Error("audio: cannot load clip {}: {}", clip.path, Mix_GetError());
            return NoVoice;
        }
    }
    Mix_VolumeMusic(MixerVolume(volume));
    if (Mix_PlayMusic(_music, loop ? -1 : 1) != 0) {
        Log::Warn("audio: cannot play {}: {}", clip.path, Mix_GetError());
        return NoVoice;
    }
    _musicVoice = _nextVoice++;
    return _musicVoice;
}

VoiceId SdlAudio::Play(AudioClipId clip, bool loop, float volume) {
    Ready();
    if (clip < 0 || static_cast<std::size_t>(clip) >= _clips.size()) return NoVoice;
    Clip& c = _clips[static_cast<std::size_t>(clip)];
    if (c.broken) return NoVoice;
    if (c.chunk == nullptr && c.length >= _streamedFrom && MusicSlotFree()) return PlayStreamed(c, loop, volume);
    Mix_Chunk* chunk = Decoded(c);
    if (chunk == nullptr) return NoVoice;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        // Every channel busy: make room rather than drop the sound.
        const int count = static_cast<int>(_channelVoice.size()) * 2;
        Mix_AllocateChannels(count);
        _channelVoice.resize(static_cast<std::size_t>(count), NoVoice);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0 || static_cast<std::size_t>(channel) >= _channelVoice.size()) {
        Log::Warn("audio: cannot play {}: {}", c.path, Mix_GetError());
        return NoVoice;
    }
    Mix_Volume(channel, MixerVolume(volume));
    const VoiceId voice = _nextVoice++;
    _channelVoice[static_cast<std::size_t>(channel)] = voice;
    return voice;
}

void SdlAudio::Stop(VoiceId voice) {
    Ready();
    if (voice == NoVoice) return;
    if (voice == _musicVoice) {
        Mix_HaltMusic();
        _musicVoice = NoVoice;
        return;
    }
    for (std::size_t ch = 0; ch < _channelVoice.size(); ++ch) {
        if (_channelVoice[ch] != voice) continue;
        Mix_HaltChannel(static_cast<int>(ch));
        _channelVoice[ch] = NoVoice;
    }
}

bool SdlAudio::IsPlaying(VoiceId voice) const {
    if (voice == NoVoice) return false;
    if (voice == _musicVoice) return Mix_PlayingMusic() != 0;
    for (std::size_t ch = 0; ch < _channelVoice.size(); ++ch)
        if (_channelVoice[ch] == voice) return Mix_Playing(static_cast<int>(ch)) != 0;
    return false;
}

void SdlAudio::SetVolume(VoiceId voice, float volume) {
    Ready();
    if (voice == NoVoice) return;
    if (voice == _musicVoice) {
        Mix_VolumeMusic(MixerVolume(volume));
        return;
    }
    for (std::size_t ch = 0; ch < _channelVoice.size(); ++ch)
        if (_channelVoice[ch] == voice) Mix_Volume(static_cast<int>(ch), MixerVolume(volume));
}

void SdlAudio::SetSoundFeeder(Feeder feeder, void* user) {
    if (_opening.joinable()) {
        // Installed by Ready once the device is open.
        _feeder = feeder;
        _feederUser = user;
        return;
    }
    if (!_open) return;
    // Set under the device's lock, which the sound thread holds while it mixes: once this
    // returns, a feeder taken away is no longer called.
    Mix_SetPostMix(nullptr, nullptr);
    _feeder = feeder;
    _feederUser = user;
    if (feeder != nullptr) Mix_SetPostMix(&SdlAudio::MixFed, this);
}

void SdlAudio::MixFed(void* self, std::uint8_t* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    const int piece = static_cast<int>(audio->_fed.size());
    for (int at = 0; at < bytes && piece > 0; at += piece) {
        const int n = std::min(piece, bytes - at);
        const int fed = std::clamp(audio->_feeder(audio->_feederUser, audio->_fed.data(), n), 0, n);
        if (fed > 0)
            SDL_MixAudioFormat(stream + at, audio->_fed.data(), audio->_sdlFormat, static_cast<Uint32>(fed),
                               SDL_MIX_MAXVOLUME);
    }
}

}  // namespace Fennick::Platform
