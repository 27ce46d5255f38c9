// TileMapEditor: the ground. One tile id per cell, drawn on a tile surface; the ids and the drawn
// surface always agree.
#pragma once

#include "level_model/grid_storage.h"
#include "level_model/map_editor.h"
#include "platform/render/tile_surface.h"

namespace Fennick::Level::Editor {

class TileMapEditor : public MapEditor {
public:
    TileMapEditor(Platform::TileSurface& tilemap, Int2 mapSize, const Framework::WorldSetting& worldSetting);

    // [y][x], -1 for no tile.
    const Grid<int>& TileId() const { return _tileId; }
    Platform::TileSurface& Tilemap() const { return _tilemap; }

    void ResizeMap(Int2 size) override;
    // Draws Tiles[id] at the cell, over whatever tile it had.
    void Place(Int2 mapCoord, int id) override;
    void Place(Vec3 worldPos, int id) override { Place(WorldPosToMapCoord(worldPos), id); }
    void RemoveAll() override;
    // False off the map; on it, whether the cell has a tile.
    bool HasObj(Vec3 worldPos) const override;
    using MapEditor::Remove;

protected:
    void Remove(int mapX, int mapY) override;

private:
    bool InStorage(int x, int y) const;
    Int2 SurfaceCell(int mapX, int mapY) const { return _tilemap.WorldToCell(MapCoordToGridPos(mapX, mapY)); }

    Platform::TileSurface& _tilemap;
    Grid<int> _tileId;
};

}  // namespace Fennick::Level::Editor
