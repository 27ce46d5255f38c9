// Shared variables and event channels: assets that live for the whole run and that scenes
// reference to talk without knowing each other.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/vec2.h"
#include "core/vec3.h"

namespace Fennick::Platform {

// Ends a subscription when it goes away.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> unsubscribe) : _unsubscribe(std::move(unsubscribe)) {}
    // A moved-from std::function may still hold its target, so the source is emptied explicitly;
    // otherwise both objects could unsubscribe.
    Subscription(Subscription&& o) noexcept : _unsubscribe(std::exchange(o._unsubscribe, {})) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            // Ends the subscription held so far; without this its listener would stay registered
            // with nothing left to remove it.
            Reset();
            _unsubscribe = std::exchange(o._unsubscribe, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }
    void Reset() {
        // The callback is taken out before it runs, so a second Reset, even one made from inside
        // it, finds nothing to call.
        if (_unsubscribe) std::exchange(_unsubscribe, {})();
    }

private:
    std::function<void()> _unsubscribe;
};

namespace detail {
template <class... Args>
class Listeners {
public:
    Subscription Add(std::function<void(Args...)> listener) {
        const int id = _next++;
        _list->emplace_back(id, std::move(listener));
        // Held weakly, so a Subscription may outlive the list: ending it then does nothing.
        std::weak_ptr<List> weak = _list;
        return Subscription([weak, id] {
            if (auto l = weak.lock()) std::erase_if(*l, [id](const auto& e) { return e.first == id; });
        });
    }
    void Notify(Args... args) const {
        auto snapshot = *_list;  // a listener may unsubscribe while being called
        for (auto& [id, fn] : snapshot) {
            // Looked up again before each call: if 1, 2 and 3 are in the snapshot and 1 removes 2,
            // then 2 is skipped. A listener added during the round is not in the snapshot and
            // first hears a later Notify.
            const bool stillThere =
                std::any_of(_list->begin(), _list->end(), [id = id](const auto& e) { return e.first == id; });
            if (stillThere) fn(args...);
        }
    }
    std::size_t Count() const { return _list->size(); }

private:
    using List = std::vector<std::pair<int, std::function<void(Args...)>>>;
    std::shared_ptr<List> _list = std::make_shared<List>();
    int _next = 1;
};
}  // namespace detail

// An observable value; setting it to the value it already has notifies nobody.
template <class T>
class SharedVariable {
public:
    SharedVariable() = default;
    explicit SharedVariable(T initial) : _value(initial) {}
    SharedVariable(const SharedVariable&) = delete;
    SharedVariable& operator=(const SharedVariable&) = delete;

    const T& Value() const { return _value; }
    // The value is stored before listeners run, so Value() agrees with what they receive. They get
    // a reference to the stored value itself: if one sets it again, those called after it in the
    // outer round read the newer value.
    void SetValue(const T& v) {
        if (v == _value) return;
        _value = v;
        _listeners.Notify(_value);
    }
    Subscription OnChanged(std::function<void(const T&)> listener) { return _listeners.Add(std::move(listener)); }

private:
    T _value{};
    detail::Listeners<const T&> _listeners;
};

using SharedVec2 = SharedVariable<Vec2>;
using SharedVec3 = SharedVariable<Vec3>;

// Passes a number on without storing it: raising 3 twice notifies twice, and a late subscriber
// hears nothing of earlier raises.
class IntEventChannel {
public:
    void Raise(int value) const { _listeners.Notify(value); }
    Subscription Subscribe(std::function<void(int)> listener) { return _listeners.Add(std::move(listener)); }

private:
    detail::Listeners<int> _listeners;
};

class VoidEventChannel {
public:
    void Raise() const { _listeners.Notify(); }
    Subscription Subscribe(std::function<void()> listener) { return _listeners.Add(std::move(listener)); }

private:
    detail::Listeners<> _listeners;
};

}  // namespace Fennick::Platform
