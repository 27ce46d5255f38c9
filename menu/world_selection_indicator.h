// WorldSelectionIndicator: one dot of the world carousel, in the world's colour while it is the
// world shown. The carousel copies its template once per world.
#pragma once

#include "core/color.h"
#include "platform/component.h"

namespace Fennick::Platform {
class Image;
class RectTransform;
}  // namespace Fennick::Platform

namespace Fennick::Menu {

class WorldSelectionIndicator : public Platform::Cloneable<WorldSelectionIndicator> {
public:
    struct SceneRefs {
        Platform::Image* colorIndicator = nullptr;
        Platform::RectTransform* rectTransform = nullptr;
    };

    explicit WorldSelectionIndicator(SceneRefs refs) : _refs(refs) {}

    Platform::RectTransform& RectTransform() const { return *_refs.rectTransform; }
    Color SelectColor() const { return _selectColor; }
    Color UnselectColor() const { return _unselectColor; }

    void SetColor(Color selectColor, Color unselectColor);
    void Select();
    void UnSelect();

    void RemapReferences(const Platform::CloneMap& map) override;

private:
    SceneRefs _refs;
    Color _selectColor{1, 1, 1, 1};
    Color _unselectColor{1, 1, 1, 1};
};

}  // namespace Fennick::Menu
