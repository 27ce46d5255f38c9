// The game's run on the real backend: the SDL backend, the real file system with the content and
// save folders, the engine, and the paced frame loop.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/file_system.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/storage.h"

namespace Fennick::Platform {

struct SdlAppOptions {
    SdlOptions backend;
    std::string contentPath;
    std::string persistentPath;  // empty: the XDG data folder (Storage)
    // Above 0: every frame advances the engine by this much, still paced in real time, so a
    // screenshot after N frames shows the same moment on a slow machine as on a fast one.
    float fixedDelta = 0;
};

class SdlApp {
public:
    explicit SdlApp(SdlAppOptions options);

    Engine& GetEngine() { return _engine; }
    SdlBackend& Backend() { return _backend; }
    Storage& GetStorage() { return _storage; }

    // Runs frames until the engine quits, Escape is released, or maxFrames frames (0: no limit)
    // have run, sleeping between them while nothing is due. Returns the number of frames run.
    int Run(int maxFrames = 0);

private:
    SdlBackend _backend;
    OsFileSystem _fs;
    Storage _storage;
    Engine _engine;
    float _fixedDelta;
};

}  // namespace Fennick::Platform
