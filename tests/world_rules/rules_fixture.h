// A level scene in the headless engine whose world runs the rule under test: the real level
// manager, tile and object layers over real content, maps drawn as rows of characters, and cards
// applied as the placement preview applies them.
#pragma once

#include "scenes/level_templates.h"
#include "tests/support/pulse_catalogue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/map_coords.h"
#include "board/turn.h"
#include "game_data/catalogue.h"
#include "level_model/level_obj.h"
#include "level_model/obj_map_editor.h"
#include "level_play/level_manager.h"
#include "platform/headless/headless_app.h"
#include "platform/media/audio_player.h"
#include "platform/render/animator.h"
#include "platform/render/particle_burst.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/tile_surface.h"
#include "runes/rune_card.h"
#include "world_rules/world_rules.h"
#include "world_rules/world_system.h"

namespace Fennick::Level::Testing {

inline constexpr const char* Stairs = R"("_stairSetting": {
        "_stairAnimatorController": "art/anim/stair.json",
        "_stairSound": "audio/sfx/stair.ogg",
        "_stairOpenSprite": "art/objects/stair/open.svg",
        "_stairCloseSprite": "art/objects/stair/closed.svg"})";

// Tile ids: 0 ground, 1 right, 2 left, 3 up, 4 down, 5 listed both as right and as up.
// Object ids: 0 start, 1 end, 2 plant (three stages), 3 block, 4 stair (closed 0, open 1), 5 trap.
inline std::string RuleWorldText(const std::string& ruleFields) {
    return std::string(R"({
  "In Level": {
    "_tiles": ["art/tiles/w2/ground_0.svg", "art/tiles/w2/river_right.tile.json", "art/tiles/w2/river_left.tile.json",
               "art/tiles/w2/river_up.tile.json", "art/tiles/w2/river_down.tile.json",
               "art/tiles/w2/river_up.tile.json"],
    "_levelObjs": [
      {"Type": 2, "L0": ["art/objects/start_point.svg"]},
      {"Type": 3, "L0": ["art/objects/end_point_0.svg"]},
      {"Type": 0, "L0": ["art/objects/plants/w3/plant_0.svg"], "L1": ["art/objects/plants/w3/plant_1.svg"],
       "L2": ["art/objects/plants/w3/plant_2.svg"]},
      {"Type": 1, "L0": ["art/objects/blocks/w3/block.svg"]},
      {"Type": 4, "L0": ["art/objects/stair/closed.svg"], "L1": ["art/objects/stair/open.svg"]},
      {"Type": 5, "L0": ["art/objects/traps/w3/trap.svg"]}
    ],
    "_backgrounds": ["art/backgrounds/w3.svg"],
    "_worldSystem": {)") +
           ruleFields + R"(}
  }
})";
}

inline constexpr int StartId = 0, EndId = 1, PlantId = 2, BlockId = 3, StairId = 4, TrapId = 5;

// Objects: S start, E end, 0 1 2 a plant at that stage, B block, T trap, / closed stair,
// | open stair, . nothing.
inline const std::string ObjChars = "SE012BT/|";
inline void ReadObjChar(char c, int& id, int& stage) {
    static const int ids[] = {StartId, EndId, PlantId, PlantId, PlantId, BlockId, TrapId, StairId, StairId};
    static const int stages[] = {0, 0, 0, 1, 2, 0, 0, 0, 1};
    const auto i = ObjChars.find(c);
    id = i == std::string::npos ? -1 : ids[i];
    stage = i == std::string::npos ? 0 : stages[i];
}
inline char ObjChar(int id, int stage) {
    for (std::size_t i = 0; i < ObjChars.size(); ++i) {
        int cid = 0, cstage = 0;
        ReadObjChar(ObjChars[i], cid, cstage);
        if (cid == id && cstage == stage) return ObjChars[i];
    }
    return id < 0 ? '.' : '?';
}
// Tiles: . ground, > right, < left, ^ up, v down, ? right and up, space none.
inline int TileOf(char c) {
    const std::string chars = ".><^v?";
    const auto i = chars.find(c);
    return i == std::string::npos ? -1 : static_cast<int>(i);
}

// The level scene; tiles and objects are drawn rows of the same size (tiles empty: all ground).
struct RuleLevel {
    RuleLevel(const std::string& ruleFields, std::vector<std::string> objRows, std::vector<std::string> tileRows = {})
        : app(RUNEGROVE_CONTENT_DIR) {
        Framework::WorldRuleRegistry rules;
        RegisterWorldRules(rules);
        std::string error;
        EXPECT_TRUE(
            Framework::CatalogueReader::ReadWorldSetting(RuleWorldText(ruleFields), "rule.json", &rules, world, error))
            << error;
        Fennick::Testing::StorePulseCatalogue(engine, 0.2f);

        engine.Scenes().Register("Level", [this](Platform::Scene& scene) {
            Platform::GameObject& root = scene.CreateRoot("Level");
            const auto& prefab = Scenes::BuildLevelObjTemplate(root);
            LevelManager::SceneRefs refs;
            refs.tilemap = &root.CreateChild("Tiles").AddComponent<Platform::TileSurface>();
            refs.levelObjPrefab = &prefab;
            refs.levelObjRoot = &root.CreateChild("Objects");
            manager = &root.AddComponent<LevelManager>(refs);
            card = &root.CreateChild("Card").AddComponent<Rune::RuneCard>();
        });
        Load(std::move(objRows), std::move(tileRows));
    }

    // Loads the level scene (again, after an unload) and sets the level up: the same world and
    // its one rule asset, as a second level of the world would have.
    void Load(std::vector<std::string> objRows, std::vector<std::string> tileRows = {}) {
        engine.Scenes().LoadNow("Level");
        LevelSave save;
        save.MapSize = {objRows.empty() ? 0 : static_cast<int>(objRows[0].size()), static_cast<int>(objRows.size())};
        for (int y = 0; y < save.MapSize.y; ++y) {
            for (int x = 0; x < save.MapSize.x; ++x) {
                const char t =
                    tileRows.empty() ? '.' : tileRows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
                if (TileOf(t) >= 0) {
                    save.TileID.push_back(TileOf(t));
                    save.TilePos.push_back({x, y});
                }
                int id = -1, stage = 0;
                ReadObjChar(objRows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)], id, stage);
                if (id < 0) continue;
                save.LeveLObjID.push_back(id);
                save.LevelObjStage.push_back(stage);
                save.LeveLObjPos.push_back({x, y});
            }
        }
        manager->Init(world, std::move(save), "test", nullptr, {});
    }

    WorldSystem& Rule() const { return *world.WorldSystem(); }
    Editor::ObjMapEditor& Layer() const { return *manager->ObjMapEditor(); }
    Obj::LevelObj* At(int x, int y) const { return Layer().GetObjByMapCoord({x, y}); }

    // The object map drawn back as rows.
    std::vector<std::string> Rows() const {
        const Int2 size = manager->MapSize();
        std::vector<std::string> rows(static_cast<std::size_t>(size.y),
                                      std::string(static_cast<std::size_t>(size.x), '.'));
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x)
                if (const Obj::LevelObj* obj = At(x, y))
                    rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = ObjChar(
                        Layer().ObjId()[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)], obj->Stage());
        return rows;
    }

    // A card covering cells, each with its rune: the manager's snapshot, the pattern applied to
    // the covered plants, then the turn handed to the rule. Returns at once.
    void StartCard(const std::vector<std::pair<Int2, Rune::RuneType>>& cells) {
        manager->BeforeRunePerformed(*card);
        std::vector<Vec3> positions;
        std::vector<Rune::RuneType> types;
        for (const auto& [cell, rune] : cells) {
            if (Obj::LevelObj* obj = At(cell.x, cell.y)) obj->Perform(rune);
            positions.push_back(MapCoordToGridPos(cell.x, cell.y));
            types.push_back(rune);
        }
        manager->OnRunePerformed(positions, types);
    }
    // The same, stepped until the rule has called back; false when it never did. The turn on
    // the board (what the solver plays) must leave the map and the exploded set as the animated
    // turn left them.
    bool PlayCard(const std::vector<std::pair<Int2, Rune::RuneType>>& cells) {
        Board expected = manager->CurrentPosition().board;
        PlacedCard placed;
        for (const auto& [cell, rune] : cells) {
            placed.cells[placed.count] = cell;
            placed.types[placed.count++] = rune;
        }
        TurnSteps steps;
        PlayTurn(expected, TurnRuleOf(world), placed, steps);
        StartCard(cells);
        const bool done = app.StepUntil([this] { return !manager->IsAnimating(); }, 2000);
        EXPECT_TRUE(manager->CurrentPosition().board == expected) << "the rule's board form differs from its turn";
        return done;
    }
    double Now() const { return engine.GetClock().Time(); }
    std::vector<std::string> PlayedSounds() { return app.Backend().HeadlessAudioDevice().PlayedNames(); }

    Platform::HeadlessApp app;
    Platform::Engine& engine = app.GetEngine();
    Framework::WorldSetting world;
    LevelManager* manager = nullptr;
    Rune::RuneCard* card = nullptr;
};

// The picture an object shows, by path ("" for none).
inline std::string Picture(const Obj::LevelObj& obj) {
    const Platform::Sprite* s = obj.Renderer() ? obj.Renderer()->GetSprite() : nullptr;
    return s ? s->path : std::string();
}

}  // namespace Fennick::Level::Testing
