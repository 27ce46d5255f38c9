// Tasks: C++20 coroutines that resume on the frame loop (delays, next frame, wait-until,
// when-all, cancellation). A task runs when it is awaited or started by the scheduler.
//
// g++ 12: never put a co_await in the same expression as a capturing lambda, and pass state to
// coroutines as parameters by value; name temporaries before awaiting them.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/cancellation.h"
#include "platform/clock.h"

namespace Fennick::Platform {

class TaskScheduler;

// Thrown out of a wait whose cancellation token was cancelled; a started task that ends with it
// ends quietly.
class TaskCanceled : public std::runtime_error {
public:
    TaskCanceled() : std::runtime_error("task canceled") {}
};

namespace detail {

// One task started without awaiting, with everything it awaits.
struct TaskRoot {
    TaskScheduler* scheduler = nullptr;
    const void* scope = nullptr;  // the scene it is bound to, or none
    std::coroutine_handle<> handle;
    int running = 0;
    bool done = false;
    bool dropped = false;
    bool reaped = false;
};

struct PromiseBase {
    std::coroutine_handle<> continuation;
    TaskRoot* root = nullptr;
    std::exception_ptr error;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            auto next = h.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() { error = std::current_exception(); }
};

template <class T>
struct Promise;

}  // namespace detail

template <class T = void>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : _h(h) {}
    Task(Task&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (_h) _h.destroy();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (_h) _h.destroy();
    }

    bool Valid() const { return static_cast<bool>(_h); }
    bool Done() const { return _h && _h.done(); }

    // Awaiting runs the task inside the awaiting one, bound to the same root.
    bool await_ready() const noexcept { return !_h || _h.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        _h.promise().root = parent.promise().root;
        _h.promise().continuation = parent;
        return _h;
    }
    T await_resume() {
        if (!_h) throw std::logic_error("task: awaiting an empty task");
        auto& p = _h.promise();
        if (p.error) std::rethrow_exception(p.error);
        if constexpr (!std::is_void_v<T>) return std::move(*p.value);
    }

    Handle Release() { return std::exchange(_h, {}); }

private:
    Handle _h;
};

namespace detail {

template <class T>
struct Promise : PromiseBase {
    std::optional<T> value;
    Task<T> get_return_object() { return Task<T>(std::coroutine_handle<Promise>::from_promise(*this)); }
    void return_value(T v) { value = std::move(v); }
};

template <>
struct Promise<void> : PromiseBase {
    Task<void> get_return_object() { return Task<void>(std::coroutine_handle<Promise>::from_promise(*this)); }
    void return_void() const noexcept {}
};

// Something a task waits for that the scheduler tests once per frame.
struct WaitNode {
    TaskRoot* root = nullptr;
    std::coroutine_handle<> handle;
    std::uint64_t registeredFrame = 0;
    virtual bool Ready(const TaskScheduler& scheduler) = 0;
    // The frame-clock time (microseconds) before which Ready cannot hold; a wait that must be
    // tested every frame answers the current time.
    virtual std::int64_t DueUs(const TaskScheduler& scheduler) const;
    virtual ~WaitNode() = default;
};

}  // namespace detail

class TaskScheduler {
public:
    using ErrorHandler = std::function<void(const std::string&)>;

    TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;
    ~TaskScheduler();

    // Starts a task without awaiting it; it runs at once up to its first wait. Errors go to the
    // error handler; a cancelled wait ends it quietly. scope binds it to a scene (DropScope).
    void Start(Task<void> task, const void* scope = nullptr);
    // Ends, without resuming, every started task bound to scope.
    void DropScope(const void* scope);
    // Ends every started task (the engine going away).
    void DropAll();
    std::size_t RunningCount() const;
    // Seconds of frame time until a waiting task may resume: 0 when one waits for the next
    // frame or tests a condition each frame, NeverDue when none waits on time.
    double SecondsUntilDue() const;
    // Whether any task ran since the last call.
    bool TakeResumed() { return std::exchange(_resumed, false); }

    void SetErrorHandler(ErrorHandler handler) { _onError = std::move(handler); }
    void ReportError(const std::string& message) const;

    // The frame-update clock, in whole microseconds since start.
    std::int64_t NowUs() const { return _nowUs; }
    std::uint64_t Frame() const { return _frame; }
    // Called by the engine at the start of a frame, then once per frame to resume waits.
    void BeginFrame(std::int64_t nowUs, std::uint64_t frame) {
        _nowUs = nowUs;
        _frame = frame;
    }
    void ResumeReady();

    // Internal, for awaiters.
    void Add(detail::WaitNode* node);
    void Remove(detail::WaitNode* node);
    void Resume(detail::TaskRoot* root, std::coroutine_handle<> handle);

private:
    void Reap(detail::TaskRoot* root);
    void Sweep();

    std::vector<std::unique_ptr<detail::TaskRoot>> _roots;
    std::vector<detail::WaitNode*> _waiting;
    ErrorHandler _onError;
    std::int64_t _nowUs = 0;
    std::uint64_t _frame = 0;
    int _iterating = 0;
    bool _resumed = false;
};

namespace detail {

struct NodeAwaiter : WaitNode {
    TaskScheduler* scheduler = nullptr;
    NodeAwaiter() = default;
    NodeAwaiter(const NodeAwaiter&) = delete;
    NodeAwaiter& operator=(const NodeAwaiter&) = delete;
    NodeAwaiter(NodeAwaiter&& o) noexcept : WaitNode() { static_cast<void>(o); }
    ~NodeAwaiter() override {
        if (scheduler != nullptr) scheduler->Remove(this);
    }
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        root = h.promise().root;
        handle = h;
        scheduler = root->scheduler;
        registeredFrame = scheduler->Frame();
        scheduler->Add(this);
    }
};

struct DelayAwaiter : NodeAwaiter {
    int ms = 0;
    std::int64_t targetUs = 0;
    explicit DelayAwaiter(int milliseconds) : ms(milliseconds) {}
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        NodeAwaiter::await_suspend(h);
        targetUs = scheduler->NowUs() + static_cast<std::int64_t>(ms) * 1000;
    }
    bool Ready(const TaskScheduler& s) override { return s.NowUs() >= targetUs; }
    std::int64_t DueUs(const TaskScheduler&) const override { return targetUs; }
    void await_resume() const noexcept {}
};

struct NextFrameAwaiter : NodeAwaiter {
    bool Ready(const TaskScheduler&) override { return true; }
    void await_resume() const noexcept {}
};

struct WaitUntilAwaiter : NodeAwaiter {
    std::function<bool()> predicate;
    CancellationToken token;
    CancellationRegistration registration;
    std::exception_ptr error;
    bool cancelled = false;

    WaitUntilAwaiter(std::function<bool()> p, CancellationToken t) : predicate(std::move(p)), token(std::move(t)) {}
    bool await_ready() const noexcept { return token.IsCancellationRequested(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        NodeAwaiter::await_suspend(h);
        registration = token.Register([this] {
            cancelled = true;
            scheduler->Remove(this);
            scheduler->Resume(root, handle);
        });
    }
    bool Ready(const TaskScheduler&) override {
        try {
            return predicate();
        } catch (...) {
            error = std::current_exception();
            return true;
        }
    }
    void await_resume() {
        registration.Unregister();
        if (cancelled || token.IsCancellationRequested()) throw TaskCanceled();
        if (error) std::rethrow_exception(error);
    }
};

// Runs one child of a WhenAll and resumes the parent when the last child ends.
struct WhenAllState {
    int remaining = 0;
    std::exception_ptr error;
    std::coroutine_handle<> parent;
    TaskRoot* root = nullptr;
};

struct WhenAllChild {
    struct promise_type : PromiseBase {
        std::shared_ptr<WhenAllState> state;
        WhenAllChild get_return_object() {
            return WhenAllChild{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        struct Final {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto s = h.promise().state;
                if (--s->remaining == 0) return s->parent;
                return std::noop_coroutine();
            }
            void await_resume() const noexcept {}
        };
        Final final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
    };
    std::coroutine_handle<promise_type> handle;
};

WhenAllChild RunWhenAllChild(Task<void> task, std::shared_ptr<WhenAllState> state);

struct WhenAllAwaiter {
    std::vector<Task<void>> tasks;
    std::vector<std::coroutine_handle<WhenAllChild::promise_type>> children;
    std::shared_ptr<WhenAllState> state = std::make_shared<WhenAllState>();

    explicit WhenAllAwaiter(std::vector<Task<void>> t) : tasks(std::move(t)) {}
    WhenAllAwaiter(WhenAllAwaiter&&) = default;
    WhenAllAwaiter(const WhenAllAwaiter&) = delete;
    ~WhenAllAwaiter() {
        for (auto h : children) h.destroy();
    }
    bool await_ready() const noexcept { return tasks.empty(); }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        state->parent = h;
        state->root = h.promise().root;
        // One count for ourselves, so a child that ends at once cannot resume us too early.
        state->remaining = static_cast<int>(tasks.size()) + 1;
        for (auto& t : tasks) {
            auto child = RunWhenAllChild(std::move(t), state);
            child.handle.promise().root = state->root;
            child.handle.promise().state = state;
            children.push_back(child.handle);
            child.handle.resume();
        }
        return --state->remaining != 0;
    }
    void await_resume() const {
        if (state->error) std::rethrow_exception(state->error);
    }
};

}  // namespace detail

// Waits d milliseconds of frame-update time; resumes on the first frame at or after it.
inline detail::DelayAwaiter Delay(int milliseconds) { return detail::DelayAwaiter(milliseconds); }
// A duration in seconds as the game's whole milliseconds (cut, not rounded).
inline int ToMilliseconds(float seconds) { return static_cast<int>(seconds * 1000.0f); }
inline detail::NextFrameAwaiter NextFrame() { return {}; }
// Tests the condition once per frame, from the next frame on. Cancelling throws TaskCanceled.
inline detail::WaitUntilAwaiter WaitUntil(std::function<bool()> condition, CancellationToken token = {}) {
    return detail::WaitUntilAwaiter(std::move(condition), std::move(token));
}
// Runs the tasks together and ends when the last has ended; the first error is rethrown.
inline detail::WhenAllAwaiter WhenAll(std::vector<Task<void>> tasks) {
    return detail::WhenAllAwaiter(std::move(tasks));
}

}  // namespace Fennick::Platform
