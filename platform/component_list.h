// The components an engine system advances each frame. A component removed while the list is
// being walked leaves a null that is dropped afterwards, so an index walk never skips or
// revisits one, and one added meanwhile waits for the next walk.
#pragma once

#include <algorithm>
#include <vector>

namespace Fennick::Platform {

template <class T>
class ComponentList {
public:
    void Add(T& item) { _items.push_back(&item); }
    void Remove(T& item) {
        auto it = std::find(_items.begin(), _items.end(), &item);
        if (it == _items.end()) return;
        if (_walking)
            *it = nullptr;
        else
            _items.erase(it);
    }

    template <class F>
    void ForEach(F&& f) {
        Walk([&](T& item) { f(item); });
    }
    // Only the items that are active and enabled.
    template <class F>
    void ForEachActive(F&& f) {
        Walk([&](T& item) {
            if (item.IsActiveAndEnabled()) f(item);
        });
    }

    // Reads every item; nothing may be added or removed meanwhile.
    template <class F>
    void ForEach(F&& f) const {
        for (const T* item : _items)
            if (item != nullptr) f(*item);
    }

    template <class P>
    bool Any(P&& predicate) const {
        return std::any_of(_items.begin(), _items.end(),
                           [&](const T* item) { return item != nullptr && predicate(*item); });
    }

private:
    template <class F>
    void Walk(F&& f) {
        _walking = true;
        const std::size_t count = _items.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (T* item = _items[i]) f(*item);
        }
        _walking = false;
        std::erase(_items, nullptr);
    }

    std::vector<T*> _items;
    bool _walking = false;
};

}  // namespace Fennick::Platform
