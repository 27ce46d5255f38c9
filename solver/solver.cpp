// Every position is kept whole (board, used cards), so a move is played on a copy of its parent:
// no undo. Placements are enumerated as the placement preview snaps a release: pointer points on
// every cell centre and grid line reach every snapped centre, one placement per card pattern and
// covered set. Identical cards count as one, and of the placements of one position only one per
// effect (the card, the objects it covers with their cell types, the stairs beside) is played.
#include "solver/solver.h"

#include <algorithm>
#include <array>
#include <new>
#include <set>
#include <string>
#include <tuple>
#include <unordered_set>

#include "board/placement.h"
#include "board/stair_rule.h"
#include "game_data/level_save.h"
#include "game_data/world_setting.h"

namespace Fennick::Level {

namespace {

using Clock = std::chrono::steady_clock;
using Rune::RuneType;

std::string CardKey(const Rune::RuneCardRecord& record) {
    std::string key;
    for (RuneType t : record.RuneTypes) key.push_back(static_cast<char>('0' + static_cast<int>(t)));
    return key;
}

// One placement of a card, the same on every position of the level.
struct Candidate {
    int angle = 0;
    Vec2 centre{};
    std::size_t pattern = 0;  // index into the card's turned patterns
    std::array<Int2, Rune::RuneCardRecord::RUNE_CARD_SIZE> cells{};
    std::size_t count = 0;
    PlacedCard placed;  // the same cells with their runes, as the turn takes them
    // The covered cells with their types, sorted: the placement's identity and effect order.
    std::vector<std::tuple<int, int, int>> covered;

    std::span<const Int2> Cells() const { return {cells.data(), count}; }
};

struct CardPlan {
    std::string key;
    std::vector<Rune::TurnedPattern> patterns;  // by angle tried
    std::vector<Candidate> candidates;
};

CardPlan PlanCard(const Rune::RuneCardRecord& record, Int2 size, bool unturned) {
    CardPlan plan;
    plan.key = CardKey(record);
    const Vec2 map{static_cast<float>(size.x), static_cast<float>(size.y)};
    std::set<std::vector<std::tuple<int, int, int>>> seen;
    for (int angle = 0; angle < (unturned ? 90 : 360); angle += 90) {
        plan.patterns.push_back(Rune::TurnPattern(record, angle));
        const Rune::TurnedPattern& pattern = plan.patterns.back();
        for (int hy = 0; hy <= 2 * size.y; ++hy) {
            for (int hx = 0; hx <= 2 * size.x; ++hx) {
                const Vec2 point{0.5f * static_cast<float>(hx), -0.5f * static_cast<float>(hy)};
                Candidate c;
                c.angle = angle;
                c.centre = Rune::PlacementCentre(point, pattern.width, pattern.height, map);
                c.pattern = plan.patterns.size() - 1;
                c.cells = Rune::CoveredCells(pattern, c.centre);
                c.count = pattern.count;
                c.placed.cells = c.cells;
                c.placed.types = pattern.types;
                c.placed.count = pattern.count;
                for (std::size_t k = 0; k < c.count; ++k)
                    c.covered.emplace_back(c.cells[k].x, c.cells[k].y, static_cast<int>(pattern.types[k]));
                std::sort(c.covered.begin(), c.covered.end());
                if (seen.insert(c.covered).second) plan.candidates.push_back(std::move(c));
            }
        }
    }
    return plan;
}

void AppendInt(std::string& key, int v) {
    key.push_back(static_cast<char>(v & 0xff));
    key.push_back(static_cast<char>((v >> 8) & 0xff));
}

}  // namespace

struct Solver::Search {
    struct Node {
        int parent = -1;
        CardMove move;
        Board board;
        std::vector<bool> used;
        int lastCard = -1;
    };
    struct Placement {
        int card = 0;
        const Candidate* candidate = nullptr;
    };

    Search(Position start, const TurnRule& r, SolveOptions o) : rule(r), options(o) {
        cards = std::move(start.cards);
        const Int2 size = start.board.Size();
        for (const auto& record : cards) plans.push_back(PlanCard(record, size, options.unturned));
        nodes.push_back(Node{-1, {}, std::move(start.board), std::move(start.used), start.lastCard});
        const std::string key = StateKey(nodes.front());
        maxStates = StateLimit(options.limits, BytesPerState(nodes.front(), key.size()));
        result.stateLimit = maxStates;
        seen.insert(key);
        result.states = 1;
    }

    // What keeping one more position costs: the node in a list that grows by doubling, its board's
    // cells and used cards on the heap, and its key in the set (string, hash node, bucket). Every
    // heap block is counted with the allocator's own overhead.
    static std::size_t BytesPerState(const Node& node, std::size_t keySize) {
        constexpr std::size_t block = 2 * sizeof(void*);
        const auto heap = [](std::size_t bytes) { return bytes == 0 ? 0 : (bytes + 2 * block - 1) / block * block; };
        const std::size_t cells = heap(node.board.Cells().size() * sizeof(Board::Cell));
        const std::size_t used = heap((node.used.size() + 63) / 64 * 8);
        const std::size_t keyBytes = (keySize >= sizeof(std::string) ? heap(keySize + 1) : 0) +
                                     heap(sizeof(std::string) + 2 * sizeof(void*)) + sizeof(void*);
        return 2 * sizeof(Node) + cells + used + keyBytes;
    }

    std::string StateKey(const Node& node) const {
        std::string key;
        key.reserve(node.board.Cells().size() * 4 + cards.size() * 10 + 4);
        for (const Board::Cell& cell : node.board.Cells()) {
            AppendInt(key, cell.obj);
            key.push_back(static_cast<char>(cell.stage));
            key.push_back(static_cast<char>(cell.exploded));
        }
        std::vector<const std::string*> hand;
        for (std::size_t c = 0; c < cards.size(); ++c)
            if (!node.used[c]) hand.push_back(&plans[c].key);
        std::sort(hand.begin(), hand.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
        key.push_back('|');
        for (const std::string* h : hand) key += *h;
        // In order, the same map with a different last card is another position.
        if (options.inOrder) AppendInt(key, node.lastCard);
        return key;
    }

    std::string EffectKey(const Board& board, const Placement& p) {
        std::string key = plans[static_cast<std::size_t>(p.card)].key;
        key.push_back('|');
        for (const auto& [x, y, type] : p.candidate->covered) {
            if (!board.HasObj({x, y})) continue;
            AppendInt(key, x);
            AppendInt(key, y);
            key.push_back(static_cast<char>(type));
        }
        StairsBeside(board, p.candidate->Cells(), stairs);
        std::sort(stairs.begin(), stairs.end(), [](Int2 a, Int2 b) { return std::tie(a.x, a.y) < std::tie(b.x, b.y); });
        key.push_back('|');
        for (const Int2 s : stairs) {
            AppendInt(key, s.x);
            AppendInt(key, s.y);
        }
        return key;
    }

    void BeginNode() {
        const Node& node = nodes[next];
        placements.clear();
        effects.clear();
        placementIndex = 0;
        std::unordered_set<std::string> patternsTried;
        for (std::size_t c = 0; c < cards.size(); ++c) {
            if (node.used[c] || (options.inOrder && static_cast<int>(c) <= node.lastCard)) continue;
            if (!patternsTried.insert(plans[c].key).second) continue;  // an identical card is tried already
            for (const Candidate& candidate : plans[c].candidates)
                if (Rune::CanPlaceOn(node.board, candidate.Cells()))
                    placements.push_back({static_cast<int>(c), &candidate});
        }
        expanding = true;
    }

    std::vector<CardMove> PathTo(std::size_t index) const {
        std::vector<CardMove> path;
        for (int i = static_cast<int>(index); i > 0; i = nodes[static_cast<std::size_t>(i)].parent)
            path.push_back(nodes[static_cast<std::size_t>(i)].move);
        std::reverse(path.begin(), path.end());
        return path;
    }

    void End(SolveOutcome outcome) { result.outcome = outcome; }
    bool OutOfTime() const {
        return std::chrono::duration<double>(Clock::now() - startTime).count() > options.limits.maxSeconds;
    }

    // One placement of the node being expanded.
    void TryNext() {
        const Placement p = placements[placementIndex++];
        const Node& node = nodes[next];
        if (!effects.insert(EffectKey(node.board, p)).second) return;
        const std::size_t card = static_cast<std::size_t>(p.card);
        const Candidate& candidate = *p.candidate;
        Node child{static_cast<int>(next), CardMove{p.card, candidate.angle, candidate.centre}, node.board, node.used,
                   p.card};
        child.used[card] = true;
        ++result.played;
        PlayTurn(child.board, rule, candidate.placed, steps);
        const GameEndStatus status = steps.status;
        if (status == GameEndStatus::Win) {
            if (next == 0) {
                // Every winning first move is counted.
                ++result.firstMoveWins;
                if (result.moves.empty()) result.moves = {child.move};
                return;
            }
            result.moves = PathTo(next);
            result.moves.push_back(child.move);
            End(SolveOutcome::Solved);
            return;
        }
        if (status != GameEndStatus::None) return;
        if (!seen.insert(StateKey(child)).second) return;
        if (result.states >= maxStates) {
            End(SolveOutcome::GaveUp);
            return;
        }
        nodes.push_back(std::move(child));
        ++result.states;
    }

    bool Step(std::size_t maxMoves) {
        if (result.outcome != SolveOutcome::Searching) return true;
        if (!started) {
            started = true;
            startTime = Clock::now();
        }
        try {
            Expand(maxMoves);
        } catch (const std::bad_alloc&) {
            // The machine had less memory than the limits allow: the search gives up and gives
            // back what it holds.
            End(SolveOutcome::GaveUp);
            result.moves.clear();
            Release();
        }
        // A limit met while the first moves were tried still leaves a winning first move.
        if (result.outcome == SolveOutcome::GaveUp && next == 0 && !result.moves.empty()) End(SolveOutcome::Solved);
        if (result.outcome != SolveOutcome::Solved && result.outcome != SolveOutcome::Searching) result.moves.clear();
        return result.outcome != SolveOutcome::Searching;
    }

    void Release() {
        std::vector<Node>().swap(nodes);
        std::unordered_set<std::string>().swap(seen);
        std::vector<Placement>().swap(placements);
        std::unordered_set<std::string>().swap(effects);
    }

    void Expand(std::size_t maxMoves) {
        for (std::size_t done = 0; done < maxMoves && result.outcome == SolveOutcome::Searching;) {
            if (done % 256 == 0 && OutOfTime()) {
                End(SolveOutcome::GaveUp);
                break;
            }
            if (!expanding) {
                if (next >= nodes.size()) {
                    End(SolveOutcome::NoSolution);
                    break;
                }
                BeginNode();
            }
            if (placementIndex < placements.size()) {
                TryNext();
                ++done;
                continue;
            }
            expanding = false;
            if (next == 0 && !result.moves.empty()) {
                End(SolveOutcome::Solved);
                break;
            }
            ++next;
        }
    }

    TurnRule rule;
    TurnSteps steps;  // of the move played last, its storage kept
    SolveOptions options;
    std::vector<Rune::RuneCardRecord> cards;
    std::vector<CardPlan> plans;
    std::vector<Node> nodes;
    std::unordered_set<std::string> seen;
    std::size_t maxStates = 1;  // the limits' bound on the positions kept, for this level
    SolveResult result;

    std::size_t next = 0;  // the node being expanded
    bool expanding = false;
    std::vector<Placement> placements;
    std::size_t placementIndex = 0;
    std::unordered_set<std::string> effects;
    std::vector<Int2> stairs;
    bool started = false;
    Clock::time_point startTime;
};

Solver::Solver(Position start, const TurnRule& rule, SolveOptions options)
    : _search(std::make_unique<Search>(std::move(start), rule, options)) {}

Solver::~Solver() = default;

bool Solver::Step(std::size_t maxMoves) { return _search->Step(maxMoves); }

bool Solver::RunFor(std::chrono::duration<double> time) {
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(time);
    // Small slices keep the overrun past the end short.
    while (!Step(64))
        if (Clock::now() >= end) return false;
    return true;
}

void Solver::Cancel() {
    if (_search->result.outcome != SolveOutcome::Searching) return;
    _search->result.moves.clear();
    _search->End(SolveOutcome::Cancelled);
}

bool Solver::Done() const { return _search->result.outcome != SolveOutcome::Searching; }

const SolveResult& Solver::Result() const { return _search->result; }

std::size_t StateLimit(const SolveLimits& limits, std::size_t bytesPerState) {
    const std::size_t byMemory = limits.maxBytes / std::max<std::size_t>(bytesPerState, 1);
    return std::max<std::size_t>(std::min(limits.maxStates, byMemory), 1);
}

SolveResult Solve(Position start, const TurnRule& rule, SolveOptions options) {
    try {
        Solver solver(std::move(start), rule, options);
        while (!solver.Step(4096)) {
        }
        return solver.Result();
    } catch (const std::bad_alloc&) {
        // Not even the start of the search fitted.
        SolveResult result;
        result.outcome = SolveOutcome::GaveUp;
        return result;
    }
}

SolveResult Solve(const LevelSave& save, const Framework::WorldSetting& world, SolveOptions options) {
    return Solve(Position::Start(save, world), RuleOf(world), options);
}

Hint NextHint(const Position& position, const TurnRule& rule, SolveLimits limits) {
    SolveOptions options;
    options.limits = limits;
    const SolveResult result = Solve(position, rule, options);
    Hint hint;
    hint.outcome = result.outcome;
    if (result.outcome == SolveOutcome::Solved) hint.move = result.moves.front();
    return hint;
}

}  // namespace Fennick::Level
