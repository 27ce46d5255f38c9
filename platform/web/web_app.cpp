#include "platform/web/web_app.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/clock.h"
#include "platform/log.h"

namespace {
// Below this the next frame comes from the browser's next animation frame; above it the loop
// stops and a timer wakes it.
constexpr double SleepFromSeconds = 0.05;
// The same beat the desktop loop lands its wake-ups on, so pictures falling close share a frame.
constexpr double BeatSeconds = 1.0 / 30.0;
// Far above any level code (the decoder refuses those over its own bound with a message).
constexpr std::size_t MaxLinkBytes = 1 << 20;

double Seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}
}  // namespace

// clang-format off
// The code of a #level=CODE address, as the page decodes it; its length first, then the bytes.
EM_JS(int, rg_level_link_length, (), {
    const m = /^#level=(.+)$/.exec(location.hash);
    if (!m) return 0;
    try {
        Module.rgLevelLink = decodeURIComponent(m[1]);
    } catch (e) {
        return 0;
    }
    return lengthBytesUTF8(Module.rgLevelLink);
});
EM_JS(void, rg_level_link_copy, (char* out, int size), { stringToUTF8(Module.rgLevelLink, out, size); });
// clang-format on

extern "C" {
// The page's event listeners and timers call these with the app's address (Module.rgApp).
EMSCRIPTEN_KEEPALIVE void rg_web_wake(void* app) { static_cast<Fennick::Platform::WebApp*>(app)->Wake(); }
EMSCRIPTEN_KEEPALIVE void rg_web_back(void* app) { static_cast<Fennick::Platform::WebApp*>(app)->Back(); }
}

namespace Fennick::Platform {

WebApp::WebApp(WebAppOptions options)
    : _backend(options.backend),
      _storage(_fs, std::move(options.contentPath), std::move(options.persistentPath)),
      _engine(_backend, _storage) {}

std::string WebApp::LevelLink() {
    const int length = rg_level_link_length();
    if (length <= 0 || static_cast<std::size_t>(length) > MaxLinkBytes) return {};
    std::string code(static_cast<std::size_t>(length) + 1, '\0');
    rg_level_link_copy(code.data(), length + 1);
    code.resize(static_cast<std::size_t>(length));
    return code;
}

void WebApp::Start() {
    EM_ASM({ Module.rgApp = $0; }, this);
    // fps 0: the browser's animation frames; no simulated infinite loop, so Start returns.
    emscripten_set_main_loop_arg(&WebApp::Frame, this, 0, 0);
}

void WebApp::Frame(void* self) { static_cast<WebApp*>(self)->RunFrame(); }

void WebApp::Wake() {
    if (!_sleeping) return;
    _sleeping = false;
    _wokeByInput = SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
    emscripten_resume_main_loop();
}

void WebApp::Back() {
    // The back gesture is the game's back: an Escape key pressed and released.
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = SDLK_ESCAPE;
        e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        SDL_PushEvent(&e);
    }
    Wake();
}

void WebApp::RunFrame() {
    if (_wokeByInput) {
        // As on the desktop: the pause goes to what was running; the input waits a frame.
        _wokeByInput = false;
        _backend.HoldInput();
        _engine.Step(_backend.FrameDelta());
    }
    _engine.Step(_backend.FrameDelta());
    // Frames run and pictures drawn, for the page's measurements (web/test/measure.js).
    EM_ASM(
        {
            Module.rgFrames = (Module.rgFrames || 0) + 1;
            Module.rgPresented = $0;
        },
        static_cast<double>(_engine.PresentedFrames()));
    const double now = Seconds();
    _backend.SdlGraphicsDevice().FreeUnused(now);
    const double due = _backend.SdlVideoDevice().AnyPlaying() ? 0.0 : _engine.SecondsUntilDue();
    if (due < SleepFromSeconds || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE) return;
    _sleeping = true;
    emscripten_pause_main_loop();
    if (due < NeverDue) {
        const double wake = std::ceil((now + due) / BeatSeconds) * BeatSeconds;
        const int ms = static_cast<int>(std::ceil(std::max(0.0, wake - now) * 1000.0));
        EM_ASM(
            {
                setTimeout(
                    function() { Module._rg_web_wake($0); }, $1);
            },
            this, ms);
    }
}

}  // namespace Fennick::Platform
