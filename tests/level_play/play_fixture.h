// A level's world and object layer in the headless engine, over real content: the object
// template, the layer parents, a tile surface, and maps drawn as rows of characters.
#pragma once

#include "scenes/level_templates.h"
#include "tests/support/pulse_catalogue.h"
#include "tests/support/world_objects.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game_data/catalogue.h"
#include "level_model/level_obj.h"
#include "level_model/obj_map_editor.h"
#include "level_model/tile_map_editor.h"
#include "platform/headless/headless_app.h"
#include "platform/media/audio_player.h"
#include "platform/render/animator.h"
#include "platform/render/particle_burst.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/tile_surface.h"
#include "world_rules/world_rules.h"

namespace Fennick::Level::Testing {

// Ids: 0 start, 1 end, 2 plant (three stages), 3 block, 4 stair (closed 0, open 1), 5 trap.
inline const std::string PlayWorldText = std::string(R"({
  "_worldColor": {"r": 0.2, "g": 0.6, "b": 0.3, "a": 0.9},
  "In Level": {
    "_tiles": ["art/tiles/w1/ground_0.svg", "art/tiles/w1/ground_1.svg", "art/tiles/w1/ground_2.svg",
               "art/tiles/w1/ground_3.svg"],
    "_levelObjs": [)") + Fennick::Testing::StandardLevelObjs +
                                         R"(
    ],
    "_backgrounds": ["art/backgrounds/w1.svg"],
    "_backgroundObjs": ["art/anim/clips/w1_butterfly", "art/anim/clips/w1_flower"],
    "_backgroundObjAnimatorController": "art/anim/decorations_w1.json",
    "_worldSystem": {
      "$type": "WorldOneSystem",
      "_stairSetting": {
        "_stairAnimatorController": "art/anim/stair.json",
        "_stairSound": "audio/sfx/stair.ogg",
        "_stairOpenSprite": "art/objects/stair/open.svg",
        "_stairCloseSprite": "art/objects/stair/closed.svg"
      }
    },
    "_levels": [{"Level": {"_uid": 11, "_levelText": "levels/world1/1-1.txt", "_defaultUnlock": true}},
                {"Level": {"_uid": 12, "_levelText": "levels/world1/1-2.txt"}}],
    "_growSound": "audio/sfx/grow.ogg",
    "_shrinkSound": "audio/sfx/shrink.ogg",
    "_backgroundMusic": "audio/music/world1_meadow.ogg",
    "_loseSound": "audio/sfx/lose.ogg"
  }
})";

inline constexpr int StartId = 0, EndId = 1, PlantId = 2, BlockId = 3, StairId = 4, TrapId = 5;

// One cell of a drawn map: S start, E end, 0 1 2 a plant at that stage, B block, T trap,
// / a closed stair, | an open stair, . nothing.
struct DrawnCell {
    int id = -1;
    int stage = 0;
};
inline DrawnCell ReadCell(char c) {
    switch (c) {
        case 'S':
            return {StartId, 0};
        case 'E':
            return {EndId, 0};
        case '0':
            return {PlantId, 0};
        case '1':
            return {PlantId, 1};
        case '2':
            return {PlantId, 2};
        case 'B':
            return {BlockId, 0};
        case 'T':
            return {TrapId, 0};
        case '/':
            return {StairId, 0};
        case '|':
            return {StairId, 1};
        default:
            return {};
    }
}

// oneLevel: the world holds its first level only, so winning it completes the world.
inline Framework::WorldSetting ReadPlayWorld(bool oneLevel = false) {
    Framework::WorldRuleRegistry rules;
    RegisterWorldRules(rules);
    std::string text = PlayWorldText;
    if (oneLevel) {
        const std::string second = R"(,
                {"Level": {"_uid": 12, "_levelText": "levels/world1/1-2.txt"}})";
        text.erase(text.find(second), second.size());
    }
    Framework::WorldSetting world;
    std::string error;
    EXPECT_TRUE(Framework::CatalogueReader::ReadWorldSetting(text, "play.json", &rules, world, error)) << error;
    return world;
}

// The object template and layer parents in a loaded scene, and an object layer over them.
struct PlayScene {
    explicit PlayScene(Int2 mapSize = {3, 3}) : app(RUNEGROVE_CONTENT_DIR), world(ReadPlayWorld()) {
        Fennick::Testing::StorePulseCatalogue(engine, 0.2f);
        engine.Scenes().Register("Play", [this](Platform::Scene& scene) {
            root = &scene.CreateRoot("Level");
            prefab = &Scenes::BuildLevelObjTemplate(*root);
            objects = &root->CreateChild("Objects");
            tiles = &root->CreateChild("Tiles").AddComponent<Platform::TileSurface>();
        });
        engine.Scenes().LoadNow("Play");
        layer = std::make_unique<Editor::ObjMapEditor>(*prefab, mapSize, world, *objects);
    }

    // Places the drawn map, rows from the top; the layer takes the rows' size.
    void Draw(const std::vector<std::string>& rows) {
        const Int2 size{rows.empty() ? 0 : static_cast<int>(rows[0].size()), static_cast<int>(rows.size())};
        layer = std::make_unique<Editor::ObjMapEditor>(*prefab, size, world, *objects);
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                const DrawnCell c = ReadCell(rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
                if (c.id >= 0) layer->Place(Int2{x, y}, c.id, c.stage);
            }
        }
    }
    Obj::LevelObj* At(int x, int y) const { return layer->GetObjByMapCoord({x, y}); }

    Platform::HeadlessApp app;
    Platform::Engine& engine = app.GetEngine();
    Framework::WorldSetting world;
    Platform::GameObject* root = nullptr;
    Obj::LevelObj* prefab = nullptr;
    Platform::GameObject* objects = nullptr;
    Platform::TileSurface* tiles = nullptr;
    std::unique_ptr<Editor::ObjMapEditor> layer;
};

// The map cell an object stands on.
inline Int2 CellOf(const Obj::LevelObj& obj) { return WorldPosToMapCoord(obj.Owner().WorldPosition()); }

// File names of the sounds the headless device was asked to play, in order.
inline std::vector<std::string> PlayedSounds(Platform::HeadlessApp& app) {
    return app.Backend().HeadlessAudioDevice().PlayedNames();
}

}  // namespace Fennick::Level::Testing
