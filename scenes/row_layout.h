// RowLayout: lays the active children of its rectangle left to right, each keeping its own width
// (palette entries as wide as their pictures), and stretches itself to hold them.
#pragma once

#include "platform/component.h"
#include "platform/ui/ui_layout.h"

namespace Fennick::Scenes {

class RowLayout : public Platform::Cloneable<RowLayout>, public Platform::LayoutParticipant {
public:
    explicit RowLayout(float spacing = 8.0f) : _spacing(spacing) {}
    void LayoutChildren() override;

private:
    float _spacing;
};

}  // namespace Fennick::Scenes
