// Cancellation sources and tokens: cancelling ends the waits and tweens bound to the token.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Fennick::Platform {

namespace detail {
struct CancellationState {
    bool cancelled = false;
    int nextId = 1;
    std::vector<std::pair<int, std::function<void()>>> callbacks;
};
}  // namespace detail

// Unregisters its callback when it goes away; a destroyed registration is never called.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(std::weak_ptr<detail::CancellationState> state, int id)
        : _state(std::move(state)), _id(id) {}
    CancellationRegistration(CancellationRegistration&& o) noexcept
        : _state(std::move(o._state)), _id(std::exchange(o._id, 0)) {}
    CancellationRegistration& operator=(CancellationRegistration&& o) noexcept {
        if (this != &o) {
            Unregister();
            _state = std::move(o._state);
            _id = std::exchange(o._id, 0);
        }
        return *this;
    }
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;
    ~CancellationRegistration() { Unregister(); }

    void Unregister() {
        if (auto s = _state.lock()) {
            std::erase_if(s->callbacks, [this](const auto& entry) { return entry.first == _id; });
        }
        _state.reset();
        _id = 0;
    }

private:
    std::weak_ptr<detail::CancellationState> _state;
    int _id = 0;
};

class CancellationToken {
public:
    CancellationToken() = default;  // a token that is never cancelled
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : _state(std::move(state)) {}

    bool CanBeCancelled() const { return _state != nullptr; }
    bool IsCancellationRequested() const { return _state && _state->cancelled; }

    // Calls back once when the source is cancelled (at once if it already is).
    CancellationRegistration Register(std::function<void()> callback) const {
        if (!_state) return {};
        if (_state->cancelled) {
            callback();
            return {};
        }
        const int id = _state->nextId++;
        _state->callbacks.emplace_back(id, std::move(callback));
        return {_state, id};
    }

private:
    std::shared_ptr<detail::CancellationState> _state;
};

class CancellationSource {
public:
    CancellationSource() : _state(std::make_shared<detail::CancellationState>()) {}

    CancellationToken Token() const { return CancellationToken(_state); }
    bool IsCancellationRequested() const { return _state->cancelled; }

    // Runs the registered callbacks one at a time, so one that removes another is honoured.
    void Cancel() {
        if (_state->cancelled) return;
        _state->cancelled = true;
        auto keep = _state;
        while (!keep->callbacks.empty()) {
            auto callback = std::move(keep->callbacks.front().second);
            keep->callbacks.erase(keep->callbacks.begin());
            callback();
        }
    }

private:
    std::shared_ptr<detail::CancellationState> _state;
};

}  // namespace Fennick::Platform
