// The editor's solver, searching on a thread of its own, and the playing of a solution it found.
#include "editor/level_editor.h"

#include <fmt/format.h>

#include <chrono>
#include <thread>

#include "editor/editor_parts.h"
#include "game_data/world_setting.h"
#include "level_play/level_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/storage.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "runes/card_driver.h"
#include "runes/rune_card.h"
#include "runes/rune_card_manager.h"
#include "solver/position.h"

namespace Fennick::Level::LevelEditor {

namespace Log = Platform::Log;

using Parts::SetShown;
using Parts::Tr;

// ---- solving ----------------------------------------------------------------------------------

void LevelEditor::ToggleSolve() {
    if (!_initialized || _isInTestPlay) return;
    // The same button starts and stops, so a second press ends the running search.
    if (IsSolving()) {
        StopSolve(Tr("editor_solve_stopped"));
        return;
    }
    // A search started by hand must not be written out as the solution of an earlier save.
    _solutionFor.clear();
    if (auto problem = LevelProblem()) {
        ShowMessage(Tr("editor_not_solved", *problem), true);
        return;
    }
    StartSolve(false);
}

void LevelEditor::StartSolve(bool quiet) {
    const auto record = GetLevelSave();
    if (!record) {
        if (!quiet) ShowMessage(Tr("editor_no_start_or_end"), true, false);
        return;
    }
    // Both searchers are cleared whichever is used next: EndedResult asks _solver first, so one
    // left over would hide the background's result.
    _solver.reset();
    _background.Cancel();
    // Only a shortest solution is shown and kept: the search that finds the win first.
    SolveOptions options;
    options.findWinFirst = true;
    // Above zero the search runs in slices on the frame's own thread, driven by StepSolver; at
    // zero or below it runs in the background and is only polled. Whether _solver exists tells the
    // other methods which of the two is in use.
    if (_solveMovesPerFrame > 0)
        _solver = std::make_unique<Solver>(Position::Start(*record, *_worldSetting), RuleOf(*_worldSetting), options);
    else
        _background.Start(Position::Start(*record, *_worldSetting), RuleOf(*_worldSetting), options);
    _solving = true;
    // Remembers which level the result belongs to, for SolveResultForLevel to compare.
    _solvedState = _history.Current().level;
    _quietSolve = quiet;
    if (!quiet) ShowMessage(Tr("editor_solving"), false);
    ShowSolveState();
    // Comes last, as the task's loop runs only while the state set above says a search is on.
    StartTask(RunSolve());
}

void LevelEditor::FinishSolutionSearch() {
    // Waits only for a search whose solution a save still wants; any other ends with the editor.
    if (_solutionFor.empty() || !IsSolving()) return;
    // Leaving right after a save: the search for its stored solution gets a last second.
    if (_solver) {
        _solver->RunFor(std::chrono::duration<double, std::milli>(LeaveSolveMs));
    } else {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(LeaveSolveMs);
        // The background thread works by itself, so this only looks each millisecond until it is
        // done or the time is up.
        while (_background.Running() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // If the time ran out first, nothing is written and the saved level has no solution from this
    // search.
    if (EndedResult() != nullptr) OnSolveEnded();
}

// A task, so that frames keep coming while it searches even when nothing else moves.
Platform::Task<void> LevelEditor::RunSolve() {
    // One step a frame. StopSolve needs no hold on this task: it clears the state, and the loop
    // ends at its next check.
    while (IsSolving()) {
        StepSolver();
        auto next = Platform::NextFrame();
        co_await next;
    }
}

void LevelEditor::StopSolve(const std::string& why) {
    if (_solver) _solver->Cancel();
    _solver.reset();
    _background.Cancel();
    _solving = false;
    // Without this the stopped search's save would still count as waiting for a solution.
    _solutionFor.clear();
    if (!_quietSolve) ShowMessage(why, false);
    ShowSolveState();
}

void LevelEditor::StepSolver() {
    if (!IsSolving()) return;
    // The background search needs no push here; for it this call just checks whether it has ended.
    if (_solver) _solver->Step(_solveMovesPerFrame);
    if (EndedResult() == nullptr) return;
    OnSolveEnded();
}

// Null while the search runs. The result belongs to the searcher, so the pointer must not be kept
// past the next StartSolve or StopSolve.
const SolveResult* LevelEditor::EndedResult() const {
    if (_solver) return _solver->Done() ? &_solver->Result() : nullptr;
    return _background.Done() ? &_background.Result() : nullptr;
}

void LevelEditor::OnSolveEnded() {
    // Cleared before ShowSolveState below, since SolveResultForLevel gives nothing while a search
    // is on. The result is then read without a check, so callers must have seen EndedResult return
    // one.
    _solving = false;
    const SolveResult& result = *EndedResult();
    // Started by a save: the level as saved gets its stored solution, and the message line stays.
    if (!_solutionFor.empty()) {
        // An edit made since the save means the solution may not fit the level in the file, so it
        // is dropped.
        if (result.outcome == SolveOutcome::Solved && !HasUnsavedChanges())
            WriteSolution(std::exchange(_solutionFor, {}), result);
        _solutionFor.clear();
    }
    if (_quietSolve) {
        Log::Info("editor: the search after the save ended: {} positions searched", result.states);
        ShowSolveState();
        return;
    }
    switch (result.outcome) {
        case SolveOutcome::Solved:
            ShowMessage(result.moves.size() == 1 ? Tr("editor_solved_one", result.states)
                                                 : Tr("editor_solved", result.moves.size(), result.states),
                        false);
            break;
        case SolveOutcome::NoSolution:
            ShowMessage(Tr("editor_no_solution", result.states), false);
            break;
        case SolveOutcome::GaveUp:
            ShowMessage(Tr("editor_gave_up", result.states), false);
            break;
        case SolveOutcome::Cancelled:
        case SolveOutcome::Searching:
            break;
    }
    ShowSolveState();
}

const SolveResult* LevelEditor::SolveResultForLevel() const {
    // Compares the level's text, not a changed flag: after an edit the result is hidden, and
    // undoing back to the solved level makes it usable again.
    if (_solving || _solvedState != _history.Current().level) return nullptr;
    return EndedResult();
}

void LevelEditor::ShowSolveState() {
    if (_refs.solveLabel != nullptr) _refs.solveLabel->SetText(Tr(IsSolving() ? "editor_stop" : "editor_solve"));
    const SolveResult* result = SolveResultForLevel();
    SetShown(_refs.playSolutionButton, result != nullptr && result->outcome == SolveOutcome::Solved && !_isInTestPlay);
}

void LevelEditor::PlaySolution() {
    const SolveResult* result = SolveResultForLevel();
    if (result == nullptr || result->outcome != SolveOutcome::Solved || _isInTestPlay) return;
    // A copy, kept until LoadTestScene has the level running and hands it to PlayMoves.
    _movesToPlay = result->moves;
    TestPlay();
}

// The moves are taken by value because this coroutine lives on over many frames after its caller
// has returned.
Platform::Task<void> LevelEditor::PlayMoves(std::vector<CardMove> moves) {
    for (const CardMove& move : moves) {
        // Looked up anew for each move, as the test scene may have been unloaded during the last
        // one.
        LevelManager* found = nullptr;
        if (const Platform::Scene* scene = GetEngine().Scenes().Find(_refs.testLevelName))
            found = scene->FindFirst<LevelManager>(true);
        if (found == nullptr || found->Refs().runeCardManager == nullptr) co_return;
        Platform::Weak<LevelManager> manager(found);
        std::function<bool()> ready = [manager] {
            // A manager that is gone counts as ready, so the wait ends instead of hanging for
            // ever; the check after it then stops the playing. A game about to end keeps the next
            // move back.
            return !manager ||
                   (manager->CanInteractWithRune() && manager->PendingGameEndStatus() == GameEndStatus::None);
        };
        auto settled = Platform::WaitUntil(std::move(ready));
        co_await settled;
        const Platform::Camera* camera = Platform::Camera::Main(GetEngine());
        if (!manager || camera == nullptr) co_return;
        const auto& cards = manager->Refs().runeCardManager->Cards();
        // The cards are those of the running level, so a move naming one it lacks stops the rest.
        if (move.card < 0 || static_cast<std::size_t>(move.card) >= cards.size()) co_return;
        // Through the card's own handlers, as a finger plays it: taps to turn, then a drag.
        auto play = Rune::CardDriver::Play(*cards[static_cast<std::size_t>(move.card)], camera, move.angle, move.point);
        co_await play;
    }
}

}  // namespace Fennick::Level::LevelEditor
