// The game's command line: what each option starts, and what a bad one says.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/app_options.h"

namespace Fennick::App {
namespace {

// Each row is parsed on its own, and every field of the result is compared, so an option that
// disturbs an unrelated field fails as well.
TEST(AppOptions, CommandLinesParseToWhatTheyAskFor) {
    // Rows fill the members by position. The trailing flags default to false, so a row stops at
    // the last flag it sets: the --edit-content row writes false three times for backendTest, help
    // and version, then true for startEditor and editContent. A new flag belongs at the end, or
    // the existing rows shift.
    struct Case {
        std::vector<std::string> args;
        bool startLevel;
        int world, level;
        std::string screenshot;
        int frames;
        std::string content;
        bool backendTest = false;
        bool help = false;
        bool version = false;
        bool startEditor = false;
        bool editContent = false;
    };
    // frames stays 0 without a screenshot and becomes DefaultScreenshotFrames when only
    // --screenshot is given. With --frames 10 ahead of --screenshot the result must still be 10,
    // so the default may not overwrite a count already read. --editor 2 stores its world in the
    // same field as --level but leaves startLevel false.
    const Case cases[] = {
        {{}, false, 0, 0, "", 0, ""},
        {{"--level", "2", "5"}, true, 2, 5, "", 0, ""},
        {{"--screenshot", "out.png"}, false, 0, 0, "out.png", DefaultScreenshotFrames, ""},
        {{"--screenshot", "out.png", "--frames", "40"}, false, 0, 0, "out.png", 40, ""},
        {{"--frames", "10", "--screenshot", "a.png"}, false, 0, 0, "a.png", 10, ""},
        {{"--content", "/tmp/c", "--level", "0", "0"}, true, 0, 0, "", 0, "/tmp/c"},
        {{"--backend-test", "--screenshot", "b.png"}, false, 0, 0, "b.png", DefaultScreenshotFrames, "", true},
        {{"--help"}, false, 0, 0, "", 0, "", false, true},
        {{"--version"}, false, 0, 0, "", 0, "", false, false, true},
        {{"--editor", "2"}, false, 2, 0, "", 0, "", false, false, false, true},
        {{"--editor", "0", "--edit-content"}, false, 0, 0, "", 0, "", false, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        std::string error;
        const auto o = ParseArguments(c.args, error);
        // The checks below dereference the result, so a refused row ends the test here and prints
        // the parser's reason.
        ASSERT_TRUE(o.has_value()) << error;
        EXPECT_EQ(o->startLevel, c.startLevel);
        EXPECT_EQ(o->world, c.world);
        EXPECT_EQ(o->level, c.level);
        EXPECT_EQ(o->screenshot, c.screenshot);
        EXPECT_EQ(o->frames, c.frames);
        EXPECT_EQ(o->content, c.content);
        EXPECT_EQ(o->backendTest, c.backendTest);
        EXPECT_EQ(o->help, c.help);
        EXPECT_EQ(o->version, c.version);
        EXPECT_EQ(o->startEditor, c.startEditor);
        EXPECT_EQ(o->editContent, c.editContent);
    }
}

TEST(AppOptions, BadCommandLinesAreRefusedWithTheReason) {
    // Messages are compared whole, so a change of wording must be made here too. The number rows
    // cover a missing value, a negative one, a word, a zero count and trailing characters, as in
    // 3x.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--level", "1"}, "--level needs two whole numbers from 0: world and level"},
        {{"--level", "-1", "0"}, "--level needs two whole numbers from 0: world and level"},
        {{"--level", "1", "x"}, "--level needs two whole numbers from 0: world and level"},
        {{"--frames", "0"}, "--frames needs a whole number from 1"},
        {{"--frames", "3x"}, "--frames needs a whole number from 1"},
        {{"--screenshot"}, "--screenshot needs a file name"},
        {{"--content"}, "--content needs a folder"},
        {{"--fullscreen"}, "unknown argument '--fullscreen'"},
        {{"--editor"}, "--editor needs a whole number from 0: the world"},
        {{"--editor", "0", "--level", "0", "1"}, "--level and --editor cannot both be given"},
        {{"--code", "RG1.0.AA.AAAAAA", "--level", "0", "1"}, "--code cannot be given with --level or --editor"},
        {{"--code"}, "--code needs a level code"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        // A fresh string for each row, so that a message left by the previous row cannot pass for
        // this one.
        std::string error;
        EXPECT_FALSE(ParseArguments(args, error).has_value());
        EXPECT_EQ(error, message);
    }
}

TEST(AppOptions, TheContentFolderComesFromTheOptionThenTheEnvironment) {
    AppOptions o;
    o.content = "/given";
    EXPECT_EQ(ContentPath(o), "/given");
    // With the option emptied, the same object now falls through to the environment variable set
    // next.
    o.content.clear();
    ::setenv("RUNEGROVE_CONTENT", "/from-env", 1);
    EXPECT_EQ(ContentPath(o), "/from-env");
    ::unsetenv("RUNEGROVE_CONTENT");
    // Neither: the installed folder beside the program (packaging's test moves an install), else
    // the source tree's.
    EXPECT_TRUE(std::filesystem::is_directory(ContentPath(o)));
}

}  // namespace
}  // namespace Fennick::App
