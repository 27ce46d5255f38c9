// Sound through SDL2_mixer: clips (WAV, OGG) played on mixer channels, looping or once, several
// at once. A clip is only looked at when loaded (its length, from its headers) and decoded when
// first played, so sounds never played hold no samples. A long clip (music) is streamed from its
// file through the mixer's music slot instead, while that slot is free; otherwise it is decoded
// like the others. Sound streamed by someone else (a playing video) is added to the finished mix.
// With no sound device the mixer runs on SDL's dummy driver, so everything still plays, silently;
// SDL_AUDIODRIVER=disk writes the mix to a file. The device opens on a thread of its own while the
// window and the first frame are made; what needs it waits for it there.
#pragma once

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/devices.h"

struct Mix_Chunk;
struct _Mix_Music;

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
    // A clip at least this long is streamed when the music slot is free.
    static constexpr float DefaultStreamedFrom = 8.0f;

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

    bool IsOpen() {
        Ready();
        return _open;
    }
    const AudioFormat& Format() {
        Ready();
        return _format;
    }
    const std::string& Driver() {
        Ready();
        return _driver;
    }

    // Sound of its own (a video's): called on the sound thread for each mix buffer, it fills
    // the start of the bytes it is given and returns how many; those are added to what the
    // mixer played. Silence adds nothing: with no video playing nothing is mixed in.
    using Feeder = int (*)(void* user, std::uint8_t* stream, int bytes);
    void SetSoundFeeder(Feeder feeder, void* user);

    // For tests: the clip length from which clips are streamed, and what is held.
    void SetStreamedFrom(float seconds) { _streamedFrom = seconds; }
    bool IsStreamed(VoiceId voice) const { return voice != NoVoice && voice == _musicVoice; }
    int DecodedClips() const;

private:
    struct Clip {
        std::string path;
        float length = 0;
        Mix_Chunk* chunk = nullptr;  // decoded on its first play
        bool broken = false;         // could not be decoded: logged once
    };
    // On the opening thread: the driver and the mixer; what went wrong is logged by Ready.
    // noDevice: none was found, the dummy driver is asked for.
    void Start(bool noDevice);
    // Waits for the opening thread (once) and logs what it found.
    void Ready();
    bool OpenDevice();
    Mix_Chunk* Decoded(Clip& clip);
    VoiceId PlayStreamed(Clip& clip, bool loop, float volume);
    bool MusicSlotFree() const;
    static void MixFed(void* self, std::uint8_t* stream, int bytes);

    std::thread _opening;
    std::string _noDevice;     // why the device did not open, when it did not
    std::string _mixerFailed;  // why not even the dummy driver gave a mixer
    bool _open = false;
    bool _subsystem = false;
    AudioFormat _format;
    std::uint16_t _sdlFormat = 0;
    std::string _driver;
    std::vector<Clip> _clips;
    std::vector<VoiceId> _channelVoice;  // the voice each channel last played
    VoiceId _nextVoice = 0;
    float _streamedFrom = DefaultStreamedFrom;
    // The music slot: the one streamed clip open, and the voice playing it.
    _Mix_Music* _music = nullptr;
    AudioClipId _musicClip = NoAudioClip;
    VoiceId _musicVoice = NoVoice;
    // What the feeder is called with (the sound thread reads these under the device's lock).
    Feeder _feeder = nullptr;
    void* _feederUser = nullptr;
    std::vector<std::uint8_t> _fed;
};

}  // namespace Fennick::Platform
