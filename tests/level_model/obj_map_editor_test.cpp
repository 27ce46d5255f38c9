// The object layer: placement and stage cycling, start and end points, the pool, snapshots,
// moves and their warnings, look-ups on the map's edges, and the resize rule.
#include <gtest/gtest.h>

#include <vector>

#include "layers_fixture.h"
#include "level_model/obj_map_editor.h"
#include "platform/log.h"

namespace Fennick::Level {
namespace {

using Editor::ObjMapEditor;
using Editor::SnapshotObjData;
using Obj::LevelObj;
using Test::LevelScene;

// The scene is a base class, so prefab, world and parent object exist before the map is built from
// them and outlive it.
struct Layer : LevelScene {
    explicit Layer(Int2 size = {4, 3}) : map(*prefab, size, world, *objects) {}
    ObjMapEditor map;
    // The grid is stored row first, hence y before x. Callers have to stay inside it: a negative
    // coordinate would turn into a huge index.
    int Id(int x, int y) const { return map.ObjId()[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]; }
    // The look-up gives null for an empty cell, so this may only be called where an object stands.
    int Stage(int x, int y) const { return map.GetObjByMapCoord({x, y})->Stage(); }
};

// Place without a stage acts as a toggle: the same id again moves the object one stage on, and
// past its MaxStage the cell is emptied. The stair therefore needs three placements to come and
// go, the plant four.
TEST(ObjMapEditor, RepeatedPlacementCyclesStagesThenEmptiesTheCell) {
    Layer f;
    struct Step {
        int id;
        int expectId;
        int expectStage;
    };
    // plant (MaxStage 2) three times, then again; stair (MaxStage 1); block (MaxStage 0).
    const std::vector<std::pair<int, std::vector<Step>>> kinds = {
        {2, {{2, 2, 0}, {2, 2, 1}, {2, 2, 2}, {2, -1, 0}}},
        {4, {{4, 4, 0}, {4, 4, 1}, {4, -1, 0}}},
        {3, {{3, 3, 0}, {3, -1, 0}}},
    };
    // Each sequence ends with an empty cell, so the next kind starts from nothing.
    for (const auto& [kind, steps] : kinds) {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "id " << kind << " placement " << i + 1);
            f.map.Place(Int2{1, 1}, steps[i].id);
            EXPECT_EQ(f.Id(1, 1), steps[i].expectId);
            // An empty cell has no object to ask, so the 0 written as the stage of such a step is
            // never compared.
            if (steps[i].expectId >= 0)
                EXPECT_EQ(f.Stage(1, 1), steps[i].expectStage);
            else
                EXPECT_EQ(f.map.GetObjByMapCoord({1, 1}), nullptr);
        }
    }
    // Three removals leave a single pooled object, because the stair reused the plant's object and
    // the block reused it again.
    EXPECT_EQ(f.map.InactivePool().size(), 1u) << "one object went back and forth through the pool";
}

TEST(ObjMapEditor, PlacingAnotherKindReplacesTheObjectWithANewOneAtStageZero) {
    Layer f;
    f.map.Place(Int2{2, 0}, 7, 0);
    LevelObj* old = f.map.GetObjByMapCoord({2, 0});
    f.map.Place(Int2{2, 0}, 6);
    f.map.Place(Int2{2, 0}, 6);  // stage 1
    // The object before stands at stage 1, so a stage carried over to the new kind would show
    // below.
    f.map.Place(Int2{2, 0}, 5);
    LevelObj* now = f.map.GetObjByMapCoord({2, 0});
    EXPECT_EQ(f.Id(2, 0), 5);
    EXPECT_EQ(now->Stage(), 0);
    EXPECT_EQ(now->ObjType(), Obj::LevelObjType::Trap);
    // The removed object may come straight out of the pool as the new one, so an active old object
    // is wrong only when it is not the one now in the cell.
    EXPECT_FALSE(old->Owner().ActiveSelf() && old != now);
    EXPECT_EQ(now->Owner().WorldPosition(), Vec3(2.5f, -0.5f, 0));
}

TEST(ObjMapEditor, OneStartAndOneEndPointAreKept) {
    Layer f;
    f.map.Place(Int2{0, 0}, 0);
    // The cell is free and on the map, so it is the existing start point that prevents the
    // placement.
    f.map.Place(Int2{3, 2}, 0);  // refused silently
    EXPECT_EQ(f.Id(3, 2), -1);
    EXPECT_EQ(f.map.StartPoint(), f.map.GetObjByMapCoord({0, 0}));
    EXPECT_FALSE(f.map.IsMapValid());
    // The position rounds down to column 3 and row 2, the cell that has just refused a start
    // point. An end point may go there, and with both points set the map becomes valid.
    f.map.Place(Vec3(3.2f, -2.9f, 0), 1);
    EXPECT_TRUE(f.map.IsMapValid());
    EXPECT_EQ(f.map.EndPoint(), f.map.GetObjByMapCoord({3, 2}));
    EXPECT_EQ(f.map.StartPoint()->ObjType(), Obj::LevelObjType::StartPoint);

    // Removing the object also has to clear the remembered start point; otherwise the next
    // placement would be refused as a second one.
    f.map.Remove(Vec3(0.5f, -0.5f, 0));
    EXPECT_EQ(f.map.StartPoint(), nullptr);
    EXPECT_FALSE(f.map.IsMapValid());
    f.map.Place(Int2{1, 2}, 0);
    EXPECT_EQ(f.map.StartPoint(), f.map.GetObjByMapCoord({1, 2}));
    EXPECT_TRUE(f.map.IsMapValid());
}

TEST(ObjMapEditor, ThePoolHandsObjectsBackInTheOrderTheyWereRemoved) {
    Layer f;
    const std::vector<Int2> cells = {{0, 0}, {1, 0}, {2, 0}};
    for (Int2 c : cells) f.map.Place(c, 2, 0);
    std::vector<LevelObj*> placed;
    for (Int2 c : cells) placed.push_back(f.map.GetObjByMapCoord(c));
    // The order of removal, 1, 2, 0, differs from the order of placement, and a last-in first-out
    // pool would return object 0 first, so only a queue gives the expected order.
    f.map.Kill(Vec3(1.5f, -0.5f, 0));
    f.map.Kill(Vec3(2.5f, -0.5f, 0));
    f.map.Kill(Vec3(0.5f, -0.5f, 0));
    // Killed objects stay children of the parent, which is why this number can later show whether
    // new copies were made.
    EXPECT_EQ(f.objects->ChildCount(), 3u);
    const std::vector<LevelObj*> order = {placed[1], placed[2], placed[0]};
    for (std::size_t i = 0; i < order.size(); ++i) {
        // The plants come back as blocks, so the pool is shared by all kinds.
        f.map.Place(Int2{static_cast<int>(i), 2}, 3, 0);
        LevelObj* reused = f.map.GetObjByMapCoord({static_cast<int>(i), 2});
        EXPECT_EQ(reused, order[i]) << "reuse " << i;
        EXPECT_TRUE(reused->Owner().ActiveSelf());
        EXPECT_EQ(reused->ObjMapEditor(), &f.map);
    }
    EXPECT_EQ(f.objects->ChildCount(), 3u) << "no new copies while the pool had some";
}

TEST(ObjMapEditor, SnapshotsGoColumnByColumnAndBringRemovedObjectsBack) {
    Layer f;
    // The placements are deliberately out of order. Sorted by x and then y, (0, 1) comes before
    // (1, 0); a walk row by row would swap them.
    f.map.Place(Int2{1, 0}, 4, 1);
    f.map.Place(Int2{0, 1}, 2, 2);
    f.map.Place(Int2{0, 0}, 0, 0);
    f.map.Place(Int2{3, 2}, 1, 0);
    const std::vector<SnapshotObjData> snapshot = f.map.TakeSnapshot();
    std::vector<std::vector<int>> got;
    for (const auto& s : snapshot) got.push_back({s.X, s.Y, s.Id, s.Stage});
    EXPECT_EQ(got, (std::vector<std::vector<int>>{{0, 0, 0, 0}, {0, 1, 2, 2}, {1, 0, 4, 1}, {3, 2, 1, 0}}));
    EXPECT_EQ(snapshot[1].WorldPos, Vec3(0.5f, -1.5f, 0));

    // The map now departs from the snapshot in three ways: the plant drops from stage 2 to 1, the
    // stair and the start point are gone, and a trap stands on a cell the snapshot leaves empty.
    f.map.GetObjByMapCoord({0, 1})->Perform(Rune::RuneType::Negative);
    f.map.Remove(Vec3(1.5f, -0.5f, 0));
    f.map.Remove(Vec3(0.5f, -0.5f, 0));
    f.map.Place(Int2{2, 2}, 5, 0);

    // Applying has to clear the cells that are not in the list as well as refill those that are,
    // or the trap would remain.
    f.map.ApplySnapshot(snapshot);
    std::vector<std::vector<int>> back;
    for (const auto& s : f.map.TakeSnapshot()) back.push_back({s.X, s.Y, s.Id, s.Stage});
    EXPECT_EQ(back, got);
    EXPECT_EQ(f.map.GetObjByMapCoord({2, 2}), nullptr);
    // The start and end pointers have to follow the restored objects, since IsMapValid and the
    // limit of one each depend on them.
    EXPECT_EQ(f.map.StartPoint(), f.map.GetObjByMapCoord({0, 0}));
    EXPECT_EQ(f.map.EndPoint(), f.map.GetObjByMapCoord({3, 2}));
    EXPECT_EQ(f.map.GetObjByMapCoord({1, 0})->Owner().WorldPosition(), Vec3(1.5f, -0.5f, 0));
    EXPECT_EQ(Level::Test::Picture(*f.map.GetObjByMapCoord({1, 0})), "art/objects/stair/open.svg");
}

TEST(ObjMapEditor, MovesRefusedFromAnEmptyCellOrOntoAnOccupiedOneWarnAndChangeNothing) {
    Layer f;
    f.map.Place(Int2{0, 0}, 2, 1);
    f.map.Place(Int2{1, 0}, 3, 0);
    struct Case {
        Vec3 from;
        Vec3 to;
        const char* warning;
    };
    // In the first case cell (2, 1) is empty. In the second the target rounds down to (1, 0),
    // where the block stands.
    const std::vector<Case> cases = {
        {{2.5f, -1.5f, 0}, {3.5f, -1.5f, 0}, "No object at x: 2, y: 1"},
        {{0.5f, -0.5f, 0}, {1.2f, -0.7f, 0}, "Already has an object at x: 1, y: 0"},
    };
    const auto before = f.map.TakeSnapshot();
    for (const Case& c : cases) {
        // A new capture for each case means that the list holds this move's warnings alone.
        Platform::LogCapture log;
        f.map.MoveObj(c.from, c.to);
        EXPECT_EQ(log.Warnings(), std::vector<std::string>{c.warning});
        EXPECT_EQ(f.map.TakeSnapshot().size(), before.size());
        EXPECT_EQ(f.Id(0, 0), 2);
        EXPECT_EQ(f.Id(1, 0), 3);
    }

    Platform::LogCapture log;
    LevelObj* plant = f.map.GetObjByMapCoord({0, 0});
    // A successful move carries the same object and its id to the new cell of the grid; nothing
    // passes through the pool.
    f.map.MoveObj(Vec3(0.5f, -0.5f, 0), Vec3(0.5f, -1.5f, 0));
    EXPECT_TRUE(log.Warnings().empty());
    EXPECT_EQ(f.Id(0, 0), -1);
    EXPECT_EQ(f.Id(0, 1), 2);
    EXPECT_EQ(f.map.GetObjByMapCoord({0, 1}), plant);
    EXPECT_EQ(plant->Owner().WorldPosition(), Vec3(0.5f, -0.5f, 0)) << "the caller moves the object itself";
}

TEST(ObjMapEditor, LookUpsOffTheMapFindNothing) {
    Layer f({3, 2});
    // Every cell is filled, so a coordinate that was clamped or wrapped onto the map would find an
    // object and fail the test.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) f.map.Place(Int2{x, y}, 3, 0);
    const std::vector<Int2> outside = {{-1, 0}, {3, 0}, {0, 2}, {0, -1}, {3, 2}};
    for (Int2 c : outside) {
        EXPECT_EQ(f.map.GetObjByMapCoord(c), nullptr) << c.x << "," << c.y;
        EXPECT_EQ(f.map.GetObjByWorldPos(MapCoordToGridPos(c.x, c.y)), nullptr) << c.x << "," << c.y;
    }
    // The last column and row are still inside, so the limit is not one cell too tight.
    EXPECT_NE(f.map.GetObjByMapCoord({2, 1}), nullptr);
    EXPECT_TRUE(f.map.HasObj(Vec3(2.5f, -1.5f, 0)));
}

TEST(ObjMapEditor, ResizingRemovesObjectsOutsideThroughRemoveAndKeepsTheRest) {
    Layer f({5, 5});
    // Stages vary with x + y, so an object that ended up in the wrong cell or lost its stage would
    // be noticed. Cell (4, 4) gets 8 % 3 = 2, the plant's last stage.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) f.map.Place(Int2{x, y}, 2, (x + y) % 3);
    f.map.Place(Int2{4, 4}, 2);  // the plant at stage 2 cycles out...
    f.map.Place(Int2{4, 4}, 0);  // ...and the start point takes its cell
    f.map.ResizeMap({3, 3});
    EXPECT_EQ(f.map.StartPoint(), nullptr) << "removing its cell forgets the start point";
    // The start point took over the plant that had just been pooled from (4, 4), so the pool was
    // empty before shrinking and holds exactly the cells outside.
    EXPECT_EQ(f.map.InactivePool().size(), 16u);  // 25 cells, 9 kept
    // Growing beyond the first size covers both cells that were once in use and brand-new ones;
    // the loop expects all of them to be empty.
    f.map.ResizeMap({7, 7});
    EXPECT_EQ(f.map.MapSize(), Int2(7, 7));
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            if (x < 3 && y < 3) {
                EXPECT_EQ(f.Id(x, y), 2);
                EXPECT_EQ(f.Stage(x, y), (x + y) % 3);
            } else {
                EXPECT_EQ(f.Id(x, y), -1);
            }
        }
    f.map.Place(Int2{6, 6}, 1);
    EXPECT_EQ(f.map.EndPoint(), f.map.GetObjByMapCoord({6, 6})) << "new cells are usable at once";
    f.map.RemoveAll();
    EXPECT_TRUE(f.map.TakeSnapshot().empty());
    EXPECT_FALSE(f.map.IsMapValid());
}

}  // namespace
}  // namespace Fennick::Level
