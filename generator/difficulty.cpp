// The search for shortest wins and lost positions goes layer by layer: a position's layer is the
// number of cards played, so every move leads one layer down and the positions form a layered
// graph. Counting paths forward gives the shortest wins, marking winnable positions backward
// gives the lost ones. Identical cards count as one card, and moves with the same result as one.
#include "generator/difficulty.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include "board/route.h"
#include "generator/placements.h"
#include "solver/position.h"
#include "solver/solver.h"

namespace Fennick::Generator {

namespace {

// One digit per cell, so a card with only cell 1 Positive gives "010000000". The fixed length of
// nine lets PositionKey join keys without separators.
std::string CardKey(const Level::Rune::RuneCardRecord& record) {
    std::string key;
    for (const auto t : record.RuneTypes) key.push_back(static_cast<char>('0' + static_cast<int>(t)));
    return key;
}

// Equal keys mean one position: the same cell contents in board order and the same unplayed cards,
// whichever copy of a card was spent. Only the low 16 bits of obj and the low 8 of stage go in, so
// larger values would make different boards share a key.
std::string PositionKey(const Level::Board& board, const std::vector<bool>& used,
                        const std::vector<std::string>& cards) {
    std::string key;
    key.reserve(board.Cells().size() * 4 + cards.size() * 9 + 1);
    for (const Level::Board::Cell& cell : board.Cells()) {
        key.push_back(static_cast<char>(cell.obj & 0xff));
        key.push_back(static_cast<char>((cell.obj >> 8) & 0xff));
        key.push_back(static_cast<char>(cell.stage));
        key.push_back(static_cast<char>(cell.exploded));
    }
    std::vector<const std::string*> hand;
    for (std::size_t c = 0; c < cards.size(); ++c)
        if (!used[c]) hand.push_back(&cards[c]);
    // Sorted by content because hand order has no meaning here: with cards A, B, A, playing the
    // first or the last A must leave the same key.
    std::sort(hand.begin(), hand.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
    key.push_back('|');
    for (const std::string* h : hand) key += *h;
    return key;
}

// One undecided position. The forward pass fills children, wins, winChance and paths; randomWins
// and winnable stay unset until the backward pass. The board is valid only until the node is
// expanded.
struct Node {
    Level::Board board;
    std::vector<bool> used;
    std::vector<std::pair<std::uint32_t, double>> children;  // in the next layer, with the random player's chance
    std::size_t wins = 0;                                    // distinct winning results of one more card
    double winChance = 0;                                    // of the random player winning with the next card
    double paths = 0;                                        // ways to reach it from the start
    double randomWins = 0;                                   // the random player's chance of winning from here
    bool winnable = false;
};

// The random player: a random card of those that fit somewhere, a random turn of those that fit,
// a random place of that turn. Its chance of winning is found exactly over the same layers.
void SearchAll(const Level::Position& start, const Level::TurnRule& rule, const std::vector<CardPlacements>& plans,
               const std::vector<std::string>& cards, std::size_t maxPositions, Difficulty& out) {
    const std::size_t n = cards.size();
    std::vector<std::vector<Node>> layers(1);
    layers[0].push_back(Node{start.board, start.used, {}, 0, 0.0, 1.0, 0.0, false});
    std::size_t total = 1;
    std::vector<const CardPlacement*> fitting;
    for (std::size_t depth = 0; depth < n; ++depth) {
        std::vector<Node> next;
        // Maps a position's key to its place in next, so different move orders that reach the same
        // position share one node.
        std::unordered_map<std::string, std::uint32_t> index;
        for (Node& node : layers[depth]) {
            std::unordered_set<std::string> winning;
            std::unordered_map<std::uint32_t, double> chance;
            // Identical cards play alike: each distinct card once, weighed by how many the hand holds.
            std::vector<std::pair<std::size_t, int>> distinct;
            for (std::size_t c = 0; c < n; ++c) {
                if (node.used[c]) continue;
                auto same = std::find_if(distinct.begin(), distinct.end(),
                                         [&](const auto& d) { return cards[d.first] == cards[c]; });
                if (same == distinct.end())
                    distinct.emplace_back(c, 1);
                else
                    ++same->second;
            }
            std::vector<std::vector<const CardPlacement*>> fits(distinct.size());
            // Counts cards, not kinds, and only those that fit somewhere. A hand of A, A, B gives
            // 3 when both kinds fit and 2 when B fits nowhere, so A's chance is 2/3 or 1.
            int playable = 0;
            for (std::size_t k = 0; k < distinct.size(); ++k) {
                for (const CardPlacement& p : plans[distinct[k].first].placements)
                    if (Level::Rune::CanPlaceOn(node.board, p.Cells())) fits[k].push_back(&p);
                if (!fits[k].empty()) playable += distinct[k].second;
            }
            for (std::size_t k = 0; k < distinct.size(); ++k) {
                if (fits[k].empty()) continue;
                const std::size_t c = distinct[k].first;
                std::vector<bool> used = node.used;
                used[c] = true;
                int angles[4] = {0, 0, 0, 0};
                // Needs angles of 0, 90, 180 or 270, which become indexes 0 to 3.
                for (const CardPlacement* p : fits[k]) ++angles[p->angle / 90];
                const int turns =
                    static_cast<int>(std::count_if(std::begin(angles), std::end(angles), [](int a) { return a > 0; }));
                const double cardChance = static_cast<double>(distinct[k].second) / playable;
                for (const CardPlacement* p : fits[k]) {
                    // Splits the card's chance evenly over its fitting turns, then over the places
                    // of this turn: 2/3 for the card, two turns and four places at this angle give
                    // 2/3 / 2 / 4 = 1/12.
                    const double w = cardChance / turns / angles[p->angle / 90];
                    Level::Board board = node.board;
                    const auto status = Level::PlayPlacement(board, plans[c].Pattern(*p), p->Cells(), rule);
                    if (status == Level::GameEndStatus::Lose) {
                        // A loss adds no chance of winning and no node; only the last cell of its
                        // route is noted, once per cell.
                        const Level::Route route = Level::EvaluateRoute(board);
                        if (!route.cells.empty() && std::find(out.trapsRunInto.begin(), out.trapsRunInto.end(),
                                                              route.cells.back()) == out.trapsRunInto.end())
                            out.trapsRunInto.push_back(route.cells.back());
                        continue;
                    }
                    std::string key = PositionKey(board, used, cards);
                    if (status == Level::GameEndStatus::Win) {
                        // The set counts equal results once for wins, while winChance adds the
                        // weight of each placement, since the random player can pick any of them.
                        winning.insert(std::move(key));
                        node.winChance += w;
                        continue;
                    }
                    if (depth + 1 == n) continue;  // every card spent without a result
                    auto found = index.find(key);
                    if (found == index.end()) {
                        // At the limit new positions are dropped, but moves into positions already
                        // in next still count. Dropped chance is treated as not winning, so
                        // winShare can come out too low and a parent can be counted as lost.
                        if (total >= maxPositions) {
                            out.complete = false;
                            continue;
                        }
                        found = index.emplace(std::move(key), static_cast<std::uint32_t>(next.size())).first;
                        next.push_back(Node{std::move(board), used, {}, 0, 0.0, 0.0, 0.0, false});
                        ++total;
                    }
                    // Placements with the same result add up in one child, which therefore gets
                    // this node's paths only once.
                    chance[found->second] += w;
                }
            }
            node.children.assign(chance.begin(), chance.end());
            // Hash map order is unspecified; sorting by child index fixes the order in which the
            // floating-point sums are taken.
            std::sort(node.children.begin(), node.children.end());
            node.wins = winning.size();
            node.board = {};  // the layer's boards are not needed once it is expanded
            // Adds to the child from each parent, so its paths are final only when the whole layer
            // is expanded, which is before the next layer starts.
            for (const auto& [child, w] : node.children) next[child].paths += node.paths;
        }
        if (next.empty()) break;
        layers.push_back(std::move(next));
    }
    // Deepest layer first, because a node's result needs its children's finished winnable and
    // randomWins.
    for (std::size_t depth = layers.size(); depth-- > 0;) {
        for (Node& node : layers[depth]) {
            node.winnable = node.wins > 0;
            node.randomWins = node.winChance;
            if (depth + 1 < layers.size()) {
                for (const auto& [child, w] : node.children) {
                    const Node& c = layers[depth + 1][child];
                    node.winnable = node.winnable || c.winnable;
                    // Winning at once plus winning later: winChance 0.25 and one child reached
                    // with 0.5 that itself wins with 0.5 give 0.25 + 0.25 = 0.5.
                    node.randomWins += w * c.randomWins;
                }
            }
            // Counts only stored positions, the start included; finished games and hands spent
            // without a result are not among them.
            ++out.positions;
            if (!node.winnable) ++out.lostPositions;
        }
    }
    out.winShare = layers[0][0].randomWins;
    for (const auto& layer : layers) {
        double count = 0;
        // The first layer with a win holds the shortest ones. Nodes with 2 paths and 1 win, and 1
        // path and 3 wins, give 2 + 3 = 5. The cap keeps the cast to an integer in range.
        for (const Node& node : layer) count += node.paths * static_cast<double>(node.wins);
        if (count > 0) {
            out.shortestWins = static_cast<std::size_t>(std::min(count, 1e15));
            break;
        }
    }
}

}  // namespace

// Each halving of winShare adds 10 and each doubling of the shortest wins takes off 2. Share 1/64,
// order matters, 8 shortest wins and a quarter of positions lost: 60 + 5 - 6 + 2.5 = 61.5, rounded
// to 62.
int Difficulty::Score() const {
    if (cards == 0) return 0;
    // The floor keeps the logarithm finite when no random play wins; this term then stops near
    // 299.
    const double share = std::max(winShare, 1e-9);
    double score = 10.0 * std::log2(1.0 / share);
    if (orderMatters) score += 5;
    if (turningMatters) score += 5;
    score -= 2.0 * std::log2(static_cast<double>(std::max<std::size_t>(shortestWins, 1)));
    if (positions > 0) score += 10.0 * static_cast<double>(lostPositions) / static_cast<double>(positions);
    return std::max(0, static_cast<int>(std::lround(score)));
}

std::string Difficulty::Text() const {
    char share[48];
    // Uses the share without Score's floor, so zero must be kept from the division and is written
    // as "none".
    if (winShare > 0)
        std::snprintf(share, sizeof share, "1 in %.0f", 1.0 / winShare);
    else
        std::snprintf(share, sizeof share, "none");
    std::string text = "measure " + std::to_string(Score()) + ": " + share + " random plays win, " +
                       std::to_string(shortestWins) + " shortest wins, order " + (orderMatters ? "matters" : "free") +
                       ", turning " + (turningMatters ? "matters" : "free") + ", " + std::to_string(lostPositions) +
                       " of " + std::to_string(positions) + " positions lost" + (complete ? "" : " (search cut short)");
    return text;
}

// Solves the level three times, freely, in card order and unturned, then runs SearchAll for the
// counts and the random player's chance. Only the layered search is bounded by maxPositions.
Difficulty MeasureDifficulty(const Level::LevelSave& save, const Framework::WorldSetting& world,
                             const MeasureOptions& options) {
    Difficulty d;
    const Level::Position start = Level::Position::Start(save, world);
    const Level::TurnRule rule = Level::RuleOf(world);
    const Level::SolveResult shortest = Level::Solve(save, world);
    d.states = shortest.states;
    if (shortest.outcome == Level::SolveOutcome::Solved) d.cards = static_cast<int>(shortest.moves.size());
    Level::SolveOptions inOrder;
    inOrder.inOrder = true;
    // Set only on a proven NoSolution; a search that ends with another outcome leaves the flag
    // false. The same holds for turningMatters.
    d.orderMatters = Level::Solve(save, world, inOrder).outcome == Level::SolveOutcome::NoSolution;
    Level::SolveOptions unturned;
    unturned.unturned = true;
    d.turningMatters = Level::Solve(save, world, unturned).outcome == Level::SolveOutcome::NoSolution;

    std::vector<std::string> cards;
    std::vector<CardPlacements> plans;
    // cards and plans share the index of start.cards and of used. Placements depend only on card
    // and map size, so they are listed once; SearchAll tests them against each board.
    for (const auto& card : start.cards) {
        cards.push_back(CardKey(card));
        plans.push_back(PlacementsOf(card, start.board.Size()));
    }
    SearchAll(start, rule, plans, cards, options.maxPositions, d);
    return d;
}

}  // namespace Fennick::Generator
