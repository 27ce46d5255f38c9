// A menu scene that holds only the story screen and the menu's one video player, for the story
// browser's tests, pictures and benchmark on any backend.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/game_manager.h"
#include "framework/scene_controllers.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/media/video_player.h"
#include "platform/ui/rect_transform.h"
#include "scenes/base_scene.h"
#include "scenes/game_scenes.h"
#include "scenes/story_screen.h"

namespace Fennick::Testing {

class QuietMenu : public Platform::Component, public Framework::MenuController {
public:
    void Init(bool, bool, float, int, bool) override {}
    float CurLevelSelectorScrollPos() const override { return 0; }
};

struct StoryMenuScene {
    Scenes::StoryScreen screen;
    Platform::VideoPlayer* player = nullptr;
    int closes = 0;

    // Registers the scene under the menu's name; the game manager loads it at start.
    void Register(Platform::Engine& engine, const std::string& menuSceneName,
                  float offset = Scenes::StoryScreenLayout::EntryOffset) {
        engine.Scenes().Register(menuSceneName, [this, offset](Platform::Scene& s) {
            Platform::GameObject& ui = s.CreateRoot("MenuUI");
            ui.AddComponent<Platform::RectTransform>();
            ui.AddComponent<Framework::AdditiveSceneUI>();
            screen = Scenes::BuildStoryScreen(
                ui, [this] { ++closes; }, offset);
            player = &s.CreateRoot("VideoPlayer").AddComponent<Platform::VideoPlayer>();
            s.CreateRoot("Menu").AddComponent<QuietMenu>();
        });
    }
    void Open(int world, bool directlyPlay = false) const { screen.storyVideo->Open(world, directlyPlay, player); }
};

// A save that has the given worlds complete and every world unlocked.
inline std::string SaveWithCompleteWorlds(const std::vector<int>& worlds) {
    std::string list;
    for (int w : worlds) list += (list.empty() ? "" : ",") + std::to_string(w);
    return R"({"_completedLevels":[],"_unlockedLevels":[],"_completedWorlds":[)" + list +
           R"(],"_unlockedWorlds":[0,1,2,3],"_language":1})";
}

// A fresh folder under the temporary folder holding only that save, for a program's persistent
// data.
inline std::string FreshSaveFolder(const std::string& name, const std::vector<int>& completeWorlds) {
    const auto folder = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Save.txt") << SaveWithCompleteWorlds(completeWorlds);
    return folder.string();
}

// The shipped game with this menu scene in place of the menu, started: false (logged) when the
// catalogue is refused.
inline bool StartWithStoryMenu(Platform::Engine& engine, StoryMenuScene& menu) {
    std::string error;
    auto catalogue = Scenes::LoadGameCatalogue(engine, error);
    if (!catalogue) {
        Platform::Log::Error("story: the catalogue is refused: {}", error);
        return false;
    }
    Scenes::RegisterGameScenes(engine, catalogue);
    menu.Register(engine, catalogue->gameSetting.MenuSceneName());
    engine.Scenes().LoadNow(Scenes::BaseSceneName);
    return true;
}

}  // namespace Fennick::Testing
