// The picture and sound decoders of the clips (libvpx for VP9, libopus for Opus), loaded by their
// sonames when a clip is opened and unloaded when the last one closes: a screen without a video
// holds none of libvpx's pages (libopus may stay: SDL_mixer links it for its own Ogg Opus).
#pragma once

#include <opus/opus.h>
#include <vpx/vpx_decoder.h>

#include <array>

namespace Fennick::Platform {

// The functions the video code calls, by library.
// clang-format off
#define RG_CODEC_VPX(F) \
    F(vpx_codec_dec_init_ver) F(vpx_codec_decode) F(vpx_codec_get_frame) \
    F(vpx_codec_destroy) F(vpx_codec_error) F(vpx_codec_error_detail)
#define RG_CODEC_OPUS(F) \
    F(opus_decoder_create) F(opus_decoder_destroy) F(opus_decoder_ctl) F(opus_decode_float) \
    F(opus_packet_get_nb_samples) F(opus_strerror)
// clang-format on

class CodecLibrary {
public:
    CodecLibrary() = default;
    CodecLibrary(const CodecLibrary&) = delete;
    CodecLibrary& operator=(const CodecLibrary&) = delete;
    ~CodecLibrary();

    // Loads the libraries unless they are; false, logged once, when one is missing.
    bool Load();
    // Unloads them; no decoder of theirs may be held any more.
    void Unload();
    bool Loaded() const { return _handles[0] != nullptr; }

    // VP9's decoder (its header, vp8dx.h, would bring in functions of its own).
    vpx_codec_iface_t* (*vpx_codec_vp9_dx)() = nullptr;
#define RG_CODEC_POINTER(name) decltype(&::name) name = nullptr;
    RG_CODEC_VPX(RG_CODEC_POINTER)
    RG_CODEC_OPUS(RG_CODEC_POINTER)
#undef RG_CODEC_POINTER

private:
    std::array<void*, 2> _handles{};  // libvpx, libopus
    bool _failed = false;
};

}  // namespace Fennick::Platform
