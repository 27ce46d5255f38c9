// The turn played on the board (the solver's and check's way) and the same turn played through
// the cards' handlers in the level scene, with its animations, leave the same objects, stages,
// exploded set, used cards and status: on every shipped level, with its stored solution, back through the
// game's undo, and with moves that do not win.
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>

#include "board/board.h"
#include "level_play/level_manager.h"
#include "solver/position.h"
#include "tests/solver/shipped_levels.h"
#include "tools/runegrove_levels/played_level.h"

namespace Fennick::Level {
namespace {

std::string Describe(const Board& board) {
    std::ostringstream out;
    const Int2 size = board.Size();
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            if (!board.HasObj({x, y})) continue;
            out << "(" << x << "," << y << ") id " << board.ObjId({x, y}) << " stage " << board.Stage({x, y})
                << (board.Exploded({x, y}) ? " exploded" : "") << "\n";
        }
    }
    return out.str();
}

void ExpectSame(Tools::PlayedLevel& level, const Position& fast, GameEndStatus fastStatus, const std::string& when) {
    SCOPED_TRACE(when);
    // Where the scene's layers, rule and hand stand, as the hint reads it.
    const Position scene = level.Manager().CurrentPosition();
    EXPECT_EQ(scene.board, fast.board) << "scene:\n" << Describe(scene.board) << "board:\n" << Describe(fast.board);
    EXPECT_EQ(scene.used, fast.used);
    EXPECT_EQ(scene.lastCard, fast.lastCard);
    EXPECT_EQ(level.Status(), fastStatus);
}

// The shipped levels' paths, one test each so that they run side by side.
std::vector<std::string> ShippedPaths() {
    std::vector<std::string> paths;
    for (const ShippedLevel& level : ShippedCatalogue().levels) paths.push_back(level.path);
    return paths;
}

class FastTurn : public testing::TestWithParam<std::string> {};

TEST_P(FastTurn, LeavesWhatTheAnimatedTurnLeaves) {
    const ShippedCatalogue shipped;
    for (const ShippedLevel& shippedLevel : shipped.levels) {
        if (shippedLevel.path != GetParam()) continue;
        std::ostringstream quiet;
        Tools::ToolContext context{RUNEGROVE_CONTENT_DIR, quiet, quiet};
        Tools::PlayedLevel level(RUNEGROVE_CONTENT_DIR, 1.0f / 3.0f);
        ASSERT_EQ(level.Start(context, std::to_string(shippedLevel.world),
                              std::string(RUNEGROVE_CONTENT_DIR) + "/" + shippedLevel.path),
                  Tools::ExitOk)
            << quiet.str();
        level.WithoutEndOfGame();
        const TurnRule rule = RuleOf(level.World());

        std::vector<Position> positions{Position::Start(level.Save(), level.World())};
        ExpectSame(level, positions.back(), GameEndStatus::None, "at the start");

        // The stored solution, move by move.
        GameEndStatus status = GameEndStatus::None;
        for (const CardMove& move : shippedLevel.solution) {
            Position next = positions.back();
            ASSERT_TRUE(PlayMove(next, move, rule, status)) << move.Text();
            ASSERT_TRUE(level.Play(move)) << move.Text();
            ExpectSame(level, next, status, "after " + move.Text());
            positions.push_back(std::move(next));
        }
        EXPECT_EQ(status, GameEndStatus::Win);

        // Back through the game's undo: each earlier position again, exploded set included.
        for (std::size_t back = positions.size() - 1; back-- > 0;) {
            level.Undo();
            ExpectSame(level, positions[back], GameEndStatus::None, "after undoing to move " + std::to_string(back));
        }

        // Moves that need not win: the cards from the last, each turned a quarter and released
        // over the map's middle, some refused.
        const Int2 size = level.Save().MapSize;
        Position fast = positions.front();
        status = GameEndStatus::None;
        for (std::size_t c = level.CardCount(); c-- > 0 && status == GameEndStatus::None;) {
            const CardMove move{
                static_cast<int>(c), 90, {static_cast<float>(size.x) / 2, -static_cast<float>(size.y) / 2}};
            const bool played = PlayMove(fast, move, rule, status);
            EXPECT_EQ(level.Play(move), played) << move.Text();
            ExpectSame(level, fast, status, "after " + move.Text());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, FastTurn, testing::ValuesIn(ShippedPaths()),
                         [](const testing::TestParamInfo<std::string>& level) {
                             std::string name = level.param.substr(level.param.find('/') + 1);
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// The catalogue the levels above come from is the shipped one, whole.
TEST(FastTurnLevels, AreEveryShippedLevel) { EXPECT_GE(ShippedPaths().size(), 20u); }

}  // namespace
}  // namespace Fennick::Level
