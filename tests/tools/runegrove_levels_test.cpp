// runegrove-levels format, validate and uids: what they print and their exit statuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/file_size_limit.h"
#include "tools/runegrove_levels/commands.h"

namespace Fennick::Tools {
namespace {

namespace fs = std::filesystem;

// Keeps the two streams apart, so a test can tell a message on standard output from the same text
// on standard error.
struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// Runs the tool inside this process against the shipped content. The arguments come by value, so
// putting --content in front leaves the caller's list alone; a test that needs another content
// folder calls RunLevelsTool itself.
ToolRun Tool(std::vector<std::string> args) {
    std::ostringstream out;
    std::ostringstream err;
    args.insert(args.begin(), {"--content", RUNEGROVE_CONTENT_DIR});
    const int status = RunLevelsTool(args, out, err);
    return {status, out.str(), err.str()};
}

// A folder for one test at a time. Its name holds only the process id, so two of these alive
// together would share one folder and the first to end would delete the other's files. The
// destructor also runs when an ASSERT leaves the test early.
struct TempFolder {
    fs::path root = fs::temp_directory_path() / ("rg-tool-" + std::to_string(::getpid()));
    TempFolder() { fs::create_directories(root); }
    ~TempFolder() { fs::remove_all(root); }
    std::string Write(const std::string& name, const std::string& text) const {
        // The unnamed stream closes at the end of this statement, so the whole text has been
        // handed to the file before the path is returned and the tool opens it.
        std::ofstream(root / name, std::ios::binary) << text;
        return (root / name).string();
    }
};

// The world file with its first level's uid made 0 (none yet), as written; where it stands in at.
std::string TakeAwayFirstUid(const fs::path& world, std::size_t* at = nullptr) {
    std::ifstream in(world);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The 8 is the length of the searched text, quotes, colon and space included, so uid is the
    // index of the number's first digit. The file must spell the key with exactly that one space.
    const auto uid = text.find("\"_uid\": ") + 8;
    // Replaces everything up to the next comma: "_uid": 4821, becomes "_uid": 0, for example. The
    // number is then one character long, which lets a caller find the rest of the file at uid + 1.
    text.replace(uid, text.find(',', uid) - uid, "0");
    std::ofstream(world, std::ios::binary) << text;
    if (at != nullptr) *at = uid;
    return text;
}

// A small level, already in the compact form that format prints and decode writes, since tests
// compare both with it byte for byte. Other tests cut pieces out of it by searching for exact
// text; if such a piece is reworded, find gives npos and replace throws std::out_of_range.
const std::string Example =
    R"({"MapSize":{"x":3,"y":2},"TileID":[0,0],"TilePos":[{"x":0,"y":0},{"x":1,"y":0}],"LeveLObjID":[0,1],)"
    R"("LevelObjStage":[0,0],"LeveLObjPos":[{"x":0,"y":0},{"x":1,"y":0}],"BackgroundObjID":[],"BackgroundObjPos":[],)"
    R"("RuneCards":[{"RuneTypes":[0,1,0,0,1,0,0,0,0]}],"BackgroundId":0})";

TEST(LevelsToolFormat, PrintsTheCompactFormOrOneMessageAndAStatus) {
    TempFolder tmp;
    // Only two fields, and in the opposite order to the output: the expected text below shows the
    // fixed field order, with empty lists for the fields left out.
    const std::string pretty =
        tmp.Write("pretty.txt", "{\n  \"BackgroundId\": 0,\n  \"MapSize\": {\"x\": 3, \"y\": 2}\n}\n");
    const std::string example = tmp.Write("example.txt", Example);
    const std::string broken = tmp.Write("broken.txt", R"({"MapSize":{"x":3,"y":2},"TileID":[0,"a"]})");
    // The text is 11 characters long, so the parser meets the end of input at column 12, the
    // column the expected message names.
    const std::string truncated = tmp.Write("truncated.txt", R"({"MapSize":)");
    const std::string missing = (tmp.root / "missing.txt").string();
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out;
        std::string err;
    };
    // An empty err here means that nothing may be printed on standard error. The statuses differ
    // by cause: 1 for content that is refused, 2 for a bad command line, 4 for a file that cannot
    // be read.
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
        {{"format", missing}, 4, "", missing + ": no such file\n"},
        {{"format"}, 2, "", "usage: runegrove-levels format FILE\n"},
        {{"format", example, example}, 2, "", "usage: runegrove-levels format FILE\n"},
    };
    for (const Case& c : cases) {
        // The bare format case has no second argument, so its trace falls back to the command
        // name.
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
    // The 18 is the length of the searched text. The ids change from 0 and 1 to 0 and 2, so the
    // object with id 1, the end point, is gone while the lists keep their lengths.
    noEnd.replace(noEnd.find("\"LeveLObjID\":[0,1]"), 18, "\"LeveLObjID\":[0,2]");
    const std::string bad = tmp.Write("bad.txt", noEnd);
    const ToolRun ok = Tool({"validate", "--world", "0", good});
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.out, "ok\n");
    const ToolRun byName = Tool({"validate", "--world", "world2", good});
    EXPECT_EQ(byName.status, 0);
    const ToolRun refused = Tool({"validate", "--world", "world1", bad});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, bad + ": LeveLObjID: no end point (id 1)\n");
    // A partner list longer than its ids is read without its extra entry, with one warning.
    std::string extraCell = Example;
    const std::string lastTile = R"({"x":1,"y":0}],"LeveLObjID")";
    // Adds a third tile position to two tile ids, so TilePos[2] is the entry without a partner.
    // The search text runs on into the next key to pin the change to the tile list, because the
    // object positions end in the same cell.
    extraCell.replace(extraCell.find(lastTile), lastTile.size(), R"({"x":1,"y":0},{"x":2,"y":1}],"LeveLObjID")");
    const std::string extra = tmp.Write("extra.txt", extraCell);
    const ToolRun warned = Tool({"validate", "--world", "0", extra});
    EXPECT_EQ(warned.status, 0);
    EXPECT_EQ(warned.out, "ok\n");
    EXPECT_EQ(warned.err,
              "warning: " + extra + ": TilePos[2]: has no partner and is ignored; TileID holds 2 entries\n");
    // The level itself is good, so the status 2 can only come from the world.
    const ToolRun noWorld = Tool({"validate", "--world", "7", good});
    EXPECT_EQ(noWorld.status, 2);
    EXPECT_EQ(noWorld.err,
              "no world 7 in the catalogue (3 worlds: an index from 0, a name like world1 or a file name like "
              "world1.json)\n");
    EXPECT_EQ(Tool({"nonsense"}).status, 2);
}

// Every command that reads a FILE says why it cannot (not one message for all) and exits 4; a
// world that is not in the catalogue is a bad command line (2) in every command.
TEST(LevelsTool, EveryCommandNamesWhyAFileCannotBeReadAndGivesEachKindOfFailureItsOwnStatus) {
    TempFolder tmp;
    const std::string good = tmp.Write("good.txt", Example);
    const std::string missing = (tmp.root / "missing.txt").string();
    const std::string link = (tmp.root / "link.txt").string();
    // The link leads to a level that validates, so being a link is the one reason left to refuse
    // it.
    fs::create_symlink(good, link);
    const std::string folder = (tmp.root / "folder.txt").string();
    fs::create_directory(folder);
    const std::string pipe = (tmp.root / "pipe.txt").string();
    // Opening a pipe for reading normally waits for a writer, and none comes here. A command that
    // opened the file before looking at its kind would hang this test instead of failing it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string picture = (tmp.root / "level.png").string();
    // The kinds of path that must be refused, each with the reason that has to follow the file
    // name in the message.
    const std::vector<std::pair<std::string, std::string>> unreadable = {
        {missing, "no such file"},
        {link, "is a link; give the file it points to"},
        {folder, "is a folder, not a file"},
        {pipe, "is a pipe, not a file"},
    };
    // The command's arguments with FILE and W in their places.
    const auto command = [&](const std::string& name, const std::string& w, const std::string& file) {
        // format takes no world, play needs a move after the file and render needs a picture path;
        // the remaining commands share one shape. A new command with other arguments needs its own
        // line here.
        if (name == "format") return std::vector<std::string>{"format", file};
        if (name == "play") return std::vector<std::string>{"play", "--world", w, file, "0:0:1,0"};
        if (name == "render") return std::vector<std::string>{"render", "--world", w, file, picture};
        return std::vector<std::string>{name, "--world", w, file};
    };
    for (const char* name : {"format", "validate", "play", "solve", "check", "render"}) {
        for (const auto& [file, reason] : unreadable) {
            SCOPED_TRACE(std::string(name) + " " + file);
            const ToolRun r = Tool(command(name, "0", file));
            EXPECT_EQ(r.status, ExitFileError);
            EXPECT_EQ(r.err, file + ": " + reason + "\n");
            EXPECT_EQ(r.out, "");
        }
        // format has no --world option, so the unknown world is tried only on the other commands,
        // with a readable file so that the world is the sole cause.
        if (std::string(name) == "format") continue;
        SCOPED_TRACE(std::string(name) + " --world 99");
        const ToolRun r = Tool(command(name, "99", good));
        EXPECT_EQ(r.status, ExitUsage);
        EXPECT_TRUE(r.err.starts_with("no world 99 in the catalogue")) << r.err;
    }
    // Checked after all the render runs: neither an unreadable level nor an unknown world may
    // leave a picture behind.
    EXPECT_FALSE(fs::exists(picture));
}

TEST(LevelsTool, TakesAWorldByIndexNameOrFileName) {
    TempFolder tmp;
    const std::string good = tmp.Write("good.txt", Example);
    // Indexes count from 0 but names from 1, so "2" and "world3.json" mean the same world.
    for (const char* w : {"0", "world1", "world1.json", "2", "world3.json"}) {
        SCOPED_TRACE(w);
        const ToolRun r = Tool({"validate", "--world", w, good});
        EXPECT_EQ(r.status, ExitOk) << r.err;
        EXPECT_EQ(r.out, "ok\n");
    }
    // With three worlds, "3" is the first index past the end and "world4" the first such name. A
    // wrong extension, a path in front of the name and a negative index are refused too.
    for (const char* w : {"3", "world4", "world1.txt", "worlds/world1.json", "-1", ""}) {
        SCOPED_TRACE(w);
        EXPECT_EQ(Tool({"validate", "--world", w, good}).status, ExitUsage);
    }
}

TEST(LevelsToolRender, CreatesNoFolderForItsPicture) {
    TempFolder tmp;
    const fs::path out = tmp.root / "not" / "there" / "level.png";
    const ToolRun r =
        Tool({"render", "--world", "0", std::string(RUNEGROVE_CONTENT_DIR) + "/levels/world1/1-1.txt", out.string()});
    EXPECT_EQ(r.status, ExitFileError);
    EXPECT_EQ(r.err, out.string() + ": there is no folder " + out.parent_path().string() + " (it is not created)\n");
    // Looks at the topmost missing folder, so creating even part of the path fails the test.
    EXPECT_FALSE(fs::exists(tmp.root / "not"));
}

// The game code's own warnings and errors reach the designer as plain lines on the tool's stderr,
// not as time-stamped log lines beside it.
TEST(LevelsTool, TheGameCodesMessagesArePlainLinesOnItsStandardError) {
    TempFolder tmp;
    // uids writes into the catalogue, so it gets a copy and the shipped files stay as they are.
    fs::copy(fs::path(RUNEGROVE_CONTENT_DIR) / "catalogue", tmp.root / "catalogue", fs::copy_options::recursive);
    // A level whose stored solution is a link, which the game's storage refuses with a warning.
    const fs::path level = tmp.root / "two_stairs.txt";
    // The level is copied as a real file and only its solution is a link; a linked level would be
    // refused with a file error before the solution mattered.
    fs::copy(fs::path(RUNEGROVE_TOOL_FIXTURES) / "two_stairs.txt", level);
    fs::create_symlink(fs::path(RUNEGROVE_TOOL_FIXTURES) / "two_stairs.solution.txt",
                       tmp.root / "two_stairs.solution.txt");
    std::ostringstream out;
    std::ostringstream err;
    // The refused link counts as no stored solution: check ends with ExitRefused rather than a
    // file error, the warning goes to err and the FAIL line to out.
    EXPECT_EQ(RunLevelsTool({"--content", RUNEGROVE_CONTENT_DIR, "check", "--world", "0", level.string()}, out, err),
              ExitRefused);
    EXPECT_EQ(err.str(),
              "warning: storage: " + (tmp.root / "two_stairs.solution.txt").string() + " is a link; not read\n");
    EXPECT_TRUE(out.str().starts_with("FAIL " + level.string() + ": no stored solution")) << out.str();

    // uids on a disk that is full.
    const fs::path world = tmp.root / "catalogue/worlds/world3.json";
    // Without a missing uid the command would have nothing to write and would not meet the limit.
    TakeAwayFirstUid(world);
    std::ostringstream uidsOut;
    std::ostringstream uidsErr;
    int status = 0;
    {
        // The limit holds for the whole process, so the braces end it right after the run, before
        // the test framework or a later test writes a file.
        const Testing::FileSizeLimit fullDisk(64);
        status = RunLevelsTool({"--content", tmp.root.string(), "uids"}, uidsOut, uidsErr);
    }
    EXPECT_EQ(status, ExitFileError);
    EXPECT_TRUE(uidsErr.str().starts_with("error: storage: cannot ")) << uidsErr.str();
    // The leading line break shows that the tool's own message starts a new line after the storage
    // error; it names the file relative to the content folder.
    EXPECT_NE(uidsErr.str().find("\ncatalogue/worlds/world3.json: cannot be written: "), std::string::npos)
        << uidsErr.str();
}

TEST(LevelsTool, HelpAndVersionAnswerOnStandardOutputAndABareCallShowsTheUsageAsAnError) {
    const ToolRun help = Tool({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    for (const char* option : {"--content DIR", "--help", "--version"})
        EXPECT_NE(help.out.find(option), std::string::npos);
    // Walks the tool's own command table, so a command added there is checked without a change
    // here: its name after two spaces, and its summary on the line below its usage, indented by
    // six.
    for (const Command& c : Commands()) {
        EXPECT_NE(help.out.find(std::string("\n  ") + c.name), std::string::npos) << c.name;
        EXPECT_NE(help.out.find(std::string(c.usage) + "\n      " + c.summary + "\n"), std::string::npos) << c.name;
    }
    const ToolRun version = Tool({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.starts_with("runegrove-levels " RUNEGROVE_VERSION "\n")) << version.out;
    const ToolRun bare = Tool({});
    EXPECT_EQ(bare.status, 2);
    EXPECT_EQ(bare.out, "");
    // The same text as --help, but on the error stream and with status 2.
    EXPECT_EQ(bare.err, help.out);
}

TEST(LevelsToolUids, WritesNewUidsIntoACopyOfTheCatalogueAndThenFindsNothingToDo) {
    TempFolder tmp;
    fs::copy(fs::path(RUNEGROVE_CONTENT_DIR) / "catalogue", tmp.root / "catalogue", fs::copy_options::recursive);
    const fs::path world = tmp.root / "catalogue/worlds/world3.json";
    std::size_t at = 0;
    // text is the file as it stands with the 0 in it, and at is the index of that 0; both serve
    // the comparison after the run.
    const std::string text = TakeAwayFirstUid(world, &at);

    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunLevelsTool({"--content", tmp.root.string(), "uids"}, out, err), 0) << err.str();
    EXPECT_TRUE(out.str().starts_with("catalogue/worlds/world3.json: In Level._levels[0]: uid ")) << out.str();
    std::ifstream after(world);
    std::string written((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>());
    const std::string line = out.str();
    // Cuts the number out of the first line, from just after "uid " to the line break: "...: uid
    // 57" gives "57".
    const std::string uid = line.substr(line.find("uid ") + 4, line.find('\n') - line.find("uid ") - 4);
    // Puts the printed uid in place of the single 0 and compares the whole file, so a rewrite that
    // changed spacing or field order would fail as well.
    EXPECT_EQ(written, text.substr(0, at) + uid + text.substr(at + 1)) << "only the uid changed";

    std::ostringstream again;
    // The second run reads the uid that the first one stored, so it shows that the number was
    // saved and is not replaced.
    ASSERT_EQ(RunLevelsTool({"--content", tmp.root.string(), "uids"}, again, err), 0);
    EXPECT_EQ(again.str(), "every level has a uid\n");
}

}  // namespace
}  // namespace Fennick::Tools

namespace Fennick::Tools {
namespace {

// code and decode: a level's code, and the level file written back from it byte for byte; a
// damaged code or one of another world is refused with its message and status, writing nothing.
TEST(LevelsToolCode, PrintsACodeThatDecodesToTheSameFile) {
    TempFolder tmp;
    // The file name without its extension becomes the level's title, as the decode below prints
    // it; the space checks that such a title survives.
    const std::string file = tmp.Write("Tiny one.txt", Example);
    const ToolRun code = Tool({"code", file, "--world", "world2"});
    ASSERT_EQ(code.status, 0) << code.err;
    ASSERT_TRUE(code.out.starts_with("RG1.1.")) << code.out;
    // The printed code ends in a line break, which is cut off here; the next line checks that the
    // dropped character was just that.
    const std::string text = code.out.substr(0, code.out.size() - 1);
    EXPECT_EQ(code.out.back(), '\n');

    const std::string out = (tmp.root / "back.txt").string();
    // The code was made for world2 by name, which is index 1, so this --world agrees with it.
    const ToolRun decoded = Tool({"decode", text, out, "--world", "1"});
    EXPECT_EQ(decoded.status, 0) << decoded.err;
    EXPECT_EQ(decoded.out, out + ": world 1, \"Tiny one\"\n");
    std::ifstream in(out, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), Example);

    std::string damaged = text;
    // Index 8 lies beyond the six characters of the "RG1.1." prefix, so the damage hits what
    // follows it. Choosing between two letters makes sure the character really changes.
    damaged[8] = damaged[8] == 'A' ? 'B' : 'A';
    const std::string never = (tmp.root / "never.txt").string();
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    // An empty err here means that the message is not compared, unlike in the format test. decode
    // can do without --world, but code cannot, and an unknown option gives the usage line.
    const std::vector<Case> cases = {
        {{"decode", text, never, "--world", "0"}, 1, "code: the code holds a level of world 1, not of world 0\n"},
        {{"decode", damaged, never}, 1, "code: the checksum does not match: the code is damaged or not whole\n"},
        {{"decode", text, (tmp.root / "no" / "x.txt").string()}, 4, ""},
        {{"decode", text}, 2, "usage: runegrove-levels decode CODE OUT [--world W]\n"},
        {{"code", file}, 2, "usage: runegrove-levels code FILE --world W [--title T]\n"},
        {{"code", file, "--world", "0", "--colour", "red"},
         2,
         "usage: runegrove-levels code FILE --world W [--title T]\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        const ToolRun r = Tool(c.args);
        EXPECT_EQ(r.status, c.status);
        if (!c.err.empty()) {
            EXPECT_EQ(r.err, c.err);
        }
        // No case may create this file, including the two that name it as their output.
        EXPECT_FALSE(fs::exists(never));
    }
    const ToolRun titled = Tool({"code", file, "--world", "1", "--title", "Mine"});
    // Here the code is passed with its line break still on it, and the output file exists from the
    // first decode; neither stops the command. The given title takes the place of the file name.
    EXPECT_EQ(Tool({"decode", titled.out, out}).out, out + ": world 1, \"Mine\"\n");
}

}  // namespace
}  // namespace Fennick::Tools
