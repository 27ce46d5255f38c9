// Level objects: the stage rule and its fallbacks, and Perform with its pulse.
#include <gtest/gtest.h>

#include <vector>

#include "layers_fixture.h"
#include "level_model/obj_map_editor.h"

namespace Fennick::Level {
namespace {

using Editor::ObjMapEditor;
using Obj::LevelObj;
using Obj::LevelObjSetting;
using Rune::RuneType;
using Test::LevelScene;
using Test::Picture;

// MaxStage counts upward from stage 0 and stops at the first empty list, so a gap hides whatever
// follows it: with L0 and L2 filled but L1 empty the result is 0, not 2.
TEST(LevelObjSetting, MaxStageAndPictureListsFollowWhichStagesHavePictures) {
    struct Case {
        LevelObjSetting setting;
        int maxStage;
    };
    const std::vector<Case> cases = {
        {{Obj::LevelObjType::Plant, {"a"}, {"b"}, {"c"}}, 2},
        {{Obj::LevelObjType::Stair, {"a"}, {"b"}, {}}, 1},
        {{Obj::LevelObjType::Block, {"a"}, {}, {}}, 0},
        {{Obj::LevelObjType::Plant, {"a"}, {}, {"c"}}, 0},  // a third stage needs a second
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.setting.MaxStage(), c.maxStage);
        // Addresses are compared, so the getter has to hand out the setting's own list and not an
        // equal copy. It does not fall back either: the block's empty L1 comes back as it is, and
        // the return to stage 0 is left to LevelObj.
        EXPECT_EQ(&c.setting.GetLevelSprite(1), &c.setting.L1);
        EXPECT_EQ(&c.setting.GetLevelSprite(0), &c.setting.L0);
        EXPECT_EQ(&c.setting.GetLevelSprite(2), &c.setting.L2);
        // A stage past the last one yields the L2 list.
        EXPECT_EQ(&c.setting.GetLevelSprite(5), &c.setting.L2);
    }
    // Trap is used because it differs from the Plant that Init sets, so a type left untouched
    // would show.
    LevelObjSetting s{Obj::LevelObjType::Trap, {"a"}, {"b"}, {"c"}};
    s.Init();
    EXPECT_EQ(s.Type, Obj::LevelObjType::Plant);
    EXPECT_TRUE(s.L0.empty() && s.L1.empty() && s.L2.empty());
}

// SetStage first wraps the number at three, whatever the kind, and only then falls back to 0 when
// that stage has no picture. The stair shows the order: 3 wraps to 0, whereas wrapping at its own
// two stages would give 1.
TEST(LevelObj, StagesCycleThroughTheirPicturesAndFallBackToStageZero) {
    LevelScene scene;
    ObjMapEditor layer(*scene.prefab, {3, 1}, scene.world, *scene.objects);
    layer.Place(Int2{0, 0}, 2);  // plant, three stages
    layer.Place(Int2{1, 0}, 4);  // stair, two stages
    layer.Place(Int2{2, 0}, 3);  // block, one stage
    LevelObj& plant = *layer.GetObjByMapCoord({0, 0});
    LevelObj& stair = *layer.GetObjByMapCoord({1, 0});
    LevelObj& block = *layer.GetObjByMapCoord({2, 0});
    struct Case {
        LevelObj* obj;
        int set;
        int stage;
        const char* picture;
    };
    const std::vector<Case> cases = {
        {&plant, 1, 1, "art/objects/plants/w1/plant_1.svg"},
        {&plant, 2, 2, "art/objects/plants/w1/plant_2.svg"},
        {&plant, 3, 0, "art/objects/plants/w1/plant_0.svg"},
        {&plant, 4, 1, "art/objects/plants/w1/plant_1.svg"},
        {&stair, 1, 1, "art/objects/stair/open.svg"},
        {&stair, 2, 0, "art/objects/stair/closed.svg"},  // no stage-2 picture: back to 0, not to 1
        {&stair, 3, 0, "art/objects/stair/closed.svg"},
        {&block, 1, 0, "art/objects/blocks/w1/block.svg"},
        {&block, 2, 0, "art/objects/blocks/w1/block.svg"},
    };
    for (const Case& c : cases) {
        // The message is built before SetStage runs, so a failure names the picture the object had
        // before the change.
        SCOPED_TRACE(testing::Message() << Picture(*c.obj) << " set " << c.set);
        c.obj->SetStage(c.set);
        EXPECT_EQ(c.obj->Stage(), c.stage);
        EXPECT_EQ(Picture(*c.obj), c.picture);
    }
    EXPECT_EQ(stair.ObjType(), Obj::LevelObjType::Stair);
}

// Perform moves the stage by one and keeps it within the pictures. At the top a Positive rune
// leaves the stage at 2 but still pulses; at 0 a Negative rune takes the object off the map.
TEST(LevelObj, PerformGrowsAndShrinksWithinTheStagesAndPulses) {
    struct Case {
        int from;
        RuneType rune;
        int to;       // -1: removed from the map
        float pulse;  // scale at half the duration; 1 for no pulse
    };
    const std::vector<Case> cases = {
        {1, RuneType::Positive, 2, 1.2f},  {1, RuneType::Negative, 0, 0.8f}, {2, RuneType::Positive, 2, 1.2f},
        {0, RuneType::Negative, -1, 0.8f}, {1, RuneType::None, 1, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.from << " rune " << static_cast<int>(c.rune));
        // A new scene for each case keeps running tweens and pooled objects of one case out of the
        // next one's counts.
        LevelScene scene;
        ObjMapEditor layer(*scene.prefab, {2, 2}, scene.world, *scene.objects);
        layer.Place(Int2{1, 1}, 2, c.from);
        LevelObj& plant = *layer.GetObjByMapCoord({1, 1});
        // The count is taken after placing, so the comparisons below see only what Perform starts.
        const auto tweensBefore = scene.engine.Tweens().PlayingCount();

        plant.Perform(c.rune);
        if (c.to < 0) {
            EXPECT_EQ(layer.GetObjByMapCoord({1, 1}), nullptr);
            EXPECT_EQ(layer.ObjId()[1][1], -1);
            // The reference is still usable after the removal because the object is switched off
            // and put in the pool, not destroyed.
            EXPECT_FALSE(plant.Owner().ActiveSelf());
            EXPECT_EQ(layer.InactivePool().back(), &plant);
        } else {
            EXPECT_EQ(plant.Stage(), c.to);
            EXPECT_EQ(layer.GetObjByMapCoord({1, 1}), &plant);
        }
        if (c.pulse == 1.0f) {
            EXPECT_EQ(scene.engine.Tweens().PlayingCount(), tweensBefore);
            continue;
        }
        // Twelve steps of a twenty-fourth reach the middle of the pulse, where the scale is
        // furthest from 1. The removed plant is measured too, so its tween has to keep running
        // while the object is inactive.
        scene.app.StepFrames(12, Level::Test::PulseSeconds / 24.0f);  // half of the pulse
        EXPECT_NEAR(plant.Owner().LocalScale().x, c.pulse, 1e-3f);
        // Twelve more steps would end exactly on the duration; the thirteenth carries the time
        // past it, so rounding cannot leave the tween unfinished.
        scene.app.StepFrames(13, Level::Test::PulseSeconds / 24.0f);
        EXPECT_FLOAT_EQ(plant.Owner().LocalScale().x, 1.0f);
        EXPECT_EQ(scene.engine.Tweens().PlayingCount(), tweensBefore);
    }
}

TEST(LevelObj, SteppingOnAnObjectPlaysItsParticles) {
    LevelScene scene;
    ObjMapEditor layer(*scene.prefab, {1, 1}, scene.world, *scene.objects);
    layer.Place(Int2{0, 0}, 2);
    LevelObj& plant = *layer.GetObjByMapCoord({0, 0});
    // If the copy still pointed at the prefab's particle system, the play count below would be
    // read from a shared part, so the test stops here.
    ASSERT_NE(plant.ParticleSystem(), scene.prefab->ParticleSystem()) << "copies use their own parts";
    plant.OnStepped();
    // A count of exactly one also shows that placing the object did not play the particles.
    EXPECT_EQ(plant.ParticleSystem()->PlayCount(), 1);
    EXPECT_EQ(plant.Owner().GetComponent<Platform::AudioPlayer>(), plant.GetAudioPlayer());
}

}  // namespace
}  // namespace Fennick::Level
