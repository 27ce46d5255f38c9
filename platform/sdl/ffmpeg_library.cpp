#include "platform/sdl/ffmpeg_library.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/log.h"

namespace Fennick::Platform {

namespace {
#define RG_STRINGIFY_(x) #x
#define RG_STRINGIFY(x) RG_STRINGIFY_(x)

// The sonames of the versions the headers describe, in the order they depend on each other.
constexpr std::array<const char*, 5> Sonames = {
    "libavutil.so." RG_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
    "libswresample.so." RG_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR),
    "libswscale.so." RG_STRINGIFY(LIBSWSCALE_VERSION_MAJOR),
    "libavcodec.so." RG_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
    "libavformat.so." RG_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
};

constexpr int RoutedLevel = AV_LOG_WARNING;

void RouteLog(void* context, int level, const char* format, va_list args) {
    if (level > RoutedLevel) return;
    char line[1024];
    int at = 0;
    // The element that speaks, as FFmpeg's own log names it.
    const AVClass* avClass = context != nullptr ? *static_cast<const AVClass* const*>(context) : nullptr;
    if (avClass != nullptr && avClass->item_name != nullptr)
        at = std::snprintf(line, sizeof line, "[%s] ", avClass->item_name(context));
    if (at < 0 || at >= static_cast<int>(sizeof line)) at = 0;
    va_list copy;
    va_copy(copy, args);
    std::vsnprintf(line + at, sizeof line - static_cast<std::size_t>(at), format, copy);
    va_end(copy);
    std::size_t n = std::strlen(line);
    while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r' || line[n - 1] == ' ')) --n;
    if (n == static_cast<std::size_t>(at)) return;
    const std::string_view text(line, n);
    if (level <= AV_LOG_ERROR)
        Log::Error("video: {}", text);
    else
        Log::Warn("video: {}", text);
}
}  // namespace

FfmpegLibrary::~FfmpegLibrary() { Unload(); }

#if defined(__SANITIZE_ADDRESS__)
#define RG_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RG_LEAK_CHECKED 1
#endif
#endif

bool FfmpegLibrary::Load() {
    if (Loaded()) return true;
    if (_failed) return false;
    std::string missing;
#ifdef RG_LEAK_CHECKED
    // The leak checker walks every thread's dynamic TLS at exit, and a block of an unloaded
    // library is no longer mapped: in the sanitizer build the libraries stay mapped once loaded.
    constexpr int keep = RTLD_NODELETE;
#else
    constexpr int keep = 0;
#endif
    for (std::size_t i = 0; i < Sonames.size() && missing.empty(); ++i) {
        _handles[i] = dlopen(Sonames[i], RTLD_NOW | RTLD_LOCAL | keep);
        if (_handles[i] == nullptr) missing = dlerror();
    }
    const auto find = [&](std::size_t library, const char* name) {
        void* symbol = _handles[library] != nullptr ? dlsym(_handles[library], name) : nullptr;
        if (symbol == nullptr && missing.empty()) missing = std::string(name) + " is missing";
        return symbol;
    };
#define RG_FFMPEG_FIND(library)                                                           \
    [&](auto& pointer, const char* name) {                                                \
        pointer = reinterpret_cast<std::decay_t<decltype(pointer)>>(find(library, name)); \
    }
#define RG_FFMPEG_LOAD_AVUTIL(name) RG_FFMPEG_FIND(0)(name, #name);
#define RG_FFMPEG_LOAD_SWRESAMPLE(name) RG_FFMPEG_FIND(1)(name, #name);
#define RG_FFMPEG_LOAD_SWSCALE(name) RG_FFMPEG_FIND(2)(name, #name);
#define RG_FFMPEG_LOAD_AVCODEC(name) RG_FFMPEG_FIND(3)(name, #name);
#define RG_FFMPEG_LOAD_AVFORMAT(name) RG_FFMPEG_FIND(4)(name, #name);
    RG_FFMPEG_AVUTIL(RG_FFMPEG_LOAD_AVUTIL)
    RG_FFMPEG_SWRESAMPLE(RG_FFMPEG_LOAD_SWRESAMPLE)
    RG_FFMPEG_SWSCALE(RG_FFMPEG_LOAD_SWSCALE)
    RG_FFMPEG_AVCODEC(RG_FFMPEG_LOAD_AVCODEC)
    RG_FFMPEG_AVFORMAT(RG_FFMPEG_LOAD_AVFORMAT)
    if (!missing.empty()) {
        Log::Error("video: cannot load FFmpeg: {}", missing);
        _failed = true;
        Unload();
        return false;
    }
#ifdef RG_LEAK_CHECKED
    // pixman, which FFmpeg's SVG decoder brings in, allocates in its constructor for good: once
    // unloaded with the last clip, the leak checker finds those blocks with nothing pointing at them.
    if (void* pixman = dlopen("libpixman-1.so.0", RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(pixman);
#endif
    av_log_set_level(RoutedLevel);
    av_log_set_callback(RouteLog);
    return true;
}

void FfmpegLibrary::Unload() {
    if (av_log_set_callback != nullptr && av_log_default_callback != nullptr)
        av_log_set_callback(av_log_default_callback);
    for (std::size_t i = _handles.size(); i-- > 0;) {
        if (_handles[i] != nullptr) dlclose(_handles[i]);
        _handles[i] = nullptr;
    }
#define RG_FFMPEG_CLEAR(name) name = nullptr;
    RG_FFMPEG_AVUTIL(RG_FFMPEG_CLEAR)
    RG_FFMPEG_SWRESAMPLE(RG_FFMPEG_CLEAR)
    RG_FFMPEG_SWSCALE(RG_FFMPEG_CLEAR)
    RG_FFMPEG_AVCODEC(RG_FFMPEG_CLEAR)
    RG_FFMPEG_AVFORMAT(RG_FFMPEG_CLEAR)
}

}  // namespace Fennick::Platform
