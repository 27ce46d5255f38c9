// A candidate is built around a planted win: an island, a corridor of objects from the start point
// to the end point, objects beside it (a trap behind a plant), a hand of cards, and a random play
// of the whole hand. The corridor's first stages are then set so that this play leaves every
// corridor object passable (replayed until it does), and the solver decides: the level is kept
// only when the shortest win takes the whole hand and no win keeps the hand's order or leaves the
// cards unturned. A trap that no card sequence leads the fox into is taken off and the level
// proven again.
#include "generator/level_generator.h"

#include <algorithm>
#include <array>
#include <deque>
#include <limits>
#include <optional>
#include <utility>

#include "board/board.h"
#include "board/route.h"
#include "board/stage_rule.h"
#include "game_data/world_setting.h"
#include "generator/level_likeness.h"
#include "generator/placements.h"
#include "generator/rng.h"
#include "solver/position.h"
#include "solver/solver.h"

namespace Fennick::Generator {

namespace {

using Level::Obj::LevelObjType;

// The world's ids by what they are.
struct WorldKit {
    int plant = -1;
    int block = -1;
    int stair = -1;
    int trap = -1;
    std::vector<int> ground;
    std::array<int, 4> river{-1, -1, -1, -1};  // right, left, up, down
    bool hasRiver = false;
    bool explodes = false;

    explicit WorldKit(const Framework::WorldSetting& world) {
        const auto& objs = world.LevelObjs();
        for (std::size_t i = 2; i < objs.size(); ++i) {
            int* slot = nullptr;
            switch (objs[i].Type) {
                case LevelObjType::Plant:
                    slot = &plant;
                    break;
                case LevelObjType::Block:
                    slot = &block;
                    break;
                case LevelObjType::Stair:
                    slot = &stair;
                    break;
                case LevelObjType::Trap:
                    slot = &trap;
                    break;
                default:
                    break;
            }
            if (slot != nullptr && *slot < 0) *slot = static_cast<int>(i);
        }
        const Level::TurnRule rule = Level::RuleOf(world);
        explodes = rule.explosion.has_value();
        for (int id = 0; id < static_cast<int>(world.Tiles().size()); ++id)
            if (!rule.river || !rule.river->IsRiver(id)) ground.push_back(id);
        if (rule.river && rule.river->maxFlowStep > 0) {
            const std::array<const std::vector<int>*, 4> ways{&rule.river->rightTiles, &rule.river->leftTiles,
                                                              &rule.river->upTiles, &rule.river->downTiles};
            hasRiver = true;
            for (std::size_t k = 0; k < 4; ++k) {
                if (ways[k]->empty())
                    hasRiver = false;
                else
                    river[k] = ways[k]->front();
            }
        }
        if (ground.empty()) ground.push_back(0);
    }
};

struct Cell {
    int tile = -1;
    int obj = -1;
    int stage = 0;
};

struct Draft {
    Int2 size{};
    std::vector<Cell> cells;
    std::vector<Int2> corridor;  // from the start point to the end point
    std::vector<Level::Rune::RuneCardRecord> cards;

    Cell& At(Int2 c) { return cells[static_cast<std::size_t>(c.y * size.x + c.x)]; }
    bool Inside(Int2 c) const { return c.x >= 0 && c.y >= 0 && c.x < size.x && c.y < size.y; }
};

constexpr std::array<Int2, 4> Around{Int2{1, 0}, Int2{-1, 0}, Int2{0, 1}, Int2{0, -1}};

Int2 Plus(Int2 a, Int2 b) { return {a.x + b.x, a.y + b.y}; }

// A connected island grown from the middle of the map.
void GrowIsland(Draft& d, Rng& rng) {
    const int total = d.size.x * d.size.y;
    const int target = std::max(6, total * rng.Between(55, 80) / 100);
    std::vector<Int2> island{{d.size.x / 2, d.size.y / 2}};
    d.At(island[0]).tile = 0;
    while (static_cast<int>(island.size()) < target) {
        const Int2 from = island[static_cast<std::size_t>(rng.Below(static_cast<int>(island.size())))];
        const Int2 to = Plus(from, Around[static_cast<std::size_t>(rng.Below(4))]);
        if (!d.Inside(to) || d.At(to).tile >= 0) continue;
        d.At(to).tile = 0;
        island.push_back(to);
    }
}

// The map shrunk to the island's box, so that no row or column of it is bare.
void CropToIsland(Draft& d) {
    Int2 lo{d.size.x, d.size.y};
    Int2 hi{-1, -1};
    for (int y = 0; y < d.size.y; ++y) {
        for (int x = 0; x < d.size.x; ++x) {
            if (d.At({x, y}).tile < 0) continue;
            lo = {std::min(lo.x, x), std::min(lo.y, y)};
            hi = {std::max(hi.x, x), std::max(hi.y, y)};
        }
    }
    Draft cropped;
    cropped.size = {hi.x - lo.x + 1, hi.y - lo.y + 1};
    cropped.cells.resize(static_cast<std::size_t>(cropped.size.x * cropped.size.y));
    for (int y = 0; y < cropped.size.y; ++y)
        for (int x = 0; x < cropped.size.x; ++x) cropped.At({x, y}) = d.At({x + lo.x, y + lo.y});
    d = std::move(cropped);
}

// A shortest way over the island between two far cells, its ties broken at random.
bool LayCorridor(Draft& d, Rng& rng) {
    std::vector<Int2> island;
    for (int y = 0; y < d.size.y; ++y)
        for (int x = 0; x < d.size.x; ++x)
            if (d.At({x, y}).tile >= 0) island.push_back({x, y});
    const Int2 start = island[static_cast<std::size_t>(rng.Below(static_cast<int>(island.size())))];
    std::vector<int> dist(d.cells.size(), -1);
    std::vector<Int2> from(d.cells.size(), Int2{-1, -1});
    auto index = [&d](Int2 c) { return static_cast<std::size_t>(c.y * d.size.x + c.x); };
    std::deque<Int2> queue{start};
    dist[index(start)] = 0;
    while (!queue.empty()) {
        const Int2 c = queue.front();
        queue.pop_front();
        std::array<Int2, 4> ways = Around;
        for (int k = 3; k > 0; --k)
            std::swap(ways[static_cast<std::size_t>(k)], ways[static_cast<std::size_t>(rng.Below(k + 1))]);
        for (const Int2 w : ways) {
            const Int2 n = Plus(c, w);
            if (!d.Inside(n) || d.At(n).tile < 0 || dist[index(n)] >= 0) continue;
            dist[index(n)] = dist[index(c)] + 1;
            from[index(n)] = c;
            queue.push_back(n);
        }
    }
    const int far = *std::max_element(dist.begin(), dist.end());
    if (far < 4) return false;
    std::vector<Int2> ends;
    for (const Int2 c : island)
        if (dist[index(c)] >= std::max(4, far - 1)) ends.push_back(c);
    Int2 end = ends[static_cast<std::size_t>(rng.Below(static_cast<int>(ends.size())))];
    d.corridor.clear();
    for (Int2 c = end; c.x >= 0; c = from[index(c)]) d.corridor.push_back(c);
    std::reverse(d.corridor.begin(), d.corridor.end());
    return true;
}

bool OnCorridor(const Draft& d, Int2 c) {
    return std::find(d.corridor.begin(), d.corridor.end(), c) != d.corridor.end();
}

void PlaceObjects(Draft& d, const WorldKit& kit, Rng& rng) {
    d.At(d.corridor.front()).obj = 0;
    d.At(d.corridor.back()).obj = 1;
    for (std::size_t i = 1; i + 1 < d.corridor.size(); ++i) {
        Cell& cell = d.At(d.corridor[i]);
        if (kit.stair >= 0 && rng.Percent(22)) {
            cell.obj = kit.stair;
            cell.stage = rng.Below(2);
        } else {
            cell.obj = kit.plant;
            cell.stage = rng.Below(3);
        }
    }
    // Beside the corridor: plants to work with, now and then a trap or a block.
    // A plant that touches the corridor would often open a way round it before the last card, so
    // only traps and blocks stand beside it.
    std::vector<Int2> beside;
    std::vector<Int2> apart;
    for (int y = 0; y < d.size.y; ++y) {
        for (int x = 0; x < d.size.x; ++x) {
            if (d.At({x, y}).tile < 0 || d.At({x, y}).obj >= 0) continue;
            bool touches = false;
            for (const Int2 w : Around) touches = touches || OnCorridor(d, Plus({x, y}, w));
            (touches ? beside : apart).push_back({x, y});
        }
    }
    if (!beside.empty() && kit.trap >= 0 && rng.Percent(30)) {
        // A trap the fox can walk into: behind a plant beside the corridor, which a card that
        // brings it to stage 1 opens towards the trap.
        const Int2 bait = beside[static_cast<std::size_t>(rng.Below(static_cast<int>(beside.size())))];
        std::vector<Int2> behind;
        for (const Int2 w : Around) {
            const Int2 t = Plus(bait, w);
            if (!d.Inside(t) || d.At(t).tile < 0 || d.At(t).obj >= 0) continue;
            bool touches = false;
            for (const Int2 v : Around) touches = touches || OnCorridor(d, Plus(t, v));
            if (!touches) behind.push_back(t);
        }
        if (!behind.empty()) {
            d.At(bait).obj = kit.plant;
            d.At(bait).stage = 2 * rng.Below(2);
            const Int2 trap = behind[static_cast<std::size_t>(rng.Below(static_cast<int>(behind.size())))];
            d.At(trap).obj = kit.trap;
            std::erase(beside, bait);
            std::erase(apart, trap);
        }
    }
    if (!beside.empty() && kit.block >= 0 && rng.Percent(kit.explodes ? 40 : 15))
        d.At(beside[static_cast<std::size_t>(rng.Below(static_cast<int>(beside.size())))]).obj = kit.block;
    const int extra = std::min(static_cast<int>(apart.size()), rng.Between(0, 3));
    for (int k = 0; k < extra; ++k) {
        const std::size_t at = static_cast<std::size_t>(rng.Below(static_cast<int>(apart.size())));
        Cell& cell = d.At(apart[at]);
        apart.erase(apart.begin() + static_cast<std::ptrdiff_t>(at));
        if (kit.block >= 0 && rng.Percent(kit.explodes ? 30 : 12)) {
            cell.obj = kit.block;
        } else {
            cell.obj = kit.plant;
            cell.stage = rng.Below(3);
        }
    }
}

void PaintTiles(Draft& d, const WorldKit& kit, Rng& rng) {
    for (Cell& cell : d.cells)
        if (cell.tile >= 0)
            cell.tile = kit.ground[static_cast<std::size_t>(rng.Below(static_cast<int>(kit.ground.size())))];
    if (!kit.hasRiver) return;
    // A straight stretch of river across the island, through a corridor cell.
    const Int2 through = d.corridor[static_cast<std::size_t>(rng.Between(1, static_cast<int>(d.corridor.size()) - 2))];
    const bool across = rng.Percent(50);  // a row (flowing left or right) or a column
    const int way = across ? rng.Below(2) : 2 + rng.Below(2);
    const int length = rng.Between(3, 5);
    const int offset = rng.Below(length);
    for (int k = 0; k < length; ++k) {
        const Int2 c = across ? Int2{through.x - offset + k, through.y} : Int2{through.x, through.y - offset + k};
        if (d.Inside(c) && d.At(c).tile >= 0) d.At(c).tile = kit.river[static_cast<std::size_t>(way)];
    }
}

Level::Rune::RuneCardRecord RandomCard(Rng& rng) {
    Level::Rune::RuneCardRecord card;
    const int roll = rng.Below(100);
    const int active = roll < 8 ? 1 : roll < 45 ? 2 : roll < 85 ? 3 : 4;
    for (int k = 0; k < active;) {
        const auto at = static_cast<std::size_t>(rng.Below(9));
        if (card.RuneTypes[at] != Level::Rune::RuneType::None) continue;
        card.RuneTypes[at] = rng.Percent(60) ? Level::Rune::RuneType::Positive : Level::Rune::RuneType::Negative;
        ++k;
    }
    return card;
}

Level::LevelSave ToSave(const Draft& d) {
    Level::LevelSave save;
    save.MapSize = d.size;
    // In the editor's order: row by row, each cell's object before its tile.
    for (int y = 0; y < d.size.y; ++y) {
        for (int x = 0; x < d.size.x; ++x) {
            const Cell& cell = d.cells[static_cast<std::size_t>(y * d.size.x + x)];
            if (cell.obj >= 0) {
                save.LeveLObjID.push_back(cell.obj);
                save.LevelObjStage.push_back(cell.stage);
                save.LeveLObjPos.push_back({x, y});
            }
            if (cell.tile >= 0) {
                save.TileID.push_back(cell.tile);
                save.TilePos.push_back({x, y});
            }
        }
    }
    save.RuneCards = d.cards;
    return save;
}

struct PlantedMove {
    std::size_t card = 0;
    int angle = 0;
    Vec2 centre{};
};

// Plays the planted moves on the draft; false when one cannot be played or the level is decided
// before the last. board: the board after them.
bool Replay(const Draft& d, const Framework::WorldSetting& world, const std::vector<PlantedMove>& moves,
            Level::Board& board, Level::GameEndStatus& status) {
    Level::Position position = Level::Position::Start(ToSave(d), world);
    const Level::TurnRule rule = Level::RuleOf(world);
    status = Level::GameEndStatus::None;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (status != Level::GameEndStatus::None) return false;
        const Level::CardMove move{static_cast<int>(moves[i].card), moves[i].angle, moves[i].centre};
        if (!Level::PlayMove(position, move, rule, status)) return false;
    }
    board = std::move(position.board);
    return true;
}

// The first stages of a corridor plant that the planted moves' own hits take to stage 1.
std::vector<int> StagesEndingPassable(const Draft& d, Int2 c, const std::vector<PlantedMove>& moves) {
    std::vector<Level::Rune::RuneType> hits;
    for (const PlantedMove& m : moves) {
        const auto pattern = Level::Rune::TurnPattern(d.cards[m.card], m.angle);
        // Snapped again as the release is when the move is played.
        const Vec2 map{static_cast<float>(d.size.x), static_cast<float>(d.size.y)};
        const auto cells = Level::Rune::CoveredCells(
            pattern, Level::Rune::PlacementCentre(m.centre, pattern.width, pattern.height, map));
        for (std::size_t k = 0; k < pattern.count; ++k)
            if (cells[k] == c) hits.push_back(pattern.types[k]);
    }
    std::vector<int> good;
    for (int first = 0; first < 3; ++first) {
        int stage = first;
        for (const auto hit : hits)
            if (stage >= 0) stage = Level::Obj::StageAfterRune(stage, hit);
        if (stage == 1) good.push_back(first);
    }
    // A plant the cards work on starts elsewhere than 1 where it can.
    if (!hits.empty() && good.size() > 1) std::erase(good, 1);
    return good;
}

// A random play of the whole hand, each card over at least one object.
bool PlantPlayOnce(const Draft& d, const Framework::WorldSetting& world, const std::vector<CardPlacements>& plans,
                   Rng& rng, std::vector<PlantedMove>& moves) {
    Level::Position position = Level::Position::Start(ToSave(d), world);
    const Level::TurnRule rule = Level::RuleOf(world);
    std::vector<std::size_t> order(d.cards.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    for (std::size_t k = order.size(); k > 1; --k)
        std::swap(order[k - 1], order[static_cast<std::size_t>(rng.Below(static_cast<int>(k)))]);
    moves.clear();
    for (const std::size_t c : order) {
        std::vector<const CardPlacement*> fits;
        for (const CardPlacement& p : plans[c].placements) {
            if (!Level::Rune::CanPlaceOn(position.board, p.Cells())) continue;
            // Each card works on the corridor, so the win needs every card.
            bool touches = false;
            for (const Int2 cell : p.Cells())
                touches =
                    touches || (position.board.Is(cell, LevelObjType::Plant) &&
                                std::find(d.corridor.begin() + 1, d.corridor.end() - 1, cell) != d.corridor.end() - 1);
            if (touches) fits.push_back(&p);
        }
        if (fits.empty()) return false;
        const CardPlacement& p = *fits[static_cast<std::size_t>(rng.Below(static_cast<int>(fits.size())))];
        moves.push_back({c, p.angle, p.centre});
        Level::GameEndStatus status = Level::GameEndStatus::None;
        Level::PlayMove(position, {static_cast<int>(c), p.angle, p.centre}, rule, status);
        if (status == Level::GameEndStatus::Lose) return false;
    }
    return true;
}

// A planted play after which every corridor plant can be given a first stage that ends passable.
bool PlantPlay(const Draft& d, const Framework::WorldSetting& world, const WorldKit& kit, PlacementCache& cache,
               Rng& rng, std::vector<PlantedMove>& moves) {
    std::vector<CardPlacements> plans;
    for (const auto& card : d.cards) plans.push_back(cache.Of(card, d.size));
    for (int tries = 0; tries < 12; ++tries) {
        if (!PlantPlayOnce(d, world, plans, rng, moves)) continue;
        bool fits = true;
        for (std::size_t i = 1; fits && i + 1 < d.corridor.size(); ++i)
            if (d.cells[static_cast<std::size_t>(d.corridor[i].y * d.size.x + d.corridor[i].x)].obj == kit.plant)
                fits = !StagesEndingPassable(d, d.corridor[i], moves).empty();
        if (fits) return true;
    }
    return false;
}

// Sets the corridor's first stages so that the planted play ends with every corridor object
// passable: the planted play is then a win.
bool FitCorridor(Draft& d, const Framework::WorldSetting& world, const WorldKit& kit,
                 const std::vector<PlantedMove>& moves, Rng& rng) {
    // First the cards' own hits on each corridor plant: a first stage that those hits take to 1
    // without losing the plant, other than 1 where the hits allow it.
    for (std::size_t i = 1; i + 1 < d.corridor.size(); ++i) {
        Cell& cell = d.At(d.corridor[i]);
        if (cell.obj != kit.plant) continue;
        const std::vector<int> good = StagesEndingPassable(d, d.corridor[i], moves);
        if (!good.empty()) cell.stage = good[static_cast<std::size_t>(rng.Below(static_cast<int>(good.size())))];
    }
    for (int round = 0; round < 4; ++round) {
        Level::Board board;
        Level::GameEndStatus status = Level::GameEndStatus::None;
        if (!Replay(d, world, moves, board, status)) return false;
        if (status == Level::GameEndStatus::Win) return true;
        if (status == Level::GameEndStatus::Lose) return false;
        bool changed = false;
        for (std::size_t i = 1; i + 1 < d.corridor.size(); ++i) {
            const Int2 c = d.corridor[i];
            Cell& cell = d.At(c);
            const bool passes = board.HasObj(c) && board.Stage(c) == 1 && !board.Is(c, LevelObjType::Trap);
            if (passes) continue;
            if (cell.obj == kit.stair && board.Is(c, LevelObjType::Stair)) {
                cell.stage = 1 - cell.stage;
                changed = true;
            } else if (cell.obj == kit.plant) {
                const int now = board.HasObj(c) ? board.Stage(c) : -1;
                const int next = std::clamp(cell.stage + (1 - now), 0, 2);
                if (next == cell.stage) return false;
                cell.stage = next;
                changed = true;
            } else {
                return false;
            }
        }
        if (!changed) return false;
    }
    return false;
}

void Decorate(const Framework::WorldSetting& world, Level::LevelSave& save, Rng& rng) {
    const int kinds = static_cast<int>(world.BackgroundObjs().size());
    if (kinds == 0) return;
    std::vector<bool> tiled(static_cast<std::size_t>(save.MapSize.x * save.MapSize.y), false);
    for (const Int2 c : save.TilePos) tiled[static_cast<std::size_t>(c.y * save.MapSize.x + c.x)] = true;
    std::vector<Int2> free;
    for (int y = 0; y < save.MapSize.y; ++y)
        for (int x = 0; x < save.MapSize.x; ++x)
            if (!tiled[static_cast<std::size_t>(y * save.MapSize.x + x)]) free.push_back({x, y});
    // As the editor places them: on a cell centre, beside the island, a few at most.
    const int count = std::min(static_cast<int>(free.size()), rng.Between(1, 3));
    for (int k = 0; k < count; ++k) {
        const std::size_t at = static_cast<std::size_t>(rng.Below(static_cast<int>(free.size())));
        const Int2 c = free[at];
        free.erase(free.begin() + static_cast<std::ptrdiff_t>(at));
        save.BackgroundObjID.push_back(rng.Below(kinds));
        save.BackgroundObjPos.push_back({static_cast<float>(c.x) + 0.5f, -static_cast<float>(c.y) - 0.5f, 0.0f});
    }
}

Level::SolveOptions Proof(bool unturned, bool inOrder) {
    Level::SolveOptions o;
    o.unturned = unturned;
    o.inOrder = inOrder;
    // No time limit: the answer must not depend on the machine's speed.
    o.limits.maxStates = 60'000;
    o.limits.maxSeconds = std::numeric_limits<double>::max();
    return o;
}

// The level when the solver's shortest win takes exactly the hand, no win keeps the hand's order
// or leaves the cards unturned, and it is unlike those to avoid; with its measure.
std::optional<GeneratedLevel> Prove(Level::LevelSave save, const Framework::WorldSetting& world, int cards,
                                    const std::set<std::string>& avoid) {
    // The search in the hand's order is the cheapest of the three and turns most candidates away, so
    // it goes first; the three are kept or refused together, so the levels do not change.
    if (Level::Solve(save, world, Proof(false, true)).outcome != Level::SolveOutcome::NoSolution) return std::nullopt;
    if (Level::Solve(save, world, Proof(true, false)).outcome != Level::SolveOutcome::NoSolution) return std::nullopt;
    const Level::SolveResult shortest = Level::Solve(save, world, Proof(false, false));
    if (shortest.outcome != Level::SolveOutcome::Solved || static_cast<int>(shortest.moves.size()) != cards)
        return std::nullopt;
    if (avoid.contains(LikenessKey(save, world))) return std::nullopt;
    GeneratedLevel level;
    level.difficulty = MeasureDifficulty(save, world);
    level.save = std::move(save);
    level.solution = shortest.moves;
    return level;
}

// How far a level's measure is from the asked range.
long Miss(const GeneratedLevel& level, const GenerateOptions& options) {
    const long score = level.difficulty.Score();
    return score < options.minDifficulty ? options.minDifficulty - score
                                         : score - (static_cast<long>(options.maxDifficulty) - 1);
}

// Keeps the level among the count closest to the range of those that missed it (the earlier of
// two alike or as close).
void KeepClosest(GeneratedLevel level, std::string key, const GenerateOptions& options,
                 std::vector<std::pair<GeneratedLevel, std::string>>& missed) {
    for (const auto& kept : missed)
        if (kept.second == key) return;
    const long miss = Miss(level, options);
    auto at =
        std::find_if(missed.begin(), missed.end(), [&](const auto& kept) { return Miss(kept.first, options) > miss; });
    missed.emplace(at, std::move(level), std::move(key));
    if (static_cast<int>(missed.size()) > options.count) missed.pop_back();
}

}  // namespace

std::vector<GeneratedLevel> GenerateLevels(const Framework::WorldSetting& world, const GenerateOptions& options) {
    std::vector<GeneratedLevel> out;
    if (options.cards < 1 || options.size.x < 3 || options.size.y < 3 || options.count < 1) return out;
    const WorldKit kit(world);
    if (kit.plant < 0) return out;
    std::set<std::string> avoid = options.avoid;
    // Neighbouring seeds start far apart in the stream.
    Rng mix(options.seed);
    Rng rng(mix.Next() ^ (static_cast<std::uint64_t>(options.cards) << 56));
    PlacementCache placements;
    std::vector<std::pair<GeneratedLevel, std::string>> missed;  // with their likeness keys, closest first
    for (int attempt = 0; attempt < options.maxAttempts && static_cast<int>(out.size()) < options.count; ++attempt) {
        Draft d;
        d.size = options.size;
        d.cells.assign(static_cast<std::size_t>(d.size.x * d.size.y), Cell{});
        GrowIsland(d, rng);
        CropToIsland(d);
        if (!LayCorridor(d, rng)) continue;
        PlaceObjects(d, kit, rng);
        PaintTiles(d, kit, rng);
        for (int k = 0; k < options.cards; ++k) d.cards.push_back(RandomCard(rng));
        std::vector<PlantedMove> planted;
        if (!PlantPlay(d, world, kit, placements, rng, planted)) continue;
        if (!FitCorridor(d, world, kit, planted, rng)) continue;

        std::optional<GeneratedLevel> level = Prove(ToSave(d), world, options.cards, avoid);
        if (!level) continue;
        // A trap out of the fox's reach only keeps cards off its cell; its cell may take a card that
        // wins sooner, so the level is proven again without it.
        std::vector<Int2> unreached;
        for (const Int2 c : level->save.LeveLObjPos)
            if (d.At(c).obj == kit.trap &&
                std::find(level->difficulty.trapsRunInto.begin(), level->difficulty.trapsRunInto.end(), c) ==
                    level->difficulty.trapsRunInto.end())
                unreached.push_back(c);
        if (!unreached.empty()) {
            if (!level->difficulty.complete) continue;
            for (const Int2 c : unreached) d.At(c) = Cell{d.At(c).tile, -1, 0};
            level = Prove(ToSave(d), world, options.cards, avoid);
            if (!level) continue;
        }
        const int score = level->difficulty.Score();
        if (score < options.minDifficulty || score >= options.maxDifficulty) {
            if (options.closestIfShort) {
                std::string key = LikenessKey(level->save, world);
                KeepClosest(std::move(*level), std::move(key), options, missed);
            }
            continue;
        }
        const std::string key = LikenessKey(level->save, world);
        Level::LevelSave& save = level->save;
        Decorate(world, save, rng);
        avoid.insert(key);
        out.push_back(std::move(*level));
    }
    for (auto& [level, key] : missed) {
        if (static_cast<int>(out.size()) >= options.count) break;
        if (avoid.contains(key)) continue;
        Decorate(world, level.save, rng);
        avoid.insert(key);
        out.push_back(std::move(level));
    }
    return out;
}

}  // namespace Fennick::Generator
