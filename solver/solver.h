// The level solver: a breadth-first search over card order, turn and placement for a shortest
// winning move list, played on the board through the turn (Position, PlayTurn). The
// level tool's solve, the editor's solve button and the in-game hint all call it.
//
// Three forms:
//   Solve(save, world)          the whole search at once, within its limits;
//   Solver                      the same search a bounded amount at a time: Step(n) tries at most
//                               n moves and returns, so a frame loop can run it a few
//                               milliseconds per frame; Cancel() stops it at any time;
//   NextHint(position, rule)    the next card of a shortest solution from where a player stands.
//
// A search ends Solved (moves holds a shortest winning list), NoSolution (every position reached
// was searched), GaveUp (a limit of SolveLimits was reached first) or Cancelled.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "solver/card_move.h"
#include "solver/position.h"

namespace Fennick::Level {

// The defaults suit the level tool; a search inside the running game passes smaller ones. The
// positions kept are bounded by maxStates and by what maxBytes holds at the level's cost of one
// position (its board, its key and their share of the lists), whichever is fewer. A search that
// runs out of memory all the same ends GaveUp.
struct SolveLimits {
    std::size_t maxStates = 250'000;           // distinct positions kept
    double maxSeconds = 30.0;                  // of searching, counted from the first Step
    std::size_t maxBytes = 128 * 1024 * 1024;  // of the positions kept
};

// The limits of the game's own hint: a hint that cannot be found within them is no hint (every
// shipped level answers far below them; a 9 x 9 map of six cards within about a tenth of a second).
inline SolveLimits HintLimits() { return {250'000, 3.0, 32u * 1024 * 1024}; }

// The positions the limits let a search keep when one costs bytesPerState (at least one).
std::size_t StateLimit(const SolveLimits& limits, std::size_t bytesPerState);

struct SolveOptions {
    bool unturned = false;  // every card at angle 0
    bool inOrder = false;   // cards played in the hand's order (some may be skipped)
    SolveLimits limits;
    // Each layer of positions (equally many cards from the start) is first searched for a winning
    // card, trying only those that can change the route, before the positions after it are kept:
    // the same moves as without, far fewer positions kept and counted. A layer whose search plays
    // four times the moves of all before it is expanded at once instead. For the hint and the editor.
    bool findWinFirst = false;
};

enum class SolveOutcome {
    Searching,  // not ended yet (a Solver between steps)
    Solved,
    NoSolution,
    GaveUp,
    Cancelled,
};

struct SolveResult {
    SolveOutcome outcome = SolveOutcome::Searching;
    std::vector<CardMove> moves;    // a shortest winning list when Solved
    std::size_t states = 0;         // distinct positions reached (the start included)
    std::size_t played = 0;         // moves played on the board
    std::size_t firstMoveWins = 0;  // distinct first moves that win at once
    std::size_t stateLimit = 0;     // the positions the limits let this search keep
};

class Solver {
public:
    // rule: the world's (RuleOf), copied.
    Solver(Position start, const TurnRule& rule, SolveOptions options = {});
    ~Solver();
    Solver(const Solver&) = delete;
    Solver& operator=(const Solver&) = delete;

    // Tries at most maxMoves moves; true once the search has ended (Result().outcome says how).
    bool Step(std::size_t maxMoves);
    // Steps until the search ends or the time is spent; true once it has ended.
    bool RunFor(std::chrono::duration<double> time);
    // Ends the search as Cancelled, unless it has ended already.
    void Cancel();

    bool Done() const;
    const SolveResult& Result() const;

private:
    struct Search;
    std::unique_ptr<Search> _search;
};

// The whole search from the start of a level.
SolveResult Solve(const LevelSave& save, const Framework::WorldSetting& world, SolveOptions options = {});
// The whole search from a position.
SolveResult Solve(Position start, const TurnRule& rule, SolveOptions options = {});

struct Hint {
    SolveOutcome outcome = SolveOutcome::NoSolution;
    std::optional<CardMove> move;  // when Solved: the first move of a shortest solution
};

// The next card of a shortest solution from the position (a search that finds the win first). A
// move that wins at once is given when there is one.
Hint NextHint(const Position& position, const TurnRule& rule, SolveLimits limits = {});

}  // namespace Fennick::Level
