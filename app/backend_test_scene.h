// A scene that shows what the backend can do, until the game's own scenes exist: pictures from an
// SVG and a PNG, one label in each of the five languages, and a playing video with its sound.
#pragma once

#include <string>
#include <vector>

#include "platform/devices.h"
#include "platform/scene.h"

namespace Fennick::App {

inline constexpr const char* BackendTestSceneName = "BackendTest";

// One label per language, in the font the game uses for it.
struct LanguageSample {
    std::string language;
    std::string text;
    Platform::FontFace font;
};
const std::vector<LanguageSample>& LanguageSamples();

void RegisterBackendTestScene(Platform::SceneManager& scenes);

}  // namespace Fennick::App
