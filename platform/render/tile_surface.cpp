/*
 * Keeps a sparse map from cells to borrowed tiles and turns it into sprites. GetSprite and Draw
 * read the same engine clock, so a query agrees with what is drawn at that time, and
 * SecondsUntilChange reports when a picture next changes. Cell positions are worked out in the
 * owner's local space and then go through its world matrix, so the grid follows the owner.
 */
#include "platform/render/tile_surface.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"

namespace Fennick::Platform {

TileSurface::TileSurface(const Settings& settings) : _settings(settings) { SetSortingOrder(settings.sortingOrder); }

void TileSurface::SetTile(Int2 cell, const Tile* tile) {
    // A tile without frames counts as null, so no null pointer is stored and the loops below use
    // the tiles unchecked.
    if (tile == nullptr || tile->frames.empty())
        _tiles.erase(cell);
    else
        _tiles[cell] = tile;
}

const Tile* TileSurface::GetTile(Int2 cell) const {
    auto it = _tiles.find(cell);
    return it == _tiles.end() ? nullptr : it->second;
}

const Sprite* TileSurface::GetSprite(Int2 cell) const {
    const Tile* tile = GetTile(cell);
    return tile != nullptr ? tile->FrameAt(GetEngine().GetClock().Time()) : nullptr;
}

double TileSurface::SecondsUntilChange(double now) const {
    double due = NeverDue;
    // With no tiles, or still ones alone, the result stays NeverDue.
    for (const auto& [cell, tile] : _tiles) due = std::min(due, tile->SecondsToNextFrame(now));
    return due;
}

Vec2 TileSurface::LocalCenter(Int2 cell) const {
    // Half a cell leads from corner to centre: with default settings cell (2, -3) gives (2.5,
    // -2.5).
    return {_settings.origin.x + (static_cast<float>(cell.x) + 0.5f) * _settings.cellSize.x,
            _settings.origin.y + (static_cast<float>(cell.y) + 0.5f) * _settings.cellSize.y};
}

Int2 TileSurface::WorldToCell(Vec3 world) const {
    const Vec2 local = Owner().WorldMatrix().Inverse().Apply(world.XY());
    // A plain cast would round toward zero: with default settings local x -0.3 lies in cell -1,
    // not 0.
    return {static_cast<int>(std::floor((local.x - _settings.origin.x) / _settings.cellSize.x)),
            static_cast<int>(std::floor((local.y - _settings.origin.y) / _settings.cellSize.y))};
}

Vec3 TileSurface::CellCenterWorld(Int2 cell) const {
    const Affine2 m = Owner().WorldMatrix();
    const Vec2 p = m.Apply(LocalCenter(cell));
    return {p.x, p.y, m.tz};
}

void TileSurface::Draw(const WorldView& view, DrawList& list) const {
    const Affine2 world = Owner().WorldMatrix();
    const double now = GetEngine().GetClock().Time();
    for (const auto& [cell, tile] : _tiles) {
        const Sprite* sprite = tile->FrameAt(now);
        if (sprite == nullptr) continue;
        const Vec2 c = LocalCenter(cell);
        const Affine2 at = world * Affine2::Trs(Vec3{c.x, c.y, 0.0f}, 0.0f, Vec3{1.0f, 1.0f, 1.0f});
        view.AddSprite(list, *sprite, at, _settings.color);
    }
}

}  // namespace Fennick::Platform
