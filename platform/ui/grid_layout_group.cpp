/*
 * Places child rectangles in rows of equal cells, filling each row from the left. Each pass
 * gathers the children that take part, fits the height if asked, and compares a signature of all
 * inputs with that of the last pass, so that positions are written only when something has
 * changed.
 */
#include "platform/ui/grid_layout_group.h"

#include <algorithm>

#include "platform/game_object.h"

namespace Fennick::Platform {

bool GridLayoutGroup::Unchanged(const Signature& s) const {
    if (_dirty) return false;
    if (s.children.size() != _last.children.size()) return false;
    for (std::size_t i = 0; i < s.children.size(); ++i) {
        // The stored handles are weak: a destroyed child reads empty and forces a new layout, even
        // if another object now has its address.
        if (!_last.children[i] || _last.children[i].Get() != s.children[i].Get()) return false;
    }
    return s.size == _last.size && s.cellSize == _last.cellSize && s.spacing == _last.spacing &&
           s.columns == _last.columns && s.padding == _last.padding && s.alignment == _last.alignment &&
           s.fitHeight == _last.fitHeight;
}

void GridLayoutGroup::LayoutChildren() {
    GameObject& owner = Owner();
    RectTransform& self = RequireRectTransform(owner);
    std::vector<RectTransform*> children;
    for (std::size_t i = 0; i < owner.ChildCount(); ++i) {
        GameObject& child = owner.Child(i);
        // Inactive and destroyed children take up no cell.
        if (!child.ActiveSelf() || child.IsDestroyed()) continue;
        if (auto* r = child.GetComponent<RectTransform>()) children.push_back(r);
    }
    const int count = static_cast<int>(children.size());
    // Limited to the number of children, so a short single row is centred by its real width: 2
    // children in a grid of 4 columns make a block 2 cells wide.
    const int columns = std::max(1, std::min(_columns, std::max(count, 1)));
    // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = count == 0 ? 0 : (count + _columns - 1) / _columns;

    // Comes before the signature, which must record the fitted size.
    if (_fitHeight) {
        const float height = _padding.top + _padding.bottom + static_cast<float>(rows) * _cellSize.y +
                             static_cast<float>(std::max(rows - 1, 0)) * _spacing.y;
        if (self.Size().y != height) self.SetSize({self.Size().x, height});
    }

    Signature s;
    for (auto* r : children) s.children.emplace_back(r);
    s.size = self.Size();
    s.cellSize = _cellSize;
    s.spacing = _spacing;
    s.columns = _columns;
    s.padding = _padding;
    s.alignment = _alignment;
    s.fitHeight = _fitHeight;
    if (Unchanged(s)) return;

    const float blockWidth = static_cast<float>(columns) * _cellSize.x + static_cast<float>(columns - 1) * _spacing.x;
    const float blockHeight =
        static_cast<float>(rows) * _cellSize.y + static_cast<float>(std::max(rows - 1, 0)) * _spacing.y;
    const float innerWidth = s.size.x - _padding.left - _padding.right;
    const float innerHeight = s.size.y - _padding.top - _padding.bottom;
    float startX = _padding.left;
    float startY = _padding.top;
    if (_alignment != GridAlignment::UpperLeft) startX += (innerWidth - blockWidth) * 0.5f;
    if (_alignment == GridAlignment::MiddleCenter) startY += (innerHeight - blockHeight) * 0.5f;

    for (int i = 0; i < count; ++i) {
        RectTransform& r = *children[static_cast<std::size_t>(i)];
        const int col = i % _columns;
        const int row = i / _columns;
        const Vec2 pivot = r.Pivot();
        r.SetAnchors({0, 1}, {0, 1});
        r.SetSizeDelta(_cellSize);
        // Offsets run from the parent's top left corner with y up, so rows go negative. With cells
        // of 100, spacing 10, no padding, 3 columns and a centred pivot, child 4 in an upper-left
        // grid lands at (160, -160).
        r.SetAnchoredPosition(
            {startX + static_cast<float>(col) * (_cellSize.x + _spacing.x) + _cellSize.x * pivot.x,
             -(startY + static_cast<float>(row) * (_cellSize.y + _spacing.y) + _cellSize.y * (1.0f - pivot.y))});
    }
    _dirty = false;
    _last = std::move(s);
}

}  // namespace Fennick::Platform
