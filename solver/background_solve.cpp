/*
 * Runs a Solver on a worker thread, which polls _stop between slices and publishes its answer
 * through _done.
 */
#include "solver/background_solve.h"

#include <chrono>
#include <new>

namespace Fennick::Level {

BackgroundSolve::~BackgroundSolve() { Cancel(); }

// Cancel comes first because assigning to a std::thread that is still joinable ends the program.
void BackgroundSolve::Start(Position start, TurnRule rule, SolveOptions options) {
    Cancel();
    _stop.store(false);
    _done.store(false);
    _thread = std::thread([this, start = std::move(start), rule = std::move(rule), options]() mutable {
        SolveResult result;
        try {
            Solver solver(std::move(start), rule, options);
            // Small slices, so that a cancel is seen soon.
            while (!solver.Step(256))
                if (_stop.load(std::memory_order_relaxed)) solver.Cancel();
            result = solver.Result();
        } catch (const std::bad_alloc&) {
            // An exception leaving the thread's function would end the program too.
            result.outcome = SolveOutcome::GaveUp;
        }
        _result = std::move(result);
        _done.store(true, std::memory_order_release);
    });
}

void BackgroundSolve::Wait() const {
    while (Running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// A search that ended by itself is still joinable, so its answer is dropped here as well.
void BackgroundSolve::Cancel() {
    if (!_thread.joinable()) return;
    _stop.store(true);
    _thread.join();
    _done.store(false);
    _result = {};
}

}  // namespace Fennick::Level
