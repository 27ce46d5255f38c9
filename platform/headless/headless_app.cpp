#include "platform/headless/headless_app.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace Fennick::Platform {

namespace {
std::string MakeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "runegrove-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return (std::filesystem::temp_directory_path() / "runegrove").string();
    return pattern;
}
}  // namespace

HeadlessApp::HeadlessApp(std::string dataPath, std::string persistentPath)
    : _tempFolder(persistentPath.empty() ? MakeTempFolder() : std::string()),
      _storage(_fs, std::move(dataPath), persistentPath.empty() ? _tempFolder : std::move(persistentPath)),
      _engine(_backend, _storage) {}

HeadlessApp::~HeadlessApp() {
    if (!_tempFolder.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(_tempFolder, ec);
    }
}

bool HeadlessApp::StepUntil(const std::function<bool()>& condition, int maxFrames, float dt) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        _engine.Step(dt);
    }
    return condition();
}

}  // namespace Fennick::Platform
