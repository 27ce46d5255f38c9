/*
 * Runs started tasks on the frame loop. Start wraps a task in a RunRoot coroutine, records it as a
 * root and resumes it at once; a wait puts its node in _waiting, and ResumeReady later continues
 * the nodes that are ready. Resume counts the nested runs of a root, and Reap destroys its frames.
 * Sweep erases reaped roots and empty wait slots, but only while no loop is walking those lists.
 * BeginFrame must set the clock and frame number before ResumeReady reads them.
 */
#include <algorithm>
#include <limits>

#include "platform/log.h"
#include "platform/task.h"

namespace Fennick::Platform {

namespace detail {

namespace {
// The coroutine that owns a started task and catches what it throws.
struct RootRunner {
    struct promise_type : PromiseBase {
        RootRunner get_return_object() { return RootRunner{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        struct Final {
            bool await_ready() const noexcept { return false; }
            // Only marks the root; the frame stays suspended until Resume sees the mark and reaps
            // it.
            void await_suspend(std::coroutine_handle<promise_type> h) const noexcept { h.promise().root->done = true; }
            void await_resume() const noexcept {}
        };
        Final final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
    };
    std::coroutine_handle<promise_type> handle;
};

RootRunner RunRoot(Task<void> task, TaskScheduler* scheduler) {
    try {
        co_await task;
    } catch (const TaskCanceled&) {
        // a cancelled wait ends its task quietly
    } catch (const std::exception& e) {
        scheduler->ReportError(e.what());
    } catch (...) {
        scheduler->ReportError("unknown error");
    }
}
}  // namespace

WhenAllChild RunWhenAllChild(Task<void> task, std::shared_ptr<WhenAllState> state) {
    try {
        co_await task;
    } catch (...) {
        // Keeps the first error only; the other children run on. Cancellation is caught too, so
        // the child still reaches its final suspend, where it is counted as ended.
        if (!state->error) state->error = std::current_exception();
    }
}

std::int64_t WaitNode::DueUs(const TaskScheduler& scheduler) const { return scheduler.NowUs(); }

}  // namespace detail

TaskScheduler::TaskScheduler() = default;

TaskScheduler::~TaskScheduler() {
    for (auto& root : _roots) {
        // Done while _waiting still exists, because destroying a frame runs the destructors of its
        // awaiters, which call Remove.
        if (!root->reaped && root->handle) root->handle.destroy();
        root->reaped = true;
    }
}

void TaskScheduler::Start(Task<void> task, const void* scope) {
    if (!task.Valid()) return;
    auto root = std::make_unique<detail::TaskRoot>();
    root->scheduler = this;
    root->scope = scope;
    auto runner = detail::RunRoot(std::move(task), this);
    // Set before the first resume, since each awaited task and wait copies the root from the
    // promise of its parent.
    runner.handle.promise().root = root.get();
    root->handle = runner.handle;
    detail::TaskRoot* raw = root.get();
    // Stored before it runs, because a task that ends at once is erased from this list by Reap;
    // raw may dangle once Resume returns.
    _roots.push_back(std::move(root));
    Resume(raw, raw->handle);
}

void TaskScheduler::Resume(detail::TaskRoot* root, std::coroutine_handle<> handle) {
    if (root->reaped || root->dropped) return;
    _resumed = true;
    // While this is above zero, DropScope and DropAll only mark the root. A task that drops its
    // own scope thus runs on to its next wait and is destroyed after resume returns.
    ++root->running;
    handle.resume();
    --root->running;
    if (root->running == 0 && (root->done || root->dropped)) Reap(root);
}

void TaskScheduler::Reap(detail::TaskRoot* root) {
    if (root->reaped) return;
    // Set before the frames are destroyed, so a destructor that calls back into the scheduler
    // finds the root already closed.
    root->reaped = true;
    // Destroying the root's frame destroys every frame it awaits, and their awaiters unhook.
    auto h = std::exchange(root->handle, {});
    if (h) h.destroy();
    if (_iterating == 0) Sweep();
}

void TaskScheduler::Sweep() {
    std::erase_if(_roots, [](const auto& r) { return r->reaped; });
    std::erase(_waiting, nullptr);
}

void TaskScheduler::DropScope(const void* scope) {
    ++_iterating;
    for (std::size_t i = 0; i < _roots.size(); ++i) {
        auto* root = _roots[i].get();
        // A null scope matches the tasks started without one.
        if (root->scope != scope || root->reaped) continue;
        root->dropped = true;
        if (root->running == 0) Reap(root);
    }
    --_iterating;
    if (_iterating == 0) Sweep();
}

void TaskScheduler::DropAll() {
    ++_iterating;
    for (std::size_t i = 0; i < _roots.size(); ++i) {
        auto* root = _roots[i].get();
        if (root->reaped) continue;
        root->dropped = true;
        if (root->running == 0) Reap(root);
    }
    --_iterating;
    if (_iterating == 0) Sweep();
}

std::size_t TaskScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(_roots.begin(), _roots.end(), [](const auto& r) { return !r->reaped && !r->done; }));
}

double TaskScheduler::SecondsUntilDue() const {
    std::int64_t due = std::numeric_limits<std::int64_t>::max();
    for (const detail::WaitNode* node : _waiting)
        if (node != nullptr) due = std::min(due, node->DueUs(*this));
    if (due == std::numeric_limits<std::int64_t>::max()) return NeverDue;
    // With _nowUs at 2000000 and the earliest target at 2250000 this gives 0.25; an overdue target
    // gives 0.
    return static_cast<double>(std::max<std::int64_t>(due - _nowUs, 0)) / 1e6;
}

void TaskScheduler::ReportError(const std::string& message) const {
    if (_onError) {
        _onError(message);
    } else {
        Log::Error("task: {}", message);
    }
}

void TaskScheduler::Add(detail::WaitNode* node) { _waiting.push_back(node); }

void TaskScheduler::Remove(detail::WaitNode* node) {
    auto it = std::find(_waiting.begin(), _waiting.end(), node);
    // Emptied, not erased, so that a ResumeReady in progress keeps its positions. A node whose
    // slot was already cleared is simply not found.
    if (it != _waiting.end()) *it = nullptr;
}

void TaskScheduler::ResumeReady() {
    ++_iterating;
    const std::size_t count = _waiting.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::WaitNode* node = _waiting[i];
        // A wait registered in frame 7 is first tested in frame 8, even if it was added before
        // this pass began.
        if (node == nullptr || node->registeredFrame >= _frame) continue;
        if (!node->Ready(*this)) continue;
        _waiting[i] = nullptr;
        // The node lives in the frame being resumed: it must not be touched afterwards.
        Resume(node->root, node->handle);
    }
    --_iterating;
    if (_iterating == 0) Sweep();
}

}  // namespace Fennick::Platform
