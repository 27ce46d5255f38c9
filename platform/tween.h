// Tweens: a property driven from its value at start to an end value over a duration, through a
// setter; sequences of them; kill without completing; await; binding to a cancellation token.
//
// Contract: a tween that completes sets its end value, runs its completion callbacks and resumes
// its awaiters with TweenEnd::Completed. A killed tween stays where it stands, never runs its
// completion callbacks, and resumes its awaiters with TweenEnd::Killed. A tween whose target is
// destroyed is killed.
#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/color.h"
#include "core/vec2.h"
#include "core/vec3.h"
#include "platform/cancellation.h"
#include "platform/task.h"
#include "platform/trackable.h"

namespace Fennick::Platform {

class GameObject;
class TweenManager;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, OutBack };
// What a tween that names no easing gets.
inline constexpr Ease DefaultEase = Ease::OutQuad;
float Evaluate(Ease ease, float t);

enum class TweenEnd { Completed, Killed };

namespace detail {

struct TweenCore {
    float duration = 0.0f;
    Ease ease = DefaultEase;
    virtual ~TweenCore() = default;
    virtual void Begin() {}
    // progress is 0..1 after easing.
    virtual void Apply(float progress) = 0;
    virtual std::unique_ptr<TweenCore> Copy() const = 0;
};

struct TweenAwaiter;

struct TweenRecord {
    TweenManager* manager = nullptr;
    std::unique_ptr<TweenCore> core;
    Weak<Trackable> target;
    bool hasTarget = false;
    float elapsed = 0.0f;
    bool begun = false;
    enum class State { Playing, Completed, Killed } state = State::Playing;
    std::vector<std::function<void()>> onComplete;
    std::vector<TweenAwaiter*> awaiters;
    CancellationRegistration registration;
};

}  // namespace detail

// What a tween does, before it plays: a property tween or a sequence. Plain value.
class TweenSpec {
public:
    TweenSpec() = default;
    explicit TweenSpec(std::unique_ptr<detail::TweenCore> core) : _core(std::move(core)) {}
    TweenSpec(const TweenSpec& o)
        : _core(o._core ? o._core->Copy() : nullptr), _target(o._target), _hasTarget(o._hasTarget) {}
    TweenSpec& operator=(const TweenSpec& o) {
        if (this != &o) *this = TweenSpec(o);
        return *this;
    }
    TweenSpec(TweenSpec&&) = default;
    TweenSpec& operator=(TweenSpec&&) = default;

    TweenSpec& SetEase(Ease ease) {
        _core->ease = ease;
        return *this;
    }
    // The tween dies with this object.
    TweenSpec& SetTarget(Trackable* target) {
        _target = Weak<Trackable>(target);
        _hasTarget = target != nullptr;
        return *this;
    }
    float Duration() const { return _core ? _core->duration : 0.0f; }

    template <class T>
    static TweenSpec To(std::function<T()> getter, std::function<void(const T&)> setter, T end, float duration);

    // The common ones on scene objects.
    static TweenSpec Move(GameObject& object, Vec3 worldEnd, float duration);
    static TweenSpec LocalMove(GameObject& object, Vec3 localEnd, float duration);
    static TweenSpec Scale(GameObject& object, float uniformEnd, float duration);
    static TweenSpec Scale(GameObject& object, Vec3 end, float duration);

private:
    friend class TweenManager;
    friend class Sequence;
    std::unique_ptr<detail::TweenCore> _core;
    Weak<Trackable> _target;
    bool _hasTarget = false;
};

// Steps played one after another (Append) or together with the previous step (Join).
class Sequence {
public:
    Sequence& Append(TweenSpec step);
    Sequence& Join(TweenSpec step);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    float Duration() const { return _duration; }
    TweenSpec Build() const;

private:
    struct Step {
        float start = 0.0f;
        std::shared_ptr<detail::TweenCore> core;  // null for a callback
        std::function<void()> callback;
    };
    std::vector<Step> _steps;
    float _lastStart = 0.0f;
    float _duration = 0.0f;
    friend struct SequenceCore;
};

// Handle to a playing (or finished) tween.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenRecord> record) : _record(std::move(record)) {}

    bool IsActive() const;
    bool IsCompleted() const;
    bool IsKilled() const;
    // complete = false: stops where it stands, without completing.
    void Kill(bool complete = false) const;
    const Tween& OnComplete(std::function<void()> callback) const;
    // Cancelling the token kills the tween where it stands.
    const Tween& BindTo(const CancellationToken& token) const;

    detail::TweenAwaiter operator co_await() const;
    // A task that ends when the tween has ended, completed or killed.
    Task<void> AsTask() const;

private:
    std::shared_ptr<detail::TweenRecord> _record;
};

class TweenManager {
public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;
    ~TweenManager();

    Tween Play(TweenSpec spec);
    Tween Play(const Sequence& sequence) { return Play(sequence.Build()); }
    // Advances every playing tween by dt seconds; called once per frame by the engine.
    void Advance(float dt);
    void KillAll();
    std::size_t PlayingCount() const;

    // Internal.
    void Finish(detail::TweenRecord& record, detail::TweenRecord::State state);

private:
    std::vector<std::shared_ptr<detail::TweenRecord>> _records;
    int _advancing = 0;
};

namespace detail {

struct TweenAwaiter {
    std::shared_ptr<TweenRecord> record;
    TaskRoot* root = nullptr;
    TaskScheduler* scheduler = nullptr;
    std::coroutine_handle<> handle;

    explicit TweenAwaiter(std::shared_ptr<TweenRecord> r) : record(std::move(r)) {}
    TweenAwaiter(const TweenAwaiter&) = delete;
    TweenAwaiter& operator=(const TweenAwaiter&) = delete;
    ~TweenAwaiter() {
        if (record) std::erase(record->awaiters, this);
    }
    bool await_ready() const noexcept { return !record || record->state != TweenRecord::State::Playing; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        root = h.promise().root;
        scheduler = root->scheduler;
        handle = h;
        record->awaiters.push_back(this);
    }
    TweenEnd await_resume() const noexcept {
        return record && record->state == TweenRecord::State::Killed ? TweenEnd::Killed : TweenEnd::Completed;
    }
    void Wake() { scheduler->Resume(root, handle); }
};

template <class T>
struct PropertyCore : TweenCore {
    std::function<T()> getter;
    std::function<void(const T&)> setter;
    T from{};
    T to{};
    void Begin() override { from = getter(); }
    void Apply(float k) override { setter(LerpValue(from, to, k)); }
    std::unique_ptr<TweenCore> Copy() const override { return std::make_unique<PropertyCore>(*this); }

    static float LerpValue(float a, float b, float k) { return a + (b - a) * k; }
    static Vec2 LerpValue(Vec2 a, Vec2 b, float k) { return a + (b - a) * k; }
    static Vec3 LerpValue(Vec3 a, Vec3 b, float k) { return a + (b - a) * k; }
    static Color LerpValue(const Color& a, const Color& b, float k) { return Color::Lerp(a, b, k); }
};

}  // namespace detail

template <class T>
TweenSpec TweenSpec::To(std::function<T()> getter, std::function<void(const T&)> setter, T end, float duration) {
    auto core = std::make_unique<detail::PropertyCore<T>>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->to = end;
    core->duration = duration;
    return TweenSpec(std::move(core));
}

}  // namespace Fennick::Platform
