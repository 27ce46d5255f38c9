// RuneIndicatorCell: one cell of the placement preview, showing an allowed or a blocked marker.
#pragma once

#include "platform/component.h"

namespace Fennick::Platform {
class GameObject;
}

namespace Fennick::Level::Rune {

class RuneIndicatorCell : public Platform::Cloneable<RuneIndicatorCell> {
public:
    struct SceneRefs {
        Platform::GameObject* canPerform = nullptr;     // the allowed look
        Platform::GameObject* cannotPerform = nullptr;  // the blocked look
    };

    RuneIndicatorCell() = default;
    explicit RuneIndicatorCell(const SceneRefs& refs)
        : _canPerform(refs.canPerform), _cannotPerform(refs.cannotPerform) {}

    // Shows one marker and hides the other.
    void SetCanPerform(bool canPerform);
    const Platform::GameObject* CanPerformMarker() const { return _canPerform; }
    const Platform::GameObject* CannotPerformMarker() const { return _cannotPerform; }

    void RemapReferences(const Platform::CloneMap& map) override;

private:
    Platform::GameObject* _canPerform = nullptr;
    Platform::GameObject* _cannotPerform = nullptr;
};

}  // namespace Fennick::Level::Rune
