/*
 * Drives properties over time and reports how each tween ended. Play moves a spec's core into a
 * shared record; Advance adds time to it, eases the elapsed fraction and passes the result to the
 * core's Apply, and a sequence's Apply does the same for its children. Running out of time, Kill,
 * a cancelled token and a lost target all end in Finish, which changes the state of a listed
 * record, runs callbacks and wakes awaiters. Begin has to come before the first Apply, because a
 * property tween reads its starting value there.
 */
#include "platform/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"

namespace Fennick::Platform {

// Time outside 0 to 1 is clamped first, so it gives the end values. The result itself may pass 1:
// OutBack at 0.5 gives 1 - 0.338 + 0.425 = 1.088 and then settles back to 1.
float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            // Two half parabolas that meet at 0.5: t = 0.25 gives 2 * 0.0625 = 0.125, and t = 0.75
            // gives 1 - 0.25 / 2 = 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::OutBack: {
            constexpr float c1 = 1.70158f;
            constexpr float c3 = c1 + 1.0f;
            return 1.0f + c3 * std::pow(t - 1.0f, 3.0f) + c1 * std::pow(t - 1.0f, 2.0f);
        }
    }
    return t;
}

// ---- specs -----------------------------------------------------------------------------------

TweenSpec TweenSpec::Move(GameObject& object, Vec3 worldEnd, float duration) {
    // The closures hold a weak handle because they can outlive the object. A sequence keeps just
    // the core of this spec, not its target, so there the checks below are what turn the step into
    // a no-op.
    Weak<GameObject> o(&object);
    return To<Vec3>([o] { return o ? o->WorldPosition() : Vec3{}; },
                    [o](const Vec3& v) {
                        if (o) o->SetWorldPosition(v);
                    },
                    worldEnd, duration)
        .SetTarget(&object);
}

TweenSpec TweenSpec::LocalMove(GameObject& object, Vec3 localEnd, float duration) {
    Weak<GameObject> o(&object);
    return To<Vec3>([o] { return o ? o->LocalPosition() : Vec3{}; },
                    [o](const Vec3& v) {
                        if (o) o->SetLocalPosition(v);
                    },
                    localEnd, duration)
        .SetTarget(&object);
}

TweenSpec TweenSpec::Scale(GameObject& object, Vec3 end, float duration) {
    Weak<GameObject> o(&object);
    return To<Vec3>(
               [o] {
                   return o ? o->LocalScale() : Vec3{1, 1, 1};
               },
               [o](const Vec3& v) {
                   if (o) o->SetLocalScale(v);
               },
               end, duration)
        .SetTarget(&object);
}

TweenSpec TweenSpec::Scale(GameObject& object, float uniformEnd, float duration) {
    return Scale(object, Vec3{uniformEnd, uniformEnd, uniformEnd}, duration);
}

// ---- sequences -------------------------------------------------------------------------------

struct SequenceCore : detail::TweenCore {
    struct Child {
        float start = 0.0f;
        std::unique_ptr<detail::TweenCore> core;
        std::function<void()> callback;
        bool begun = false;
        bool finished = false;
    };
    std::vector<Child> children;

    // With the default easing the sequence's clock would run unevenly and shift the children's
    // start times. Each child's own ease is applied in Apply.
    SequenceCore() { ease = Ease::Linear; }

    // Converts progress to seconds and gives each started child its own fraction. With steps of 1
    // s and 0.5 s in a row, progress 0.8 is t = 1.2, so the first step is finished and the second
    // stands at (1.2 - 1) / 0.5 = 0.4 before easing.
    void Apply(float progress) override {
        const float t = progress * duration;
        const bool atEnd = progress >= 1.0f;
        for (auto& c : children) {
            if (c.finished || (t < c.start && !atEnd)) continue;
            if (!c.core) {
                // Set before the call: a callback that completes this tween with Kill(true) enters
                // Apply again and must not run a second time.
                c.finished = true;
                if (c.callback) c.callback();
                continue;
            }
            // Begun only when its start is reached, so it reads the value that the earlier steps
            // have left behind.
            if (!c.begun) {
                c.begun = true;
                c.core->Begin();
            }
            const float local = c.core->duration <= 0.0f ? 1.0f : (t - c.start) / c.core->duration;
            // The last call forces unfinished children to their end, even where rounding leaves t
            // just short of it.
            const float clamped = atEnd ? 1.0f : std::clamp(local, 0.0f, 1.0f);
            c.core->Apply(Evaluate(c.core->ease, clamped));
            if (clamped >= 1.0f) c.finished = true;
        }
    }

    // The begun and finished flags are left at false, so a copy plays from the start.
    std::unique_ptr<detail::TweenCore> Copy() const override {
        auto copy = std::make_unique<SequenceCore>();
        copy->duration = duration;
        copy->ease = ease;
        for (const auto& c : children) {
            Child n;
            n.start = c.start;
            n.core = c.core ? c.core->Copy() : nullptr;
            n.callback = c.callback;
            copy->children.push_back(std::move(n));
        }
        return copy;
    }
};

Sequence& Sequence::Append(TweenSpec step) {
    _lastStart = _duration;
    _duration = _lastStart + step.Duration();
    _steps.push_back({_lastStart, std::shared_ptr<detail::TweenCore>(std::move(step._core)), {}});
    return *this;
}

// Starts with the previous step and lengthens the sequence only if it ends later. After a 1 s step
// and a 0.5 s interval, a joined 2 s step starts at 1.5 and makes the duration 3.5.
Sequence& Sequence::Join(TweenSpec step) {
    _duration = std::max(_duration, _lastStart + step.Duration());
    _steps.push_back({_lastStart, std::shared_ptr<detail::TweenCore>(std::move(step._core)), {}});
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    _duration += seconds;
    _lastStart = _duration;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    _lastStart = _duration;
    _steps.push_back({_duration, nullptr, std::move(callback)});
    return *this;
}

// Copies each core, so playing one result leaves the steps untouched and the sequence can be built
// again.
TweenSpec Sequence::Build() const {
    auto core = std::make_unique<SequenceCore>();
    core->duration = _duration;
    for (const auto& s : _steps) {
        SequenceCore::Child c;
        c.start = s.start;
        c.core = s.core ? s.core->Copy() : nullptr;
        c.callback = s.callback;
        core->children.push_back(std::move(c));
    }
    return TweenSpec(std::move(core));
}

// ---- handles ---------------------------------------------------------------------------------

bool Tween::IsActive() const { return _record && _record->state == detail::TweenRecord::State::Playing; }
bool Tween::IsCompleted() const { return _record && _record->state == detail::TweenRecord::State::Completed; }
bool Tween::IsKilled() const { return _record && _record->state == detail::TweenRecord::State::Killed; }

void Tween::Kill(bool complete) const {
    if (!IsActive()) return;
    if (complete) {
        // A tween killed before its first Advance has not read its starting value yet.
        if (!_record->begun) {
            _record->begun = true;
            _record->core->Begin();
        }
        _record->core->Apply(1.0f);
        _record->manager->Finish(*_record, detail::TweenRecord::State::Completed);
    } else {
        _record->manager->Finish(*_record, detail::TweenRecord::State::Killed);
    }
}

const Tween& Tween::OnComplete(std::function<void()> callback) const {
    // On a tween that has already ended the callback is dropped, not called late.
    if (_record && _record->state == detail::TweenRecord::State::Playing)
        _record->onComplete.push_back(std::move(callback));
    return *this;
}

const Tween& Tween::BindTo(const CancellationToken& token) const {
    if (!IsActive()) return *this;
    // Held weakly, so that a token which outlives the tween does not keep its record alive.
    std::weak_ptr<detail::TweenRecord> weak = _record;
    _record->registration = token.Register([weak] {
        if (auto r = weak.lock()) Tween(r).Kill(false);
    });
    return *this;
}

detail::TweenAwaiter Tween::operator co_await() const { return detail::TweenAwaiter(_record); }

namespace {
// Takes the handle by value: the coroutine frame then owns a share of the record, where a member
// coroutine would hold only a pointer to the Tween.
Task<void> AwaitTween(Tween tween) { co_await tween; }
}  // namespace

Task<void> Tween::AsTask() const { return AwaitTween(*this); }

// ---- manager ---------------------------------------------------------------------------------

TweenManager::~TweenManager() {
    for (auto& r : _records) {
        r->awaiters.clear();
        r->manager = nullptr;
    }
}

Tween TweenManager::Play(TweenSpec spec) {
    auto record = std::make_shared<detail::TweenRecord>();
    record->manager = this;
    record->core = std::move(spec._core);
    record->target = spec._target;
    record->hasTarget = spec._hasTarget;
    // An empty spec counts as completed at once and is never listed, so awaiting it does not
    // suspend.
    if (!record->core)
        record->state = detail::TweenRecord::State::Completed;
    else
        _records.push_back(record);
    return Tween(record);
}

void TweenManager::Finish(detail::TweenRecord& record, detail::TweenRecord::State state) {
    if (record.state != detail::TweenRecord::State::Playing) return;
    // Changed before any callback runs, so a nested Kill or Finish on this record returns early.
    record.state = state;
    record.registration.Unregister();
    if (state == detail::TweenRecord::State::Completed) {
        auto callbacks = std::move(record.onComplete);
        for (auto& cb : callbacks) cb();
    }
    record.onComplete.clear();
    // One at a time: an awaiter whose task goes away meanwhile has removed itself.
    while (!record.awaiters.empty()) {
        detail::TweenAwaiter* a = record.awaiters.front();
        // Taken out before Wake, since the resumed coroutine may destroy the awaiter.
        record.awaiters.erase(record.awaiters.begin());
        a->Wake();
    }
    // While Advance is looping, removal waits until its end, because erasing here would shift the
    // indices it uses.
    if (_advancing == 0) {
        std::erase_if(_records, [](const auto& r) { return r->state != detail::TweenRecord::State::Playing; });
    }
}

void TweenManager::Advance(float dt) {
    ++_advancing;
    // Tweens started by callbacks during this pass land behind count and get their first step in
    // the next one.
    const std::size_t count = _records.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto record = _records[i];  // kept alive through callbacks
        if (record->state != detail::TweenRecord::State::Playing) continue;
        if (record->hasTarget && !record->target) {
            Finish(*record, detail::TweenRecord::State::Killed);
            continue;
        }
        if (!record->begun) {
            record->begun = true;
            record->core->Begin();
        }
        record->elapsed += dt;
        const float d = record->core->duration;
        const float t = d <= 0.0f ? 1.0f : std::min(record->elapsed / d, 1.0f);
        record->core->Apply(Evaluate(record->core->ease, t));
        // Tests the time fraction, not the eased value, which OutBack takes past 1 early.
        if (t >= 1.0f) Finish(*record, detail::TweenRecord::State::Completed);
    }
    --_advancing;
    if (_advancing == 0) {
        std::erase_if(_records, [](const auto& r) { return r->state != detail::TweenRecord::State::Playing; });
    }
}

void TweenManager::KillAll() {
    // Works on a copy, because Finish can erase from _records during the loop.
    auto records = _records;
    for (auto& r : records) Tween(r).Kill(false);
}

// Counts by state, as ended records stay listed until the outermost Advance finishes.
std::size_t TweenManager::PlayingCount() const {
    return static_cast<std::size_t>(std::count_if(_records.begin(), _records.end(), [](const auto& r) {
        return r->state == detail::TweenRecord::State::Playing;
    }));
}

}  // namespace Fennick::Platform
