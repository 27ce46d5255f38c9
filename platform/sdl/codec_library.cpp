/*
 * Opens the two decoder libraries with dlopen and fills the function pointers from them by name.
 * Load either ends with every pointer set or undoes itself through Unload and refuses later tries.
 * The pointers may be called only between a successful Load and the next Unload.
 */
#include "platform/sdl/codec_library.h"

#include <dlfcn.h>

#include <string>
#include <type_traits>

#include "platform/log.h"

namespace Fennick::Platform {

namespace {
// The sonames of the libraries the headers came with (the build finds them).
constexpr std::array<const char*, 2> Sonames = {RG_VPX_SONAME, RG_OPUS_SONAME};
}  // namespace

CodecLibrary::~CodecLibrary() { Unload(); }

#if defined(__SANITIZE_ADDRESS__)
#define RG_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RG_LEAK_CHECKED 1
#endif
#endif

bool CodecLibrary::Load() {
    if (Loaded()) return true;
    if (_failed) return false;
    std::string missing;
#ifdef RG_LEAK_CHECKED
    // The leak checker reports from what is mapped at exit: in the sanitizer build the libraries
    // stay mapped once loaded, so what they allocated is still found.
    constexpr int keep = RTLD_NODELETE;
#else
    constexpr int keep = 0;
#endif
    // Stops at the first library that fails, so the log gives that dlerror text.
    for (std::size_t i = 0; i < Sonames.size() && missing.empty(); ++i) {
        _handles[i] = dlopen(Sonames[i], RTLD_NOW | RTLD_LOCAL | keep);
        if (_handles[i] == nullptr) missing = dlerror();
    }
    const auto find = [&](std::size_t library, const char* name) {
        // A library that did not open gives null for each of its names; missing keeps the first
        // reason, not these later ones.
        void* symbol = _handles[library] != nullptr ? dlsym(_handles[library], name) : nullptr;
        if (symbol == nullptr && missing.empty()) missing = std::string(name) + " is missing";
        return symbol;
    };
#define RG_CODEC_FIND(library)                                                            \
    [&](auto& pointer, const char* name) {                                                \
        pointer = reinterpret_cast<std::decay_t<decltype(pointer)>>(find(library, name)); \
    }
#define RG_CODEC_LOAD_VPX(name) RG_CODEC_FIND(0)(name, #name);
#define RG_CODEC_LOAD_OPUS(name) RG_CODEC_FIND(1)(name, #name);
    RG_CODEC_FIND(0)(vpx_codec_vp9_dx, "vpx_codec_vp9_dx");
    RG_CODEC_VPX(RG_CODEC_LOAD_VPX)
    RG_CODEC_OPUS(RG_CODEC_LOAD_OPUS)
    if (!missing.empty()) {
        Log::Error("video: cannot load the decoders: {}", missing);
        _failed = true;
        // Needed even after a partial load: Loaded looks only at the first handle, so with libvpx
        // open and libopus absent the next Load would return true.
        Unload();
        return false;
    }
    return true;
}

void CodecLibrary::Unload() {
    for (std::size_t i = _handles.size(); i-- > 0;) {
        if (_handles[i] != nullptr) dlclose(_handles[i]);
        _handles[i] = nullptr;
    }
    // Cleared along with the handles, since the addresses point into libraries that may now be
    // unmapped.
    vpx_codec_vp9_dx = nullptr;
#define RG_CODEC_CLEAR(name) name = nullptr;
    RG_CODEC_VPX(RG_CODEC_CLEAR)
    RG_CODEC_OPUS(RG_CODEC_CLEAR)
}

}  // namespace Fennick::Platform
