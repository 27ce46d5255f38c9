// InteractableWhile: a button that can be pressed only while its condition holds, and looks
// disabled otherwise (an undo with nothing to take back, a redo with nothing undone).
#pragma once

#include <functional>

#include "platform/component.h"
#include "platform/game_object.h"

namespace Fennick::Platform {
class Selectable;
}

namespace Fennick::Scenes {

class InteractableWhile : public Platform::Cloneable<InteractableWhile> {
public:
    InteractableWhile(Platform::Selectable* button, std::function<bool()> condition)
        : _button(button), _condition(std::move(condition)) {}
    void RemapReferences(const Platform::CloneMap& map) override { _button = map.Remap(_button); }

protected:
    void Start() override { Update(); }
    void Update() override;

private:
    Platform::Selectable* _button = nullptr;
    std::function<bool()> _condition;
};

}  // namespace Fennick::Scenes
