// GridLayoutGroup: lays out the active children of its rectangle in cells of one size, row by row
// from the top left, with a fixed number of columns. It lays them out again only when the
// children, their order, the settings or its own size change, so a child moved away by hand (a
// dragged card) stays where it was put until then.
#pragma once

#include <vector>

#include "core/vec2.h"
#include "platform/component.h"
#include "platform/trackable.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_layout.h"

namespace Fennick::Platform {

struct GridPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const GridPadding&) const = default;
};

enum class GridAlignment { UpperLeft, UpperCenter, MiddleCenter };

class GridLayoutGroup : public Cloneable<GridLayoutGroup>, public LayoutParticipant {
public:
    Vec2 CellSize() const { return _cellSize; }
    void SetCellSize(Vec2 size) { _cellSize = size; }
    Vec2 Spacing() const { return _spacing; }
    void SetSpacing(Vec2 spacing) { _spacing = spacing; }
    int ColumnCount() const { return _columns; }
    void SetColumnCount(int columns) { _columns = columns < 1 ? 1 : columns; }
    GridPadding Padding() const { return _padding; }
    void SetPadding(GridPadding padding) { _padding = padding; }
    GridAlignment Alignment() const { return _alignment; }
    void SetAlignment(GridAlignment alignment) { _alignment = alignment; }
    // Grows or shrinks its own height to the rows it holds (a scrolling list's content).
    bool FitHeight() const { return _fitHeight; }
    void SetFitHeight(bool fit) { _fitHeight = fit; }

    // Lays the children out at the next layout pass even if nothing changed.
    void SetDirty() { _dirty = true; }
    void LayoutChildren() override;

private:
    struct Signature {
        std::vector<Weak<RectTransform>> children;
        Vec2 size;
        Vec2 cellSize, spacing;
        int columns = 0;
        GridPadding padding;
        GridAlignment alignment{};
        bool fitHeight = false;
    };
    bool Unchanged(const Signature& s) const;

    Vec2 _cellSize{100, 100};
    Vec2 _spacing{};
    int _columns = 1;
    GridPadding _padding;
    GridAlignment _alignment = GridAlignment::UpperLeft;
    bool _fitHeight = false;
    bool _dirty = true;
    Signature _last;
};

}  // namespace Fennick::Platform
