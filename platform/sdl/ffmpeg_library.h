// FFmpeg's libraries, loaded by their sonames when a clip is opened and unloaded when the last
// one closes: they bring some ninety libraries of their own, which a screen without a video
// should neither hold in memory nor wait for at the start. While loaded, FFmpeg's own messages
// (warnings and errors) go to the engine's log.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <array>
#include <string>

namespace Fennick::Platform {

// The functions the video code calls, by library.
// clang-format off
#define RG_FFMPEG_AVUTIL(F) \
    F(av_strerror) F(av_log_set_level) F(av_log_set_callback) F(av_log_default_callback) \
    F(av_frame_alloc) F(av_frame_free) F(av_frame_move_ref) F(av_frame_unref) \
    F(av_channel_layout_default) F(av_channel_layout_uninit)
#define RG_FFMPEG_SWRESAMPLE(F) \
    F(swr_alloc_set_opts2) F(swr_init) F(swr_free) F(swr_get_out_samples) F(swr_convert)
#define RG_FFMPEG_SWSCALE(F) \
    F(sws_getCachedContext) F(sws_scale) F(sws_freeContext)
#define RG_FFMPEG_AVCODEC(F) \
    F(avcodec_find_decoder) F(avcodec_get_name) F(avcodec_alloc_context3) F(avcodec_parameters_to_context) \
    F(avcodec_open2) F(avcodec_free_context) F(avcodec_send_packet) F(avcodec_receive_frame) \
    F(avcodec_flush_buffers) F(av_packet_alloc) F(av_packet_free) F(av_packet_unref)
#define RG_FFMPEG_AVFORMAT(F) \
    F(avformat_open_input) F(avformat_find_stream_info) F(av_find_best_stream) F(av_guess_frame_rate) \
    F(avformat_close_input) F(av_read_frame) F(av_seek_frame)
// clang-format on

class FfmpegLibrary {
public:
    FfmpegLibrary() = default;
    FfmpegLibrary(const FfmpegLibrary&) = delete;
    FfmpegLibrary& operator=(const FfmpegLibrary&) = delete;
    ~FfmpegLibrary();

    // Loads the libraries unless they are; false, logged once, when one is missing.
    bool Load();
    // Unloads them; nothing of FFmpeg's may be held any more.
    void Unload();
    bool Loaded() const { return _handles[0] != nullptr; }

#define RG_FFMPEG_POINTER(name) decltype(&::name) name = nullptr;
    RG_FFMPEG_AVUTIL(RG_FFMPEG_POINTER)
    RG_FFMPEG_SWRESAMPLE(RG_FFMPEG_POINTER)
    RG_FFMPEG_SWSCALE(RG_FFMPEG_POINTER)
    RG_FFMPEG_AVCODEC(RG_FFMPEG_POINTER)
    RG_FFMPEG_AVFORMAT(RG_FFMPEG_POINTER)
#undef RG_FFMPEG_POINTER

private:
    std::array<void*, 5> _handles{};  // avutil, swresample, swscale, avcodec, avformat
    bool _failed = false;
};

}  // namespace Fennick::Platform
