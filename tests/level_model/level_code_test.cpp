// Level codes: every shipped level comes back from its code exactly as its file formats, and a
// damaged or foreign code is refused with its message, the same message a level file gets for a
// level the validator refuses.
#include <gtest/gtest.h>

#include <cctype>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "game_data/catalogue.h"
#include "level_model/level_code.h"
#include "level_model/level_validation.h"
#include "platform/headless/headless_app.h"

namespace Fennick::Level {
namespace {

// Loads the game's catalogue and levels from the content directory and runs them through level
// codes in both directions. Each test builds its own Shipped, takes a LevelSave from it, encodes
// it and decodes the result against the same worlds. Levels are compared by the text
// WriteLevelSave gives, so a code counts as faithful when the level file it leads to is identical.
// Refusals are checked through the error string, with damage done either to the finished code or
// to the data before it is wrapped in a matching checksum.
struct Shipped {
    Platform::HeadlessApp app{RUNEGROVE_CONTENT_DIR};
    Framework::Catalogue catalogue;
    Shipped() {
        std::string error;
        // EXPECT, because gtest's ASSERT macros return without a value and so cannot stand in a
        // constructor or in Level below. A failed load is reported and the test goes on.
        EXPECT_TRUE(Framework::LoadCatalogue(app.GetStorage(), nullptr, catalogue, error)) << error;
    }
    const Framework::WorldSettings& Worlds() const { return catalogue.worldSettings; }
    // Reads through the loader that also validates, so the tests start from levels the validator
    // accepts. An index out of range throws from at() instead of reading past the list.
    LevelSave Level(int world, int level) {
        const auto& w = Worlds().Settings().at(static_cast<std::size_t>(world));
        LevelSave save;
        std::string error;
        EXPECT_TRUE(LoadValidLevel(app.GetStorage(), w.Levels().at(static_cast<std::size_t>(level)).LevelText().path, w,
                                   save, error))
            << error;
        return save;
    }
};

TEST(LevelCode, EveryShippedLevelComesBackFromItsCodeAsItsFileFormats) {
    Shipped shipped;
    std::size_t longest = 0;
    std::string longestName;
    const auto& worlds = shipped.Worlds().Settings();
    for (std::size_t w = 0; w < worlds.size(); ++w) {
        for (std::size_t l = 0; l < worlds[w].Levels().size(); ++l) {
            const auto& setting = worlds[w].Levels()[l];
            SCOPED_TRACE(setting.LevelText().path);
            const LevelSave level = shipped.Level(static_cast<int>(w), static_cast<int>(l));
            const std::string title = setting.NameOrFileName();
            const std::string code = EncodeLevelCode(static_cast<int>(w), title, level);

            EXPECT_TRUE(code.starts_with("RG1." + std::to_string(w) + ".")) << code;
            // The cast matters where char is signed: isalnum is undefined for negative values,
            // which a stray non-ASCII byte would be. The accepted characters need no escaping in a
            // link.
            for (const char c : code) {
                EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.') << code;
            }
            if (level.MapSize.x * level.MapSize.y <= 25 && level.RuneCards.size() <= 3) {
                EXPECT_LT(code.size(), 150u);
            }

            LevelCode decoded;
            std::string error;
            ASSERT_TRUE(DecodeLevelCode(code, shipped.Worlds(), static_cast<int>(w), decoded, error)) << error;
            EXPECT_EQ(decoded.world, static_cast<int>(w));
            EXPECT_EQ(decoded.title, title);
            EXPECT_EQ(WriteLevelSave(decoded.level), WriteLevelSave(level));
            // Read back without asking for a world, from a link, broken over lines.
            const std::string pasted = "https://example.org/play#level=" + code.substr(0, 20) + "\n " + code.substr(20);
            // World -1 accepts whichever world the code names. The break and the space after the
            // code's 20th character mean the decoder has to drop whitespace inside the code as
            // well as the link before it.
            ASSERT_TRUE(DecodeLevelCode(pasted, shipped.Worlds(), -1, decoded, error)) << error;
            EXPECT_EQ(WriteLevelSave(decoded.level), WriteLevelSave(level));
            // And from a chat message around it.
            ASSERT_TRUE(DecodeLevelCode("Try this one (¡difícil!): " + code + ". Good luck", shipped.Worlds(), -1,
                                        decoded, error))
                << error;
            EXPECT_EQ(decoded.title, title);
            if (code.size() > longest) {
                longest = code.size();
                longestName = setting.LevelText().path;
            }
        }
    }
    std::cout << "longest shipped code: " << longest << " characters (" << longestName << ")\n";
}

TEST(LevelCode, RecordsTheListsCannotHoldAsAGridComeBackExactly) {
    Shipped shipped;
    LevelSave level = shipped.Level(0, 0);
    // Out of row order, a float that is no quarter, a negative zero, a card of each rune type.
    std::swap(level.TileID.front(), level.TileID.back());
    // Positions are swapped along with the ids, so the same tiles stay on the same cells and just
    // their order in the list changes, which rebuilding them row by row would lose.
    std::swap(level.TilePos.front(), level.TilePos.back());
    std::swap(level.LeveLObjID.front(), level.LeveLObjID.back());
    std::swap(level.LeveLObjPos.front(), level.LeveLObjPos.back());
    level.BackgroundObjID = {0, 0};
    // Counted in quarters, 0.1 is 0.4 while -2.75 is -11 and 1e7 is 40000000. Since -0.0f == 0.0f
    // holds, a comparison by value could not see a lost sign.
    level.BackgroundObjPos = {{0.1f, -2.75f, 0.0f}, {-0.0f, 1e7f, 3.5f}};
    level.RuneCards.push_back({{Rune::RuneType::Negative, Rune::RuneType::Positive, Rune::RuneType::None,
                                Rune::RuneType::Negative, Rune::RuneType::Negative, Rune::RuneType::Negative,
                                Rune::RuneType::Negative, Rune::RuneType::Negative, Rune::RuneType::Negative}});
    LevelCode decoded;
    std::string error;
    ASSERT_TRUE(DecodeLevelCode(EncodeLevelCode(0, "Ünïcode 레벨", level), shipped.Worlds(), 0, decoded, error))
        << error;
    EXPECT_EQ(WriteLevelSave(decoded.level), WriteLevelSave(level));
    EXPECT_EQ(decoded.title, "Ünïcode 레벨");
}

TEST(LevelCode, DamagedAndForeignCodesAreRefusedWithTheirMessage) {
    Shipped shipped;
    const LevelSave level = shipped.Level(0, 0);
    const std::string code = EncodeLevelCode(0, "1-1", level);
    LevelSave noEnd = level;
    // Each end point becomes an object of id 2, so the lists keep their lengths and positions and
    // the missing end is what gets refused.
    for (std::size_t i = 0; i < noEnd.LeveLObjID.size(); ++i)
        if (noEnd.LeveLObjID[i] == 1) noEnd.LeveLObjID[i] = 2;
    LevelSave wide = level;
    wide.MapSize = {1000, 3};
    // title "", map 3 x 2, background 0, tiles as lists, then a count no data can hold.
    const std::string hugeCount = std::string("\x00\x06\x04\x00\x01", 5) + "\x80\x80\x80\x80\x80\x80\x80\x80\x01";
    // The two extra bytes go in before wrapping, so the checksum covers them and the refusal has
    // to come from reading the data.
    std::string withTail = LevelCodeData("t", level) + "xy";
    std::string changed = code;
    changed[code.size() / 2] = changed[code.size() / 2] == 'A' ? 'B' : 'A';
    std::string version2 = code;
    // Index 2 is the digit after RG. The checksum is not redone, yet the expected message names
    // the version, so the version has to be judged before a checksum mismatch is reported.
    version2[2] = '2';
    // Takes the message from the level file path, with "code" as the file name, to hold it against
    // the text the decoder must give for the same level.
    const std::string sameFile = [&] {
        LevelSave out;
        std::string error;
        EXPECT_FALSE(ReadValidLevel(WriteLevelSave(noEnd), "code", shipped.Worlds().Settings()[0], out, error));
        return error;
    }();

    struct Case {
        const char* name;
        std::string text;
        int world;
        std::string message;
    };
    // The huge count is eight 0x80 bytes and a 0x01: seven bits a byte, lowest first, put the 1 at
    // bit 56, and 2^56 = 72057594037927936. The PNG bytes are given their length of 10 because a
    // plain C string would stop at the first zero. The world the game lacks is asked for with -1,
    // so that the lookup refuses it and not the comparison with the asked world.
    const std::vector<Case> cases = {
        {"one character changed", changed, 0, "code: the checksum does not match: the code is damaged or not whole"},
        {"cut short", code.substr(0, code.size() - 3), 0,
         "code: the checksum does not match: the code is damaged or not whole"},
        {"cut before its checksum", code.substr(0, 20), 0,
         "code: the code is not whole: a code is RGVERSION.WORLD.DATA.CHECK"},
        {"another world's", code, 1, "code: the code holds a level of world 0, not of world 1"},
        {"a world the game lacks", WrapLevelCodeData(7, LevelCodeData("", level)), -1,
         "code: world 7 is not in the game (3 worlds)"},
        {"a huge length field", WrapLevelCodeData(0, hugeCount), 0,
         "code: TileID: the code names 72057594037927936 entries, more than the 0 bytes after it can hold"},
        {"data after the level", WrapLevelCodeData(0, withTail), 0, "code: 2 bytes follow the level data"},
        {"an absurd map", EncodeLevelCode(0, "", wide), 0,
         "code: MapSize: width and height must be 1 to 64, found (1000, 3)"},
        {"a level the validator refuses", EncodeLevelCode(0, "", noEnd), 0, "code: LeveLObjID: no end point (id 1)"},
        {"a newer version", version2, 0, "code: a code of version 2; this game reads version 1"},
        {"not text at all", std::string("\x89PNG\r\n\x1a\n\0\0", 10), 0,
         "code: not a level code: character 1 (byte 0x89) is not one a code holds"},
        {"another game's text", "hello world", 0, "code: not a level code: it does not start with RG"},
        {"empty", " \n", 0, "code: empty; a level code starts with RG"},
        {"too long", std::string(40000, 'A'), 0,
         "code: the text is 40000 characters long; a level code holds at most 32768"},
    };
    EXPECT_EQ(sameFile, "code: LeveLObjID: no end point (id 1)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelCode out;
        // A marker: a refused decode must leave the caller's LevelCode as it was, so no half-read
        // title may show up here.
        out.title = "untouched";
        std::string error;
        EXPECT_FALSE(DecodeLevelCode(c.text, shipped.Worlds(), c.world, out, error));
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(out.title, "untouched");
    }
    // Every single character changed, every cut: refused, never read as some other level.
    for (std::size_t i = 0; i < code.size(); ++i) {
        for (const char other : {'A', 'z', '0', '-', '.'}) {
            // Replacing a character by itself would give back the whole code, which decodes.
            if (code[i] == other) continue;
            std::string damaged = code;
            damaged[i] = other;
            LevelCode out;
            std::string error;
            EXPECT_FALSE(DecodeLevelCode(damaged, shipped.Worlds(), 0, out, error)) << damaged;
        }
        LevelCode out;
        std::string error;
        // Covers prefixes of length 0 to size - 1. Just the refusal is checked, since the message
        // depends on where the cut falls.
        EXPECT_FALSE(DecodeLevelCode(code.substr(0, i), shipped.Worlds(), 0, out, error)) << i;
    }
}

// Level data changed behind a right checksum (what the checksum cannot catch): every such code is
// refused with a message or is a valid level that comes back from its own code unchanged.
TEST(LevelCode, DataChangedBehindARightChecksumIsRefusedOrAValidLevel) {
    Shipped shipped;
    // The standard defines mt19937's sequence, and plain % avoids the library distributions, whose
    // results may differ between implementations, so a failing round comes back on the next run.
    std::mt19937 random(28);
    const auto& worlds = shipped.Worlds().Settings();
    std::vector<std::pair<int, std::string>> levels;
    for (std::size_t w = 0; w < worlds.size(); ++w)
        for (std::size_t l = 0; l < worlds[w].Levels().size(); ++l)
            levels.emplace_back(static_cast<int>(w),
                                LevelCodeData("t", shipped.Level(static_cast<int>(w), static_cast<int>(l))));
    int refused = 0, valid = 0;
    for (int round = 0; round < 3000; ++round) {
        const auto& [w, original] = levels[random() % levels.size()];
        std::string data = original;
        for (int k = 0, n = 1 + static_cast<int>(random() % 4); k < n; ++k) {
            const std::size_t at = random() % data.size();
            switch (random() % 3) {
                case 0:
                    data[at] = static_cast<char>(random() % 256);
                    break;
                case 1:
                    data.erase(at, 1 + random() % 3);
                    break;
                default:
                    data.insert(at, 1, static_cast<char>(random() % 256));
                    break;
            }
            // An erase can empty the string, and the next pass takes random() % data.size(), which
            // would divide by zero.
            if (data.empty()) data = "x";
        }
        LevelCode out;
        std::string error;
        if (!DecodeLevelCode(WrapLevelCodeData(w, data), shipped.Worlds(), w, out, error)) {
            EXPECT_TRUE(error.starts_with("code: ")) << error;
            ++refused;
            continue;
        }
        ++valid;
        LevelCode again;
        // Encodes with out.title, not "t", because the edits can reach the title's bytes too.
        ASSERT_TRUE(DecodeLevelCode(EncodeLevelCode(w, out.title, out.level), shipped.Worlds(), w, again, error))
            << error;
        EXPECT_EQ(WriteLevelSave(again.level), WriteLevelSave(out.level));
    }
    // With either count at 0, one branch of the loop would have checked nothing.
    EXPECT_GT(refused, 0);
    EXPECT_GT(valid, 0);
}

}  // namespace
}  // namespace Fennick::Level
