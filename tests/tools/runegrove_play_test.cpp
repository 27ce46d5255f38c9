// runegrove-levels play: a shipped level of each world played through the cards' own handling,
// the JSON it prints, and the refusals of a bad world, file or move.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "framework/game_manager.h"
#include "level_play/level_manager.h"
#include "platform/file_system.h"
#include "platform/headless/headless_app.h"
#include "platform/json.h"
#include "platform/render/camera.h"
#include "scenes/game_scenes.h"
#include "tools/runegrove_levels/commands.h"
#include "tools/runegrove_levels/played_level.h"

namespace Fennick::Tools {
namespace {

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

ToolRun Play(const std::vector<std::string>& rest) {
    std::vector<std::string> args = {"--content", RUNEGROVE_CONTENT_DIR, "play"};
    args.insert(args.end(), rest.begin(), rest.end());
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunLevelsTool(args, out, err);
    return {status, out.str(), err.str()};
}

// Shipped levels change as the worlds are designed; the play cases keep small levels of their own.
std::string Level(const std::string& name) {
    if (name == "world1/1-2.txt") return std::string(RUNEGROVE_TOOL_FIXTURES) + "/stair_1-2.txt";
    if (name == "world2/2-1.txt") return std::string(RUNEGROVE_TOOL_FIXTURES) + "/river_2-1.txt";
    if (name == "world3/3-1.txt") return std::string(RUNEGROVE_TOOL_FIXTURES) + "/blast_3-1.txt";
    return std::string(RUNEGROVE_CONTENT_DIR) + "/levels/" + name;
}

TEST(LevelsToolPlay, PlaysAShippedLevelOfEachWorld) {
    struct Case {
        std::string world;
        std::string file;
        std::vector<std::string> moves;
        std::vector<bool> played;
        std::vector<std::string> statuses;  // after each move
        std::string route;                  // compact JSON
    };
    const std::vector<Case> cases = {
        // Both seedlings grow under the two positive cells: the fox walks to the portal.
        {"world1",
         "world1/1-1.txt",
         {"0:0:1.5,-1.5", "0:90:1.5,-1.5"},
         {true, false},
         {"Win", "Win"},
         "[[0,1],[1,1],[2,1],[3,1]]"},
        // One seedling grows and the stair beside it opens.
        {"0", "world1/1-2.txt", {"0:90:1.5,-1.5"}, {true}, {"Win"}, "[[0,1],[1,1],[2,1],[3,1]]"},
        // The stair itself refuses the card; the level goes on.
        {"0", "world1/1-2.txt", {"0:0:2.5,-1.5"}, {false}, {"None"}, "[]"},
        // The riverside world: a vertical card turned a quarter covers both seedlings.
        {"world2", "world2/2-1.txt", {"0:90:2,-2"}, {true}, {"Win"}, "[[0,1],[1,1],[2,1],[3,1]]"},
        // Two cards that leave the way blocked: no result, no route.
        {"1", "world2/2-1.txt", {"0:0:1.5,-1", "1:0:2,-1.5"}, {true, true}, {"None", "None"}, "[]"},
        // The volcanic world: three seedlings in a row under one card, the block above untouched.
        {"world3", "world3/3-1.txt", {"0:0:2.5,-1.5"}, {true}, {"Win"}, "[[0,1],[1,1],[2,1],[3,1],[4,1]]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + " " + (c.moves.empty() ? "" : c.moves[0]));
        std::vector<std::string> args = {"--world", c.world, Level(c.file)};
        args.insert(args.end(), c.moves.begin(), c.moves.end());
        const ToolRun run = Play(args);
        ASSERT_EQ(run.status, ExitOk) << run.err;
        Platform::Json out;
        std::string error;
        ASSERT_TRUE(Platform::ParseJson(run.out, out, error)) << error;
        ASSERT_EQ(out["moves"].size(), c.moves.size());
        for (std::size_t i = 0; i < c.moves.size(); ++i) {
            EXPECT_EQ(out["moves"][i]["move"], c.moves[i]);
            EXPECT_EQ(out["moves"][i]["played"], c.played[i]);
            EXPECT_EQ(out["moves"][i]["status"], c.statuses[i]);
        }
        EXPECT_EQ(out["status"], c.statuses.back());
        EXPECT_EQ(Platform::DumpCompact(out["route"]), c.route);
        // Every object of the level, with its stage after the moves.
        ASSERT_TRUE(out["objects"].is_array());
        for (const auto& o : out["objects"]) {
            for (const char* key : {"x", "y", "id", "stage"}) EXPECT_TRUE(o.contains(key)) << key;
        }
    }
}

// Tests call the commands in the process of a running game: the tool's level is served by its own
// game manager, and the game goes on as it was and then plays a level of its own.
TEST(LevelsToolPlay, RunBesideARunningGameLeavesThatGameAsItWas) {
    Platform::TemporaryFolder saves("runegrove-tool-beside");
    Platform::HeadlessApp game(RUNEGROVE_CONTENT_DIR, saves.Path());
    game.Backend().RequestDisplay({540, 1080}, true);
    ASSERT_TRUE(Scenes::StartGame(game.GetEngine()));
    Framework::GameManager* manager = Framework::GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    game.Step();
    ASSERT_TRUE(game.StepUntil([manager] { return !manager->IsLoading(); }, 600));
    Platform::GameObject& ui = *manager->Refs().uiRoot;
    const std::size_t interfaces = ui.ChildCount();
    const Vec3 camera = manager->MainCamera()->Position();

    const ToolRun run = Play({"--world", "0", Level("world1/1-2.txt"), "0:90:1.5,-1.5"});
    ASSERT_EQ(run.status, ExitOk) << run.err;
    EXPECT_NE(run.out.find("\"status\":\"Win\""), std::string::npos) << run.out;
    EXPECT_EQ(Framework::GameManager::Instance(), manager);
    // Nothing of the tool's level stays in the game: neither its interface nor its camera.
    EXPECT_EQ(ui.ChildCount(), interfaces);
    EXPECT_EQ(ui.Find("LevelUI"), nullptr);
    EXPECT_EQ(manager->MainCamera()->Position(), camera);

    manager->LoadLevel(0, 0);
    ASSERT_TRUE(game.StepUntil([manager] { return !manager->IsLoading(); }, 600));
    const Level::LevelManager* level = game.GetEngine().Scenes().FindFirst<Level::LevelManager>();
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->Initialized());
    game.StepFrames(120);  // the level's menus and objects animate
    int levelInterfaces = 0;
    for (std::size_t i = 0; i < ui.ChildCount(); ++i) levelInterfaces += ui.Child(i).Name() == "LevelUI" ? 1 : 0;
    EXPECT_EQ(levelInterfaces, 1);
}

TEST(LevelsToolPlay, ALevelWithAnExtraTileCellPlaysAsIfItHadNone) {
    std::ifstream in(Level("world1/1-2.txt"), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string lastCell = R"({"x":3,"y":2}],)";
    ASSERT_NE(text.find(lastCell), std::string::npos);
    text.replace(text.find(lastCell), lastCell.size(), R"({"x":3,"y":2},{"x":1,"y":1}],)");
    const auto copy = std::filesystem::temp_directory_path() / ("rg-extra-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(copy, std::ios::binary) << text;
    for (const char* move : {"0:90:1.5,-1.5", "0:0:2.5,-1.5"}) {
        SCOPED_TRACE(move);
        const ToolRun original = Play({"--world", "0", Level("world1/1-2.txt"), move});
        const ToolRun extra = Play({"--world", "0", copy.string(), move});
        ASSERT_EQ(extra.status, ExitOk) << extra.err;
        EXPECT_EQ(extra.out, original.out);
    }
    std::filesystem::remove(copy);
}

TEST(LevelsToolPlay, ReportsTheStagesAfterTheMoves) {
    const ToolRun run = Play({"--world", "0", Level("world1/1-1.txt"), "0:0:1.5,-0.5"});
    ASSERT_EQ(run.status, ExitOk) << run.err;
    // The card landed on the empty top row: nothing grew.
    EXPECT_EQ(run.out, R"({"moves":[{"move":"0:0:1.5,-0.5","played":true,"status":"None"}],"status":"None","route":[],)"
                       R"("objects":[{"x":0,"y":1,"id":0,"stage":0},{"x":1,"y":1,"id":2,"stage":0},)"
                       R"({"x":2,"y":1,"id":2,"stage":0},{"x":3,"y":1,"id":1,"stage":0}]})"
                       "\n");
}

TEST(LevelsToolPlay, RefusesABadWorldFileOrMoveWithAMessageAndTheStatusOfItsKind) {
    const std::string level = Level("world1/1-1.txt");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--world", "7", level, "0:0:1,1"}, ExitUsage, "no world 7"},
        {{"--world", "99", level, "0:0:1,1"}, ExitUsage, "no world 99"},
        {{"--world", "0", Level("world1/none.txt"), "0:0:1,1"}, ExitFileError, "none.txt: no such file"},
        {{"--world", "0", level, "0:45:1,1"}, ExitUsage, "the angle is 0, 90, 180 or 270"},
        {{"--world", "0", level, "0:0:1"}, ExitUsage, "a move is CARD:ANGLE:X,Y"},
        {{"--world", "0", level, "x:0:1,1"}, ExitUsage, "the card is an index from 0"},
        {{"--world", "0", level, "0:0:1,y"}, ExitUsage, "the point is two numbers"},
        {{"--world", "0", level, "3:0:1,1"}, ExitUsage, "there is no card 3"},
        // The river world's river tiles have no id in the first world.
        {{"--world", "0", Level("world2/2-1.txt"), "0:0:1,1"}, ExitRefused, "TileID"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1] + " " + c.args.back());
        const ToolRun run = Play(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

TEST(LevelsToolPlay, TakesAtMostTheMoveLimit) {
    // The first move wins; the rest are listed as not played.
    std::vector<std::string> args = {"--world", "0", Level("world1/1-1.txt")};
    args.insert(args.end(), MaxPlayMoves, "0:0:1.5,-1.5");
    ToolRun run = Play(args);
    ASSERT_EQ(run.status, ExitOk) << run.err;
    Platform::Json out;
    std::string error;
    ASSERT_TRUE(Platform::ParseJson(run.out, out, error)) << error;
    EXPECT_EQ(out["moves"].size(), MaxPlayMoves);

    args.push_back("0:0:1.5,-1.5");
    run = Play(args);
    EXPECT_EQ(run.status, ExitUsage);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "play takes at most 1000 moves, 1001 were given\n");
}

}  // namespace
}  // namespace Fennick::Tools
