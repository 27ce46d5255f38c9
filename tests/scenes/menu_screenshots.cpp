// Pictures of every menu screen as the game draws them, rendered offscreen by the SDL backend, in
// one language each run, with a check of what a player would see: every shown label fits its
// box and every shown button is at least 44 px each way. Not a test: run it to look at the
// screens (menu_screenshots OUT_DIR [Chinese|English|Korean|...]); it exits 1 on a problem.
#include <cstdio>
#include <filesystem>
#include <string>

#include "framework/game_manager.h"
#include "framework/language.h"
#include "game_data/catalogue.h"
#include "menu/menu.h"
#include "menu/settings_panel.h"
#include "menu/world_selector.h"
#include "platform/game_object.h"
#include "platform/sdl/sdl_app.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scenes/game_scenes.h"
#include "tests/scenes/offscreen_game.h"

using namespace Fennick;

namespace {

void Frames(Platform::Engine& engine, int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0f / 60.0f);
}

bool Visible(const Platform::GameObject& o) {
    if (!o.ActiveInHierarchy()) return false;
    const Platform::GroupState state = Platform::GroupStateOf(o);
    return state.alpha > 0.01f;
}

// Labels cut off and buttons too small on the screen as it was last drawn.
int Problems(Platform::Engine& engine, const std::string& screen) {
    int problems = 0;
    for (Platform::Text* text : engine.Scenes().FindAll<Platform::Text>()) {
        if (!Visible(text->Owner()) || text->Value().empty()) continue;
        const Vec2 box = text->Rect().Size();
        const Vec2 drawn = text->RenderedSize();
        if (drawn.x > box.x + 1 || drawn.y > box.y + 1) {
            std::printf("%s: label %s \"%s\" needs %.0fx%.0f in %.0fx%.0f\n", screen.c_str(),
                        text->Owner().Name().c_str(), text->Value().c_str(), static_cast<double>(drawn.x),
                        static_cast<double>(drawn.y), static_cast<double>(box.x), static_cast<double>(box.y));
            ++problems;
        }
    }
    for (Platform::Button* button : engine.Scenes().FindAll<Platform::Button>()) {
        if (!Visible(button->Owner()) || !Platform::GroupStateOf(button->Owner()).interactable) continue;
        const auto corners = Platform::RequireRectTransform(button->Owner()).ScreenCorners();
        const float w = corners[2].x - corners[0].x;
        const float h = corners[0].y - corners[2].y;
        if (w < 44 || h < 44) {
            std::printf("%s: button %s is %.0fx%.0f px\n", screen.c_str(), button->Owner().Name().c_str(),
                        static_cast<double>(w), static_cast<double>(h));
            ++problems;
        }
    }
    return problems;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: menu_screenshots OUT_DIR [LANGUAGE]\n");
        return 2;
    }
    const std::string out = argv[1];
    const std::string languageName = argc > 2 ? argv[2] : "English";
    const auto language = Framework::ParseLanguageName(languageName);
    if (!language) {
        std::fprintf(stderr, "menu_screenshots: no language %s\n", languageName.c_str());
        return 2;
    }
    std::filesystem::create_directories(out);

    // The first three levels of the first world done: every look of the level list shows.
    Platform::SdlApp app(Scenes::Testing::OffscreenOptions("rg-menu-shots"));
    Platform::Engine& engine = app.GetEngine();
    engine.GetBackend().RequestDisplay({540, 1080}, true);
    if (!Scenes::StartGame(engine)) return 1;
    // Written before the first frame, when the game manager reads it.
    const auto& levels = Framework::FindCatalogue(engine.Assets())->worldSettings.Settings().at(0).Levels();
    std::string done;
    for (int level = 0; level < 3; ++level) done += (level ? "," : "") + std::to_string(levels.at(level).Uid());
    const std::string saveText = "{\"_completedLevels\":[" + done + "],\"_unlockedLevels\":[" + done + "," +
                                 std::to_string(levels.at(3).Uid()) +
                                 "],\"_completedWorlds\":[],\"_unlockedWorlds\":[0],\"_language\":" +
                                 std::to_string(static_cast<int>(*language)) + "}";
    app.GetStorage().WriteTextAtomic(Platform::Storage::Join(app.GetStorage().PersistentDataPath(), "Save.txt"),
                                     saveText);
    Framework::GameManager* game = Framework::GameManager::Instance();
    Frames(engine, 1);
    for (int i = 0; i < 600 && game->IsLoading(); ++i) Frames(engine, 1);
    // Back from the first world, as after a level: its level list.
    game->LoadMenu();
    for (int i = 0; i < 600 && game->IsLoading(); ++i) Frames(engine, 1);

    auto* menu = engine.Scenes().FindFirst<Menu::Menu>();
    if (menu == nullptr) return 1;
    int problems = 0;
    const std::string prefix = out + "/menu_" + languageName;
    auto shot = [&](const std::string& name, int frames) {
        Frames(engine, frames);
        app.Backend().SaveScreenshot(prefix + "_" + name + ".png");
        problems += Problems(engine, name);
    };
    shot("levels", 40);
    menu->SwitchToWorldSelector();
    shot("carousel", 40);
    menu->SelectNextWorld();
    shot("carousel_locked", 60);
    menu->SelectPrevWorld();
    Frames(engine, 60);
    // With reduced motion a switch puts the next world in place at once and fades it in.
    {
        const Framework::PlayerSettings before = game->GetPlayerSettings();
        Framework::PlayerSettings reduced = before;
        reduced.SetReducedMotion(true);
        game->SetPlayerSettings(reduced);
        menu->SelectNextWorld();
        shot("carousel_reduced_fade", 3);
        Frames(engine, 20);
        menu->SelectPrevWorld();
        Frames(engine, 20);
        game->SetPlayerSettings(before);
    }
    menu->OpenSettingMenu();
    shot("settings", 5);
    // The sound and motion controls moved: the switches on, the sliders part way.
    if (auto* panel = engine.Scenes().FindFirst<Menu::SettingsPanel>()) {
        const Framework::PlayerSettings before = game->GetPlayerSettings();
        panel->Refs().musicVolume->SetValue(0.6f);
        panel->Refs().soundVolume->SetValue(0.3f);
        panel->ToggleMuteAll();
        panel->ToggleReducedMotion();
        shot("settings_changed", 5);
        game->SetPlayerSettings(before);
        panel->Refresh();
    }
    menu->OpenTeamsPage();
    shot("teams", 5);
    menu->CloseTeamsPage();
    menu->OpenResetPage();
    shot("reset", 5);
    menu->CloseResetPage();
    menu->CloseSettingMenu();
    // The starting video as the game starts: its screen, then its end with the enter button.
    menu->Init(true, false, 0, -1, false);
    shot("video", 60);
    menu->SkipVideo();
    shot("video_done", 20);
    std::printf("menu_screenshots: %s, %d problem(s)\n", prefix.c_str(), problems);
    return problems == 0 ? 0 : 1;
}
