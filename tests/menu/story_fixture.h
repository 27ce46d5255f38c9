// The story screen in the headless backend: the shipped game with a fourth world (a copy of the
// third with a clip of the test's choosing), a save that says which worlds are complete, and a
// menu scene holding the story screen and the menu's one video player.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/game_manager.h"
#include "framework/scene_controllers.h"
#include "game_data/catalogue.h"
#include "menu/story_animation.h"
#include "menu/story_video.h"
#include "platform/headless/headless_app.h"
#include "platform/media/video_player.h"
#include "platform/render/resources.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "scenes/game_scenes.h"
#include "scenes/story_screen.h"
#include "tests/support/story_menu_scene.h"

namespace Fennick::Menu::Testing {

// Tests fill this by position, as in {{0, 1}, "", 340.0f}, so the order of the fields matters.
struct StoryOptions {
    // Indices from 0 to 3; an empty list leaves every world's story locked.
    std::vector<int> completeWorlds;  // of the four
    std::string fourthClip;           // the fourth world's story clip; empty: none
    // The distance between neighbouring entries: at 600, opening world 2 puts the four at -1200,
    // -600, 0 and 600.
    float offset = 600.0f;
};

struct StoryBrowserFixture {
    std::filesystem::path saves;
    std::unique_ptr<Platform::HeadlessApp> app;
    Fennick::Testing::StoryMenuScene menu;
    // Refers into the menu member above, which must stay declared first. Its pointers can be used
    // once the constructor has loaded the scene.
    Scenes::StoryScreen& screen = menu.screen;

    explicit StoryBrowserFixture(const StoryOptions& options = {}) {
        // mkdtemp replaces the X's in place, so it needs a writable string. Each fixture gets its
        // own folder, and tests running side by side don't share a save.
        std::string pattern = (std::filesystem::temp_directory_path() / "rg-story-XXXXXX").string();
        saves = ::mkdtemp(pattern.data());
        // The temporary stream is closed at the end of this statement, so the save is complete on
        // disk before the app is created.
        std::ofstream(saves / "Save.txt") << Fennick::Testing::SaveWithCompleteWorlds(options.completeWorlds);
        app = std::make_unique<Platform::HeadlessApp>(RUNEGROVE_CONTENT_DIR, saves.string());
        // The tests' pointer positions and screen corners are given for this size.
        app->Backend().RequestDisplay({540, 1080}, true);
        Platform::Engine& engine = app->GetEngine();

        std::string error;
        auto catalogue = Scenes::LoadGameCatalogue(engine, error);
        EXPECT_TRUE(catalogue) << error;
        // The fourth world has to be in the catalogue before it is handed to the engine and the
        // scenes.
        Framework::CatalogueReader::AddWorld(catalogue->worldSettings, FourthWorld(options.fourthClip));
        Framework::SetCatalogue(engine.Assets(), catalogue);
        Scenes::RegisterGameScenes(engine, catalogue);
        // Registered under the game's own menu scene name, after the game's scenes, so that the
        // normal start leads to this menu.
        menu.Register(engine, catalogue->gameSetting.MenuSceneName(), options.offset);
        engine.Scenes().LoadNow(Scenes::BaseSceneName);
        app->Step();
        EXPECT_TRUE(app->StepUntil([] { return !Framework::GameManager::Instance()->IsLoading(); }, 600));
    }
    ~StoryBrowserFixture() {
        // The app must go before its save folder is removed. Left to the member's own destruction,
        // it would still be alive during remove_all.
        app.reset();
        std::filesystem::remove_all(saves);
    }

    // The third world's file read again, its clip replaced.
    static Framework::WorldSetting FourthWorld(const std::string& clip) {
        std::ifstream in(std::string(RUNEGROVE_CONTENT_DIR) + "/catalogue/worlds/world3.json");
        std::string text((std::istreambuf_iterator<char>(in)), {});
        // The spacing must match the file exactly, as this is a plain text search and not JSON
        // parsing.
        const std::string key = R"("_storyVideo": ")";
        const auto begin = text.find(key) + key.size();
        // Only the text between the quotes is replaced: "video/a.webm" with an empty clip becomes
        // "", a world without a story.
        text.replace(begin, text.find('"', begin) - begin, clip);
        Framework::WorldSetting world;
        std::string error;
        EXPECT_TRUE(Framework::CatalogueReader::ReadWorldSetting(text, "world4.json", nullptr, world, error)) << error;
        return world;
    }

    StoryVideo& Browser() const { return *screen.storyVideo; }
    // at() throws for an index outside the strip, which includes any index after Close has emptied
    // it.
    StoryAnimation& Entry(int i) const { return *Browser().StoryAnimations().at(static_cast<std::size_t>(i)); }
    float X(int i) const { return Entry(i).Rect().AnchoredPosition().x; }
    float StillScale(int i) const { return Entry(i).FirstFrameImageRect().LocalScale().x; }
    const Platform::Sprite* Still(int i) const { return Entry(i).Refs().firstFrameImage->GetSprite(); }
    // Tests compare the result with Still by pointer, so they rely on getting the same sprite for
    // the same path.
    const Platform::Sprite* Sprite(const std::string& path) const {
        return Platform::Resources::Of(app->GetEngine()).LoadSprite(path);
    }
    const Framework::WorldSetting& World(int i) const {
        return Framework::GameManager::Instance()->WorldSettings().Settings().at(static_cast<std::size_t>(i));
    }
    Platform::HeadlessVideo& Video() const { return app->Backend().HeadlessVideoDevice(); }
    // The form in which the video device's settings, such as SetLength, expect a clip.
    std::string FullPath(const std::string& clip) const {
        return Platform::Resources::Of(app->GetEngine()).FullPath(clip);
    }
    Platform::VideoPlayer* Player() const { return menu.player; }
    void Open(int world, bool directlyPlay = false) const { menu.Open(world, directlyPlay); }

    // Seconds until the condition holds, stepping 1/100 s frames.
    template <class F>
    float SecondsUntil(F&& condition, float limit = 60.0f) {
        // A condition that already holds gives 0. Running into the limit does not fail by itself:
        // the caller must check the time or the state. Results come in steps of 0.01 s, so 0.35 s
        // takes about 35 frames.
        float t = 0;
        while (!condition() && t < limit) {
            app->Step(0.01f);
            t += 0.01f;
        }
        return t;
    }
};

}  // namespace Fennick::Menu::Testing
