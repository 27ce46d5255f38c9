/*
 * Keeps the ground tiles as a grid of ids and draws each change on the tile surface in the same
 * step. Place and Remove are the two methods that touch a single cell, and both update surface and
 * id together; RemoveAll and ResizeMap work through Remove. Grid rows count downward while world y
 * grows upward, so SurfaceCell goes through the cell's world centre: cell (2, 1) is looked up at
 * (2.5, -1.5).
 */
#include "level_model/tile_map_editor.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render/resources.h"

namespace Fennick::Level::Editor {

TileMapEditor::TileMapEditor(Platform::TileSurface& tilemap, Int2 mapSize, const Framework::WorldSetting& worldSetting)
    : MapEditor(mapSize, worldSetting), _tilemap(tilemap) {
    TileMapEditor::ResizeMap(mapSize);
}

bool TileMapEditor::InStorage(int x, int y) const {
    return y >= 0 && x >= 0 && static_cast<std::size_t>(y) < _tileId.size() &&
           static_cast<std::size_t>(x) < _tileId[static_cast<std::size_t>(y)].size();
}

void TileMapEditor::ResizeMap(Int2 size) {
    // Cells are emptied through Remove so that their drawn tiles go as well as their ids.
    ResizeIdGrid(_tileId, size, [this](int x, int y) { Remove(x, y); });
    _mapSize = size;
}

void TileMapEditor::Place(Int2 c, int id) {
    const auto& tiles = _worldSetting.Tiles();
    // Both the id and the cell are checked before the surface is touched, so a refused call
    // changes nothing.
    if (id < 0 || static_cast<std::size_t>(id) >= tiles.size() || !InStorage(c.x, c.y)) {
        Platform::Log::Error("level: cannot place tile {} at x: {}, y: {}", id, c.x, c.y);
        return;
    }
    const Platform::Tile* tile =
        Platform::Resources::Of(_tilemap.GetEngine()).LoadTile(tiles[static_cast<std::size_t>(id)]);
    _tilemap.SetTile(SurfaceCell(c.x, c.y), tile);
    _tileId[static_cast<std::size_t>(c.y)][static_cast<std::size_t>(c.x)] = id;
}

void TileMapEditor::Remove(int mapX, int mapY) {
    if (!InStorage(mapX, mapY)) return;
    _tilemap.ClearTile(SurfaceCell(mapX, mapY));
    _tileId[static_cast<std::size_t>(mapY)][static_cast<std::size_t>(mapX)] = -1;
}

void TileMapEditor::RemoveAll() {
    for (std::size_t y = 0; y < _tileId.size(); ++y)
        for (std::size_t x = 0; x < _tileId[y].size(); ++x)
            if (_tileId[y][x] >= 0) Remove(static_cast<int>(x), static_cast<int>(y));
}

bool TileMapEditor::HasObj(Vec3 worldPos) const {
    const Int2 c = WorldPosToMapCoord(worldPos);
    if (!IsInsideMap(c, _mapSize)) return false;
    return _tileId[static_cast<std::size_t>(c.y)][static_cast<std::size_t>(c.x)] >= 0;
}

}  // namespace Fennick::Level::Editor
