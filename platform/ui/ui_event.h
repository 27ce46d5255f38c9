// UiEvent: the listeners of a control's event (a click, a changed value). Listeners are copied
// with a template, like the bindings a scene sets; bind listeners that point into a copy after
// instantiating it.
#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace Fennick::Platform {

template <class... Args>
class UiEvent {
public:
    using ListenerId = int;

    ListenerId AddListener(std::function<void(Args...)> listener) {
        const ListenerId id = _next++;
        _listeners.emplace_back(id, std::move(listener));
        return id;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(_listeners, [id](const auto& e) { return e.first == id; });
    }
    void RemoveAllListeners() { _listeners.clear(); }
    std::size_t ListenerCount() const { return _listeners.size(); }

    void Invoke(Args... args) const {
        const auto snapshot = _listeners;  // a listener may add or remove listeners
        for (const auto& [id, fn] : snapshot) {
            const bool stillThere =
                std::any_of(_listeners.begin(), _listeners.end(), [id = id](const auto& e) { return e.first == id; });
            if (stillThere) fn(args...);
        }
    }

private:
    std::vector<std::pair<ListenerId, std::function<void(Args...)>>> _listeners;
    ListenerId _next = 1;
};

}  // namespace Fennick::Platform
