// Registers every scene of the game with the engine and loads the base scene: what the game
// binary, the tools and the scenario tests start from.
#pragma once

#include <memory>
#include <string>

#include "game_data/catalogue.h"
#include "platform/engine.h"

namespace Fennick::Scenes {

// Reads the catalogue from the content root (the world rules built from their entries).
// Null, with the reason in error, when the content is refused.
std::shared_ptr<Framework::Catalogue> LoadGameCatalogue(Platform::Engine& engine, std::string& error);

// Registers the base scene and the scenes the catalogue names.
void RegisterGameScenes(Platform::Engine& engine, std::shared_ptr<const Framework::Catalogue> catalogue);

// Both, then loads the base scene; its game manager starts the menu flow on the first frame.
// False (logged) when the content is refused.
bool StartGame(Platform::Engine& engine);

}  // namespace Fennick::Scenes
