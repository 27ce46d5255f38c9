/*
 * Starts the game from its catalogue: it reads and checks the content, publishes the result,
 * registers the scene builders and loads the base scene. One catalogue object is shared by the
 * asset store and the base scene's builder, and it also supplies the names of the other three
 * scenes. A refused catalogue ends the start before anything is registered.
 */
#include "scenes/game_scenes.h"

#include "platform/log.h"
#include "scenes/base_scene.h"
#include "scenes/editor_scene.h"
#include "scenes/level_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/story_screen.h"
#include "world_rules/world_rules.h"

namespace Fennick::Scenes {

std::shared_ptr<Framework::Catalogue> LoadGameCatalogue(Platform::Engine& engine, std::string& error) {
    auto catalogue = std::make_shared<Framework::Catalogue>();
    // Filled before the load, which builds the rules through it, and dropped on return.
    Framework::WorldRuleRegistry rules;
    Level::RegisterWorldRules(rules);
    if (!Framework::LoadCatalogue(engine.GetStorage(), &rules, *catalogue, error)) return nullptr;
    return catalogue;
}

void RegisterGameScenes(Platform::Engine& engine, std::shared_ptr<const Framework::Catalogue> catalogue) {
    // Captured by value, so the registered builder keeps the catalogue alive.
    engine.Scenes().Register(BaseSceneName, [catalogue](Platform::Scene& scene) { BuildBaseScene(scene, catalogue); });
    engine.Scenes().Register(catalogue->gameSetting.LevelSceneName(), BuildLevelScene);
    engine.Scenes().Register(catalogue->gameSetting.MenuSceneName(),
                             [](Platform::Scene& scene) { BuildMenuScene(scene, {}, MenuStoryScreenOf()); });
    engine.Scenes().Register(catalogue->gameSetting.LevelEditorSceneName(), BuildEditorScene);
}

bool StartGame(Platform::Engine& engine) {
    std::string error;
    auto catalogue = LoadGameCatalogue(engine, error);
    if (!catalogue) {
        Platform::Log::Error("game: the catalogue is refused: {}", error);
        return false;
    }
    Framework::SetCatalogue(engine.Assets(), catalogue);
    RegisterGameScenes(engine, catalogue);
    // Must follow the registration, which makes this name known.
    engine.Scenes().LoadNow(BaseSceneName);
    return true;
}

}  // namespace Fennick::Scenes
