// On random levels of each shipped world (a seeded generator: maps, tiles, objects, stages and
// hands), random moves played through PlayTurn on the board and through the cards' handlers in
// the animated level scene leave the same objects, stages, exploded set, used cards, status and
// route, and are refused alike; so does PlayTurn given the covered cells' neighbours and the
// river's cells, without the exploded lists, as the solver plays it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "board/board.h"
#include "board/turn.h"
#include "game_data/level_save.h"
#include "game_data/world_setting.h"
#include "level_play/level_manager.h"
#include "solver/position.h"
#include "tests/solver/shipped_levels.h"
#include "tools/runegrove_levels/played_level.h"

namespace Fennick::Level {
namespace {

using Obj::LevelObjType;
using Rune::RuneType;

// A level of the world: a map of 3 to 5 cells a side, most cells with a tile (any of the world's,
// so rivers in the second world), start and end points and objects of every kind on a third of
// the other tiled cells, two or three cards of one to three random runes.
LevelSave RandomLevel(const Framework::WorldSetting& world, std::mt19937& random) {
    auto below = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    LevelSave save;
    save.MapSize = {3 + below(3), 3 + below(3)};
    std::vector<Int2> tiled;
    const int tiles = static_cast<int>(world.Tiles().size());
    for (int y = 0; y < save.MapSize.y; ++y) {
        for (int x = 0; x < save.MapSize.x; ++x) {
            if (below(8) == 0) continue;
            save.TileID.push_back(below(tiles));
            save.TilePos.push_back({x, y});
            tiled.push_back({x, y});
        }
    }
    std::shuffle(tiled.begin(), tiled.end(), random);
    const int objs = static_cast<int>(world.LevelObjs().size());
    // The start and end points first, then objects on about half the other tiled cells.
    for (std::size_t i = 0; i < tiled.size(); ++i) {
        if (i >= 2 && below(3) != 0) continue;
        save.LeveLObjID.push_back(i < 2 ? static_cast<int>(i) : 2 + below(objs - 2));
        save.LevelObjStage.push_back(below(3));
        save.LeveLObjPos.push_back(tiled[i]);
    }
    const int cards = 2 + below(2);
    for (int c = 0; c < cards; ++c) {
        Rune::RuneCardRecord card;
        for (int n = 1 + below(3); n-- > 0;)
            card.RuneTypes[static_cast<std::size_t>(below(9))] =
                below(3) == 0 ? RuneType::Negative : RuneType::Positive;
        save.RuneCards.push_back(card);
    }
    return save;
}

// The covered cells' orthogonal neighbours on the map, each once, by row.
std::vector<Int2> Neighbours(const Board& board, std::span<const Int2> covered) {
    std::vector<Int2> out;
    for (const Int2 c : covered)
        for (const Int2 n : {Int2{c.x - 1, c.y}, Int2{c.x + 1, c.y}, Int2{c.x, c.y - 1}, Int2{c.x, c.y + 1}})
            if (board.Inside(n) && std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
    std::sort(out.begin(), out.end(), [](Int2 a, Int2 b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return out;
}

// The river's cells in the flow's order: column by column, each top to bottom.
std::vector<Int2> RiverCells(const Board& board, const TurnRule& rule) {
    std::vector<Int2> out;
    for (int x = 0; x < board.Size().x; ++x)
        for (int y = 0; y < board.Size().y; ++y)
            if (rule.river && board.TileId({x, y}) >= 0 && rule.river->IsRiver(board.TileId({x, y})))
                out.push_back({x, y});
    return out;
}

std::string RouteText(const std::vector<Int2>& cells) {
    std::ostringstream out;
    for (const Int2 c : cells) out << "[" << c.x << "," << c.y << "]";
    return out.str();
}
std::string RouteText(const Platform::Json& route) {
    std::ostringstream out;
    for (const auto& c : route) out << "[" << c[0].get<int>() << "," << c[1].get<int>() << "]";
    return out.str();
}

class TurnProperty : public testing::TestWithParam<int> {};

TEST_P(TurnProperty, RandomMovesOnRandomLevelsLeaveTheBoardAndTheAnimatedSceneAlike) {
    const int worldIndex = GetParam();
    std::mt19937 random(20270103u + static_cast<unsigned>(worldIndex));
    constexpr int Levels = 10;
    constexpr int MovesPerLevel = 6;
    int played = 0;
    int refused = 0;
    int decided = 0;
    const ShippedCatalogue shipped;
    for (int l = 0; l < Levels; ++l) {
        const LevelSave save =
            RandomLevel(shipped.catalogue.worldSettings.Settings().at(static_cast<std::size_t>(worldIndex)), random);
        // The process's own file: another suite may run this test at the same time.
        const std::string file = testing::TempDir() + "/turn_property_" + std::to_string(::getpid()) + "_" +
                                 std::to_string(worldIndex) + ".txt";
        std::ofstream(file, std::ios::trunc) << WriteLevelSave(save);
        std::ostringstream quiet;
        Tools::ToolContext context{RUNEGROVE_CONTENT_DIR, quiet, quiet};
        Tools::PlayedLevel scene(RUNEGROVE_CONTENT_DIR, 1.0f / 3.0f);
        ASSERT_EQ(scene.Start(context, std::to_string(worldIndex), file), Tools::ExitOk)
            << quiet.str() << WriteLevelSave(save);
        scene.WithoutEndOfGame();
        SCOPED_TRACE(WriteLevelSave(save));

        const TurnRule rule = TurnRuleOf(scene.World());
        Position board = Position::Start(scene.Save(), scene.World());
        ASSERT_EQ(scene.Manager().CurrentPosition().board, board.board);
        for (int m = 0; m < MovesPerLevel; ++m) {
            auto below = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
            // Releases on every grid point and cell centre, with a row of them beyond the map;
            // three in four drawn from those the board takes, so that games go on.
            const Int2 size = save.MapSize;
            std::vector<CardMove> moves;
            std::vector<CardMove> taken;
            for (std::size_t c = 0; c < board.cards.size(); ++c)
                for (int angle = 0; angle < 360; angle += 90)
                    for (int hy = 0; hy <= 2 * size.y + 2; ++hy)
                        for (int hx = 0; hx <= 2 * size.x; ++hx) {
                            const CardMove candidate{static_cast<int>(c),
                                                     angle,
                                                     {0.5f * static_cast<float>(hx), -0.5f * static_cast<float>(hy)}};
                            moves.push_back(candidate);
                            if (!board.used[c] && PlaceCard(board.board, board.cards[c], angle, candidate.point))
                                taken.push_back(candidate);
                        }
            if (taken.empty()) break;  // no card left that the map takes
            const bool fromTaken = below(4) != 0;
            const std::vector<CardMove>& from = fromTaken ? taken : moves;
            const CardMove move = from[static_cast<std::size_t>(below(static_cast<int>(from.size())))];
            SCOPED_TRACE(move.Text());
            const bool free = !board.used[static_cast<std::size_t>(move.card)];
            const auto placed =
                free ? PlaceCard(board.board, board.cards[static_cast<std::size_t>(move.card)], move.angle, move.point)
                     : std::nullopt;
            TurnSteps steps;
            if (placed) {
                // As the solver plays it too: the neighbours and the river's cells given, the board alone.
                Board given = board.board;
                PlacedCard card = *placed;
                const std::vector<Int2> beside = Neighbours(given, card.Cells());
                card.beside = beside;
                TurnSteps givenSteps;
                givenSteps.riverCells = RiverCells(given, rule);
                givenSteps.boardOnly = true;
                PlayTurn(given, rule, card, givenSteps);
                PlayTurn(board.board, rule, *placed, steps);
                board.used[static_cast<std::size_t>(move.card)] = true;
                ASSERT_EQ(given, board.board);
                ASSERT_EQ(givenSteps.status, steps.status);
                EXPECT_EQ(RouteText(givenSteps.route), RouteText(steps.route));
            }
            ASSERT_EQ(scene.Play(move), placed.has_value());
            (placed ? played : refused) += 1;
            const Position shown = scene.Manager().CurrentPosition();
            ASSERT_EQ(shown.board, board.board);
            ASSERT_EQ(shown.used, board.used);
            ASSERT_EQ(scene.Status(), steps.status);
            if (steps.status == GameEndStatus::None) continue;
            EXPECT_EQ(RouteText(scene.RouteJson()), RouteText(steps.route));
            ++decided;
            break;
        }
    }
    // The moves compared, as the test's own record of what it covered.
    RecordProperty("played", played);
    RecordProperty("refused", refused);
    RecordProperty("decided", decided);
    std::cout << "world " << worldIndex << ": " << Levels << " levels, " << played << " moves played, " << refused
              << " refused, " << decided << " games decided\n";
    EXPECT_GT(played, Levels);
}

INSTANTIATE_TEST_SUITE_P(EachWorld, TurnProperty, testing::Values(0, 1, 2));

}  // namespace
}  // namespace Fennick::Level
