#include "platform/sdl/video_decoder.h"

#include <algorithm>
#include <cstring>

#include "platform/log.h"

namespace Fennick::Platform {

namespace {
std::string AvError(const FfmpegLibrary& ff, int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    ff.av_strerror(code, buf, sizeof buf);
    return buf;
}

double Seconds(std::int64_t ts, AVRational base) { return static_cast<double>(ts) * av_q2d(base); }

AVCodecContext* OpenDecoder(const FfmpegLibrary& ff, AVStream* stream, const std::string& path) {
    const AVCodec* codec = ff.avcodec_find_decoder(stream->codecpar->codec_id);
    if (codec == nullptr) {
        Log::Error("video: {} has no decoder for {}", path, ff.avcodec_get_name(stream->codecpar->codec_id));
        return nullptr;
    }
    AVCodecContext* ctx = ff.avcodec_alloc_context3(codec);
    if (ctx == nullptr) return nullptr;
    // One thread: FFmpeg then only ever logs from the main thread, where the engine's log lives.
    ctx->thread_count = 1;
    int rc = ff.avcodec_parameters_to_context(ctx, stream->codecpar);
    // Lets the decoder keep timestamps right when it skips samples (Opus pre-skip).
    ctx->pkt_timebase = stream->time_base;
    if (rc >= 0) rc = ff.avcodec_open2(ctx, codec, nullptr);
    if (rc < 0) {
        Log::Error("video: cannot open the {} decoder for {}: {}", codec->name, path, AvError(ff, rc));
        ff.avcodec_free_context(&ctx);
        return nullptr;
    }
    return ctx;
}

}  // namespace

VideoDecoder::~VideoDecoder() { Close(); }

void VideoDecoder::Close() {
    if (!_ff.Loaded()) return;  // nothing was opened
    ClearPictures();
    _sound.clear();
    _ff.av_frame_free(&_frame);
    _ff.av_packet_free(&_packet);
    _ff.avcodec_free_context(&_videoCodec);
    _ff.avcodec_free_context(&_audioCodec);
    if (_format != nullptr) _ff.avformat_close_input(&_format);
    _ff.sws_freeContext(_sws);
    _sws = nullptr;
    _ff.swr_free(&_swr);
    _videoStream = _audioStream = -1;
    _atEnd = false;
    _brokeOff = false;
    _readUpTo = 0;
}

bool VideoDecoder::Open(const std::string& path, const AudioFormat& soundFormat) {
    if (!_ff.Load()) return false;
    _path = path;
    _soundFormat = soundFormat;
    int rc = _ff.avformat_open_input(&_format, path.c_str(), nullptr, nullptr);
    if (rc < 0) {
        Log::Error("video: cannot open {}: {}", path, AvError(_ff, rc));
        return false;
    }
    rc = _ff.avformat_find_stream_info(_format, nullptr);
    if (rc < 0) {
        Log::Error("video: cannot read the streams of {}: {}", path, AvError(_ff, rc));
        return false;
    }
    _videoStream = _ff.av_find_best_stream(_format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (_videoStream < 0) {
        Log::Error("video: {} has no picture stream", path);
        return false;
    }
    AVStream* vs = _format->streams[_videoStream];
    _videoCodec = OpenDecoder(_ff, vs, path);
    if (_videoCodec == nullptr) return false;
    _size = {_videoCodec->width, _videoCodec->height};
    if (vs->start_time != AV_NOPTS_VALUE) _videoStart = Seconds(vs->start_time, vs->time_base);
    const AVRational rate = _ff.av_guess_frame_rate(_format, vs, nullptr);
    if (rate.num > 0 && rate.den > 0) _frameDuration = av_q2d(av_inv_q(rate));

    if (soundFormat.rate > 0) {
        _audioStream = _ff.av_find_best_stream(_format, AVMEDIA_TYPE_AUDIO, -1, _videoStream, nullptr, 0);
        if (_audioStream >= 0) {
            AVStream* as = _format->streams[_audioStream];
            _audioCodec = OpenDecoder(_ff, as, path);
            if (as->start_time != AV_NOPTS_VALUE) _audioStart = Seconds(as->start_time, as->time_base);
            AVChannelLayout outLayout;
            _ff.av_channel_layout_default(&outLayout, soundFormat.channels);
            if (_audioCodec != nullptr) {
                rc = _ff.swr_alloc_set_opts2(&_swr, &outLayout,
                                             soundFormat.floatSamples ? AV_SAMPLE_FMT_FLT : AV_SAMPLE_FMT_S16,
                                             soundFormat.rate, &_audioCodec->ch_layout, _audioCodec->sample_fmt,
                                             _audioCodec->sample_rate, 0, nullptr);
                if (rc >= 0) rc = _ff.swr_init(_swr);
                if (rc < 0) {
                    Log::Error("video: cannot convert the sound of {}: {}", path, AvError(_ff, rc));
                    _ff.avcodec_free_context(&_audioCodec);
                }
            }
            _ff.av_channel_layout_uninit(&outLayout);
        }
    }
    for (unsigned i = 0; i < _format->nb_streams; ++i)
        if (static_cast<int>(i) != _videoStream && static_cast<int>(i) != _audioStream)
            _format->streams[i]->discard = AVDISCARD_ALL;

    if (_format->duration != AV_NOPTS_VALUE)
        _length = static_cast<double>(_format->duration) / AV_TIME_BASE;
    else if (vs->duration != AV_NOPTS_VALUE)
        _length = Seconds(vs->duration, vs->time_base);
    _frame = _ff.av_frame_alloc();
    _packet = _ff.av_packet_alloc();
    return _frame != nullptr && _packet != nullptr;
}

void VideoDecoder::ReadPacket() {
    if (_atEnd || _format == nullptr) return;
    const int rc = _ff.av_read_frame(_format, _packet);
    if (rc < 0) {
        if (rc != AVERROR_EOF) Log::Warn("video: reading {} stopped early: {}", _path, AvError(_ff, rc));
        // A cut-off file reads to a plain end of file, short of the length its header gives.
        constexpr double Slack = 0.25;
        _brokeOff = rc != AVERROR_EOF || (_length > 0 && _readUpTo + Slack < _length);
        // Drain what the decoders still hold.
        DecodeVideo(nullptr);
        if (_audioCodec != nullptr) DecodeAudio(nullptr);
        _atEnd = true;
        return;
    }
    if (_packet->pts != AV_NOPTS_VALUE) {
        const AVStream* stream = _format->streams[_packet->stream_index];
        const double start = _packet->stream_index == _audioStream ? _audioStart : _videoStart;
        _readUpTo = std::max(_readUpTo, Seconds(_packet->pts + _packet->duration, stream->time_base) - start);
    }
    if (_packet->stream_index == _videoStream)
        DecodeVideo(_packet);
    else if (_packet->stream_index == _audioStream && _audioCodec != nullptr)
        DecodeAudio(_packet);
    _ff.av_packet_unref(_packet);
}

void VideoDecoder::DecodeVideo(const AVPacket* packet) {
    if (_ff.avcodec_send_packet(_videoCodec, packet) < 0 && packet != nullptr) return;  // a damaged packet: skip it
    const AVRational base = _format->streams[_videoStream]->time_base;
    while (_ff.avcodec_receive_frame(_videoCodec, _frame) >= 0) {
        const std::int64_t ts = _frame->best_effort_timestamp;
        double t = ts != AV_NOPTS_VALUE ? Seconds(ts, base) - _videoStart
                                        : (_pictures.empty() ? 0.0 : _pictures.back().time + _frameDuration);
        AVFrame* copy = _ff.av_frame_alloc();
        if (copy == nullptr) break;
        _ff.av_frame_move_ref(copy, _frame);
        _pictures.push_back({t, copy});
    }
}

void VideoDecoder::DecodeAudio(const AVPacket* packet) {
    if (_ff.avcodec_send_packet(_audioCodec, packet) < 0 && packet != nullptr) return;
    const AVRational base = _format->streams[_audioStream]->time_base;
    const int bytesPerFrame = _soundFormat.BytesPerFrame();
    while (_ff.avcodec_receive_frame(_audioCodec, _frame) >= 0) {
        if (_sound.empty()) {
            const std::int64_t ts = _frame->best_effort_timestamp;
            if (ts != AV_NOPTS_VALUE) _soundTime = Seconds(ts, base) - _audioStart;
        }
        const int outSamples = _ff.swr_get_out_samples(_swr, _frame->nb_samples);
        if (outSamples > 0) {
            const std::size_t at = _sound.size();
            _sound.resize(at + static_cast<std::size_t>(outSamples) * static_cast<std::size_t>(bytesPerFrame));
            std::uint8_t* out = _sound.data() + at;
            const int got = _ff.swr_convert(
                _swr, &out, outSamples, const_cast<const std::uint8_t**>(_frame->extended_data), _frame->nb_samples);
            _sound.resize(at + static_cast<std::size_t>(std::max(got, 0)) * static_cast<std::size_t>(bytesPerFrame));
        }
        _ff.av_frame_unref(_frame);
    }
}

std::vector<std::uint8_t> VideoDecoder::TakeSound(double& startTime) {
    startTime = _soundTime;
    std::vector<std::uint8_t> out;
    out.swap(_sound);
    return out;
}

void VideoDecoder::FreePicture(DecodedPicture& picture) {
    if (picture.frame != nullptr) _ff.av_frame_free(&picture.frame);
}

void VideoDecoder::ClearPictures() {
    for (auto& p : _pictures) FreePicture(p);
    _pictures.clear();
}

bool VideoDecoder::ToRgba(const AVFrame& frame, std::vector<std::uint8_t>& rgba) {
    _sws = _ff.sws_getCachedContext(_sws, frame.width, frame.height, static_cast<AVPixelFormat>(frame.format), _size.x,
                                    _size.y, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (_sws == nullptr) return false;
    // The scaler's vector code writes whole blocks past the last pixel: room for them, unread.
    constexpr std::size_t ScalerSlack = 64;
    rgba.resize(static_cast<std::size_t>(_size.x) * static_cast<std::size_t>(_size.y) * 4 + ScalerSlack);
    std::uint8_t* dst[4] = {rgba.data(), nullptr, nullptr, nullptr};
    const int dstStride[4] = {_size.x * 4, 0, 0, 0};
    _ff.sws_scale(_sws, frame.data, frame.linesize, 0, frame.height, dst, dstStride);
    return true;
}

bool VideoDecoder::Rewind() {
    if (_format == nullptr) return false;
    ClearPictures();
    _sound.clear();
    const int rc = _ff.av_seek_frame(_format, -1, _format->start_time != AV_NOPTS_VALUE ? _format->start_time : 0,
                                     AVSEEK_FLAG_BACKWARD);
    if (rc < 0) {
        // A file without an index (a cut-off download) cannot seek: read it again from the top.
        const std::string path = _path;
        const AudioFormat format = _soundFormat;
        Close();
        return Open(path, format);
    }
    _ff.avcodec_flush_buffers(_videoCodec);
    if (_audioCodec != nullptr) {
        _ff.avcodec_flush_buffers(_audioCodec);
        // Drop what the converter still holds from before.
        _ff.swr_init(_swr);
    }
    _atEnd = false;
    _brokeOff = false;
    _readUpTo = 0;
    return true;
}

}  // namespace Fennick::Platform
