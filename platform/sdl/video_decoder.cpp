/*
 * Turns a WebM clip into pictures and sound that the caller pulls out. After Open, each ReadPacket
 * takes one frame from the reader: a picture is queued still compressed, while sound is decoded at
 * once and gathered in _sound until TakeSound. Queued pictures are decoded later, through CatchUp,
 * when Planes, ToRgba or FreePicture asks for them, because VP9 pictures build on earlier ones and
 * must reach the decoder in order. The serials, _decodedUpTo and _image record which picture the
 * decoder holds at the moment.
 */
#include "platform/sdl/video_decoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/log.h"

namespace Fennick::Platform {

namespace {
constexpr int OpusRate = 48000;
constexpr int MaxOpusFrame = 5760;  // samples a channel in the longest packet (120 ms)
constexpr int MaxPictureSide = 16384;

// Bytes of one full-size plane and two of half size, with odd sides rounded up: 5x3 needs 15 + 2 *
// (3 * 2) = 27. CopyPlanes must round the same way or it would write past the buffer.
std::size_t PlaneBytes(Int2 size) {
    const auto w = static_cast<std::size_t>(size.x), h = static_cast<std::size_t>(size.y);
    const std::size_t cw = (w + 1) / 2, ch = (h + 1) / 2;
    return w * h + 2 * cw * ch;
}
}  // namespace

VideoDecoder::~VideoDecoder() { Close(); }

// Also run at the start of Open and on a decoder that was not opened, so each library object is
// released only if it exists and then marked as gone. ClearPictures moves packet buffers into
// _spare, which is why _spare is emptied after it.
void VideoDecoder::Close() {
    ClearPictures();
    _spare.clear();
    _planes = {};
    _sound.clear();
    if (_vpxOpen) _codecs.vpx_codec_destroy(&_vpx);
    _vpxOpen = false;
    if (_opus != nullptr) _codecs.opus_decoder_destroy(_opus);
    _opus = nullptr;
    if (_convert != nullptr) SDL_FreeAudioStream(_convert);
    _convert = nullptr;
    _atEnd = false;
    _brokeOff = false;
    _readUpTo = 0;
}

bool VideoDecoder::Open(const std::string& path, const AudioFormat& soundFormat) {
    Close();
    if (!_codecs.Load()) return false;
    _path = path;
    _soundFormat = soundFormat;
    std::string error;
    if (!_file.Open(path, error) || !_reader.Open(_file, error)) {
        Log::Error("video: cannot open {}: {}", path, error);
        return false;
    }
    const WebmTrack* video = _reader.FirstTrack(WebmTrack::Kind::Video);
    if (video == nullptr) {
        Log::Error("video: {} has no picture stream", path);
        return false;
    }
    if (video->codec != "V_VP9") {
        Log::Error("video: {} has no decoder for {}", path, video->codec);
        return false;
    }
    if (video->encoded) {
        Log::Error("video: cannot open {}: its pictures are compressed or encrypted", path);
        return false;
    }
    // These sides size the plane and RGBA buffers later, so they are bounded before anything is
    // allocated from them.
    if (video->size.x <= 0 || video->size.y <= 0 || video->size.x > MaxPictureSide || video->size.y > MaxPictureSide) {
        Log::Error("video: cannot open {}: its pictures are {}x{}", path, video->size.x, video->size.y);
        return false;
    }
    _videoTrack = video->number;
    _size = video->size;
    if (video->defaultDurationNs > 0) _frameDuration = static_cast<double>(video->defaultDurationNs) / 1e9;
    _length = _reader.Duration();

    vpx_codec_dec_cfg_t config{};
    // One thread: the decoder's memory stays that of one picture in flight.
    config.threads = 1;
    config.w = static_cast<unsigned>(_size.x);
    config.h = static_cast<unsigned>(_size.y);
    // The ABI version lets the library refuse a caller built against headers that do not match it.
    if (_codecs.vpx_codec_dec_init_ver(&_vpx, _codecs.vpx_codec_vp9_dx(), &config, 0, VPX_DECODER_ABI_VERSION) !=
        VPX_CODEC_OK) {
        Log::Error("video: cannot open the VP9 decoder for {}: {}", path, _codecs.vpx_codec_error(&_vpx));
        return false;
    }
    // Set only after the decoder has been initialised, since Close destroys the context on the
    // strength of this flag.
    _vpxOpen = true;

    // The result of OpenSound is not looked at: a clip whose sound cannot be decoded still opens
    // and plays silently, with HasSound() false.
    if (soundFormat.rate > 0 && soundFormat.channels > 0)
        if (const WebmTrack* audio = _reader.FirstTrack(WebmTrack::Kind::Audio)) OpenSound(*audio);
    return true;
}

bool VideoDecoder::OpenSound(const WebmTrack& track) {
    if (track.codec != "A_OPUS" || track.encoded) {
        Log::Error("video: {} has no decoder for {}", _path, track.encoded ? "compressed sound" : track.codec);
        return false;
    }
    // The stream's header: "OpusHead", version, channels, pre-skip, input rate, gain, mapping.
    const std::vector<std::uint8_t>& head = track.codecPrivate;
    int channels = track.channels;
    // Without a usable header the delay the track gives is turned into samples: 6500000 ns * 48000
    // / 1e9 = 312.
    int preSkip = static_cast<int>(std::llround(static_cast<double>(track.codecDelayNs) * OpusRate / 1e9));
    int gain = 0;
    // The last byte read below is head[18], hence at least 19 bytes. Numbers in this header are
    // little-endian: 0x38 0x01 gives a pre-skip of 312.
    if (head.size() >= 19 && std::memcmp(head.data(), "OpusHead", 8) == 0) {
        channels = head[9];
        preSkip = head[10] | (head[11] << 8);
        // The gain is signed, in 1/256 dB, the unit OPUS_SET_GAIN takes: 0xFF00 becomes -256,
        // which is -1 dB.
        gain = static_cast<std::int16_t>(head[16] | (head[17] << 8));
        if (head[18] != 0) channels = 0;  // several streams: not read here
    }
    if (channels != 1 && channels != 2) {
        Log::Error("video: {} has no decoder for Opus sound of {} channels", _path, channels);
        return false;
    }
    int rc = 0;
    _opus = _codecs.opus_decoder_create(OpusRate, channels, &rc);
    if (_opus == nullptr || rc != OPUS_OK) {
        Log::Error("video: cannot open the Opus decoder for {}: {}", _path, _codecs.opus_strerror(rc));
        _opus = nullptr;
        return false;
    }
    if (gain != 0) _codecs.opus_decoder_ctl(_opus, OPUS_SET_GAIN(gain));
    _opusChannels = channels;
    _preSkip = _toSkip = preSkip;
    _pcm.resize(static_cast<std::size_t>(MaxOpusFrame * channels));
    // When the mixer takes exactly what Opus gives, _convert stays null and DecodeAudio appends
    // the decoded floats as they are.
    const bool same = _soundFormat.rate == OpusRate && _soundFormat.channels == channels && _soundFormat.floatSamples;
    if (!same) {
        _convert = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(channels), OpusRate,
                                      _soundFormat.floatSamples ? AUDIO_F32SYS : AUDIO_S16SYS,
                                      static_cast<Uint8>(_soundFormat.channels), _soundFormat.rate);
        if (_convert == nullptr) {
            Log::Error("video: cannot convert the sound of {}: {}", _path, SDL_GetError());
            // HasSound and ReadPacket judge by _opus alone, so it must not stay set when the sound
            // cannot be converted.
            _codecs.opus_decoder_destroy(_opus);
            _opus = nullptr;
            return false;
        }
    }
    _audioTrack = track.number;
    return true;
}

void VideoDecoder::ReadPacket() {
    if (_atEnd || !_vpxOpen) return;
    WebmFrame frame;
    std::string error;
    const WebmReader::Status status = _reader.Next(frame, error);
    if (status != WebmReader::Status::Frame) {
        if (status == WebmReader::Status::Broken) Log::Warn("video: reading {} stopped early: {}", _path, error);
        // A cut-off file can also end cleanly between clusters, short of the length its header gives.
        constexpr double Slack = 0.25;
        // For a length of 10 s, reading up to 9.8 s counts as complete (9.8 + 0.25 is past 10),
        // but stopping at 9.5 s counts as broken off. A file that gives no length is judged by the
        // reader's status only.
        _brokeOff = status == WebmReader::Status::Broken || (_length > 0 && _readUpTo + Slack < _length);
        // The converter can hold back a few samples while it waits for more input. Flushing brings
        // out this tail, which would otherwise be missing from the end of the clip.
        if (_convert != nullptr && SDL_AudioStreamFlush(_convert) == 0) {
            const int available = SDL_AudioStreamAvailable(_convert);
            if (available > 0) {
                const std::size_t at = _sound.size();
                _sound.resize(at + static_cast<std::size_t>(available));
                const int got = SDL_AudioStreamGet(_convert, _sound.data() + at, available);
                // Cut back to what was really delivered; a negative result is an error and adds
                // nothing.
                _sound.resize(at + static_cast<std::size_t>(std::max(got, 0)));
            }
        }
        _atEnd = true;
        return;
    }
    // Frames of other tracks are dropped, so one call may add neither picture nor sound.
    if (frame.track == _videoTrack)
        DecodeVideo(frame);
    else if (frame.track == _audioTrack && _opus != nullptr)
        DecodeAudio(frame);
}

void VideoDecoder::DecodeVideo(const WebmFrame& frame) {
    if (!_videoStarted) {
        _videoStarted = true;
        _videoStartNs = frame.timeNs;
    }
    DecodedPicture picture;
    picture.time = static_cast<double>(frame.timeNs - _videoStartNs) / 1e9;
    // The end of the picture counts, not its start, because ReadPacket compares this with the
    // length of the whole clip.
    _readUpTo = std::max(_readUpTo, picture.time + _frameDuration);
    // A buffer given back by FreePicture or ClearPictures keeps its capacity, so assigning the
    // next packet to it often needs no allocation.
    if (!_spare.empty()) {
        picture.packet = std::move(_spare.back());
        _spare.pop_back();
    }
    picture.packet.assign(frame.bytes.begin(), frame.bytes.end());
    // Counting begins at 1, as 0 marks an empty picture, and goes on across Rewind, so a later
    // picture has the higher serial.
    picture.serial = ++_lastSerial;
    _pictures.push_back(std::move(picture));
}

void VideoDecoder::CatchUp(const DecodedPicture& picture) {
    if (picture.Empty() || picture.serial <= _decodedUpTo) return;
    // With serial 3 decoded and 4, 5 and 6 queued, asking for 6 decodes 4 and 5 first. Only the
    // queue is searched: a picture popped earlier must have gone through FreePicture, or the
    // decoder would miss it.
    for (const DecodedPicture& before : _pictures)
        if (before.serial > _decodedUpTo && before.serial < picture.serial) DecodePicture(before);
    DecodePicture(picture);
}

void VideoDecoder::DecodePicture(const DecodedPicture& picture) {
    // Marked as decoded before the attempt, so a damaged packet is not tried again. The old image
    // is dropped first because the decoder may reuse its memory.
    _decodedUpTo = picture.serial;
    _image = nullptr;
    if (picture.packet.empty()) return;
    if (_codecs.vpx_codec_decode(&_vpx, picture.packet.data(), static_cast<unsigned>(picture.packet.size()), nullptr,
                                 0) != VPX_CODEC_OK) {
        // A damaged picture is skipped; the next key picture mends what follows.
        if (!_warnedPicture) {
            const char* detail = _codecs.vpx_codec_error_detail(&_vpx);
            Log::Warn("video: a picture of {} cannot be decoded: {}", _path,
                      detail != nullptr ? detail : _codecs.vpx_codec_error(&_vpx));
        }
        _warnedPicture = true;
        return;
    }
    // If one packet yields several images, the last is the one kept.
    vpx_codec_iter_t iter = nullptr;
    while (const vpx_image_t* image = _codecs.vpx_codec_get_frame(&_vpx, &iter)) _image = image;
}

bool VideoDecoder::CopyPlanes(const vpx_image_t& image) {
    const bool yv12 = image.fmt == VPX_IMG_FMT_YV12;
    if ((image.fmt != VPX_IMG_FMT_I420 && !yv12) || image.bit_depth != 8) {
        if (!_warnedPicture) Log::Warn("video: the pictures of {} are not 8-bit 4:2:0: not shown", _path);
        _warnedPicture = true;
        return false;
    }
    _planes.resize(PlaneBytes(_size));
    std::uint8_t* to = _planes.data();
    // A picture of another size than the track's is cut or padded to it.
    for (int p = 0; p < 3; ++p) {
        // The two colour planes have half the width and height, rounded up as in PlaneBytes: a
        // width of 5 gives (5 + 1) >> 1 = 3.
        const int shift = p == 0 ? 0 : 1;
        const int w = (_size.x + shift) >> shift, h = (_size.y + shift) >> shift;
        const int fromW = static_cast<int>((image.d_w + static_cast<unsigned>(shift)) >> shift);
        const int fromH = static_cast<int>((image.d_h + static_cast<unsigned>(shift)) >> shift);
        const int plane = yv12 && p > 0 ? 3 - p : p;
        // 16 for brightness and 128 for colour make black in studio range, so the padding shows as
        // black.
        const std::uint8_t blank = p == 0 ? 16 : 128;
        // Rows are packed without gaps in the target, while the source steps by its stride, which
        // can be larger than the width.
        for (int y = 0; y < h; ++y, to += w) {
            // Rows below the decoded picture copy nothing and become blank as a whole; narrower
            // rows get only their right end filled.
            const int copied = y < fromH ? std::min(w, fromW) : 0;
            if (copied > 0)
                std::memcpy(to, image.planes[plane] + static_cast<std::ptrdiff_t>(y) * image.stride[plane],
                            static_cast<std::size_t>(copied));
            std::memset(to + copied, blank, static_cast<std::size_t>(w - copied));
        }
    }
    return true;
}

void VideoDecoder::DecodeAudio(const WebmFrame& frame) {
    if (!_audioStarted) {
        _audioStarted = true;
        _audioStartNs = frame.timeNs;
    }
    const int samples = _codecs.opus_decode_float(
        _opus, frame.bytes.data(), static_cast<opus_int32>(frame.bytes.size()), _pcm.data(), MaxOpusFrame, 0);
    if (samples < 0) {
        if (!_warnedSound)
            Log::Warn("video: a sound packet of {} cannot be decoded: {}", _path, _codecs.opus_strerror(samples));
        _warnedSound = true;
        return;
    }
    // The pre-skip may span several packets. With 312 samples to skip, a packet of 960 drops 312
    // and keeps 648, and its sound starts at time 0.
    const int skipped = std::min(samples, _toSkip);
    _toSkip -= skipped;
    int kept = samples - skipped;
    // Padding is cut from the end of the packet: 6500000 ns takes off 312 samples. The minimum
    // keeps the count from going below zero.
    if (frame.discardPaddingNs > 0)
        kept -= static_cast<int>(
            std::min<double>(kept, std::round(static_cast<double>(frame.discardPaddingNs) * OpusRate / 1e9)));
    // Sample i of the stream is heard at (i - pre-skip) / rate.
    const double time =
        static_cast<double>(frame.timeNs - _audioStartNs) / 1e9 + static_cast<double>(skipped - _preSkip) / OpusRate;
    _readUpTo = std::max(_readUpTo, time + static_cast<double>(kept) / OpusRate);
    if (kept <= 0) return;
    // The time belongs to the first sample in the buffer, so later packets leave it alone until
    // TakeSound has emptied it.
    if (_sound.empty()) _soundTime = time;
    // Samples of the channels are interleaved, so skipping n samples moves on by n * channels
    // floats.
    const float* from = _pcm.data() + static_cast<std::ptrdiff_t>(skipped) * _opusChannels;
    const int bytes = kept * _opusChannels * static_cast<int>(sizeof(float));
    if (_convert == nullptr) {
        const auto* raw = reinterpret_cast<const std::uint8_t*>(from);
        _sound.insert(_sound.end(), raw, raw + bytes);
        return;
    }
    if (SDL_AudioStreamPut(_convert, from, bytes) != 0) return;
    const int available = SDL_AudioStreamAvailable(_convert);
    // The converter may need more input before it gives anything out; what it holds comes with a
    // later packet or the flush at the end.
    if (available <= 0) return;
    const std::size_t at = _sound.size();
    _sound.resize(at + static_cast<std::size_t>(available));
    const int got = SDL_AudioStreamGet(_convert, _sound.data() + at, available);
    _sound.resize(at + static_cast<std::size_t>(std::max(got, 0)));
}

// Swapping leaves _sound empty, which makes the next DecodeAudio note a new start time. If no
// sound was waiting, the result is empty and startTime tells nothing new.
std::vector<std::uint8_t> VideoDecoder::TakeSound(double& startTime) {
    startTime = _soundTime;
    std::vector<std::uint8_t> out;
    out.swap(_sound);
    return out;
}

void VideoDecoder::FreePicture(DecodedPicture& picture) {
    // Even a picture that was not shown is decoded, since later ones may be predicted from it.
    // This has to come before its packet is moved away.
    CatchUp(picture);
    if (picture.packet.capacity() > 0) _spare.push_back(std::move(picture.packet));
    picture = {};
}

void VideoDecoder::ClearPictures() {
    for (auto& p : _pictures)
        if (p.packet.capacity() > 0) _spare.push_back(std::move(p.packet));
    _pictures.clear();
    // Those not decoded are passed over: what comes next starts again from a key picture.
    _decodedUpTo = _lastSerial;
    _image = nullptr;
}

const std::uint8_t* VideoDecoder::Planes(const DecodedPicture& picture) {
    CatchUp(picture);
    // The decoder holds one picture at a time: one older than the latest decoded cannot be had
    // again, and a damaged one has no image.
    if (picture.Empty() || picture.serial != _decodedUpTo || _image == nullptr || !CopyPlanes(*_image)) return nullptr;
    return _planes.data();
}

bool VideoDecoder::ToRgba(const DecodedPicture& picture, std::vector<std::uint8_t>& rgba) {
    const std::uint8_t* planes = Planes(picture);
    if (planes == nullptr) return false;
    rgba.resize(static_cast<std::size_t>(_size.x) * static_cast<std::size_t>(_size.y) * 4);
    // SDL's conversion (BT.601 studio range, what the clips are encoded with) has vector code.
    return SDL_ConvertPixels(_size.x, _size.y, SDL_PIXELFORMAT_IYUV, planes, _size.x, SDL_PIXELFORMAT_RGBA32,
                             rgba.data(), _size.x * 4) == 0;
}

// Starts the same file again with the decoders still open. The start times of the tracks are kept,
// as the same first frames come again.
bool VideoDecoder::Rewind() {
    if (!_vpxOpen) return false;
    ClearPictures();
    _sound.clear();
    _reader.Rewind();
    // The first picture is a key picture: the decoder needs no reset to start there again.
    if (_opus != nullptr) _codecs.opus_decoder_ctl(_opus, OPUS_RESET_STATE);
    // Sound left in the converter from before the jump would otherwise be heard at the new start.
    if (_convert != nullptr) SDL_AudioStreamClear(_convert);
    // The samples at the start that are not meant to be heard come round again and must be dropped
    // again.
    _toSkip = _preSkip;
    _atEnd = false;
    _brokeOff = false;
    _readUpTo = 0;
    return true;
}

}  // namespace Fennick::Platform
