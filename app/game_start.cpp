#include "app/game_start.h"

#include "app/backend_test_scene.h"

#include <functional>
#include "framework/catalogue.h"
#include "framework/game_manager.h"
#include "platform/log.h"
#include "scenes/base_scene.h"
#include "scenes/game_scenes.h"

namespace Fennick::App {

namespace {
// The start-up flow owns the first frames; the level is asked for once it is over.
Platform::Task<void> OpenLevelAfterStartUp(int world, int level) {
    co_await Platform::NextFrame();
    std::function<bool()> startUpOver = [] {
        const Framework::GameManager* gm = Framework::GameManager::Instance();
        return gm == nullptr || !gm->IsLoading();
    };
    co_await Platform::WaitUntil(std::move(startUpOver));
    if (Framework::GameManager* gm = Framework::GameManager::Instance()) gm->LoadLevel(world, level);
}
}  // namespace

Started StartFirstScene(Platform::Engine& engine, const AppOptions& options) {
    std::string error;
    auto catalogue = Scenes::LoadGameCatalogue(engine, error);
    if (!catalogue) Platform::Log::Warn("app: the catalogue is refused ({}); showing the backend test scene", error);
    if (catalogue) {
        Framework::SetCatalogue(engine.Assets(), catalogue);
        Scenes::RegisterGameScenes(engine, catalogue);
    }
    const bool hasMenu = catalogue && engine.Scenes().IsRegistered(catalogue->gameSetting.MenuSceneName());
    const bool hasLevel = catalogue && engine.Scenes().IsRegistered(catalogue->gameSetting.LevelSceneName());
    if (!hasMenu && hasLevel) {
        // No menu yet: straight into the level asked for, or the first one. Asked before the first
        // frame, the level's flow takes the place of the start-up menu's.
        const int world = options.startLevel ? options.world : 0;
        const int level = options.startLevel ? options.level : 0;
        const auto& worlds = catalogue->worldSettings.Settings();
        engine.Scenes().LoadNow(Scenes::BaseSceneName);
        if (world >= 0 && world < static_cast<int>(worlds.size()) && level >= 0 &&
            level < static_cast<int>(worlds[static_cast<std::size_t>(world)].Levels().size())) {
            if (Framework::GameManager* gm = Framework::GameManager::Instance()) gm->LoadLevel(world, level);
        } else {
            Platform::Log::Warn("app: there is no level {} in world {}", level, world);
        }
        return Started::Game;
    }
    if (hasMenu) {
        const int worlds = static_cast<int>(catalogue->worldSettings.Settings().size());
        engine.Scenes().LoadNow(Scenes::BaseSceneName);
        if (options.startLevel) {
            if (options.world < worlds &&
                options.level < static_cast<int>(catalogue->worldSettings.Settings()[static_cast<std::size_t>(options.world)].Levels().size()))
                engine.Tasks().Start(OpenLevelAfterStartUp(options.world, options.level));
            else
                Platform::Log::Warn("app: there is no level {} in world {}", options.level, options.world);
        }
        return Started::Game;
    }
    if (options.startLevel)
        Platform::Log::Warn("app: there is no level scene yet; --level {} {} shows the backend test scene", options.world,
                            options.level);
    RegisterBackendTestScene(engine.Scenes());
    engine.Scenes().LoadNow(BackendTestSceneName);
    return Started::BackendTest;
}

}  // namespace Fennick::App
