// A scene wired wrongly: a reference its builder must give a component is missing. Every such
// place fails at once, in tests and in the game alike, with the reference's name.
#pragma once

#include <stdexcept>
#include <string>

namespace Fennick::Platform {

class SceneWiringError : public std::logic_error {
public:
    explicit SceneWiringError(const std::string& reference)
        : std::logic_error("the scene is wired wrongly: " + reference + " is not set") {}
};

// The reference itself; throws SceneWiringError naming it when it is null.
template <class T>
T& RequireRef(T* ref, const char* name) {
    if (ref == nullptr) throw SceneWiringError(name);
    return *ref;
}

}  // namespace Fennick::Platform
