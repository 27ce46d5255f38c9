// The game started in the headless backend with the shipped content and the real menu scene
// (optionally with other scene-set values), and the player's finger on it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "framework/game_manager.h"
#include "framework/localize_text.h"
#include "menu/level_option.h"
#include "menu/level_selector.h"
#include "menu/menu.h"
#include "menu/world_image.h"
#include "menu/world_selection_indicator.h"
#include "menu/world_selector.h"
#include "menu/world_text.h"
#include "platform/headless/headless_app.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "scenes/base_scene.h"
#include "scenes/game_scenes.h"
#include "scenes/menu_scene.h"
#include "tests/support/pointer.h"

namespace Fennick::Scenes::Testing {

// Starts the game headless, from an optional save text and catalogue through the base scene to a
// settled menu, then lets a test steer it by taps and simulated time. The constructor does the
// whole start, so a test body begins with menu, carousel and list already bound. Those three point
// into the loaded menu scene. After a trip into a level, call Settle and then Bind before using
// them again, because the menu that comes back is a newly built one. The remaining helpers read
// positions and visibility from the live interface.
struct MenuGame {
    struct Options {
        MenuLayout layout;
        std::string save;  // the text of a save file on disk before the start; empty: none
        std::shared_ptr<Framework::Catalogue> catalogue;  // null: the shipped one
        MenuStoryScreenBuilder story;
        float startingVideoLength = 8.0f;  // the headless backend cannot read it from the file
    };

    MenuGame() : MenuGame(Options{}) {}
    explicit MenuGame(const MenuLayout& layout) : MenuGame(Options{layout, "", nullptr, {}, 8.0f}) {}
    explicit MenuGame(Options options) : app(RUNEGROVE_CONTENT_DIR) {
        app.Backend().RequestDisplay({540, 1080}, true);
        if (!options.save.empty()) {
            // The save has to be on disk before the base scene loads below, or the game would
            // start without it.
            const std::string path = Platform::Storage::Join(app.GetStorage().PersistentDataPath(), "Save.txt");
            EXPECT_TRUE(app.GetStorage().WriteTextAtomic(path, options.save));
        }
        app.Backend().HeadlessVideoDevice().SetLength(Platform::Storage::Join(RUNEGROVE_CONTENT_DIR, StartingVideoClip),
                                                      options.startingVideoLength);
        std::string error;
        auto catalogue = options.catalogue ? options.catalogue : LoadGameCatalogue(engine, error);
        EXPECT_NE(catalogue, nullptr) << error;
        Framework::SetCatalogue(engine.Assets(), catalogue);
        RegisterGameScenes(engine, catalogue);
        // Registered after the game's own scenes, under the catalogue's menu scene name, so that
        // the options' layout and story screen are used. The options are captured by value because
        // the builder runs again on later returns to the menu, long after this constructor's
        // parameter is gone.
        engine.Scenes().Register(catalogue->gameSetting.MenuSceneName(),
                                 [options](Platform::Scene& s) { BuildMenuScene(s, options.layout, options.story); });
        engine.Scenes().LoadNow(BaseSceneName);
        app.Step();
        EXPECT_TRUE(Settle());
        Bind();
    }

    Framework::GameManager& Game() const { return *Framework::GameManager::Instance(); }

    // Frames until no scene flow runs.
    bool Settle() {
        // False when loading still runs after 600 frames, so callers check the result.
        return app.StepUntil([this] { return !Game().IsLoading(); }, 600);
    }
    // A void method because gtest's ASSERT macros return from the function they stand in, which a
    // constructor does not allow.
    void Bind() {
        menu = engine.Scenes().FindFirst<Menu::Menu>();
        ASSERT_NE(menu, nullptr);
        carousel = menu->Refs().worldSelector;
        list = menu->Refs().levelSelector;
    }
    // Milliseconds of the frame-update clock, in frames of at most 100 ms.
    void Ms(int ms) {
        // 250 gives frames of 0.1, 0.1 and 0.05 seconds; zero or less runs no frame.
        for (; ms > 0; ms -= 100) app.Step(static_cast<float>(std::min(ms, 100)) / 1000.0f);
    }

    static bool Shown(const Platform::CanvasGroup& group) {
        // The comparison is exact, so a group halfway through a fade is neither Shown nor Hidden;
        // let the fade finish with Ms first.
        return group.Alpha() == 1.0f && group.Interactable() && group.BlocksRaycasts();
    }
    static bool Hidden(const Platform::CanvasGroup& group) {
        return group.Alpha() == 0.0f && !group.Interactable() && !group.BlocksRaycasts();
    }
    Platform::GameObject& UI(const std::string& path) const {
        // The carousel sits in the safe area under the menu's interface root.
        Platform::GameObject* root = carousel->CanvasGroup().Owner().Parent()->Parent();
        Platform::GameObject* found = root->Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    static Vec2 ScreenOf(const Platform::GameObject& uiObject) {
        const auto corners =
            Platform::RequireRectTransform(const_cast<Platform::GameObject&>(uiObject)).ScreenCorners();
        // Corners 0 and 2 are diagonal opposites, so their mean is the centre: (100, 300) and
        // (200, 260) give (150, 280).
        return (corners[0] + corners[2]) * 0.5f;
    }
    static float X(const Platform::GameObject& o) {
        return Platform::RequireRectTransform(const_cast<Platform::GameObject&>(o)).AnchoredPosition().x;
    }
    float PictureX(int slot) const {
        // The slot counts pooled pictures, not worlds; the carousel's CurPoolIndex gives the slot
        // of the current one.
        return carousel->Refs().worldImages.at(static_cast<std::size_t>(slot))->RectTransform().AnchoredPosition().x;
    }
    float CaptionX(int slot) const {
        return carousel->Refs().worldTexts.at(static_cast<std::size_t>(slot))->RectTransform().AnchoredPosition().x;
    }
    float DotX(int world) const {
        return carousel->Indicators().at(static_cast<std::size_t>(world))->RectTransform().AnchoredPosition().x;
    }
    void Tap(Vec2 p) { Fennick::Testing::Tap(app, p); }
    // The path is resolved at each call, so the tap lands where the object is now.
    void Tap(const std::string& path) { Tap(ScreenOf(UI(path))); }

    // Must stay declared before engine, whose initializer calls it: members are initialized in
    // declaration order.
    Platform::HeadlessApp app;
    Platform::Engine& engine = app.GetEngine();
    Menu::Menu* menu = nullptr;
    Menu::WorldSelector* carousel = nullptr;
    Menu::LevelSelector* list = nullptr;
};

}  // namespace Fennick::Scenes::Testing
