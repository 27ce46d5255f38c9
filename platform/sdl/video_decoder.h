// FFmpeg's side of video playback (ffmpeg_library.h loads it): reads a file (WebM with VP9 and Opus at least), decodes
// its pictures and its sound, converts pictures to RGBA and sound to the mixer's format. No clock and no device: the
// video device decides when to read and what to show.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/int2.h"
#include "platform/sdl/ffmpeg_library.h"
#include "platform/sdl/sdl_audio.h"

namespace Fennick::Platform {

struct DecodedPicture {
    double time = 0;  // seconds from the start of the clip
    AVFrame* frame = nullptr;
};

class VideoDecoder {
public:
    // The library is loaded by Open and must outlive the decoder.
    explicit VideoDecoder(FfmpegLibrary& ffmpeg) : _ff(ffmpeg) {}
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;
    ~VideoDecoder();

    // soundFormat.rate 0: the sound is not decoded. False, logged, when the file cannot be played.
    bool Open(const std::string& path, const AudioFormat& soundFormat);

    Int2 Size() const { return _size; }
    double Length() const { return _length; }
    double FrameDuration() const { return _frameDuration; }
    bool HasSound() const { return _audioCodec != nullptr; }

    // Reads and decodes one packet. At the end of the file it drains the decoders; from then on
    // AtEnd() holds.
    void ReadPacket();
    bool AtEnd() const { return _atEnd; }
    // At the end: the file stopped before the length it gives (cut short) or could not be read on.
    bool BrokeOff() const { return _brokeOff; }

    // Decoded pictures, oldest first; the caller frees what it pops with FreePicture.
    std::deque<DecodedPicture>& Pictures() { return _pictures; }
    void FreePicture(DecodedPicture& picture);
    // Sound decoded since the last call, in the requested format, and the time of its first sample.
    std::vector<std::uint8_t> TakeSound(double& startTime);

    // RGBA pixels of a picture, rows of Size().x * 4 bytes (the buffer may be a little longer).
    bool ToRgba(const AVFrame& frame, std::vector<std::uint8_t>& rgba);

    // Back to the start; pictures and sound not taken are dropped.
    bool Rewind();

private:
    void Close();
    void DecodeVideo(const AVPacket* packet);
    void DecodeAudio(const AVPacket* packet);
    void ClearPictures();

    FfmpegLibrary& _ff;
    std::string _path;
    AVFormatContext* _format = nullptr;
    AVCodecContext* _videoCodec = nullptr;
    AVCodecContext* _audioCodec = nullptr;
    AVFrame* _frame = nullptr;
    AVPacket* _packet = nullptr;
    SwsContext* _sws = nullptr;
    SwrContext* _swr = nullptr;
    int _videoStream = -1;
    int _audioStream = -1;
    Int2 _size;
    double _length = 0;
    double _frameDuration = 1.0 / 30.0;
    double _videoStart = 0;
    double _audioStart = 0;
    AudioFormat _soundFormat;
    bool _atEnd = false;
    bool _brokeOff = false;
    double _readUpTo = 0;  // end of the latest packet read, in seconds of the clip
    std::deque<DecodedPicture> _pictures;
    std::vector<std::uint8_t> _sound;
    double _soundTime = 0;
};

}  // namespace Fennick::Platform
