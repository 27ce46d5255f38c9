// The game's run in the browser: the SDL backend on the page's canvas, the files of the packed
// content and of the IndexedDB save folder, and the frame loop driven by the browser's animation
// frames. While nothing is due the loop stops asking for frames altogether (a still screen costs
// nothing) and is woken by input, a resize, or a timer for the next thing due.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/storage.h"
#include "platform/web/web_file_system.h"

namespace Fennick::Platform {

struct WebAppOptions {
    SdlOptions backend;
    std::string contentPath = "/content";
    std::string persistentPath = "/save";  // the page mounts IndexedDB here
};

class WebApp {
public:
    explicit WebApp(WebAppOptions options);
    WebApp(const WebApp&) = delete;
    WebApp& operator=(const WebApp&) = delete;

    Engine& GetEngine() { return _engine; }
    SdlBackend& Backend() { return _backend; }
    Storage& GetStorage() { return _storage; }

    // The level code of a level link (the page's address ending in #level=CODE), decoded from the
    // address's escapes; empty without one, or when it is longer than any level code can be.
    static std::string LevelLink();

    // Hands the frame loop to the browser and returns; the app must live on while the page does.
    void Start();

    // Called by the page: input or a resize arrived, a timer ran out, or the back gesture was made
    // (the game's back, as the Escape key).
    void Wake();
    void Back();

private:
    static void Frame(void* self);
    void RunFrame();

    SdlBackend _backend;
    WebFileSystem _fs;
    Storage _storage;
    Engine _engine;
    bool _sleeping = false;
    bool _wokeByInput = false;
};

}  // namespace Fennick::Platform
