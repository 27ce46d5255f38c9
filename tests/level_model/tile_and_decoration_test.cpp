// The tile layer on its surface, and the editor's decorations.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "layers_fixture.h"
#include "level_model/background_obj_map_editor.h"
#include "level_model/tile_map_editor.h"

namespace Fennick::Level {
namespace {

using Editor::BackgroundObjMapEditor;
using Editor::TileMapEditor;
using Test::LevelScene;

// Reads what is drawn instead of the stored id, so the tests can compare the two. It asks at the
// cell's centre, away from the edges where rounding could pick a neighbour, and returns an empty
// text where nothing is drawn.
std::string TileShown(const TileMapEditor& layer, int x, int y) {
    const Platform::Tile* t = layer.Tilemap().GetTile(layer.Tilemap().WorldToCell(MapCoordToGridPos(x, y)));
    return t ? t->path : std::string();
}

TEST(TileMapEditor, PlacingOverwritesAndTheSurfaceAlwaysShowsTheStoredId) {
    LevelScene scene;
    TileMapEditor layer(*scene.tiles, {3, 2}, scene.world);
    layer.Place(Int2{1, 1}, 0);
    // Unlike objects, tiles have no stages: placing again replaces the id and does not cycle.
    layer.Place(Int2{1, 1}, 2);
    layer.Place(Vec3(0.1f, -0.1f, 0), 1);
    EXPECT_EQ(layer.TileId()[1][1], 2);
    EXPECT_EQ(TileShown(layer, 1, 1), "art/tiles/w1/ground_2.svg");
    EXPECT_EQ(TileShown(layer, 0, 0), "art/tiles/w1/ground_1.svg");
    // Three placements touched two cells, so the overwritten tile must not be left on the surface.
    EXPECT_EQ(scene.tiles->TileCount(), 2u);
}

TEST(TileMapEditor, HasObjIsFalseOffTheMapAndOnEmptyCells) {
    LevelScene scene;
    TileMapEditor layer(*scene.tiles, {3, 2}, scene.world);
    // The tiles stand in opposite corners, next to the positions tested outside. A look-up that
    // clamped to the nearest cell would find one of them each time and wrongly answer true.
    layer.Place(Int2{0, 0}, 0);
    layer.Place(Int2{2, 1}, 0);
    const std::vector<std::pair<Vec3, bool>> cases = {
        {{-0.5f, -0.5f, 0}, false},                                                       // left
        {{0.5f, 0.5f, 0}, false},                                                         // above
        {{3.5f, -1.5f, 0}, false},                                                        // right
        {{2.5f, -2.5f, 0}, false},                                                        // below
        {{0.5f, -0.5f, 0}, true},   {{2.5f, -1.5f, 0}, true}, {{1.5f, -0.5f, 0}, false},  // inside, no tile
    };
    for (const auto& [pos, has] : cases) EXPECT_EQ(layer.HasObj(pos), has) << pos.x << "," << pos.y;
}

TEST(TileMapEditor, ShrinkingClearsTheDrawnTilesOutsideNotOnlyTheIds) {
    LevelScene scene;
    TileMapEditor layer(*scene.tiles, {5, 5}, scene.world);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) layer.Place(Int2{x, y}, (x + y) % 3);
    layer.ResizeMap({3, 3});
    EXPECT_EQ(scene.tiles->TileCount(), 9u);
    EXPECT_EQ(TileShown(layer, 4, 4), "");
    // The id grid keeps its storage when the map shrinks, so this index is still readable and has
    // to hold the empty mark.
    EXPECT_EQ(layer.TileId()[4][4], -1);
    layer.ResizeMap({7, 7});
    // The kept tile at (2, 2) has id 4 % 3 = 1, which has to survive both resizes.
    EXPECT_EQ(TileShown(layer, 2, 2), "art/tiles/w1/ground_1.svg");
    EXPECT_FALSE(layer.HasObj(MapCoordToGridPos(6, 6)));
    layer.Place(Int2{6, 6}, 0);
    EXPECT_TRUE(layer.HasObj(MapCoordToGridPos(6, 6)));
    layer.RemoveAll();
    EXPECT_EQ(scene.tiles->TileCount(), 0u);
}

// Decorations need a controller with a state per clip: a content folder of the test's own.
struct DecorationContent {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("rg-deco-" + std::to_string(::getpid()));
    DecorationContent() {
        std::filesystem::create_directories(root / "anim");
        // The stream is a temporary, so the file is written and closed at the end of this
        // statement, before any scene reads it. The folder has to exist by then, because opening
        // the file would otherwise fail without an exception.
        std::ofstream(root / "anim/decorations.json") << R"({"states": [
            {"name": "flower", "length": 1, "curves": [{"property": "rotation", "keys": [[0, 0], [1, 10]]}]},
            {"name": "butterfly", "length": 1, "curves": [{"property": "rotation", "keys": [[0, 0], [1, 20]]}]}]})";
    }
    ~DecorationContent() { std::filesystem::remove_all(root); }
};

// The order of the bases matters: the content folder is built first, so its files exist when
// LevelScene opens them, and it is removed last, after the scene is gone.
struct Decorations : DecorationContent, LevelScene {
    Decorations() : LevelScene(root.string()) {
        Platform::GameObject& t = decorations->CreateChild("Template");
        auto& animator = t.AddComponent<Platform::Animator>();
        prefabDecoration = &t.AddComponent<Obj::BackgroundObj>(Obj::BackgroundObj::SceneRefs{&animator});
        // The template is turned on purpose, so that a copy which inherits its rotation can be
        // told from one that starts at 0.
        t.SetLocalRotation(30.0f);
        t.SetActive(false);
        // Copies get a parent of their own, so its child count does not include the template.
        parent = &decorations->CreateChild("Placed");
    }
    Obj::BackgroundObj* prefabDecoration = nullptr;
    Platform::GameObject* parent = nullptr;
};

// Three parallel lists hold the object, id and position of each decoration, and every placement or
// removal has to change all of them together.
TEST(BackgroundObjMapEditor, DecorationsArePlacedWhereAskedAndTakenBackNewestFirst) {
    Decorations f;
    BackgroundObjMapEditor layer(*f.parent, *f.prefabDecoration, {3, 3}, f.world);
    // The depth of 5 is dropped: the stored position has z = 0, while x and y stay exactly as
    // given.
    layer.Place(Vec3(0.3f, -0.7f, 5), 0);
    layer.Place(Vec3(-2.25f, 4.5f, 0), 1);  // off the map, not snapped
    layer.Place(Vec3(1, -1, 0), 2);         // no clip 2: nothing
    layer.Place(Vec3(2, -2, 0), 1);
    // The checks below index into the list, so a wrong length ends the test.
    ASSERT_EQ(layer.Objs().size(), 3u);
    EXPECT_EQ(layer.Ids(), (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(layer.WorldPos(), (std::vector<Vec3>{{0.3f, -0.7f, 0}, {-2.25f, 4.5f, 0}, {2, -2, 0}}));
    EXPECT_EQ(layer.Objs()[1]->Owner().WorldPosition(), Vec3(-2.25f, 4.5f, 0));
    EXPECT_EQ(layer.Objs()[1]->GetAnimator()->CurrentStateName(), "butterfly");
    EXPECT_EQ(layer.Objs()[0]->GetAnimator()->CurrentStateName(), "flower");
    EXPECT_FLOAT_EQ(layer.Objs()[0]->Owner().WorldRotation(), 0.0f);

    Obj::BackgroundObj* first = layer.Objs()[0];
    // Two removals take the decorations at (2, -2) and (-2.25, 4.5), which leaves the one placed
    // first.
    layer.RemoveLast();
    layer.RemoveLast();
    EXPECT_EQ(layer.Objs(), std::vector<Obj::BackgroundObj*>{first});
    EXPECT_EQ(layer.Ids().size(), 1u);
    EXPECT_EQ(layer.WorldPos().size(), 1u);
    EXPECT_EQ(f.parent->ChildCount(), 1u);
    layer.RemoveLast();
    layer.RemoveLast();  // nothing left: does nothing
    EXPECT_TRUE(layer.Objs().empty());
    // RemoveAll is not supported on this layer and throws even when it is empty; decorations are
    // taken back one at a time through RemoveLast.
    EXPECT_THROW(layer.RemoveAll(), std::logic_error);
}

}  // namespace
}  // namespace Fennick::Level
