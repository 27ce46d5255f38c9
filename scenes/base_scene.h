// The base scene: loaded first and never unloaded. It holds the game manager, the one camera,
// the interface root that the other scenes hand their interfaces to, the loading screen over
// everything, and the language list.
#pragma once

#include <memory>
#include <string>

#include "game_data/catalogue.h"
#include "platform/scene.h"

namespace Fennick::Scenes {

inline constexpr const char* BaseSceneName = "Base";

void BuildBaseScene(Platform::Scene& scene, std::shared_ptr<const Framework::Catalogue> catalogue);

}  // namespace Fennick::Scenes
