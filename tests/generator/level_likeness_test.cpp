// When check calls two levels the same puzzle: shifts, mirror images and turned cards are the
// same; a stage, a card or a river's way that differs is not.
#include <gtest/gtest.h>

#include "game_data/catalogue.h"
#include "generator/level_likeness.h"
#include "tests/scenes/level_fixture.h"
#include "tests/support/shipped_catalogue.h"

namespace Fennick::Generator {
namespace {

using Scenes::Testing::DrawLevel;

struct Shipped {
    Shipped() {
        std::string error;
        // An assert can't be used in a constructor, so a failed load is only recorded here and the
        // test goes on. World() then throws from at() instead of reading outside an empty list.
        EXPECT_TRUE(Testing::LoadShippedCatalogue(catalogue, error)) << error;
    }
    const Framework::WorldSetting& World(std::size_t i) const { return catalogue.worldSettings.Settings().at(i); }
    Framework::Catalogue catalogue;
};

// The river world's tiles: 4 flows right, 5 left, 6 up, 7 down.
Level::LevelSave WithRiver(Level::LevelSave save, Int2 cell, int tile) {
    // Positions and ids are parallel lists, matched by index. A cell that isn't on the map leaves
    // the level unchanged without notice, so callers must name an existing tile.
    for (std::size_t i = 0; i < save.TilePos.size(); ++i)
        if (save.TilePos[i] == cell) save.TileID[i] = tile;
    return save;
}

TEST(LevelLikeness, ShiftsMirrorsAndTurnedCardsAreOnePuzzle) {
    const Shipped shipped;
    const auto& meadow = shipped.World(0);
    const auto key = [&](const Level::LevelSave& s) { return LikenessKey(s, meadow); };
    const auto base = DrawLevel({"S0/", ".1E"}, {"++.......", "+-......."});
    struct Case {
        const char* what;
        Level::LevelSave level;
        bool same;
    };
    // Rows are map lines, where a dot is a bare tile and a blank is no tile. A card's nine signs
    // are read three to a row, so "++......." turned a quarter becomes "+..+.....".
    const Case cases[] = {
        {"shifted inside a larger map", DrawLevel({"    ", " S0/", " .1E"}, {"++.......", "+-......."}), true},
        {"mirrored left to right, a card turned", DrawLevel({"/0S", "E1."}, {"+..+.....", "-+......."}), true},
        {"mirrored top to bottom", DrawLevel({".1E", "S0/"}, {"++.......", "+-......."}), true},
        {"cards in another order", DrawLevel({"S0/", ".1E"}, {"+-.......", "++......."}), true},
        {"a stage differs", DrawLevel({"S0/", ".2E"}, {"++.......", "+-......."}), false},
        {"a card differs", DrawLevel({"S0/", ".1E"}, {"++.......", "++......."}), false},
        {"a tile missing", DrawLevel({"S0/", " 1E"}, {"++.......", "+-......."}), false},
    };
    for (const Case& c : cases) EXPECT_EQ(key(c.level) == key(base), c.same) << c.what;

    const auto& river = shipped.World(1);
    // The river tile is the dot at column 2 of four. Mirrored, it lands on column 3 - 2 = 1, and
    // its flow to the right, 4, must become 5, to the left.
    const auto flowing = WithRiver(DrawLevel({"S0.E"}, {"+........"}), {2, 0}, 4);
    EXPECT_EQ(LikenessKey(WithRiver(DrawLevel({"E.0S"}, {"+........"}), {1, 0}, 5), river), LikenessKey(flowing, river))
        << "a mirrored river flows the mirrored way";
    // Here the map is mirrored but the tile still flows right, so the river runs the other way
    // relative to start and end. A key that mirrored positions without directions would wrongly
    // match.
    EXPECT_NE(LikenessKey(WithRiver(DrawLevel({"E.0S"}, {"+........"}), {1, 0}, 4), river), LikenessKey(flowing, river))
        << "mirrored but flowing the same way";
}

}  // namespace
}  // namespace Fennick::Generator
