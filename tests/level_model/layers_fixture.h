// A level scene in the headless engine: the object template, the layer parents and a tile surface,
// over a world of real pictures from content/.
#pragma once

#include "scenes/level_templates.h"
#include "tests/support/pulse_catalogue.h"
#include "tests/support/world_objects.h"

#include <memory>
#include <string>

#include "game_data/catalogue.h"
#include "level_model/level_obj.h"
#include "platform/headless/headless_app.h"
#include "platform/render/tile_surface.h"

namespace Fennick::Level::Test {

// Ids: 0 start, 1 end, 2 plant (three stages), 3 block (one), 4 stair (two), 5 trap,
// 6 plant again, 7 block again.
inline const std::string LayersWorldText = std::string(R"({
  "In Level": {
    "_tiles": ["art/tiles/w1/ground_0.svg", "art/tiles/w1/ground_1.svg", "art/tiles/w1/ground_2.svg"],
    "_levelObjs": [)") + Fennick::Testing::StandardLevelObjs +
                                           R"(,
      {"Type": 0, "L0": ["art/objects/plants/w2/plant_0.svg"], "L1": ["art/objects/plants/w2/plant_1.svg"],
       "L2": ["art/objects/plants/w2/plant_2.svg"]},
      {"Type": 1, "L0": ["art/objects/blocks/w2/block.svg"]}
    ],
    "_backgroundObjs": ["anim/decorations/flower", "anim/decorations/butterfly"],
    "_backgroundObjAnimatorController": "anim/decorations.json"
  }
})";

inline constexpr float PulseSeconds = 0.4f;

struct LevelScene {
    explicit LevelScene(const std::string& contentRoot = RUNEGROVE_CONTENT_DIR) : app(contentRoot) {
        std::string error;
        EXPECT_TRUE(Framework::CatalogueReader::ReadWorldSetting(LayersWorldText, "w.json", nullptr, world, error))
            << error;
        Fennick::Testing::StorePulseCatalogue(engine, 0.4f);

        engine.Scenes().Register("Level", [this](Platform::Scene& scene) {
            Platform::GameObject& level = scene.CreateRoot("Level");
            prefab = &Scenes::BuildLevelObjTemplate(level);
            objects = &level.CreateChild("Objects");
            tiles = &level.CreateChild("Tiles").AddComponent<Platform::TileSurface>();
            decorations = &level.CreateChild("Decorations");
        });
        engine.Scenes().LoadNow("Level");
    }

    Platform::HeadlessApp app;
    Platform::Engine& engine = app.GetEngine();
    Framework::WorldSetting world;
    Obj::LevelObj* prefab = nullptr;
    Platform::GameObject* objects = nullptr;
    Platform::TileSurface* tiles = nullptr;
    Platform::GameObject* decorations = nullptr;
};

// The picture an object shows, by path ("" for none).
inline std::string Picture(const Obj::LevelObj& obj) {
    const Platform::Sprite* s = obj.Renderer() ? obj.Renderer()->GetSprite() : nullptr;
    return s ? s->path : std::string();
}

}  // namespace Fennick::Level::Test
