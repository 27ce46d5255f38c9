// BackgroundSolve: one search on a thread of its own, so that the frame that asked never waits
// for it. The frame looks at Done() when it likes; Cancel() stops the search (the level changed)
// and waits for its thread, as the destructor does.
#pragma once

#include <atomic>
#include <thread>

#include "solver/solver.h"

namespace Fennick::Level {

class BackgroundSolve {
public:
    BackgroundSolve() = default;
    ~BackgroundSolve();
    BackgroundSolve(const BackgroundSolve&) = delete;
    BackgroundSolve& operator=(const BackgroundSolve&) = delete;

    // Starts the search, cancelling one still running.
    void Start(Position start, TurnRule rule, SolveOptions options);
    // Stops a running search; its result is dropped.
    void Cancel();

    // Started, not cancelled and not ended yet.
    bool Running() const { return _thread.joinable() && !_done.load(std::memory_order_acquire); }
    // The search has ended by itself: Result() is its answer.
    bool Done() const { return _thread.joinable() && _done.load(std::memory_order_acquire); }
    // Once Done().
    const SolveResult& Result() const { return _result; }
    // Blocks until a running search has ended, for tools and tests that step frames faster than a
    // search runs.
    void Wait() const;

private:
    std::thread _thread;
    std::atomic<bool> _stop{false};
    std::atomic<bool> _done{false};
    SolveResult _result;  // written by the thread before _done, read after it
};

}  // namespace Fennick::Level
