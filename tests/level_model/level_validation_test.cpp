// Level files checked against their world: every fault refused with the file, the field and the
// index; the shipped levels pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_data/catalogue.h"
#include "level_model/level_validation.h"
#include "platform/headless/headless_app.h"

namespace Fennick::Level {
namespace {

// Four tiles, six object kinds (start, end, plant, block, stair, trap), one background, two clips.
const char* WorldText = R"({
  "In Level": {
    "_tiles": ["t0.svg", "t1.svg", "t2.svg", "t3.svg"],
    "_levelObjs": [{"Type": 2, "L0": ["s.svg"]}, {"Type": 3, "L0": ["e.svg"]}, {"Type": 0, "L0": ["p0.svg"]},
                   {"Type": 1, "L0": ["b.svg"]}, {"Type": 4, "L0": ["c.svg"]}, {"Type": 5, "L0": ["x.svg"]}],
    "_backgrounds": ["bg.svg"],
    "_backgroundObjs": ["anim/flower", "anim/butterfly"]
  }
})";

// The world goes through the real catalogue reader, so its ids are positions in the lists above. A
// helper that returns a value cannot use ASSERT, so a failed read is recorded and the world is
// returned as far as it was filled.
Framework::WorldSetting MakeWorld() {
    Framework::WorldSetting world;
    std::string error;
    EXPECT_TRUE(Framework::CatalogueReader::ReadWorldSetting(WorldText, "w.json", nullptr, world, error)) << error;
    return world;
}

// The smallest level the cases need: a start point at (0, 0), an end point at (1, 0) and one card.
// Cell (2, 1) is free for cases that add an object, and the decoration lists are empty, so
// decoration cases bring their own entries.
const std::string Valid =
    R"({"MapSize":{"x":3,"y":2},"TileID":[0,0],"TilePos":[{"x":0,"y":0},{"x":1,"y":0}],"LeveLObjID":[0,1],)"
    R"("LevelObjStage":[0,0],"LeveLObjPos":[{"x":0,"y":0},{"x":1,"y":0}],"BackgroundObjID":[],"BackgroundObjPos":[],)"
    R"("RuneCards":[{"RuneTypes":[0,1,0,0,1,0,0,0,0]}],"BackgroundId":0})";

// {"RuneCards":{"RuneCards":...}} depth levels deep.
std::string Nested(int depth) {
    // As many braces are closed as were opened, so the text is well formed and its depth is the
    // only thing to refuse.
    std::string text;
    for (int i = 0; i < depth; ++i) text += "{\"RuneCards\":";
    text += "0";
    for (int i = 0; i < depth; ++i) text += "}";
    return text;
}

// Each call parses the text anew, so a case can change its level without touching the next one.
LevelSave Base() {
    LevelSave level;
    JsonProblem problem;
    EXPECT_TRUE(ReadLevelSave(Valid, level, problem)) << problem.Message();
    return level;
}

// Each case changes the valid level in one respect and expects one complete message. A list that
// is shorter than its ids is an error here; a longer one only leads to a warning, as the next test
// shows.
TEST(LevelValidation, BrokenLevelsAreRefusedNamingFileFieldAndIndex) {
    const Framework::WorldSetting world = MakeWorld();
    using Rune::RuneType;
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*change)(LevelSave&);
        std::string message;
    };
    const std::vector<Case> cases = {
        {"empty map",
         [](LevelSave& l) {
             // One bad side is enough to refuse the size, and the message still prints both.
             l.MapSize = {0, 2};
         },
         "l.txt: MapSize: width and height must be 1 to 64, found (0, 2)"},
        {"absurd map",
         [](LevelSave& l) {
             // The product of these sides is ten thousand million, more than a 32-bit int holds,
             // so the sides have to be checked one by one before cells are counted or allocated.
             l.MapSize = {100000, 100000};
         },
         "l.txt: MapSize: width and height must be 1 to 64, found (100000, 100000)"},
        {"tile without a cell", [](LevelSave& l) { l.TilePos.pop_back(); },
         "l.txt: TilePos[1]: missing; TileID holds 2 entries"},
        {"tile id past the list", [](LevelSave& l) { l.TileID[1] = 4; },
         "l.txt: TileID[1]: id 4 is not in the world's Tiles (0 to 3)"},
        {"negative tile id", [](LevelSave& l) { l.TileID[0] = -1; },
         "l.txt: TileID[0]: id -1 is not in the world's Tiles (0 to 3)"},
        {"tile right of the map",
         [](LevelSave& l) {
             // Columns run from 0 to 2 at a width of 3, so x = 3 is the first one outside.
             l.TilePos[1] = {3, 0};
         },
         "l.txt: TilePos[1]: cell (3, 0) lies outside MapSize (3, 2)"},
        {"tile cell named twice",
         [](LevelSave& l) {
             // The first tile moves onto the second one's cell. The later index is reported as the
             // fault and the earlier one as the place where the cell was first named.
             l.TilePos[0] = {1, 0};
         },
         "l.txt: TilePos[1]: cell (1, 0) is already named at TilePos[0]"},
        {"object without a stage", [](LevelSave& l) { l.LevelObjStage.pop_back(); },
         "l.txt: LevelObjStage[1]: missing; LeveLObjID holds 2 entries"},
        {"object id past the list",
         [](LevelSave& l) {
             // Stage and cell are added along with the id; otherwise the missing partner would be
             // reported instead of the id. With six kinds, 6 is the first id past the list.
             l.LeveLObjID.push_back(6);
             l.LevelObjStage.push_back(0);
             l.LeveLObjPos.push_back({2, 1});
         },
         "l.txt: LeveLObjID[2]: id 6 is not in the world's LevelObjs (0 to 5)"},
        {"object above the map",
         [](LevelSave& l) {
             // Rows count downwards from 0, so a negative y lies above the map.
             l.LeveLObjPos[0] = {0, -1};
         },
         "l.txt: LeveLObjPos[0]: cell (0, -1) lies outside MapSize (3, 2)"},
        {"object below the map",
         [](LevelSave& l) {
             // At a height of 2 the last row is 1, which makes y = 2 the first row below.
             l.LeveLObjPos[1] = {0, 2};
         },
         "l.txt: LeveLObjPos[1]: cell (0, 2) lies outside MapSize (3, 2)"},
        {"object cell named twice",
         [](LevelSave& l) {
             // Both cells are inside the map, so only the repetition can be refused.
             l.LeveLObjPos = {{2, 1}, {2, 1}};
         },
         "l.txt: LeveLObjPos[1]: cell (2, 1) is already named at LeveLObjPos[0]"},
        {"no start point", [](LevelSave& l) { l.LeveLObjID[0] = 2; }, "l.txt: LeveLObjID: no start point (id 0)"},
        {"no end point", [](LevelSave& l) { l.LeveLObjID[1] = 2; }, "l.txt: LeveLObjID: no end point (id 1)"},
        {"two start points",
         [](LevelSave& l) {
             // All three lists grow together and the cell is free, which leaves the second start
             // point as the only fault.
             l.LeveLObjID.push_back(0);
             l.LevelObjStage.push_back(0);
             l.LeveLObjPos.push_back({2, 1});
         },
         "l.txt: LeveLObjID[2]: a second start point (id 0); the first is at LeveLObjID[0]"},
        {"two end points",
         [](LevelSave& l) {
             l.LeveLObjID.push_back(1);
             l.LevelObjStage.push_back(0);
             l.LeveLObjPos.push_back({2, 1});
         },
         "l.txt: LeveLObjID[2]: a second end point (id 1); the first is at LeveLObjID[1]"},
        {"stage 3", [](LevelSave& l) { l.LevelObjStage[1] = 3; }, "l.txt: LevelObjStage[1]: stage 3 is not 0, 1 or 2"},
        {"stage -1", [](LevelSave& l) { l.LevelObjStage[0] = -1; },
         "l.txt: LevelObjStage[0]: stage -1 is not 0, 1 or 2"},
        {"decoration without a position", [](LevelSave& l) { l.BackgroundObjID = {1}; },
         "l.txt: BackgroundObjPos[0]: missing; BackgroundObjID holds 1 entries"},
        {"decoration id past the list",
         [](LevelSave& l) {
             // A position is supplied so that the id check is reached. It lies far outside the 3
             // by 2 map, yet the message is about the id.
             l.BackgroundObjID = {2};
             l.BackgroundObjPos = {{9, 9, 0}};
         },
         "l.txt: BackgroundObjID[0]: id 2 is not in the world's BackgroundObjs (0 to 1)"},
        {"card without an active cell", [](LevelSave& l) { l.RuneCards.emplace_back(); },
         "l.txt: RuneCards[1].RuneTypes: the card has no active cell"},
        {"background past the list", [](LevelSave& l) { l.BackgroundId = 1; },
         "l.txt: BackgroundId: id 1 is not in the world's Backgrounds (0 to 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelSave level = Base();
        c.change(level);
        std::string error;
        LevelSave out;
        // The changed level is written to text and read again, so parsing and checking are both
        // exercised. This relies on WriteLevelSave passing faulty values through unchanged.
        EXPECT_FALSE(ReadValidLevel(WriteLevelSave(level), "l.txt", world, out, error));
        // The whole text is compared, so a second fault added to the message, or a different
        // index, would fail the case.
        EXPECT_EQ(error, c.message);
    }
}

// The id list decides how many entries a group has. Partners beyond that length are cut off before
// their values are checked, and the level is still accepted.
TEST(LevelValidation, LongerPartnerListsAreReadWithTheirExtraEntriesIgnoredAndOneWarningPerGroup) {
    const Framework::WorldSetting world = MakeWorld();
    struct Case {
        const char* name;
        void (*change)(LevelSave&);
        std::vector<std::string> warnings;
    };
    const std::vector<Case> cases = {
        {"a cell without a tile",
         [](LevelSave& l) { l.TileID.pop_back(); },
         {"l.txt: TilePos[1]: has no partner and is ignored; TileID holds 1 entries"}},
        // The extra entry is never looked at: off the map or on a taken cell, it is still ignored.
        {"an extra cell off the map",
         [](LevelSave& l) {
             l.TilePos.push_back({9, 9});
         },
         {"l.txt: TilePos[2]: has no partner and is ignored; TileID holds 2 entries"}},
        {"extra stage and cell of the objects, one note for the group",
         [](LevelSave& l) {
             // With an id, stage 7 would be refused and cell (0, 0) would count as taken. Both
             // lists are too long, but only the stage list is named.
             l.LevelObjStage.push_back(7);
             l.LeveLObjPos.push_back({0, 0});
         },
         {"l.txt: LevelObjStage[2]: has no partner and is ignored; LeveLObjID holds 2 entries"}},
        {"a decoration position without an id and a tile cell without an id",
         [](LevelSave& l) {
             // There are no decoration ids at all, so even position 0 is surplus. Two groups are
             // affected and each gives its own warning, tiles first, although the decoration is
             // changed first here.
             l.BackgroundObjPos.push_back({1, 1, 0});
             l.TileID.pop_back();
         },
         {"l.txt: TilePos[1]: has no partner and is ignored; TileID holds 1 entries",
          "l.txt: BackgroundObjPos[0]: has no partner and is ignored; BackgroundObjID holds 0 entries"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelSave level = Base();
        c.change(level);
        std::string error;
        std::vector<std::string> warnings;
        LevelSave out;
        // The checks below read the level, which only means something after a successful read, so
        // a refusal ends the test.
        ASSERT_TRUE(ReadValidLevel(WriteLevelSave(level), "l.txt", world, out, error, &warnings)) << error;
        EXPECT_EQ(warnings, c.warnings);
        // The level as it is set up: every list as long as its ids.
        EXPECT_EQ(out.TilePos.size(), out.TileID.size());
        EXPECT_EQ(out.LevelObjStage.size(), out.LeveLObjID.size());
        EXPECT_EQ(out.LeveLObjPos.size(), out.LeveLObjID.size());
        EXPECT_EQ(out.BackgroundObjPos.size(), out.BackgroundObjID.size());
        // The surplus has to be cut from the end. No case changes the first two object cells, so
        // they must equal those of the base level every time.
        EXPECT_EQ(out.LeveLObjPos, Base().LeveLObjPos);
    }
}

TEST(LevelValidation, UnreadableTextsAreRefusedNamingTheFile) {
    const Framework::WorldSetting world = MakeWorld();
    // These texts fail while being read, before any comparison with the world. In the last one
    // each opening takes 13 bytes, so byte 208 is sixteen openings in: the reader gives up there
    // and does not descend through all 5000.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{\"MapSize\":",
         "l.txt: not valid JSON: parse error at line 1, column 12: syntax error while parsing value - "
         "unexpected end of input; expected '[', '{', or a literal"},
        {R"({"LeveLObjID":"0,1"})", "l.txt: LeveLObjID: expected an array, found a string"},
        {R"({"RuneCards":[{"RuneTypes":[0,1,0]}]})",
         "l.txt: RuneCards[0].RuneTypes: holds 3 entries; a card holds nine"},
        {Nested(5000), "l.txt: not valid JSON: nested too deeply at byte 208"},
    };
    for (const auto& [text, message] : cases) {
        // The deeply nested text is about 70,000 characters long, so the trace shows only its
        // beginning.
        SCOPED_TRACE(text.substr(0, 60));
        LevelSave level;
        std::string error;
        EXPECT_FALSE(ReadValidLevel(text, "l.txt", world, level, error));
        EXPECT_EQ(error, message);
    }
    // The unchanged text has to pass, otherwise the refusals in these tests could come from a
    // fault in the shared base. The call also leaves out the warnings list, which is optional.
    LevelSave level;
    std::string error;
    EXPECT_TRUE(ReadValidLevel(Valid, "l.txt", world, level, error)) << error;
}

TEST(LevelValidation, AMissingFileIsRefusedAndTheShippedLevelsPass) {
    Platform::HeadlessApp app(RUNEGROVE_CONTENT_DIR);
    Framework::Catalogue catalogue;
    std::string error;
    // Without a catalogue there is no world to check against, so the test ends here.
    ASSERT_TRUE(Framework::LoadCatalogue(app.GetStorage(), nullptr, catalogue, error)) << error;
    const auto& world = catalogue.worldSettings.Settings().at(0);
    LevelSave level;
    // A file that cannot be read has no field to name, so the message holds only the path and the
    // reason.
    EXPECT_FALSE(LoadValidLevel(app.GetStorage(), "levels/world1/none.txt", world, level, error));
    EXPECT_EQ(error, "levels/world1/none.txt: the file cannot be read (missing or not readable)");

    // Each level is checked against the world that lists it, because an id is a position in that
    // world's own lists.
    for (const auto& w : catalogue.worldSettings.Settings()) {
        for (const auto& l : w.Levels()) {
            SCOPED_TRACE(l.LevelText().path);
            EXPECT_TRUE(LoadValidLevel(app.GetStorage(), l.LevelText().path, w, level, error)) << error;
        }
    }
}

}  // namespace
}  // namespace Fennick::Level
