// A whole level in the headless engine: a base scene with the game manager and its camera, and
// a level scene with the layers, the fox, the placement preview, the hand of real cards, the
// display and the level manager. Cards are played by dragging them with the pointer.
#pragma once

#include "tests/support/pointer.h"

#include <memory>
#include <string>
#include <vector>

#include "framework/game_manager.h"
#include "framework/scene_controllers.h"
#include "level_model/background_obj.h"
#include "level_play/character.h"
#include "level_play/level_manager.h"
#include "level_ui_fixture.h"
#include "platform/render/camera.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_mask.h"
#include "play_fixture.h"
#include "runes/rune_card.h"
#include "runes/rune_card_manager.h"
#include "runes/rune_indicator.h"
#include "runes/rune_indicator_cell.h"
#include "scenes/base_scene.h"
#include "scenes/level_scene.h"

namespace Fennick::Level::Testing {

struct QuietMenu : Platform::Component, Framework::MenuController {
    void Init(bool, bool, float, int, bool) override {}
    float CurLevelSelectorScrollPos() const override { return 0; }
};

inline Rune::RuneCardRecord Card(const std::vector<std::pair<int, Rune::RuneType>>& cells) {
    Rune::RuneCardRecord r;
    for (const auto& [cell, type] : cells) r.RuneTypes[static_cast<std::size_t>(cell)] = type;
    return r;
}
// One positive cell, in the middle.
inline Rune::RuneCardRecord Grow() { return Card({{4, Rune::RuneType::Positive}}); }

// A record drawn like PlayScene::Draw, every cell tiled, with the given cards and a decoration.
inline LevelSave DrawnLevel(const std::vector<std::string>& rows, std::vector<Rune::RuneCardRecord> cards) {
    LevelSave save;
    save.MapSize = {static_cast<int>(rows[0].size()), static_cast<int>(rows.size())};
    for (int y = 0; y < save.MapSize.y; ++y) {
        for (int x = 0; x < save.MapSize.x; ++x) {
            save.TileID.push_back(0);
            save.TilePos.push_back({x, y});
            const DrawnCell c = ReadCell(rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
            if (c.id < 0) continue;
            save.LeveLObjID.push_back(c.id);
            save.LevelObjStage.push_back(c.stage);
            save.LeveLObjPos.push_back({x, y});
        }
    }
    save.BackgroundObjID = {1};
    save.BackgroundObjPos = {{0.25f, -0.75f, 0.0f}};
    save.RuneCards = std::move(cards);
    return save;
}

struct LevelScene {
    // loadLevel false: the level scene is left to the game manager's flows.
    explicit LevelScene(bool oneLevelWorld = false, bool loadLevel = true) : app(RUNEGROVE_CONTENT_DIR) {
        app.Backend().RequestDisplay({540, 1080}, true);
        catalogue = std::make_shared<Framework::Catalogue>();
        std::string error;
        EXPECT_TRUE(Framework::CatalogueReader::ReadGameSetting(
            R"({"_menuSceneName": "Menu", "_levelSceneName": "Level", "_levelEditorSceneName": "LevelEditor",
                "_levelObjectScaleDuration": 0.2})",
            "g.json", catalogue->gameSetting, error))
            << error;
        Framework::CatalogueReader::AddWorld(catalogue->worldSettings, ReadPlayWorld(oneLevelWorld));
        Framework::SetCatalogue(engine.Assets(), catalogue);

        // The game's own base and level scenes over the test world; the menu only takes its call.
        auto& scenes = engine.Scenes();
        scenes.Register("Base", [this](Platform::Scene& s) { Scenes::BuildBaseScene(s, catalogue); });
        scenes.Register("Menu", [](Platform::Scene& s) { s.CreateRoot("Menu").AddComponent<QuietMenu>(); });
        scenes.Register("Level", [this](Platform::Scene& s) {
            Scenes::BuildLevelScene(s);
            ++levelScenesBuilt;
            Bind(s);
        });
        scenes.LoadNow("Base");
        camera = Platform::Camera::Main(engine);
        app.Step();
        EXPECT_TRUE(app.StepUntil([] { return !Framework::GameManager::Instance()->IsLoading(); }, 600));
        if (loadLevel) scenes.LoadNow("Level");
    }

    const Framework::WorldSetting& World() const { return catalogue->worldSettings.Settings().at(0); }

    // The second Init, as the editor's test play calls it, then one frame.
    void Start(const LevelSave& save, const std::string& name = "Test") {
        manager->Init(World(), save, name, nullptr, {});
        app.Step();
    }

    void Bind(Platform::Scene& scene) {
        manager = scene.FindFirst<LevelManager>();
        ASSERT_NE(manager, nullptr);
        const LevelManager::SceneRefs& refs = manager->Refs();
        character = refs.character;
        hand = refs.runeCardManager;
        indicator = hand->Refs().indicator;
        ui = refs.levelUI;
    }

    // What the player sees and can do.
    Rune::RuneCard& CardAt(std::size_t i) const { return *hand->Cards().at(i); }
    Vec2 ScreenOf(Vec3 world) const {
        const Vec3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    Vec2 ScreenOf(const Rune::RuneCard& card) const {
        const auto corners = Platform::RequireRectTransform(card.Owner()).ScreenCorners();
        return (corners[0] + corners[2]) * 0.5f;
    }
    // Drags card i from the hand and releases it over the centre of map cell (x, y).
    void Play(std::size_t i, Int2 cell, int steps = 6) {
        Fennick::Testing::Drag(app, ScreenOf(CardAt(i)), ScreenOf(MapCoordToGridPos(cell.x, cell.y)), steps);
    }
    void Release(Platform::Key key) {
        app.Backend().ReleaseKey(key);
        app.Step();
    }
    bool SettleLoading() {
        app.Step();
        return app.StepUntil([this] { return !Game().IsLoading(); }, 600);
    }
    bool Idle() const { return manager->CanInteractWithRune(); }
    bool SettleUntilIdle() {
        return app.StepUntil([this] { return manager->CanInteractWithRune(); }, 600);
    }
    // The object map in snapshot form: (x, y, id, stage) of every object.
    std::vector<std::array<int, 4>> Objects() const {
        std::vector<std::array<int, 4>> out;
        for (const auto& d : manager->ObjMapEditor()->TakeSnapshot()) out.push_back({d.X, d.Y, d.Id, d.Stage});
        return out;
    }
    bool WinMenuShown() const { return ui->Refs().winMenu->Owner().ActiveSelf(); }
    bool LoseMenuShown() const { return ui->Refs().loseMenu->Owner().ActiveSelf(); }
    bool RestartHinted() const { return ui->Refs().restart->GetSprite() == ui->Refs().hintRestartSprite; }
    int MenuSounds(const std::string& name) const {
        int n = 0;
        for (const auto* clip : ui->Refs().audioSource->PlayedClips()) n += clip != nullptr && clip->name == name;
        return n;
    }
    Framework::GameManager& Game() const { return *Framework::GameManager::Instance(); }

    Platform::HeadlessApp app;
    Platform::Engine& engine = app.GetEngine();
    std::shared_ptr<Framework::Catalogue> catalogue;
    Platform::SharedVec2& mapSize = engine.Assets().Get<Platform::SharedVec2>(Scenes::LevelMapSizeAsset);
    Platform::Camera* camera = nullptr;
    int levelScenesBuilt = 0;
    LevelManager* manager = nullptr;
    Character* character = nullptr;
    Rune::RuneIndicator* indicator = nullptr;
    Rune::RuneCardManager* hand = nullptr;
    UI::LevelUI* ui = nullptr;
};

}  // namespace Fennick::Level::Testing
