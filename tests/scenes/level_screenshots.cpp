// Pictures of the level scene as the game draws it, rendered offscreen by the SDL backend: a level
// in play, the hint its button shows, a card held over the map with the placement preview, and the
// win menu. Not a test: run
// it to look at the screen (level_screenshots OUT_DIR [WORLD LEVEL [CARD X Y]]), or
// level_screenshots OUT_DIR lose|tutorial|hand for the lose menu after a walk into a trap, a level
// with a fixed hint and tutorial pages, or a hand of six cards with its sixth lifted.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/game_manager.h"
#include "level_play/character.h"
#include "level_play/level_manager.h"
#include "level_play/level_ui.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/sdl/sdl_app.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "runes/rune_card.h"
#include "runes/rune_card_manager.h"
#include "scenes/game_scenes.h"
#include "tests/scenes/offscreen_game.h"

using namespace Fennick;

using Scenes::Testing::Centre;
using Scenes::Testing::Frames;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: level_screenshots OUT_DIR [WORLD LEVEL [CARD X Y]]\n");
        return 2;
    }
    const std::string out = argv[1];
    const bool lose = argc > 2 && std::string(argv[2]) == "lose";
    const bool tutorial = argc > 2 && std::string(argv[2]) == "tutorial";
    const bool many = argc > 2 && std::string(argv[2]) == "hand";
    const int world = argc > 3 ? std::stoi(argv[2]) : 0;
    const int level = argc > 3 ? std::stoi(argv[3]) : 1;
    const int cardIndex = argc > 6 ? std::stoi(argv[4]) : many ? 5 : 0;
    const Vec3 target = argc > 6 ? Vec3{std::stof(argv[5]), std::stof(argv[6]), 0} : Vec3{1.5f, -1.5f, 0};
    std::filesystem::create_directories(out);

    // A fresh save each run: the pictures show a first play.
    Platform::SdlApp app(Scenes::Testing::OffscreenOptions("rg-level-shots"));
    Platform::Engine& engine = app.GetEngine();
    engine.GetBackend().RequestDisplay({540, 1080}, true);
    if (!Scenes::StartGame(engine)) return 1;
    Framework::GameManager* game = Framework::GameManager::Instance();
    Level::LevelManager* manager = nullptr;
    Level::LevelSave trap;
    if (lose || tutorial || many) {
        // Start, a seedling, a trap; the portal out of reach. The level scene as a test play has it.
        trap.MapSize = {4, 3};
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) {
                trap.TileID.push_back((x + 2 * y) % 4);
                trap.TilePos.push_back({x, y});
            }
        trap.LeveLObjID = {0, 2, 5, 1};
        trap.LevelObjStage = {0, 0, 0, 0};
        trap.LeveLObjPos = {{0, 1}, {1, 1}, {2, 1}, {3, 2}};
        Level::Rune::RuneCardRecord centre;
        centre.RuneTypes[4] = Level::Rune::RuneType::Positive;
        trap.RuneCards = {centre};
        for (int i = 0; many && i < 5; ++i) {
            Level::Rune::RuneCardRecord card;
            card.RuneTypes[static_cast<std::size_t>(i)] = Level::Rune::RuneType::Positive;
            card.RuneTypes[static_cast<std::size_t>(8 - i)] = Level::Rune::RuneType::Negative;
            trap.RuneCards.insert(trap.RuneCards.begin(), card);
        }
        game->Owner().SetActive(false);
        engine.Scenes().LoadNow(game->GameSetting().LevelSceneName());
        manager = engine.Scenes().FindFirst<Level::LevelManager>();
        const auto& templates = manager->Refs().tutorialTemplates;
        manager->Init(
            game->WorldSettings().Settings()[0], trap, "1-3", tutorial ? templates.at("tutorial/walk") : nullptr,
            tutorial
                ? std::vector<const Platform::GameObject*>{templates.at("tutorial/drag"), templates.at("tutorial/turn")}
                : std::vector<const Platform::GameObject*>{});
    } else {
        game->LoadLevel(world, level);
    }
    Frames(engine, 90);
    manager = engine.Scenes().FindFirst<Level::LevelManager>();
    if (manager == nullptr) return 1;
    app.Backend().SaveScreenshot(out + "/level_in_play.png");

    if (tutorial) {
        // With reduced motion the tutorial's hand fades out on the card, then in at the map's middle.
        Framework::PlayerSettings settings = game->GetPlayerSettings();
        const Framework::PlayerSettings before = settings;
        settings.SetReducedMotion(true);
        game->SetPlayerSettings(settings);
        // 90 frames are 1.5 s of a 2.6 s round; a quarter into the next carry, then three quarters.
        Frames(engine, 108);
        app.Backend().SaveScreenshot(out + "/tutorial_reduced_at_card.png");
        Frames(engine, 36);
        app.Backend().SaveScreenshot(out + "/tutorial_reduced_at_middle.png");
        game->SetPlayerSettings(before);
    }

    // The hint button pressed: the next card nods and the preview shows its turn and place.
    if (auto* hint = manager->Refs().levelUI->Owner().Find("SafeArea/Hint")) {
        hint->GetComponent<Platform::Button>()->OnClick().Invoke();
        manager->WaitForHint();
        for (int i = 0; i < 60 * 5 && manager->HintSearching(); ++i) Frames(engine, 1);
        Frames(engine, 8);
        app.Backend().SaveScreenshot(out + "/level_hint.png");
    }

    // A card lifted over the map: the preview under it.
    Level::Rune::RuneCard& card = *manager->Refs().runeCardManager->Cards().at(static_cast<std::size_t>(cardIndex));
    Platform::PointerEventData data;
    data.position = data.pressPosition = Centre(card.Owner());
    data.dragging = true;
    card.OnBeginDrag(data);
    Frames(engine, 1);
    const Vec3 screen = game->MainCamera()->WorldToScreenPoint(target);
    data.position = {screen.x, screen.y};
    card.OnDrag(data);
    Frames(engine, 30);
    card.OnDrag(data);
    Frames(engine, 1);
    app.Backend().SaveScreenshot(out + "/level_preview.png");

    card.OnEndDrag(data);
    // Mid-walk: the character between two cells, the step's sparkles behind it.
    for (int i = 0; i < 60 * 10 && !manager->Refs().character->IsAnimating(); ++i) Frames(engine, 1);
    const Platform::Animator* fox = manager->Refs().character->Owner().GetComponent<Platform::Animator>();
    for (int i = 0; i < 60 * 10 && fox != nullptr && fox->IsInState("Jump"); ++i) Frames(engine, 1);
    Frames(engine, 14);
    if (manager->Refs().character->IsAnimating()) app.Backend().SaveScreenshot(out + "/level_walk.png");
    for (int i = 0; i < 60 * 20; ++i) {
        Frames(engine, 1);
        const auto* menu = lose ? manager->Refs().levelUI->Refs().loseMenu : manager->Refs().levelUI->Refs().winMenu;
        if (menu->Interactable() && !manager->Refs().character->IsAnimating()) break;
    }
    Frames(engine, 40);
    app.Backend().SaveScreenshot(out + (lose ? "/level_lose_menu.png" : "/level_win_menu.png"));
    return 0;
}
