// TileSurface: a rectangular grid of cells, each showing at most one tile (a picture or a loop).
//
// Surface cell (cx, cy) covers local x from origin.x + cx * cellSize.x and local y from
// origin.y + cy * cellSize.y (y up), so with the default settings map cell (x, y) of the game,
// centred at world (x + 0.5, -y - 0.5), is surface cell (x, -y - 1). A tile is drawn at its
// picture's own size with its pivot on the cell's centre. Tiles are not owned: they live in
// Resources (or as long as the surface uses them).
#pragma once

#include <cstddef>
#include <map>

#include "core/color.h"
#include "core/int2.h"
#include "core/vec2.h"
#include "core/vec3.h"
#include "platform/render/tile.h"
#include "platform/render/world_renderer.h"

namespace Fennick::Platform {

class TileSurface : public Cloneable<TileSurface, WorldRenderer> {
public:
    struct Settings {
        Vec2 cellSize{1.0f, 1.0f};
        Vec2 origin{0.0f, 0.0f};  // local position of cell (0, 0)'s bottom-left corner
        Color color{};
        int sortingOrder = 0;
    };

    TileSurface() = default;
    explicit TileSurface(const Settings& settings);

    const Settings& GetSettings() const { return _settings; }

    // Null clears the cell.
    void SetTile(Int2 cell, const Tile* tile);
    void ClearTile(Int2 cell) { SetTile(cell, nullptr); }
    void ClearAll() { _tiles.clear(); }
    // Null for an empty cell.
    const Tile* GetTile(Int2 cell) const;
    // The picture the cell shows now, null for an empty cell.
    const Sprite* GetSprite(Int2 cell) const;
    bool HasTile(Int2 cell) const { return GetTile(cell) != nullptr; }
    std::size_t TileCount() const { return _tiles.size(); }

    // The cell under a world position, and a cell's centre in the world.
    Int2 WorldToCell(Vec3 world) const;
    Vec3 CellCenterWorld(Int2 cell) const;

    void Draw(const WorldView& view, DrawList& list) const override;
    double SecondsUntilChange(double now) const override;

private:
    // Top rows first, left to right: lower rows draw over the row above.
    struct CellOrder {
        bool operator()(Int2 a, Int2 b) const { return a.y != b.y ? a.y > b.y : a.x < b.x; }
    };
    Vec2 LocalCenter(Int2 cell) const;

    Settings _settings;
    std::map<Int2, const Tile*, CellOrder> _tiles;
};

}  // namespace Fennick::Platform
