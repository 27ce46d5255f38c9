// What the screenshot programs share: the SDL backend drawing offscreen on the shipped content,
// with a save folder of its own that starts empty on every run.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/vec2.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/sdl/sdl_app.h"
#include "platform/ui/rect_transform.h"

namespace Fennick::Scenes::Testing {

inline Platform::SdlAppOptions OffscreenOptions(const std::string& saveFolder) {
    Platform::SdlAppOptions options;
    options.backend.offscreen = true;
    options.contentPath = RUNEGROVE_CONTENT_DIR;
    // The process's own: two suites running at once on one machine never share a save or a lock.
    const auto save = std::filesystem::temp_directory_path() / (saveFolder + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(save);
    options.persistentPath = save.string();
    return options;
}

// Steps n frames of a 60 Hz game.
inline void Frames(Platform::Engine& engine, int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0f / 60.0f);
}

// The middle of an interface object on screen, where a tap on it lands.
inline Vec2 Centre(Platform::GameObject& o) {
    const auto corners = Platform::RequireRectTransform(o).ScreenCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

}  // namespace Fennick::Scenes::Testing
