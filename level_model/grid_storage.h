// Grid storage shared by the tile and object layers: rows indexed by map y, cells by map x.
// It only grows; cells outside the current map size are kept empty by the resize rule.
#pragma once

#include <cstddef>
#include <vector>

#include "core/int2.h"

namespace Fennick::Level {

template <class Cell>
using Grid = std::vector<std::vector<Cell>>;

// Grows the storage to hold size, filling new cells with empty.
template <class Cell>
void GrowGrid(Grid<Cell>& grid, Int2 size, const Cell& empty) {
    if (size.y > 0 && grid.size() < static_cast<std::size_t>(size.y)) grid.resize(static_cast<std::size_t>(size.y));
    for (int y = 0; y < size.y; ++y) {
        auto& row = grid[static_cast<std::size_t>(y)];
        if (size.x > 0 && row.size() < static_cast<std::size_t>(size.x))
            row.resize(static_cast<std::size_t>(size.x), empty);
    }
}

// The resize rule: grow, then empty through remove(x, y) every stored cell outside size whose id
// is 0 or more, rows top to bottom, cells left to right. ids is the layer's id grid.
template <class Remove>
void ResizeIdGrid(Grid<int>& ids, Int2 size, Remove&& remove) {
    GrowGrid(ids, size, -1);
    for (std::size_t y = 0; y < ids.size(); ++y) {
        for (std::size_t x = 0; x < ids[y].size(); ++x) {
            const bool outside = static_cast<int>(y) >= size.y || static_cast<int>(x) >= size.x;
            if (outside && ids[y][x] >= 0) remove(static_cast<int>(x), static_cast<int>(y));
        }
    }
}

}  // namespace Fennick::Level
