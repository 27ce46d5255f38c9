// A whole level in the headless engine: a base scene with the game manager and its camera, and
// a level scene with the layers, the fox, the placement preview, the hand of real cards, the
// display and the level manager. Cards are played by dragging them with the pointer.
#pragma once

#include "tests/support/level_obj_template.h"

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
    static constexpr float CardSize = 150, CellSize = 50;
    inline static const Platform::FontFace LatinFont{"DejaVu Sans", "", 0};
    inline static const Platform::FontFace ChineseFont{"Noto Sans CJK SC", "", 2};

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

        auto& scenes = engine.Scenes();
        scenes.Register("Base", [this](Platform::Scene& s) {
            Platform::GameObject& cam = s.CreateRoot("Camera");
            cam.SetLocalPosition({0, 0, -10});
            camera = &cam.AddComponent<Platform::Camera>();
            Framework::GameManager::SceneRefs refs;
            refs.catalogue = catalogue;
            refs.mainCamera = camera;
            refs.localizationSettings = {{Framework::Language::Chinese, "lang/chinese.txt", ChineseFont},
                                         {Framework::Language::English, "lang/english.txt", LatinFont}};
            s.CreateRoot("GameManager").AddComponent<Framework::GameManager>(std::move(refs));
        });
        scenes.Register("Menu", [](Platform::Scene& s) { s.CreateRoot("Menu").AddComponent<QuietMenu>(); });
        scenes.Register("Level", [this](Platform::Scene& s) { Build(s); });
        scenes.LoadNow("Base");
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

    void Build(Platform::Scene& scene) {
        auto& resources = Platform::Resources::Of(engine);
        Platform::GameObject& root = scene.CreateRoot("Level");
        manager = &root.AddComponent<LevelManager>();
        LevelManager::SceneRefs refs;

        refs.levelObjPrefab = &Fennick::Testing::MakeLevelObjTemplate(root);
        Platform::GameObject& decoTemplate = root.CreateChild("Decoration");
        decoTemplate.AddComponent<Platform::SpriteRenderer>();
        auto& decoAnimator = decoTemplate.AddComponent<Platform::Animator>();
        refs.backgroundObjPrefab =
            &decoTemplate.AddComponent<Obj::BackgroundObj>(Obj::BackgroundObj::SceneRefs{&decoAnimator});
        decoTemplate.SetActive(false);
        refs.levelObjRoot = &root.CreateChild("Objects");
        refs.backgroundObjRoot = &root.CreateChild("Decorations");
        refs.tilemap = &root.CreateChild("Tiles").AddComponent<Platform::TileSurface>();
        refs.background = &root.CreateChild("Background");
        refs.backgroundSpriteRenderer = &refs.background->AddComponent<Platform::SpriteRenderer>();
        refs.bgmAudioSource = &root.AddComponent<Platform::AudioPlayer>();
        refs.mapSize = &mapSize;

        Platform::GameObject& fox = root.CreateChild("Fox");
        Character::SceneRefs foxRefs;
        foxRefs.speed = 3.0f;
        foxRefs.animator = &fox.AddComponent<Platform::Animator>(resources.LoadController("art/anim/character.json"));
        Platform::AudioPlayer::Settings walk;
        walk.clip = resources.LoadAudioClip("audio/sfx/walk.ogg");
        walk.loop = true;
        foxRefs.audioSource = &fox.AddComponent<Platform::AudioPlayer>(walk);
        foxRefs.sideAnimatorState = "WalkSide";
        foxRefs.frontAnimatorState = "WalkFront";
        foxRefs.backAnimatorState = "WalkBack";
        foxRefs.idleAnimatorState = "Idle";
        foxRefs.jumpAnimatorState = "Jump";
        foxRefs.jumpAudioClip = resources.LoadAudioClip("audio/sfx/jump.ogg");
        refs.character = character = &fox.AddComponent<Character>(foxRefs);

        // The preview: nine cells around the cell root, cell i at (i % 3 - 1, 1 - i / 3).
        Platform::GameObject& preview = root.CreateChild("RuneIndicator");
        Platform::GameObject& cellRoot = preview.CreateChild("Cells");
        Rune::RuneIndicator::SceneRefs previewRefs;
        previewRefs.cellRoot = &cellRoot;
        for (int i = 0; i < Rune::RuneCardRecord::RUNE_CARD_SIZE; ++i) {
            Platform::GameObject& cell = cellRoot.CreateChild("Cell" + std::to_string(i));
            cell.SetLocalPosition(Vec3(static_cast<float>(i % 3 - 1), static_cast<float>(1 - i / 3), 0));
            Platform::GameObject& yes = cell.CreateChild("CanPerform");
            Platform::GameObject& no = cell.CreateChild("CannotPerform");
            previewRefs.indicatorCells[static_cast<std::size_t>(i)] =
                &cell.AddComponent<Rune::RuneIndicatorCell>(Rune::RuneIndicatorCell::SceneRefs{&yes, &no});
        }
        previewRefs.mapSize = &mapSize;
        previewRefs.levelManager = manager;
        previewRefs.audioSource = &preview.AddComponent<Platform::AudioPlayer>();
        indicator = &preview.AddComponent<Rune::RuneIndicator>(previewRefs);

        Platform::GameObject& canvas = scene.CreateRoot("Canvas");
        canvas.AddComponent<Platform::Canvas>();
        refs.levelUI = ui = &BuildLevelUI(canvas);
        Platform::GameObject& content =
            Platform::CreateRect(canvas, "Hand", Platform::RectSpec::At({0.5f, 0.0f}, {0, 130}, {540, 200})).Owner();
        content.AddComponent<Platform::RectMask>();
        auto& handGrid = content.AddComponent<Platform::GridLayoutGroup>();
        handGrid.SetCellSize({CardSize, CardSize});
        handGrid.SetSpacing({20, 0});
        handGrid.SetColumnCount(3);
        handGrid.SetAlignment(Platform::GridAlignment::MiddleCenter);

        Platform::GameObject& card =
            Platform::CreateRect(canvas, "CardTemplate", Platform::RectSpec::At({0.5f, 0.5f}, {}, {CardSize, CardSize}))
                .Owner();
        card.AddComponent<Platform::Image>(resources.LoadSprite("art/cards/card_face.svg"));
        Platform::RectTransform& cells =
            Platform::CreateRect(card, "Cells", Platform::RectSpec::At({0.5f, 0.5f}, {}, {CardSize, CardSize}));
        auto& cellGrid = cells.Owner().AddComponent<Platform::GridLayoutGroup>();
        cellGrid.SetCellSize({CellSize, CellSize});
        cellGrid.SetColumnCount(3);
        Rune::RuneCard::SceneRefs cardRefs;
        for (int i = 0; i < Rune::RuneCardRecord::RUNE_CARD_SIZE; ++i) {
            auto& image =
                Platform::CreateRect(cells.Owner(), "Cell" + std::to_string(i)).Owner().AddComponent<Platform::Image>();
            image.SetRaycastTarget(false);
            cardRefs.images[static_cast<std::size_t>(i)] = &image;
        }
        cardRefs.cellArray = &cells;
        cardRefs.mapSize = &mapSize;
        cardRefs.layoutGroup = &cellGrid;
        cardRefs.positiveSprite = resources.LoadSprite("art/cards/cell_positive.svg");
        cardRefs.negativeSprite = resources.LoadSprite("art/cards/cell_negative.svg");
        const Rune::RuneCard& cardPrefab = card.AddComponent<Rune::RuneCard>(cardRefs);
        card.SetActive(false);
        refs.runeCardManager = hand = &root.AddComponent<Rune::RuneCardManager>(
            Rune::RuneCardManager::SceneRefs{indicator, &cardPrefab, &content, manager});
        manager->SetSceneRefs(std::move(refs));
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
        const Vec2 from = ScreenOf(CardAt(i));
        const Vec2 to = ScreenOf(MapCoordToGridPos(cell.x, cell.y));
        app.Backend().PointerDown(from);
        app.Step();
        for (int k = 1; k <= steps; ++k) {
            app.Backend().PointerMove(from + (to - from) * (static_cast<float>(k) / static_cast<float>(steps)));
            app.Step();
        }
        app.Backend().PointerUp(to);
        app.Step();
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
    Platform::SharedVec2 mapSize;
    Platform::Camera* camera = nullptr;
    LevelManager* manager = nullptr;
    Character* character = nullptr;
    Rune::RuneIndicator* indicator = nullptr;
    Rune::RuneCardManager* hand = nullptr;
    UI::LevelUI* ui = nullptr;
};

}  // namespace Fennick::Level::Testing
