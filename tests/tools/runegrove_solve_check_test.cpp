// runegrove-levels solve and check on small levels of their own: a shortest solution that wins
// when played, none for a walled-in level, and a stored solution that does not win failing check
// with a line that says so.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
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
    // Searched as the hint searches: the same moves, no more positions.
    const ToolRun first = RunTool({"solve", "--win-first", "--world", "0", Fixture("two_stairs.txt")});
    ASSERT_EQ(first.status, ExitOk) << first.err;
    const std::vector<std::string> firstLines = Lines(first.out);
    ASSERT_EQ(firstLines.size(), 3u) << first.out;
    EXPECT_EQ(firstLines[0], lines[0]);
    EXPECT_EQ(firstLines[1], lines[1]);
    std::size_t states = 0;
    std::size_t firstStates = 0;
    ASSERT_EQ(std::sscanf(lines[2].c_str(), "# states %zu", &states), 1);
    ASSERT_EQ(std::sscanf(firstLines[2].c_str(), "# states %zu", &firstStates), 1);
    EXPECT_LE(firstStates, states);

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
    struct Bad {
        const char* option;
        const char* value;
    };
    for (const Bad bad : std::vector<Bad>{{"--max-seconds", "0"},
                                          {"--max-seconds", "-3"},
                                          {"--max-seconds", "many"},
                                          {"--max-seconds", "inf"},
                                          {"--max-seconds", "nan"},
                                          {"--max-seconds", "1e999"},
                                          {"--max-states", "0"},
                                          {"--max-states", "1.5"},
                                          {"--max-memory", "0"},
                                          {"--max-memory", "inf"},
                                          {"--max-memory", "18446744073709551615"}}) {
        SCOPED_TRACE(std::string(bad.option) + " " + bad.value);
        const ToolRun refused = RunTool({"solve", bad.option, bad.value, "--world", "0", Fixture("two_stairs.txt")});
        EXPECT_EQ(refused.status, ExitUsage);
        EXPECT_NE(refused.err.find(std::string(bad.option) + " takes a finite number above 0"), std::string::npos)
            << refused.err;
    }
}

// A dense 10 x 10 map (plants everywhere, six cards, the end walled in) has more positions than
// the default limits let a search keep: what it keeps follows the memory budget, not only the
// count of states.
TEST(LevelsToolSolve, KeepsNoMorePositionsThanItsMemoryBudgetHolds) {
    // The positions a search keeps before it gives up, under the limits given.
    const auto kept = [](std::vector<std::string> limits) {
        std::vector<std::string> args = {"solve"};
        args.insert(args.end(), limits.begin(), limits.end());
        args.insert(args.end(), {"--world", "0", Fixture("dense_10x10.txt")});
        const ToolRun run = RunTool(args);
        EXPECT_EQ(run.status, ExitGaveUp) << run.err;
        std::size_t limit = 0;
        EXPECT_EQ(std::sscanf(run.out.c_str(), "gave up: no solution within %zu states", &limit), 1) << run.out;
        EXPECT_NE(run.out.find("# states " + std::to_string(limit) + ","), std::string::npos) << run.out;
        return limit;
    };
    const std::size_t oneMegabyte = kept({"--max-memory", "1"});
    // A position holds at least a byte for each of its 100 cells.
    EXPECT_GT(oneMegabyte, 0u);
    EXPECT_LT(oneMegabyte, 1024u * 1024u / 100u);
    const std::size_t fourMegabytes = kept({"--max-memory", "4"});
    EXPECT_GE(fourMegabytes, 4 * oneMegabyte - 4);
    EXPECT_LE(fourMegabytes, 4 * oneMegabyte + 4);
    EXPECT_EQ(kept({"--max-memory", "4", "--max-states", "100"}), 100u) << "the fewer of the two";
}

// The machine has less memory than the limits allow (here an address-space limit): the search
// gives up with exit 3 instead of ending the process. Under the address sanitizer the allocator
// is the sanitizer's and the limit would stop the sanitizer first.
#if defined(__SANITIZE_ADDRESS__)
#define RUNEGROVE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RUNEGROVE_ASAN 1
#endif
#endif
TEST(LevelsToolSolveDeathTest, GivesUpWhenAnAllocationFails) {
#ifdef RUNEGROVE_ASAN
    GTEST_SKIP() << "the address sanitizer reserves the address space";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto underLimit = [] {
        std::ifstream statm("/proc/self/statm");
        std::size_t pages = 0;
        statm >> pages;
        const rlimit limit{pages * 4096 + 100 * 1024 * 1024, RLIM_INFINITY};
        ::setrlimit(RLIMIT_AS, &limit);
        const ToolRun run = RunTool({"solve", "--max-states", "1000000000", "--max-memory", "100000000", "--world", "0",
                                     Fixture("dense_10x10.txt")});
        std::fprintf(stderr, "%s", run.out.substr(0, run.out.find('\n')).c_str());
        std::exit(run.status);
    };
    EXPECT_EXIT(underLimit(), testing::ExitedWithCode(ExitGaveUp), "^gave up: no solution within ");
#endif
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
    EXPECT_TRUE(longer.out.starts_with("FAIL " + roundabout +
                                       ": the stored solution takes 3 moves, solve wins in 2; difficulty: 8 states, 0 "
                                       "winning first moves; measure "))
        << longer.out;

    const ToolRun missing = RunTool({"check", "--world", "0", Fixture("walled.txt")});
    EXPECT_EQ(missing.status, ExitRefused);
    EXPECT_NE(missing.out.find("FAIL " + Fixture("walled.txt") + ": no stored solution"), std::string::npos)
        << missing.out;
}

TEST(LevelsToolCheck, AShortestStoredSolutionPassesWithTheLevelsDifficulty) {
    const std::string level = Fixture("two_stairs.txt");
    const ToolRun run = RunTool({"check", "--world", "0", level});
    EXPECT_EQ(run.status, ExitOk) << run.err;
    // Two stairs to flip with two cards, either first, unturned: a random player wins one game in 60.
    EXPECT_EQ(run.out,
              "ok   " + level +
                  ": wins in 2 moves; difficulty: 14 states, 0 winning first moves; measure 64: 1 in 60 random "
                  "plays win, 2 shortest wins, order free, turning free, 6 of 9 positions lost\n");
}

// A copy of the river world's catalogue and levels, the hardest level moved one place up.
TEST(LevelsToolCheck, AWorldsLastLevelsOutOfRisingDifficultyFail) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("rg-order-" + std::to_string(::getpid()));
    fs::create_directories(root / "levels");
    fs::copy(fs::path(RUNEGROVE_CONTENT_DIR) / "catalogue", root / "catalogue", fs::copy_options::recursive);
    fs::copy(fs::path(RUNEGROVE_CONTENT_DIR) / "levels/world3", root / "levels/world3", fs::copy_options::recursive);
    std::ofstream(root / "catalogue/world_settings.json") << R"({"_settings": ["catalogue/worlds/world3.json"]})";
    std::ifstream in(fs::path(RUNEGROVE_CONTENT_DIR) / "catalogue/worlds/world3.json");
    std::string world((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto swap = [&world](const std::string& a, const std::string& b) {
        const auto at = world.find(a);
        const auto bt = world.find(b);
        ASSERT_NE(at, std::string::npos);
        ASSERT_NE(bt, std::string::npos);
        world.replace(bt, b.size(), a);
        world.replace(at, a.size(), b);
    };
    swap("levels/world3/3-13.txt", "levels/world3/3-15.txt");
    std::ofstream(root / "catalogue/worlds/world3.json") << world;

    std::ostringstream out;
    std::ostringstream err;
    const int status = RunLevelsTool({"--content", root.string(), "check"}, out, err);
    fs::remove_all(root);
    EXPECT_EQ(status, ExitRefused) << err.str();
    const std::string text = out.str();
    EXPECT_NE(text.find("FAIL world 0 levels/world3/3-13.txt: measure "), std::string::npos) << text;
    EXPECT_NE(text.find(" of levels/world3/3-15.txt before it; wins in 4 moves"), std::string::npos) << text;
    EXPECT_NE(text.find("19 of 20 levels pass"), std::string::npos) << text;
}

}  // namespace
}  // namespace Fennick::Tools
