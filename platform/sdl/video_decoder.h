// Reads a WebM clip (webm_reader.h) and decodes its VP9 pictures and Opus sound (codec_library.h),
// converting pictures to RGBA and sound to the mixer's format. No clock and no device: the video
// device decides when to read and what to show.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/int2.h"
#include "platform/sdl/codec_library.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/webm_reader.h"

namespace Fennick::Platform {

// A picture read ahead: kept compressed (a few kilobytes, not the megabyte it decodes to) and
// decoded, in the order read, when it is shown or passed over.
struct DecodedPicture {
    double time = 0;  // seconds from the start of the clip
    std::vector<std::uint8_t> packet;
    std::uint64_t serial = 0;  // its place in the clip since it was opened; 0: none
    bool Empty() const { return serial == 0; }
};

class VideoDecoder {
public:
    // The libraries are loaded by Open and must outlive the decoder.
    explicit VideoDecoder(CodecLibrary& codecs) : _codecs(codecs) {}
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;
    ~VideoDecoder();

    // soundFormat.rate 0: the sound is not decoded. False, logged, when the file cannot be played.
    bool Open(const std::string& path, const AudioFormat& soundFormat);

    Int2 Size() const { return _size; }
    double Length() const { return _length; }
    double FrameDuration() const { return _frameDuration; }
    bool HasSound() const { return _opus != nullptr; }

    // Reads and decodes one frame of the file. At its end, AtEnd() holds.
    void ReadPacket();
    bool AtEnd() const { return _atEnd; }
    // At the end: the file stopped before the length it gives (cut short) or could not be read on.
    bool BrokeOff() const { return _brokeOff; }

    // Pictures read, oldest first; the caller gives back what it pops with FreePicture (which
    // decodes it if it was not, for the pictures after it).
    std::deque<DecodedPicture>& Pictures() { return _pictures; }
    void FreePicture(DecodedPicture& picture);
    // Sound decoded since the last call, in the requested format, and the time of its first sample.
    std::vector<std::uint8_t> TakeSound(double& startTime);

    // RGBA pixels of a picture, rows of Size().x * 4 bytes; false when it cannot be decoded.
    // Pictures are taken oldest first.
    bool ToRgba(const DecodedPicture& picture, std::vector<std::uint8_t>& rgba);
    // Its 4:2:0 planes at Size(), one after another (valid until the next picture is decoded);
    // null when it cannot be decoded. Pictures are taken oldest first.
    const std::uint8_t* Planes(const DecodedPicture& picture);

    // Back to the start; pictures and sound not taken are dropped.
    bool Rewind();

private:
    void Close();
    bool StartPictureDecoder();
    bool OpenSound(const WebmTrack& track);
    void DecodeVideo(const WebmFrame& frame);
    void DecodeAudio(const WebmFrame& frame);
    // Decodes the pictures read before this one that are not yet, then this one.
    void CatchUp(const DecodedPicture& picture);
    void DecodePicture(const DecodedPicture& picture);
    bool CopyPlanes(const vpx_image_t& image);
    void ClearPictures();

    CodecLibrary& _codecs;
    std::string _path;
    WebmFileSource _file;
    WebmReader _reader;
    int _videoTrack = 0;
    int _audioTrack = 0;
    vpx_codec_ctx_t _vpx{};
    bool _vpxOpen = false;
    OpusDecoder* _opus = nullptr;
    int _opusChannels = 0;
    int _preSkip = 0;                     // samples at the start that are not heard
    int _toSkip = 0;                      // of them, still to drop
    SDL_AudioStream* _convert = nullptr;  // Opus's 48 kHz float to the mixer's format; none when they are one
    std::vector<float> _pcm;
    Int2 _size;
    double _length = 0;
    double _frameDuration = 1.0 / 30.0;
    std::int64_t _videoStartNs = 0;
    std::int64_t _audioStartNs = 0;
    bool _videoStarted = false;
    bool _audioStarted = false;
    AudioFormat _soundFormat;
    bool _atEnd = false;
    bool _brokeOff = false;
    bool _warnedPicture = false;
    bool _warnedSound = false;
    double _readUpTo = 0;  // end of the latest frame read, in seconds of the clip
    std::deque<DecodedPicture> _pictures;
    std::vector<std::vector<std::uint8_t>> _spare;  // packet buffers given back, used again
    std::uint64_t _lastSerial = 0;                  // of the latest picture read
    std::uint64_t _decodedUpTo = 0;                 // serial of the latest picture decoded
    const vpx_image_t* _image = nullptr;            // what it decoded to; the decoder's, until it decodes again
    std::vector<std::uint8_t> _planes;              // the picture to convert: 4:2:0 planes one after another
    std::vector<std::uint8_t> _sound;
    double _soundTime = 0;
};

}  // namespace Fennick::Platform
