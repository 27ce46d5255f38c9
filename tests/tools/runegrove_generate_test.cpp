// runegrove-levels generate as a designer runs it: for a fixed seed the levels it writes are won
// in exactly the asked number of cards (check plays the stored win and finds none shorter), need
// the order and the turning of the cards, are valid, unlike every shipped level of the world, and
// are the same files again for the same seed. daily: the day's puzzle as the game makes it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game_data/catalogue.h"
#include "game_data/level_save.h"
#include "generator/level_likeness.h"
#include "tests/support/shipped_catalogue.h"
#include "tools/runegrove_levels/commands.h"

namespace Fennick::Tools {
namespace {

namespace fs = std::filesystem;

struct ToolRun {
    int status;
    std::string out;
};

ToolRun RunTool(const std::vector<std::string>& rest) {
    std::vector<std::string> args = {"--content", RUNEGROVE_CONTENT_DIR};
    args.insert(args.end(), rest.begin(), rest.end());
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunLevelsTool(args, out, err);
    return {status, out.str() + err.str()};
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LevelsToolGenerate, WritesTheSameProvenLevelsForTheSameSeed) {
    const fs::path root = fs::temp_directory_path() / ("rg-generate-" + std::to_string(::getpid()));
    const fs::path first = root / "first";
    const fs::path second = root / "second";
    fs::create_directories(first);
    fs::create_directories(second);
    // The river world, three cards on a 5 x 5 map.
    const std::vector<std::string> args = {"generate", "--world", "1", "--cards", "3", "--size", "5x5", "--seed", "7"};
    auto with = [&args](const fs::path& out) {
        std::vector<std::string> a = args;
        a.insert(a.end(), {"--out", out.string()});
        return a;
    };
    const ToolRun run = RunTool(with(first));
    ASSERT_EQ(run.status, ExitOk) << run.out;
    const fs::path level = first / "gen-1-7-1.txt";
    EXPECT_TRUE(run.out.starts_with(level.string() + ": wins in 3 cards; difficulty: ")) << run.out;
    ASSERT_EQ(RunTool(with(second)).status, ExitOk);
    EXPECT_EQ(ReadAll(level), ReadAll(second / "gen-1-7-1.txt"));
    EXPECT_EQ(ReadAll(first / "gen-1-7-1.solution.txt"), ReadAll(second / "gen-1-7-1.solution.txt"));

    EXPECT_EQ(RunTool({"validate", "--world", "1", level.string()}).out, "ok\n");
    const ToolRun checked = RunTool({"check", "--world", "1", level.string()});
    EXPECT_EQ(checked.status, ExitOk) << checked.out;
    EXPECT_NE(checked.out.find(": wins in 3 moves;"), std::string::npos) << checked.out;
    EXPECT_NE(checked.out.find("order matters, turning matters"), std::string::npos) << checked.out;
    EXPECT_EQ(RunTool({"solve", "--unturned", "--world", "1", level.string()}).out.substr(0, 12), "no solution\n");
    EXPECT_EQ(RunTool({"solve", "--in-order", "--world", "1", level.string()}).out.substr(0, 12), "no solution\n");

    // Unlike every shipped level of the world.
    Framework::Catalogue catalogue;
    std::string error;
    ASSERT_TRUE(Testing::LoadShippedCatalogue(catalogue, error)) << error;
    const Framework::WorldSetting& river = catalogue.worldSettings.Settings().at(1);
    Level::LevelSave generated;
    Level::JsonProblem problem;
    ASSERT_TRUE(Level::ReadLevelSave(ReadAll(level), generated, problem));
    const std::string key = Generator::LikenessKey(generated, river);
    for (const Framework::LevelSetting& setting : river.Levels()) {
        Level::LevelSave shipped;
        ASSERT_TRUE(Level::ReadLevelSave(ReadAll(fs::path(RUNEGROVE_CONTENT_DIR) / setting.LevelText().path), shipped,
                                         problem));
        EXPECT_NE(Generator::LikenessKey(shipped, river), key) << setting.LevelText().path;
    }
    fs::remove_all(root);
}

// daily as a designer runs it: the day's puzzle as the game makes it, the same line each time, its
// level valid and won by its stored win in the cards the line says; a date that is no day refused.
TEST(LevelsToolDaily, PrintsAndWritesTheDaysPuzzleAsTheGameMakesIt) {
    const fs::path root = fs::temp_directory_path() / ("rg-daily-" + std::to_string(::getpid()));
    fs::create_directories(root);
    const fs::path level = root / "daily.txt";
    const ToolRun run = RunTool({"daily", "2027-01-04", "--out", level.string()});
    ASSERT_EQ(run.status, ExitOk) << run.out;
    EXPECT_TRUE(run.out.starts_with("the puzzle of 2027-01-04, world ")) << run.out;
    EXPECT_NE(run.out.find(", 2 cards, measure "), std::string::npos) << run.out;
    EXPECT_EQ(RunTool({"daily", "2027-01-04"}).out, run.out);
    const std::string world = run.out.substr(std::string("the puzzle of 2027-01-04, world ").size(), 1);
    const std::string index = std::to_string(std::stoi(world) - 1);
    EXPECT_EQ(RunTool({"validate", "--world", index, level.string()}).out, "ok\n");
    const ToolRun checked = RunTool({"check", "--world", index, level.string()});
    EXPECT_EQ(checked.status, ExitOk) << checked.out;
    EXPECT_NE(checked.out.find(": wins in 2 moves;"), std::string::npos) << checked.out;
    EXPECT_NE(RunTool({"daily", "2027-01-05"}).out, run.out);
    for (const char* bad : {"2027-02-30", "2027-13-01", "20270104", "2027-1-4"}) {
        const ToolRun refused = RunTool({"daily", bad});
        EXPECT_EQ(refused.status, ExitUsage) << bad;
        EXPECT_TRUE(refused.out.starts_with(std::string("bad date ") + bad)) << refused.out;
    }
    fs::remove_all(root);
}

}  // namespace
}  // namespace Fennick::Tools
