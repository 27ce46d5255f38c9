// A move's text: what a designer types reads as the move, and the text the tools print for a move
// reads back as exactly that move, whatever its point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solver/card_move.h"

namespace Fennick::Level {
namespace {

TEST(CardMove, ItsTextReadsBackAsTheSameMove) {
    struct Case {
        std::string typed;
        std::string printed;
    };
    const std::vector<Case> cases = {
        {"0:0:1.5,-1.5", "0:0:1.5,-1.5"},
        {"2:270:0.1,-0", "2:270:0.1,-0"},
        {"0:90:1234.567,-0.125", "0:90:1234.567,-0.125"},
        // Past six significant digits, found by fuzzing.
        {"0:90:3,-2888888888", "0:90:3,-2888888832"},
        {"1:180:1e-30,16777217", "1:180:1e-30,16777216"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::string error;
        const auto move = ParseCardMove(c.typed, error);
        ASSERT_TRUE(move) << error;
        EXPECT_EQ(move->Text(), c.printed);
        const auto again = ParseCardMove(move->Text(), error);
        ASSERT_TRUE(again) << error;
        EXPECT_EQ(*again, *move);
    }
}

}  // namespace
}  // namespace Fennick::Level
