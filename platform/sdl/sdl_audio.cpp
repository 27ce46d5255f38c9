/*
 * Opens the mixer, falling back to the dummy driver, and plays loaded clips on its channels. A
 * clip id is an index into _clips, while a voice id is found by searching _channelVoice, which has
 * one entry per mixer channel. Play writes that table and the other voice calls look it up, so a
 * voice whose channel has since been given to another sound is simply not found.
 */
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace Fennick::Platform {

SdlAudio::SdlAudio(bool silent) {
    // SDL_AUDIODRIVER, when set, wins over this.
    if (silent) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    Mix_Init(MIX_INIT_OGG);
    _subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!_subsystem || !OpenDevice()) {
        // No sound card (a server, CI): the dummy driver keeps clips, voices and video clocks real.
        Log::Warn("audio: no sound device ({}); playing silently", SDL_GetError());
        // SDL picks its driver when the subsystem starts, so it has to be shut down before another
        // can be chosen. The override priority beats SDL_AUDIODRIVER too, which may have named the
        // driver that failed.
        if (_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        _subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (!_subsystem || !OpenDevice()) Log::Error("audio: the mixer did not start: {}", Mix_GetError());
    }
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

bool SdlAudio::OpenDevice() {
    // The content's rate: a clip converted to another rate loses the end of its last buffer,
    // which makes every music loop a few tens of milliseconds short.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) return false;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The device may have opened with another rate or channel count than asked for, and ClipLength
    // depends on the real one.
    Mix_QuerySpec(&rate, &format, &channels);
    _format = {rate, channels, SDL_AUDIO_ISFLOAT(format) != 0};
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
    if (_open) {
        // The feeder and the channels stop first, so the sound thread is no longer reading when
        // the chunks are freed. The mixer closes after that.
        Mix_HookMusic(nullptr, nullptr);
        Mix_HaltChannel(-1);
    }
    for (auto& c : _clips) Mix_FreeChunk(c.chunk);
    if (_open) Mix_CloseAudio();
    Mix_Quit();
    if (_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioClipId SdlAudio::LoadClip(const std::string& path) {
    // Loading a path again returns its first id. Clips stay until the destructor, so ids keep
    // their meaning.
    for (std::size_t i = 0; i < _clips.size(); ++i)
        if (_clips[i].path == path) return static_cast<AudioClipId>(i);
    if (!_open) {
        Log::Error("audio: cannot load clip {}: no mixer", path);
        return NoAudioClip;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) {
        Log::Error("audio: cannot load clip {}: {}", path, Mix_GetError());
        return NoAudioClip;
    }
    _clips.push_back({path, chunk});
    return static_cast<AudioClipId>(_clips.size() - 1);
}

float SdlAudio::ClipLength(AudioClipId clip) const {
    if (clip < 0 || static_cast<std::size_t>(clip) >= _clips.size() || _format.rate <= 0) return 0;
    const Mix_Chunk* c = _clips[static_cast<std::size_t>(clip)].chunk;
    // The chunk is already in the mix's format: at 44100 Hz, stereo, 16-bit, a frame is 4 bytes,
    // so 352800 bytes last 2 seconds.
    return static_cast<float>(static_cast<double>(c->alen) /
                              (static_cast<double>(_format.rate) * _format.BytesPerFrame()));
}

VoiceId SdlAudio::Play(AudioClipId clip, bool loop, float volume) {
    if (clip < 0 || static_cast<std::size_t>(clip) >= _clips.size()) return NoVoice;
    Mix_Chunk* chunk = _clips[static_cast<std::size_t>(clip)].chunk;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        // Every channel busy: make room rather than drop the sound.
        const int count = static_cast<int>(_channelVoice.size()) * 2;
        // The first time this goes from 32 channels to 64. The table grows with the mixer, since
        // channel numbers index it.
        Mix_AllocateChannels(count);
        _channelVoice.resize(static_cast<std::size_t>(count), NoVoice);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0 || static_cast<std::size_t>(channel) >= _channelVoice.size()) {
        Log::Warn("audio: cannot play {}: {}", _clips[static_cast<std::size_t>(clip)].path, Mix_GetError());
        return NoVoice;
    }
    // A channel keeps the volume of its last sound, so it is set on every play; 0.5 becomes 64 of
    // 128.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    const VoiceId voice = _nextVoice++;
    _channelVoice[static_cast<std::size_t>(channel)] = voice;
    return voice;
}

void SdlAudio::Stop(VoiceId voice) {
    if (voice == NoVoice) return;
    for (std::size_t ch = 0; ch < _channelVoice.size(); ++ch) {
        if (_channelVoice[ch] != voice) continue;
        Mix_HaltChannel(static_cast<int>(ch));
        _channelVoice[ch] = NoVoice;
    }
}

bool SdlAudio::IsPlaying(VoiceId voice) const {
    if (voice == NoVoice) return false;
    // A voice that ended by itself keeps its table entry, so finding it is not enough and the
    // mixer is asked as well.
    for (std::size_t ch = 0; ch < _channelVoice.size(); ++ch)
        if (_channelVoice[ch] == voice) return Mix_Playing(static_cast<int>(ch)) != 0;
    return false;
}

void SdlAudio::SetVolume(VoiceId voice, float volume) {
    if (voice == NoVoice) return;
    for (std::size_t ch = 0; ch < _channelVoice.size(); ++ch)
        if (_channelVoice[ch] == voice)
            Mix_Volume(static_cast<int>(ch),
                       static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SdlAudio::SetMusicFeeder(Feeder feeder, void* user) {
    if (_open) Mix_HookMusic(feeder, user);
}

}  // namespace Fennick::Platform
