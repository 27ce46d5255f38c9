// Sound through SDL2_mixer: clips (WAV, OGG) decoded once, played on mixer channels, looping or
// once, several at once. The mixer's music hook is lent to whoever streams sound of its own (a
// playing video). With no sound device the mixer runs on SDL's dummy driver, so everything still
// plays, silently; SDL_AUDIODRIVER=disk writes the mix to a file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/devices.h"

struct Mix_Chunk;

namespace Fennick::Platform {

// The mix's format, as the device opened it.
struct AudioFormat {
    int rate = 0;
    int channels = 0;
    bool floatSamples = false;  // else signed 16-bit
    int BytesPerFrame() const { return channels * (floatSamples ? 4 : 2); }
};

class SdlAudio final : public AudioDevice {
public:
    static constexpr int InitialChannels = 32;

    // silent: use SDL's dummy driver unless SDL_AUDIODRIVER names another (offscreen runs).
    explicit SdlAudio(bool silent = false);
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    ~SdlAudio() override;

    AudioClipId LoadClip(const std::string& path) override;
    float ClipLength(AudioClipId clip) const override;
    VoiceId Play(AudioClipId clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;

    bool IsOpen() const { return _open; }
    const AudioFormat& Format() const { return _format; }
    const std::string& Driver() const { return _driver; }

    // The music hook: called on the sound thread to fill the start of each mix buffer.
    using Feeder = void (*)(void* user, std::uint8_t* stream, int bytes);
    void SetMusicFeeder(Feeder feeder, void* user);

private:
    struct Clip {
        std::string path;
        Mix_Chunk* chunk = nullptr;
    };
    bool OpenDevice();

    bool _open = false;
    bool _subsystem = false;
    AudioFormat _format;
    std::string _driver;
    std::vector<Clip> _clips;
    std::vector<VoiceId> _channelVoice;  // the voice each channel last played
    VoiceId _nextVoice = 0;
};

}  // namespace Fennick::Platform
