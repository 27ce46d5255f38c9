// A level scene in the headless engine for the preview and the hand: real tile and object layers
// over a world of real pictures and sounds, the camera over the map, the placement preview with
// its nine cells and markers, and a hand of cards on a canvas below the map.
#pragma once

#include "scenes/level_templates.h"
#include "tests/support/pointer.h"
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
    void OnRunePerformed(const std::vector<Vec3>& positions, std::span<const RuneType> /*types*/) override {
        performed.push_back(positions);
        busy = true;
    }
    Editor::TileMapEditor* TileMapEditor() const override { return tiles.get(); }
    Editor::ObjMapEditor* ObjMapEditor() const override { return objs.get(); }
    const Framework::WorldSetting* WorldSetting() const override { return world; }
};

struct RuneScene {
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

        objPrefab = &Scenes::BuildLevelObjTemplate(root);
        objRoot = &root.CreateChild("Objects");
        tileSurface = &root.CreateChild("Tiles").AddComponent<Platform::TileSurface>();

        indicator = &Scenes::BuildPreview(root, mapSizeVar, level);

        // The hand: a masked strip at the bottom of the screen, cards laid out in a row.
        Platform::GameObject& canvas = scene.CreateRoot("Canvas");
        canvas.AddComponent<Platform::Canvas>();
        Platform::RectTransform& handRect =
            Platform::CreateRect(canvas, "Hand", Platform::RectSpec::At({0.5f, 0.0f}, {0, 130}, {540, 200}));
        Platform::GameObject& content = handRect.Owner();
        content.AddComponent<Platform::RectMask>();
        auto& handGrid = content.AddComponent<Platform::GridLayoutGroup>();
        handGrid.SetCellSize({Scenes::CardLayout::Size, Scenes::CardLayout::Size});
        handGrid.SetSpacing({Scenes::CardLayout::HandSpacing, 0});
        handGrid.SetColumnCount(3);
        handGrid.SetAlignment(Platform::GridAlignment::MiddleCenter);

        cardPrefab = &Scenes::BuildCardTemplate(canvas, mapSizeVar);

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

    void Tap(Vec2 p) { Fennick::Testing::Tap(app, p); }
    // Press at from, move there in steps (a frame each), release at to; calls during() before the
    // release, while the card is held over to.
    template <class F>
    void Drag(Vec2 from, Vec2 to, F&& during, int steps = 6) {
        Fennick::Testing::Drag(app, from, to, std::forward<F>(during), steps);
    }
    void Drag(Vec2 from, Vec2 to) { Fennick::Testing::Drag(app, from, to); }
    // A card dragged from the hand and released over a world point.
    void Play(const RuneCard& card, Vec3 point) { Drag(ScreenOf(card), ScreenOf(point)); }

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
