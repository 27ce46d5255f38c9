// Assets that live for the whole run (shared variables, event channels, loaded settings),
// found by key. One per engine.
#pragma once

#include <cassert>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace Fennick::Platform {

class AssetRegistry {
public:
    // The asset under key, created on first use.
    template <class T>
    T& Get(const std::string& key) {
        auto it = _assets.find(key);
        if (it == _assets.end()) {
            auto owned = std::make_shared<T>();
            T& ref = *owned;
            _assets.emplace(key, Entry{std::type_index(typeid(T)), std::move(owned)});
            return ref;
        }
        assert(it->second.type == std::type_index(typeid(T)) && "asset key reused with another type: pick a new key");
        return *static_cast<T*>(it->second.value.get());
    }
    template <class T>
    void Set(const std::string& key, std::shared_ptr<T> value) {
        _assets.insert_or_assign(key, Entry{std::type_index(typeid(T)), std::move(value)});
    }
    template <class T>
    T* Find(const std::string& key) const {
        auto it = _assets.find(key);
        if (it == _assets.end() || it->second.type != std::type_index(typeid(T))) return nullptr;
        return static_cast<T*>(it->second.value.get());
    }

private:
    struct Entry {
        std::type_index type;
        std::shared_ptr<void> value;
    };
    std::map<std::string, Entry> _assets;
};

}  // namespace Fennick::Platform
