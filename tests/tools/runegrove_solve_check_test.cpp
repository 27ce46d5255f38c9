// runegrove-levels solve and check on small levels of their own: a shortest solution that wins
// when played, none for a walled-in level, and a stored solution that does not win failing check
// with a line that says so.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tools/runegrove_levels/commands.h"

namespace Fennick::Tools {
namespace {

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

ToolRun RunTool(const std::vector<std::string>& rest) {
    std::vector<std::string> args = {"--content", RUNEGROVE_CONTENT_DIR};
    args.insert(args.end(), rest.begin(), rest.end());
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunLevelsTool(args, out, err);
    return {status, out.str(), err.str()};
}

std::string Fixture(const std::string& name) { return std::string(RUNEGROVE_TOOL_FIXTURES) + "/" + name; }

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(LevelsToolSolve, FindsAShortestWinningListOrSaysThereIsNone) {
    // An open stair beside an overgrown plant and a closed one: shrinking the plant flips both,
    // so a second card must flip the first back. No single card wins.
    const ToolRun solved = RunTool({"solve", "--world", "0", Fixture("two_stairs.txt")});
    ASSERT_EQ(solved.status, ExitOk) << solved.err;
    std::vector<std::string> lines = Lines(solved.out);
    ASSERT_EQ(lines.size(), 3u) << solved.out;
    EXPECT_TRUE(lines[2].starts_with("# states ")) << lines[2];
    EXPECT_NE(lines[2].find("winning first moves 0"), std::string::npos) << lines[2];
    std::vector<std::string> play = {"play", "--world", "0", Fixture("two_stairs.txt"), lines[0], lines[1]};
    const ToolRun played = RunTool(play);
    EXPECT_NE(played.out.find("\"status\":\"Win\""), std::string::npos) << played.out;
    // The first move alone does not win.
    play.pop_back();
    EXPECT_NE(RunTool(play).out.find("\"status\":\"None\""), std::string::npos);

    // A block between start and portal: no card may cover it and nothing removes it.
    const ToolRun none = RunTool({"solve", "--world", "0", Fixture("walled.txt")});
    ASSERT_EQ(none.status, ExitOk) << none.err;
    lines = Lines(none.out);
    ASSERT_EQ(lines.size(), 2u) << none.out;
    EXPECT_EQ(lines[0], "no solution");
}

TEST(LevelsToolSolve, SaysWhenItGaveUpWithAStatusOfItsOwn) {
    // two_stairs needs two cards: one kept state is too few to find them.
    const ToolRun stopped = RunTool({"solve", "--max-states", "1", "--world", "0", Fixture("two_stairs.txt")});
    EXPECT_EQ(stopped.status, ExitGaveUp) << stopped.err;
    EXPECT_TRUE(stopped.out.starts_with("gave up: no solution within 1 states")) << stopped.out;
    const ToolRun roomy =
        RunTool({"solve", "--max-states", "100", "--max-seconds", "60", "--world", "0", Fixture("two_stairs.txt")});
    EXPECT_EQ(roomy.status, ExitOk) << roomy.err;
    for (const std::string bad : {"0", "-3", "many"}) {
        const ToolRun refused = RunTool({"solve", "--max-seconds", bad, "--world", "0", Fixture("two_stairs.txt")});
        EXPECT_EQ(refused.status, ExitUsage) << bad;
        EXPECT_NE(refused.err.find("--max-seconds takes a number above 0"), std::string::npos) << refused.err;
    }
}

TEST(LevelsToolCheck, AStoredSolutionThatDoesNotWinFails) {
    const std::string level = Fixture("wrong.txt");
    const ToolRun run = RunTool({"check", "--world", "0", level});
    EXPECT_EQ(run.status, ExitRefused);
    EXPECT_EQ(run.out, "FAIL " + level + ": the stored solution ends in None, not a win\n");

    // Three single growth cards where two win: the stored solution plays one card too many.
    const std::string roundabout = Fixture("roundabout.txt");
    const ToolRun longer = RunTool({"check", "--world", "0", roundabout});
    EXPECT_EQ(longer.status, ExitRefused);
    EXPECT_EQ(longer.out, "FAIL " + roundabout +
                              ": the stored solution takes 3 moves, solve wins in 2; difficulty: 8 states, 0 winning "
                              "first moves\n");

    const ToolRun missing = RunTool({"check", "--world", "0", Fixture("walled.txt")});
    EXPECT_EQ(missing.status, ExitRefused);
    EXPECT_NE(missing.out.find("FAIL " + Fixture("walled.txt") + ": no stored solution"), std::string::npos)
        << missing.out;
}

TEST(LevelsToolCheck, AShortestStoredSolutionPassesWithTheLevelsDifficulty) {
    const std::string level = Fixture("two_stairs.txt");
    const ToolRun run = RunTool({"check", "--world", "0", level});
    EXPECT_EQ(run.status, ExitOk) << run.err;
    EXPECT_EQ(run.out, "ok   " + level + ": wins in 2 moves; difficulty: 14 states, 0 winning first moves\n");
}

}  // namespace
}  // namespace Fennick::Tools
