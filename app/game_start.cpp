/*
 * Chooses the first scene from the options and from what could be loaded, and loads it before
 * returning. A usable catalogue registers the game's scenes; if the menu or level scene is then
 * there, the base scene is loaded and the editor, a level code or a level is asked of the game on
 * top of it. Without either scene, or on request, the backend test scene runs instead. The result
 * tells the caller which of the two was started.
 */
#include "app/game_start.h"

#include "app/backend_test_scene.h"
#include "framework/game_manager.h"
#include "game_data/catalogue.h"
#include "platform/log.h"
#include "scenes/base_scene.h"
#include "scenes/game_scenes.h"
#include "scenes/player_level_files.h"

namespace Fennick::App {

Started StartFirstScene(Platform::Engine& engine, const AppOptions& options) {
    if (options.backendTest) {
        RegisterBackendTestScene(engine.Scenes());
        engine.Scenes().LoadNow(BackendTestSceneName);
        return Started::BackendTest;
    }
    std::string error;
    auto catalogue = Scenes::LoadGameCatalogue(engine, error);
    // A refused catalogue does not end the program: the pointer stays null, both flags below
    // become false and control reaches the test scene at the end.
    if (!catalogue) Platform::Log::Warn("app: the catalogue is refused ({}); showing the backend test scene", error);
    if (catalogue) {
        Framework::SetCatalogue(engine.Assets(), catalogue);
        Scenes::RegisterGameScenes(engine, catalogue);
    }
    // The null test comes first because the scene's name is read from the catalogue.
    const bool hasMenu = catalogue && engine.Scenes().IsRegistered(catalogue->gameSetting.MenuSceneName());
    const bool hasLevel = catalogue && engine.Scenes().IsRegistered(catalogue->gameSetting.LevelSceneName());
    if (hasMenu || hasLevel) {
        // The game manager is looked up only after this load, and each use still allows for null.
        engine.Scenes().LoadNow(Scenes::BaseSceneName);
        if (Framework::GameManager* gm = Framework::GameManager::Instance())
            gm->SetContentWritable(options.editContent);
        if (options.startEditor) {
            // World numbers count from 0: with three worlds, 2 can be edited and 3 only gives the
            // warning. The lower bound is kept by ParseArguments, which refuses negative numbers.
            const bool exists = options.world < static_cast<int>(catalogue->worldSettings.Settings().size()) &&
                                engine.Scenes().IsRegistered(catalogue->gameSetting.LevelEditorSceneName());
            Framework::GameManager* gm = Framework::GameManager::Instance();
            if (exists && gm != nullptr)
                gm->LoadEditor(options.world);
            else
                Platform::Log::Warn("app: there is no world {} to edit", options.world);
            // Still Game after a warning, since the base scene is already loaded.
            return Started::Game;
        }
        // Handled before the level branch, so a code is played even when there is no menu, and a
        // refused one does not fall back to the first level.
        if (!options.code.empty()) {
            std::string refused;
            if (!Scenes::PlayLevelCode(engine, options.code, refused)) {
                Platform::Log::Error("app: the level code is refused: {}", refused);
                if (Framework::GameManager* gm = Framework::GameManager::Instance()) gm->ShowNotice("level_refused");
            }
            return Started::Game;
        }
        // --level, or no menu yet: straight into that level (or the first). Asked before the first
        // frame, the level's flow takes the place of the start-up menu's.
        if (options.startLevel || !hasMenu) {
            const int world = options.startLevel ? options.world : 0;
            const int level = options.startLevel ? options.level : 0;
            const auto& worlds = catalogue->worldSettings.Settings();
            // The order matters: both bounds of world are tested before it indexes worlds, and the
            // level is compared with that world's own count.
            const bool exists = hasLevel && world >= 0 && world < static_cast<int>(worlds.size()) && level >= 0 &&
                                level < static_cast<int>(worlds[static_cast<std::size_t>(world)].Levels().size());
            Framework::GameManager* gm = Framework::GameManager::Instance();
            if (exists && gm != nullptr)
                gm->LoadLevel(world, level);
            else
                Platform::Log::Warn("app: there is no level {} in world {}", level, world);
        }
        return Started::Game;
    }
    if (options.startLevel)
        Platform::Log::Warn("app: there is no level scene yet; --level {} {} shows the backend test scene",
                            options.world, options.level);
    RegisterBackendTestScene(engine.Scenes());
    engine.Scenes().LoadNow(BackendTestSceneName);
    return Started::BackendTest;
}

}  // namespace Fennick::App
