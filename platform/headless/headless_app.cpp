/*
 * Wires a headless backend, storage and engine together and steps the engine until a caller's
 * condition holds or the frames run out.
 */
#include "platform/headless/headless_app.h"

namespace Fennick::Platform {

HeadlessApp::HeadlessApp(std::string dataPath, std::string persistentPath, FileSystem* files)
    : _tempFolder(persistentPath.empty() ? std::make_unique<TemporaryFolder>("runegrove") : nullptr),
      _storage(files != nullptr ? *files : _osFiles, std::move(dataPath),
               _tempFolder ? _tempFolder->Path() : std::move(persistentPath)),
      _engine(_backend, _storage) {}

HeadlessApp::~HeadlessApp() = default;

bool HeadlessApp::StepUntil(const std::function<bool()>& condition, int maxFrames, float dt) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        _engine.Step(dt);
    }
    // Tests the result of the last step too; with maxFrames 0 the condition is still checked once.
    return condition();
}

}  // namespace Fennick::Platform
