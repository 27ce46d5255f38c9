// The tutorial templates a level setting can name, as its fixed hint ("_staticTutorialUI") or as
// pages ("_tutorialUI"): "tutorial/" and drag, turn, grow, shrink, walk, full, ground, stairs,
// climb, trap, river, river_end, explode, blast or spent. Each is one rule in a box under the
// level's name; the two about handling cards show a hand dragging or tapping the first card.
#pragma once

#include <map>
#include <string>

#include "platform/game_object.h"

namespace Fennick::Scenes {

// Layout of the tutorial, in reference pixels from the top of the safe area.
namespace TutorialLayout {
inline constexpr float BoxTop = 112.0f;
inline constexpr float BoxHeight = 96.0f;
inline constexpr float BoxWidth = 340.0f;
inline constexpr float ButtonSize = 76.0f;
}  // namespace TutorialLayout

// Inactive templates under parent, by the name a level setting gives.
std::map<std::string, const Platform::GameObject*> BuildTutorialTemplates(Platform::GameObject& parent);

}  // namespace Fennick::Scenes
