// The game started in the headless backend with the shipped content, a level entered through the
// game manager (a catalogue level) or as the editor's test play does (a record), and the player's
// hands: cards dragged and tapped, buttons tapped and keys released through the backend.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/map_coords.h"
#include "framework/game_manager.h"
#include "framework/scene_controllers.h"
#include "level_model/level_obj.h"
#include "level_play/character.h"
#include "level_play/level_manager.h"
#include "level_play/level_ui.h"
#include "platform/headless/headless_app.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "runes/rune_card.h"
#include "runes/rune_card_manager.h"
#include "runes/rune_indicator.h"
#include "scenes/game_scenes.h"
#include "tests/support/pointer.h"

namespace Fennick::Scenes::Testing {

// The menu is not built yet: a menu scene that only takes the game manager's call.
class QuietMenu : public Platform::Component, public Framework::MenuController {
public:
    void Init(bool, bool, float, int, bool) override {}
    float CurLevelSelectorScrollPos() const override { return 0; }
};

// Map cells drawn as rows: S start, E end, 0 1 2 a plant at that stage, B block, T trap,
// / closed stair, . a tile without object, ' ' no tile. Ids follow the shipped worlds.
inline Level::LevelSave DrawLevel(const std::vector<std::string>& rows, const std::vector<std::string>& cards) {
    Level::LevelSave save;
    save.MapSize = {static_cast<int>(rows.at(0).size()), static_cast<int>(rows.size())};
    for (int y = 0; y < save.MapSize.y; ++y) {
        for (int x = 0; x < save.MapSize.x; ++x) {
            const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            if (c == ' ') continue;
            save.TileID.push_back((x + y) % 4);
            save.TilePos.push_back({x, y});
            int id = -1;
            int stage = 0;
            switch (c) {
                case 'S':
                    id = 0;
                    break;
                case 'E':
                    id = 1;
                    break;
                case '0':
                case '1':
                case '2':
                    id = 2;
                    stage = c - '0';
                    break;
                case 'B':
                    id = 3;
                    break;
                case '/':
                    id = 4;
                    break;
                case 'T':
                    id = 5;
                    break;
                default:
                    break;
            }
            if (id < 0) continue;
            save.LeveLObjID.push_back(id);
            save.LevelObjStage.push_back(stage);
            save.LeveLObjPos.push_back({x, y});
        }
    }
    // A card as nine characters: + positive, - negative, . none.
    for (const std::string& card : cards) {
        Level::Rune::RuneCardRecord record;
        for (std::size_t i = 0; i < 9; ++i)
            record.RuneTypes[i] = card[i] == '+'   ? Level::Rune::RuneType::Positive
                                  : card[i] == '-' ? Level::Rune::RuneType::Negative
                                                   : Level::Rune::RuneType::None;
        save.RuneCards.push_back(record);
    }
    return save;
}

// The centre of map cell (x, y) in world units.
inline Vec3 Cell(int x, int y) { return {static_cast<float>(x) + 0.5f, -static_cast<float>(y) - 0.5f, 0}; }

struct GameLevel {
    explicit GameLevel(const std::string& contentDir = RUNEGROVE_CONTENT_DIR) : app(contentDir) {
        app.Backend().RequestDisplay({540, 1080}, true);
        EXPECT_TRUE(StartGame(engine));
        engine.Scenes().Register(Game().GameSetting().MenuSceneName(),
                                 [](Platform::Scene& s) { s.CreateRoot("Menu").AddComponent<QuietMenu>(); });
    }

    Framework::GameManager& Game() const { return *Framework::GameManager::Instance(); }

    // A level of the catalogue, entered as the level list enters it.
    void Enter(int world, int level) {
        app.Step();
        ASSERT_TRUE(app.StepUntil([this] { return !Game().IsLoading(); }, 600));
        Game().LoadLevel(world, level);
        ASSERT_TRUE(app.StepUntil([this] { return !Game().IsLoading(); }, 600));
        Bind();
    }
    // A record, started beside the menu as the editor's test play starts it.
    void TestPlay(int world, const Level::LevelSave& save, const std::string& staticHint = "",
                  const std::vector<std::string>& pages = {}) {
        app.Step();
        ASSERT_TRUE(app.StepUntil([this] { return !Game().IsLoading(); }, 600));
        Game().StartTask(Game().LoadSceneAsync(Game().GameSetting().LevelSceneName()));
        ASSERT_TRUE(app.StepUntil([this] { return engine.Scenes().FindFirst<Level::LevelManager>() != nullptr; }, 600));
        Bind();
        const auto& templates = manager->Refs().tutorialTemplates;
        std::vector<const Platform::GameObject*> pageTemplates;
        for (const std::string& page : pages) pageTemplates.push_back(templates.at(page));
        manager->Init(Game().WorldSettings().Settings().at(static_cast<std::size_t>(world)), save, "Test",
                      staticHint.empty() ? nullptr : templates.at(staticHint), pageTemplates);
        ASSERT_TRUE(app.StepUntil([this] { return !Game().IsLoading(); }, 600));
    }

    void Bind() {
        manager = engine.Scenes().FindFirst<Level::LevelManager>();
        ASSERT_NE(manager, nullptr);
        ui = manager->Refs().levelUI;
        character = manager->Refs().character;
        hand = manager->Refs().runeCardManager;
    }

    Level::Rune::RuneCard& Card(int i) const { return *hand->Cards().at(static_cast<std::size_t>(i)); }

    Vec2 ScreenOf(Vec3 world) const {
        const Vec3 s = Game().MainCamera()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    static Vec2 ScreenOf(const Platform::GameObject& uiObject) {
        const auto corners =
            Platform::RequireRectTransform(const_cast<Platform::GameObject&>(uiObject)).ScreenCorners();
        return (corners[0] + corners[2]) * 0.5f;
    }

    void Tap(Vec2 p) { Fennick::Testing::Tap(app, p); }
    // Presses on the card, moves over the map in a few frames, releases over the world point.
    void Drag(int card, Vec3 target) { Fennick::Testing::Drag(app, ScreenOf(Card(card).Owner()), ScreenOf(target)); }
    void Release(Platform::Key key) {
        app.Backend().ReleaseKey(key);
        app.Step();
    }
    // Frames until the rule and the walk are over and any result has been shown.
    bool Settle() {
        const bool ok = app.StepUntil(
            [this] {
                return manager->CanInteractWithRune() && manager->PendingGameEndStatus() == Level::GameEndStatus::None;
            },
            60 * 60);
        app.StepFrames(3);
        return ok;
    }

    // The object map as (x, y, id, stage) rows.
    std::vector<std::vector<int>> Objects() const {
        std::vector<std::vector<int>> out;
        for (const auto& o : manager->ObjMapEditor()->TakeSnapshot()) out.push_back({o.X, o.Y, o.Id, o.Stage});
        return out;
    }
    static bool Shown(const Platform::CanvasGroup* menu) { return menu->Owner().ActiveSelf() && menu->Alpha() > 0; }
    bool WinShown() const { return Shown(ui->Refs().winMenu); }
    bool LoseShown() const { return Shown(ui->Refs().loseMenu); }
    bool RestartHinted() const { return ui->Refs().restart->GetSprite() == ui->Refs().hintRestartSprite; }
    // Times a sound file (its file name) was started.
    int Played(const std::string& name) {
        int n = 0;
        for (const std::string& played : app.Backend().HeadlessAudioDevice().PlayedNames())
            if (played == name) ++n;
        return n;
    }
    Int2 CharacterCell() const { return Level::WorldPosToMapCoord(character->Owner().WorldPosition()); }

    Platform::HeadlessApp app;
    Platform::Engine& engine = app.GetEngine();
    Level::LevelManager* manager = nullptr;
    UI::LevelUI* ui = nullptr;
    Level::Character* character = nullptr;
    Level::Rune::RuneCardManager* hand = nullptr;
};

}  // namespace Fennick::Scenes::Testing
