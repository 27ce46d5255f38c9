// The level file: the writer's exact bytes, the tolerant reader, and texts it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_data/level_save.h"

namespace Fennick::Level {
namespace {

// Pins down the level file in both directions. Texts go through ReadLevelSave into a LevelSave and
// back out through WriteLevelSave, and the results are compared by value and by exact bytes.
// Writing is strict, with a fixed key order and no white space, while reading accepts other
// layouts and missing keys. This example is in the writer's own form, so reading and writing it
// must give the same text, including the spelling of its keys.
const std::string Example =
    R"({"MapSize":{"x":3,"y":2},"TileID":[0,0],"TilePos":[{"x":0,"y":0},{"x":1,"y":0}],"LeveLObjID":[0,1],)"
    R"("LevelObjStage":[0,0],"LeveLObjPos":[{"x":0,"y":0},{"x":1,"y":0}],"BackgroundObjID":[],"BackgroundObjPos":[],)"
    R"("RuneCards":[{"RuneTypes":[0,1,0,0,1,0,0,0,0]}],"BackgroundId":0})";

LevelSave Read(const std::string& text) {
    LevelSave level;
    JsonProblem problem;
    // A non-fatal check, since fatal ones cannot be used in a function that returns a value. After
    // a failure the caller goes on with the record as it stands.
    EXPECT_TRUE(ReadLevelSave(text, level, problem)) << problem.Message();
    return level;
}

TEST(LevelFile, TheExampleRoundTripsByteForByte) {
    const LevelSave level = Read(Example);
    EXPECT_EQ(level.MapSize, Int2(3, 2));
    EXPECT_EQ(level.LeveLObjPos, (std::vector<Int2>{{0, 0}, {1, 0}}));
    ASSERT_EQ(level.RuneCards.size(), 1u);
    // The card's types are 0,1,0,0,1,0,0,0,0, so the cells that are not None are 1 and 4.
    EXPECT_EQ(level.RuneCards[0].ActiveCells(), (std::vector<int>{1, 4}));
    EXPECT_EQ(WriteLevelSave(level), Example);
}

TEST(LevelFile, ANewRecordIsWrittenWithEveryKeyInFieldOrder) {
    EXPECT_EQ(WriteLevelSave(LevelSave{}),
              R"({"MapSize":{"x":0,"y":0},"TileID":[],"TilePos":[],"LeveLObjID":[],"LevelObjStage":[],)"
              R"("LeveLObjPos":[],"BackgroundObjID":[],"BackgroundObjPos":[],"RuneCards":[],"BackgroundId":0})");
}

TEST(LevelFile, FloatsReadBackToTheSameSinglePrecisionValue) {
    LevelSave level;
    level.BackgroundObjID = {0, 1, 0};
    // One third has no exact decimal form, and the other values include a very small one and one
    // close to the largest float.
    level.BackgroundObjPos = {{0.1f, -2.7f, 0}, {1.0f / 3.0f, -123.456f, 0}, {1e-7f, 3.4e38f, 0}};
    level.LevelObjStage = {2};
    const std::string text = WriteLevelSave(level);
    // The shortest text that still reads back to the same float is expected. Widened to double
    // first, 0.1f would come out as 0.10000000149011612.
    EXPECT_NE(text.find(R"({"x":0.1,"y":-2.7,"z":0.0})"), std::string::npos) << text;
    const LevelSave back = Read(text);
    EXPECT_EQ(back.BackgroundObjPos, level.BackgroundObjPos);
    EXPECT_EQ(back.LevelObjStage, level.LevelObjStage);
    EXPECT_EQ(WriteLevelSave(back), text);
}

TEST(LevelFile, ReaderTakesAnyWhiteSpaceKeyOrderUnknownAndMissingKeys) {
    // x and y are swapped and two unknown keys are mixed in, one at the top level and one inside a
    // card; neither may disturb the fields around it.
    const LevelSave level = Read(
        "\n{ \"BackgroundId\" : 2,\r\n\t\"Editor\": {\"note\": [1, 2]},\n  \"MapSize\": { \"y\": 4, \"x\": 5 },"
        "  \"RuneCards\": [ { \"Angle\": 90, \"RuneTypes\": [2, 0, 0, 0, 0, 0, 0, 0, 1] } ] }  ");
    EXPECT_EQ(level.MapSize, Int2(5, 4));
    EXPECT_EQ(level.BackgroundId, 2);
    EXPECT_TRUE(level.TileID.empty());
    EXPECT_TRUE(level.LeveLObjID.empty());
    ASSERT_EQ(level.RuneCards.size(), 1u);
    EXPECT_EQ(level.RuneCards[0].RuneTypes[0], Rune::RuneType::Negative);
    EXPECT_EQ(level.RuneCards[0].RuneTypes[8], Rune::RuneType::Positive);

    const LevelSave sizeOnly = Read(R"({"MapSize":{"x":3,"y":3}})");
    EXPECT_EQ(sizeOnly.MapSize, Int2(3, 3));
    EXPECT_TRUE(sizeOnly.RuneCards.empty());
    EXPECT_EQ(sizeOnly.BackgroundId, 0);
}

TEST(LevelFile, TextsThatCannotBeReadAreRefusedWithTheirOwnMessage) {
    struct Case {
        std::string text;
        std::string message;
    };
    // Syntax errors give a position, field errors a path. {"x":1} in TilePos passes without its y,
    // so the fault is reported at index 2. 1e39 would fit a double but is above the float limit of
    // about 3.4e38, so it is refused while parsing, before fields are looked at. Of the two
    // oversized integers, only the shorter is quoted in its message.
    const std::vector<Case> cases = {
        {"",
         "not valid JSON: parse error at line 1, column 1: syntax error while parsing value - unexpected end of "
         "input; expected '[', '{', or a literal"},
        {R"({"MapSize":{"x":3,)",
         "not valid JSON: parse error at line 1, column 19: syntax error while parsing object key - unexpected end "
         "of input; expected string literal"},
        {"[1,2]", "expected an object, found an array"},
        {R"({"MapSize":[3,2]})", "MapSize: expected an object, found an array"},
        {R"({"MapSize":{"x":"3","y":2}})", "MapSize.x: expected an integer, found a string"},
        {R"({"MapSize":{"x":3.5,"y":2}})", "MapSize.x: expected an integer, found a fractional number"},
        {R"({"MapSize":{"x":99999999999,"y":2}})", "MapSize.x: the integer 99999999999 is out of range"},
        {R"({"TileID":[0,true]})", "TileID[1]: expected an integer, found a boolean"},
        {R"({"TilePos":[{"x":0,"y":0},{"x":1}, 7]})", "TilePos[2]: expected an object, found an integer"},
        {R"({"LeveLObjID":{"0":1}})", "LeveLObjID: expected an array, found an object"},
        {R"({"BackgroundObjPos":[{"x":"left","y":0,"z":0}]})",
         "BackgroundObjPos[0].x: expected a number, found a string"},
        {R"({"RuneCards":[{"RuneTypes":[0,1,0,0,1,0,0,0]}]})",
         "RuneCards[0].RuneTypes: holds 8 entries; a card holds nine"},
        {R"({"RuneCards":[{}]})", "RuneCards[0].RuneTypes: missing; a card holds nine rune types"},
        {R"({"RuneCards":[{"RuneTypes":[0,1,0,0,3,0,0,0,0]}]})",
         "RuneCards[0].RuneTypes[4]: 3 is not a rune type (0 None, 1 Positive, 2 Negative)"},
        {R"({"BackgroundId":null})", "BackgroundId: expected an integer, found null"},
        {R"({"BackgroundObjPos":[{"x":1e39,"y":0,"z":0}]})", "not valid JSON: number overflow parsing '1e39'"},
        {R"({"MapSize":{"x":1e400,"y":2}})", "not valid JSON: number overflow parsing '1e400'"},
        {R"({"MapSize":{"x":99999999999999999999999,"y":2}})", "MapSize.x: the integer is out of range"},
        {std::string(40, '[') + std::string(40, ']'), "not valid JSON: nested too deeply at byte 16"},
        {std::string(MaxLevelTextBytes + 1, ' '), "the text is 1048577 bytes long; a level file holds at most 1048576"},
    };
    for (const Case& c : cases) {
        // Shortened because the last case is over a million characters long.
        SCOPED_TRACE(c.text.substr(0, 60));
        LevelSave level;
        // Differs from the default 0, so a reader that cleared or half filled the record before
        // failing would be noticed.
        level.BackgroundId = 7;
        JsonProblem problem;
        EXPECT_FALSE(ReadLevelSave(c.text, level, problem));
        EXPECT_EQ(problem.Message(), c.message);
        EXPECT_EQ(level.BackgroundId, 7) << "a refused text leaves the record untouched";
    }
}

}  // namespace
}  // namespace Fennick::Level
