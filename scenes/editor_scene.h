// The level editor's scene: the map with its grid guide, the two size sliders, the three
// palettes, the card composer and its drawer, the level-name field and the editor's buttons,
// laid out for a 540 x 1080 portrait screen and usable by touch alone.
#pragma once

#include "platform/scene.h"

namespace Fennick::Scenes {

// The palettes' selection channels, shared assets.
inline constexpr const char* EditorTileSelectedAsset = "editor/tile_selected";
inline constexpr const char* EditorLevelObjSelectedAsset = "editor/level_obj_selected";
inline constexpr const char* EditorBackgroundObjSelectedAsset = "editor/background_obj_selected";

// Where the editor's map lies on screen: between the top bar and the bottom panel.
namespace EditorLayout {
inline constexpr float TopHeight = 300.0f;
inline constexpr float BottomHeight = 300.0f;
// The canvas of the control that ends a test play: above the game's interface, where the level's
// own interface lies, and below the loading screen.
inline constexpr int TestPlaySortOrder = 10;
}  // namespace EditorLayout

void BuildEditorScene(Platform::Scene& scene);

}  // namespace Fennick::Scenes
