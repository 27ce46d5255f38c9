// Everything a test or a tool needs to run the engine without a window: the headless backend,
// the real file system with folders of its own, and the engine, stepped frame by frame.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/file_system.h"
#include "platform/headless/headless_backend.h"
#include "platform/storage.h"

namespace Fennick::Platform {

class HeadlessApp {
public:
    // dataPath: the content root; persistentPath: where saves go (a fresh temporary folder
    // when empty, so tests never touch the player's own); files: the file system (the real one
    // when null; a test's double must outlive the app).
    explicit HeadlessApp(std::string dataPath = {}, std::string persistentPath = {}, FileSystem* files = nullptr);
    ~HeadlessApp();

    Engine& GetEngine() { return _engine; }
    HeadlessBackend& Backend() { return _backend; }
    Storage& GetStorage() { return _storage; }

    void Step(float dt = 1.0f / 60.0f) { _engine.Step(dt); }
    void StepFrames(int frames, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) _engine.Step(dt);
    }
    // Steps until the condition holds; false when it did not within maxFrames.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 6000, float dt = 1.0f / 60.0f);

private:
    OsFileSystem _osFiles;
    std::unique_ptr<TemporaryFolder> _tempFolder;  // the save folder when none was given
    HeadlessBackend _backend;
    Storage _storage;
    Engine _engine;
};

}  // namespace Fennick::Platform
