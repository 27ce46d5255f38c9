// The level scene: the world (background, tiles, decorations, objects, the character, the
// placement preview, the music) and its interface (gradient bars, the level's name, the hand of
// cards, the footer restart button, the tutorial area and the win and lose menus), with the level
// manager that runs it. Laid out for the 540 x 1080 screen within the safe area.
#pragma once

#include "platform/scene.h"

namespace Fennick::Scenes {

// Screen layout of the interface, in reference pixels from the bottom of the safe area.
namespace LevelLayout {
inline constexpr float TopBarHeight = 200.0f;
inline constexpr float BottomBarHeight = 320.0f;
inline constexpr float FooterHeight = 112.0f;  // the restart button's row
inline constexpr float HandHeight = 176.0f;    // the band of cards above it
inline constexpr int HandColumns = 4;
}  // namespace LevelLayout

// The key under which the level's map size is shared between the manager, preview and cards.
inline constexpr const char* LevelMapSizeAsset = "level/map_size";

void BuildLevelScene(Platform::Scene& scene);

}  // namespace Fennick::Scenes
