// What the screenshot programs share: the SDL backend drawing offscreen on the shipped content,
// with a save folder of its own that starts empty on every run.
#pragma once

#include <filesystem>
#include <string>

#include "platform/sdl/sdl_app.h"

namespace Fennick::Scenes::Testing {

inline Platform::SdlAppOptions OffscreenOptions(const std::string& saveFolder) {
    Platform::SdlAppOptions options;
    options.backend.offscreen = true;
    options.contentPath = RUNEGROVE_CONTENT_DIR;
    const auto save = std::filesystem::temp_directory_path() / saveFolder;
    std::filesystem::remove_all(save);
    options.persistentPath = save.string();
    return options;
}

}  // namespace Fennick::Scenes::Testing
