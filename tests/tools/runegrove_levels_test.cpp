// runegrove-levels format, validate and uids: what they print and their exit statuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/runegrove_levels/commands.h"

namespace Fennick::Tools {
namespace {

namespace fs = std::filesystem;

// Runs the command-line tool inside the test process, with string streams in place of its outputs,
// and keeps the exit status and both texts for comparison. Most tests go through one helper that
// points the tool at the shipped content and feed it files written to a temporary folder. The uids
// test calls the tool directly, because that command writes into its content folder and must be
// given a copy. The statuses expected here are 0 for success, 1 for a refused file and 2 for wrong
// usage.
struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

ToolRun Tool(std::vector<std::string> args) {
    std::ostringstream out;
    std::ostringstream err;
    args.insert(args.begin(), {"--content", RUNEGROVE_CONTENT_DIR});
    const int status = RunLevelsTool(args, out, err);
    return {status, out.str(), err.str()};
}

// The process id in the name keeps test processes that run side by side apart. Two of these alive
// in one process would share the folder, and the first to go would delete it for both.
struct TempFolder {
    fs::path root = fs::temp_directory_path() / ("rg-tool-" + std::to_string(::getpid()));
    TempFolder() { fs::create_directories(root); }
    ~TempFolder() { fs::remove_all(root); }
    std::string Write(const std::string& name, const std::string& text) const {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is returned.
        std::ofstream(root / name, std::ios::binary) << text;
        return (root / name).string();
    }
};

// Already in the compact form, with the fields in the order format prints them, so formatting it
// adds only the final newline. Object id 0 is its start and id 1 its end, a fact the validate test
// builds on.
const std::string Example =
    R"({"MapSize":{"x":3,"y":2},"TileID":[0,0],"TilePos":[{"x":0,"y":0},{"x":1,"y":0}],"LeveLObjID":[0,1],)"
    R"("LevelObjStage":[0,0],"LeveLObjPos":[{"x":0,"y":0},{"x":1,"y":0}],"BackgroundObjID":[],"BackgroundObjPos":[],)"
    R"("RuneCards":[{"RuneTypes":[0,1,0,0,1,0,0,0,0]}],"BackgroundId":0})";

TEST(LevelsToolFormat, PrintsTheCompactFormOrOneMessageAndAStatus) {
    TempFolder tmp;
    // Two fields in the wrong order: the output must reorder them and fill in every absent list as
    // empty.
    const std::string pretty =
        tmp.Write("pretty.txt", "{\n  \"BackgroundId\": 0,\n  \"MapSize\": {\"x\": 3, \"y\": 2}\n}\n");
    const std::string example = tmp.Write("example.txt", Example);
    const std::string broken = tmp.Write("broken.txt", R"({"MapSize":{"x":3,"y":2},"TileID":[0,"a"]})");
    // The text is 11 characters long, so the parser reports its end at column 12.
    const std::string truncated = tmp.Write("truncated.txt", R"({"MapSize":)");
    const std::string missing = (tmp.root / "missing.txt").string();
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{"format", example}, 0, Example + "\n", ""},
        {{"format", pretty},
         0,
         R"({"MapSize":{"x":3,"y":2},"TileID":[],"TilePos":[],"LeveLObjID":[],"LevelObjStage":[],"LeveLObjPos":[],)"
         R"("BackgroundObjID":[],"BackgroundObjPos":[],"RuneCards":[],"BackgroundId":0})"
         "\n",
         ""},
        {{"format", broken}, 1, "", broken + ": TileID[1]: expected an integer, found a string\n"},
        {{"format", truncated},
         1,
         "",
         truncated + ": not valid JSON: parse error at line 1, column 12: syntax error while parsing value - "
                     "unexpected end of input; expected '[', '{', or a literal\n"},
        {{"format", missing}, 1, "", missing + ": the file cannot be read (missing or not readable)\n"},
        {{"format"}, 2, "", "usage: runegrove-levels format FILE\n"},
        {{"format", example, example}, 2, "", "usage: runegrove-levels format FILE\n"},
    };
    for (const Case& c : cases) {
        // The call without a file has one argument only, so the command's name stands in for the
        // path.
        SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : c.args[0]);
        const ToolRun r = Tool(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
    }
}

TEST(LevelsToolValidate, SaysOkOrNamesTheFieldAndExitsOneOnARefusal) {
    TempFolder tmp;
    const std::string good = tmp.Write("good.txt", Example);
    std::string noEnd = Example;
    // The searched text is 18 characters long. Turning id 1 into 2 takes away the level's only end
    // point and leaves the rest valid.
    noEnd.replace(noEnd.find("\"LeveLObjID\":[0,1]"), 18, "\"LeveLObjID\":[0,2]");
    const std::string bad = tmp.Write("bad.txt", noEnd);
    const ToolRun ok = Tool({"validate", "--world", "0", good});
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.out, "ok\n");
    // A world can be given by name as well as by index.
    const ToolRun byName = Tool({"validate", "--world", "world2", good});
    EXPECT_EQ(byName.status, 0);
    const ToolRun refused = Tool({"validate", "--world", "world1", bad});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, bad + ": LeveLObjID: no end point (id 1)\n");
    // A partner list longer than its ids is read without its extra entry, with one warning.
    std::string extraCell = Example;
    // The same cell also ends LeveLObjPos, so the key that follows is part of the search to make
    // it match the end of TilePos.
    const std::string lastTile = R"({"x":1,"y":0}],"LeveLObjID")";
    // TilePos now has three cells for two tile ids; the third, index 2, is the one the warning
    // names.
    extraCell.replace(extraCell.find(lastTile), lastTile.size(), R"({"x":1,"y":0},{"x":2,"y":1}],"LeveLObjID")");
    const std::string extra = tmp.Write("extra.txt", extraCell);
    const ToolRun warned = Tool({"validate", "--world", "0", extra});
    EXPECT_EQ(warned.status, 0);
    EXPECT_EQ(warned.out, "ok\n");
    EXPECT_EQ(warned.err,
              "warning: " + extra + ": TilePos[2]: has no partner and is ignored; TileID holds 2 entries\n");
    // A world that does not exist counts as wrong usage, status 2, not as a refused level.
    const ToolRun noWorld = Tool({"validate", "--world", "7", good});
    EXPECT_EQ(noWorld.status, 2);
    EXPECT_EQ(noWorld.err, "no world 7 in the catalogue (3 worlds)\n");
    EXPECT_EQ(Tool({"nonsense"}).status, 2);
}

TEST(LevelsTool, HelpAndVersionAnswerOnStandardOutputAndABareCallShowsTheUsageAsAnError) {
    const ToolRun help = Tool({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    for (const char* option : {"--content DIR", "--help", "--version"})
        EXPECT_NE(help.out.find(option), std::string::npos);
    // Goes through the tool's own command table, so a command added there is checked here too: its
    // name must begin an indented line, and its summary must follow its usage on the next line.
    for (const Command& c : Commands()) {
        EXPECT_NE(help.out.find(std::string("\n  ") + c.name), std::string::npos) << c.name;
        EXPECT_NE(help.out.find(std::string(c.usage) + "\n      " + c.summary + "\n"), std::string::npos) << c.name;
    }
    const ToolRun version = Tool({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.starts_with("runegrove-levels " RUNEGROVE_VERSION "\n")) << version.out;
    const ToolRun bare = Tool({});
    // Only the content option is left, which names no command: the help text is the same, but goes
    // to the error output with status 2.
    EXPECT_EQ(bare.status, 2);
    EXPECT_EQ(bare.out, "");
    EXPECT_EQ(bare.err, help.out);
}

TEST(LevelsToolUids, WritesNewUidsIntoACopyOfTheCatalogueAndThenFindsNothingToDo) {
    TempFolder tmp;
    fs::copy(fs::path(RUNEGROVE_CONTENT_DIR) / "catalogue", tmp.root / "catalogue", fs::copy_options::recursive);
    const fs::path world = tmp.root / "catalogue/worlds/world3.json";
    std::ifstream in(world);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Skips the 8 characters of the key, colon and space, so at is where the first uid's digits
    // begin; they run up to the next comma.
    const auto at = text.find("\"_uid\": ") + 8;
    // A uid of 0 is what the tool takes as not yet given.
    text.replace(at, text.find(',', at) - at, "0");
    std::ofstream(world, std::ios::binary) << text;

    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunLevelsTool({"--content", tmp.root.string(), "uids"}, out, err), 0) << err.str();
    EXPECT_TRUE(out.str().starts_with("catalogue/worlds/world3.json: In Level._levels[0]: uid ")) << out.str();
    std::ifstream after(world);
    std::string written((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>());
    const std::string line = out.str();
    // The new uid is the text between "uid " and the end of the first printed line; the 4 is the
    // length of "uid ".
    const std::string uid = line.substr(line.find("uid ") + 4, line.find('\n') - line.find("uid ") - 4);
    // Puts the printed uid where the single "0" stood, so any other byte that changed, even
    // spacing, fails the comparison.
    EXPECT_EQ(written, text.substr(0, at) + uid + text.substr(at + 1)) << "only the uid changed";

    // A second run on the same folder shows that the uid was really saved and is not replaced
    // again.
    std::ostringstream again;
    ASSERT_EQ(RunLevelsTool({"--content", tmp.root.string(), "uids"}, again, err), 0);
    EXPECT_EQ(again.str(), "every level has a uid\n");
}

}  // namespace
}  // namespace Fennick::Tools
