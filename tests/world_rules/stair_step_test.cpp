// The stair step shared by the world rules: each stair next to a covered cell opens or closes
// once, with one sound on the first stair found; diagonals and cells off the map are ignored;
// with no stair it completes on the next frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/stair_rule.h"
#include "board/turn.h"
#include "level_model/layer_board.h"
#include "tests/level_play/play_fixture.h"
#include "world_rules/stair_step.h"
#include "world_rules/world_one_system.h"

namespace Fennick::Level {
namespace {

using Testing::PlayedSounds;
using Testing::PlayScene;

// The stairs the board's turn flips beside the covered cells, animated on the layer.
Platform::Task<void> RunStairs(std::vector<Int2> covered, Editor::ObjMapEditor* layer, StairSetting setting,
                               bool* done) {
    Board board = Editor::BoardOfLayers(nullptr, *layer);
    std::vector<Int2> stairs;
    StairsBeside(board, covered, stairs);
    ToggleStairs(board, stairs);
    std::vector<TurnSteps::StairFlip> flips;
    for (const Int2 c : stairs) flips.push_back({c, board.Stage(c)});
    auto step = Helper::WorldSystem::UpdateStairs(std::move(flips), *layer, std::move(setting));
    co_await step;
    *done = true;
}

const StairSetting& Stairs(const PlayScene& scene) {
    return dynamic_cast<const WorldOneSystem&>(*scene.world.WorldSystem()).Stairs();
}

TEST(StairStep, ChangesEachStairNextToTheCoveredCellsOnceWithOneSound) {
    struct Case {
        const char* name;
        std::vector<std::string> map;
        std::vector<Int2> covered;
        std::vector<std::string> after;  // the stairs' look once the step is over
        Int2 soundOn;                    // the stair whose own player plays the sound; (-1, -1) none
    };
    const std::vector<Case> cases = {
        {"a stair touching two covered cells changes once", {"/.", ".."}, {{1, 0}, {0, 1}}, {"|.", ".."}, {0, 0}},
        {"diagonal stairs stay", {"/.", ".."}, {{1, 1}}, {"/.", ".."}, {-1, -1}},
        {"two close ones open and the open one closes", {"/./", ".|."}, {{1, 0}}, {"|.|", "./."}, {0, 0}},
        {"the first stair found is left of the cell", {"./|", "..."}, {{2, 1}, {1, 1}}, {".|/", "..."}, {2, 0}},
        {"a covered cell on the edge looks inside only", {"./"}, {{0, 0}}, {".|"}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayScene scene;
        scene.Draw(c.map);
        bool done = false;
        scene.engine.Tasks().Start(RunStairs(c.covered, scene.layer.get(), Stairs(scene), &done));
        ASSERT_TRUE(scene.app.StepUntil([&] { return done; }, 120));

        for (std::size_t y = 0; y < c.after.size(); ++y) {
            for (std::size_t x = 0; x < c.after[y].size(); ++x) {
                const char want = c.after[y][x];
                if (want != '/' && want != '|') continue;
                Obj::LevelObj* stair = scene.At(static_cast<int>(x), static_cast<int>(y));
                EXPECT_EQ(stair->Stage(), want == '|' ? 1 : 0) << x << "," << y;
                EXPECT_EQ(stair->Renderer()->GetSprite()->path,
                          want == '|' ? "art/objects/stair/open.svg" : "art/objects/stair/closed.svg");
                EXPECT_EQ(stair->GetAnimator()->Controller(), nullptr);  // at rest: the stage picture
            }
        }
        const auto sounds = PlayedSounds(scene.app);
        const bool sound = c.soundOn.x >= 0;
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "stair.ogg"), sound ? 1 : 0);
        if (sound) {
            EXPECT_EQ(scene.At(c.soundOn.x, c.soundOn.y)->GetAudioPlayer()->PlayedClips().size(), 1u);
        }
    }
}

TEST(StairStep, StagesChangeWhenTheAnimationHasPlayedAndNoStairMeansTheNextFrame) {
    PlayScene scene;
    scene.Draw({"/1"});
    bool done = false;
    scene.engine.Tasks().Start(RunStairs({{1, 0}}, scene.layer.get(), Stairs(scene), &done));
    EXPECT_EQ(scene.At(0, 0)->GetAnimator()->CurrentStateName(), "Open");
    scene.app.StepFrames(20);  // six frames at twelve a second take half a second
    EXPECT_FALSE(done);
    EXPECT_EQ(scene.At(0, 0)->Stage(), 0);
    ASSERT_TRUE(scene.app.StepUntil([&] { return done; }, 60));
    EXPECT_EQ(scene.At(0, 0)->Stage(), 1);

    // No stair next to the covered cells: nothing plays, and it completes on the next frame.
    PlayScene empty;
    empty.Draw({"S1", ".."});
    bool quick = false;
    empty.engine.Tasks().Start(RunStairs({{1, 0}}, empty.layer.get(), Stairs(empty), &quick));
    EXPECT_FALSE(quick);
    empty.app.Step();
    EXPECT_TRUE(quick);
    EXPECT_TRUE(PlayedSounds(empty.app).empty());
}

}  // namespace
}  // namespace Fennick::Level
