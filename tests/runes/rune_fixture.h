// A level scene in the headless engine for the preview and the hand: real tile and object layers
// over a world of real pictures and sounds, the camera over the map, the placement preview with
// its nine cells and markers, and a hand of cards on a canvas below the map.
#pragma once

#include "tests/support/level_obj_template.h"
#include "tests/support/pulse_catalogue.h"
#include "tests/support/world_objects.h"

#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game_data/catalogue.h"
#include "level_model/level_obj.h"
#include "level_model/obj_map_editor.h"
#include "level_model/tile_map_editor.h"
#include "platform/headless/headless_app.h"
#include "platform/media/audio_player.h"
#include "platform/render/camera.h"
#include "platform/render/tile_surface.h"
#include "platform/ui/canvas.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/ui_builder.h"
#include "runes/rune_card.h"
#include "runes/rune_card_manager.h"
#include "runes/rune_indicator.h"
#include "runes/rune_level.h"

namespace Fennick {
// Readable positions in failure messages.
inline void PrintTo(const Vec3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
}  // namespace Fennick

namespace Fennick::Level::Rune::RuneTest {

// Object ids: 0 start, 1 end, 2 plant (three stages), 3 block, 4 stair, 5 trap.
inline const std::string RuneWorldText = std::string(R"({
  "In Level": {
    "_tiles": ["art/tiles/w1/ground_0.svg"],
    "_levelObjs": [)") + Fennick::Testing::StandardLevelObjs +
                                         R"(
    ],
    "_growSound": "audio/sfx/grow.ogg",
    "_shrinkSound": "audio/sfx/shrink.ogg"
  }
})";
inline constexpr int Start = 0, End = 1, Plant = 2, Block = 3, Stair = 4, Trap = 5;
inline const std::string GrowSound = "audio/sfx/grow.ogg";
inline const std::string ShrinkSound = "audio/sfx/shrink.ogg";

inline RuneCardRecord Pattern(const std::vector<std::pair<int, RuneType>>& cells) {
    RuneCardRecord r;
    for (const auto& [cell, type] : cells) r.RuneTypes[static_cast<std::size_t>(cell)] = type;
    return r;
}
inline RuneCardRecord Positive(const std::vector<int>& cells) {
    RuneCardRecord r;
    for (int cell : cells) r.RuneTypes[static_cast<std::size_t>(cell)] = RuneType::Positive;
    return r;
}

// The level the cards are played on: it owns the real layers and keeps what the turn asked of it.
// The world's rule is not part of this fixture: a played card leaves the level busy until the
// test ends the turn.
struct RuneTestLevel : RuneLevel {
    std::unique_ptr<Editor::TileMapEditor> tiles;
    std::unique_ptr<Editor::ObjMapEditor> objs;
    const Framework::WorldSetting* world = nullptr;
    bool busy = false;
    std::vector<std::vector<Editor::SnapshotObjData>> snapshots;  // one per played card
    std::vector<RuneCard*> playedCards;
    std::vector<std::vector<Vec3>> performed;

    bool CanInteractWithRune() const override { return !busy; }
    void BeforeRunePerformed(RuneCard& card) override {
        snapshots.push_back(objs->TakeSnapshot());
        playedCards.push_back(&card);
    }
    void OnRunePerformed(const std::vector<Vec3>& positions) override {
        performed.push_back(positions);
        busy = true;
    }
    Editor::TileMapEditor* TileMapEditor() const override { return tiles.get(); }
    Editor::ObjMapEditor* ObjMapEditor() const override { return objs.get(); }
    const Framework::WorldSetting* WorldSetting() const override { return world; }
};

struct RuneScene {
    // Cells of the hand: a card is 150 reference pixels wide, its nine cells 50.
    static constexpr float CardSize = 150, CellSize = 50;

    explicit RuneScene(Int2 mapSize = {5, 5}, std::vector<RuneCardRecord> cards = {})
        : app(RUNEGROVE_CONTENT_DIR), records(std::move(cards)) {
        app.Backend().RequestDisplay({540, 1080}, true);
        std::string error;
        EXPECT_TRUE(Framework::CatalogueReader::ReadWorldSetting(RuneWorldText, "w.json", nullptr, world, error))
            << error;
        Fennick::Testing::StorePulseCatalogue(engine, 0.4f);
        engine.Scenes().Register("Level", [this](Platform::Scene& scene) { Build(scene); });
        engine.Scenes().LoadNow("Level");

        level.world = &world;
        level.tiles = std::make_unique<Editor::TileMapEditor>(*tileSurface, mapSize, world);
        level.objs = std::make_unique<Editor::ObjMapEditor>(*objPrefab, mapSize, world, *objRoot);
        for (int y = 0; y < mapSize.y; ++y)
            for (int x = 0; x < mapSize.x; ++x) level.tiles->Place(Int2{x, y}, 0);
        mapSizeVar.SetValue(Vec2(static_cast<float>(mapSize.x), static_cast<float>(mapSize.y)));
        // The level's camera: over the map's centre, showing the larger side and a cell more.
        camera->SetPosition(Vec3(static_cast<float>(mapSize.x) * 0.5f, -static_cast<float>(mapSize.y) * 0.5f, -10));
        camera->SetOrthographicSize(static_cast<float>(std::max(mapSize.x, mapSize.y) + 1));
        hand->Init(records);
        app.Step();
    }

    void Build(Platform::Scene& scene) {
        Platform::GameObject& root = scene.CreateRoot("Level");
        camera = &root.CreateChild("Camera").AddComponent<Platform::Camera>();

        objPrefab = &Fennick::Testing::MakeLevelObjTemplate(root);
        objRoot = &root.CreateChild("Objects");
        tileSurface = &root.CreateChild("Tiles").AddComponent<Platform::TileSurface>();

        // The preview: nine cells around the cell root, cell i at (i % 3 - 1, 1 - i / 3).
        Platform::GameObject& preview = root.CreateChild("RuneIndicator");
        Platform::GameObject& cellRoot = preview.CreateChild("Cells");
        RuneIndicator::SceneRefs refs;
        refs.cellRoot = &cellRoot;
        for (int i = 0; i < RuneCardRecord::RUNE_CARD_SIZE; ++i) {
            Platform::GameObject& cell = cellRoot.CreateChild("Cell" + std::to_string(i));
            cell.SetLocalPosition(Vec3(static_cast<float>(i % 3 - 1), static_cast<float>(1 - i / 3), 0));
            Platform::GameObject& yes = cell.CreateChild("CanPerform");
            Platform::GameObject& no = cell.CreateChild("CannotPerform");
            refs.indicatorCells[static_cast<std::size_t>(i)] =
                &cell.AddComponent<RuneIndicatorCell>(RuneIndicatorCell::SceneRefs{&yes, &no});
        }
        refs.mapSize = &mapSizeVar;
        refs.levelManager = &level;
        refs.audioSource = &preview.AddComponent<Platform::AudioPlayer>();
        indicator = &preview.AddComponent<RuneIndicator>(refs);

        // The hand: a masked strip at the bottom of the screen, cards laid out in a row.
        Platform::GameObject& canvas = scene.CreateRoot("Canvas");
        canvas.AddComponent<Platform::Canvas>();
        Platform::RectTransform& handRect =
            Platform::CreateRect(canvas, "Hand", Platform::RectSpec::At({0.5f, 0.0f}, {0, 130}, {540, 200}));
        Platform::GameObject& content = handRect.Owner();
        content.AddComponent<Platform::RectMask>();
        auto& handGrid = content.AddComponent<Platform::GridLayoutGroup>();
        handGrid.SetCellSize({CardSize, CardSize});
        handGrid.SetSpacing({20, 0});
        handGrid.SetColumnCount(3);
        handGrid.SetAlignment(Platform::GridAlignment::MiddleCenter);

        Platform::RectTransform& cardRect = Platform::CreateRect(
            canvas, "CardTemplate", Platform::RectSpec::At({0.5f, 0.5f}, {}, {CardSize, CardSize}));
        Platform::GameObject& card = cardRect.Owner();
        card.AddComponent<Platform::Image>().SetColor(Color(0.9f, 0.85f, 0.7f, 1));
        Platform::RectTransform& cells =
            Platform::CreateRect(card, "Cells", Platform::RectSpec::At({0.5f, 0.5f}, {}, {CardSize, CardSize}));
        auto& cellGrid = cells.Owner().AddComponent<Platform::GridLayoutGroup>();
        cellGrid.SetCellSize({CellSize, CellSize});
        cellGrid.SetColumnCount(3);
        RuneCard::SceneRefs cardRefs;
        for (int i = 0; i < RuneCardRecord::RUNE_CARD_SIZE; ++i) {
            Platform::GameObject& img = Platform::CreateRect(cells.Owner(), "Cell" + std::to_string(i)).Owner();
            auto& image = img.AddComponent<Platform::Image>();
            image.SetRaycastTarget(false);
            cardRefs.images[static_cast<std::size_t>(i)] = &image;
        }
        cardRefs.cellArray = &cells;
        cardRefs.usedColor = UsedColor;
        cardRefs.mapSize = &mapSizeVar;
        cardRefs.layoutGroup = &cellGrid;
        cardPrefab = &card.AddComponent<RuneCard>(cardRefs);
        card.SetActive(false);

        hand = &root.AddComponent<RuneCardManager>(RuneCardManager::SceneRefs{indicator, cardPrefab, &content, &level});
    }

    Platform::AudioPlayer& PreviewAudio() const { return *indicator->Refs().audioSource; }
    std::vector<std::string> PlayedSounds() const {
        std::vector<std::string> out;
        for (const Platform::AudioClip* clip : PreviewAudio().PlayedClips()) out.push_back(clip ? clip->path : "");
        return out;
    }

    // Screen pixels of a world point, and of a card's centre.
    Vec2 ScreenOf(Vec3 point) const {
        const Vec3 s = camera->WorldToScreenPoint(point);
        return {s.x, s.y};
    }
    Vec2 ScreenOf(const RuneCard& card) const {
        const auto corners = Platform::RequireRectTransform(card.Owner()).ScreenCorners();
        return (corners[0] + corners[2]) * 0.5f;
    }

    void Tap(Vec2 p) {
        app.Backend().PointerDown(p);
        app.Step();
        app.Backend().PointerUp(p);
        app.Step();
    }
    // Press at from, move there in steps (a frame each), release at to; calls during() before the
    // release, while the card is held over to.
    template <class F>
    void Drag(Vec2 from, Vec2 to, F&& during, int steps = 6) {
        app.Backend().PointerDown(from);
        app.Step();
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            app.Backend().PointerMove(from + (to - from) * t);
            app.Step();
        }
        during();
        app.Backend().PointerUp(to);
        app.Step();
    }
    void Drag(Vec2 from, Vec2 to) {
        Drag(from, to, [] {});
    }
    // A card dragged from the hand and released over a world point.
    void Play(const RuneCard& card, Vec3 point) { Drag(ScreenOf(card), ScreenOf(point)); }

    static constexpr Color UsedColor{0.4f, 0.4f, 0.4f, 1.0f};

    Platform::HeadlessApp app;
    Platform::Engine& engine = app.GetEngine();
    Framework::WorldSetting world;
    Platform::SharedVec2 mapSizeVar;
    RuneTestLevel level;
    std::vector<RuneCardRecord> records;
    Platform::Camera* camera = nullptr;
    Obj::LevelObj* objPrefab = nullptr;
    Platform::GameObject* objRoot = nullptr;
    Platform::TileSurface* tileSurface = nullptr;
    RuneIndicator* indicator = nullptr;
    const RuneCard* cardPrefab = nullptr;
    RuneCardManager* hand = nullptr;
};

}  // namespace Fennick::Level::Rune::RuneTest
