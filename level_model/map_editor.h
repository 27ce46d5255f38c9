// The layer base that the tile, object and decoration layers derive from: a map size, the world
// whose lists the layer's ids index, and the operations every layer answers.
#pragma once

#include "board/map_coords.h"
#include "core/int2.h"
#include "core/vec3.h"
#include "game_data/world_setting.h"

namespace Fennick::Level::Editor {

class MapEditor {
public:
    MapEditor(Int2 mapSize, const Framework::WorldSetting& worldSetting)
        : _mapSize(mapSize), _worldSetting(worldSetting) {}
    MapEditor(const MapEditor&) = delete;
    MapEditor& operator=(const MapEditor&) = delete;
    virtual ~MapEditor() = default;

    virtual void ResizeMap(Int2 size) = 0;
    virtual void Place(Vec3 worldPos, int id) = 0;
    virtual void Place(Int2 mapCoord, int id) = 0;
    virtual void RemoveAll() = 0;
    virtual bool HasObj(Vec3 worldPos) const = 0;

    // Empties the cell under the position.
    void Remove(Vec3 worldPos) {
        const Int2 c = WorldPosToMapCoord(worldPos);
        Remove(c.x, c.y);
    }

    Int2 MapSize() const { return _mapSize; }
    const Framework::WorldSetting& WorldSetting() const { return _worldSetting; }

    static Int2 WorldPosToMapCoord(Vec3 worldPos) { return Level::WorldPosToMapCoord(worldPos); }
    static Vec3 WorldPosToGridPos(Vec3 worldPos) { return Level::WorldPosToGridPos(worldPos); }
    static Vec3 MapCoordToGridPos(int mapX, int mapY) { return Level::MapCoordToGridPos(mapX, mapY); }

protected:
    virtual void Remove(int mapX, int mapY) = 0;

    Int2 _mapSize;
    const Framework::WorldSetting& _worldSetting;
};

}  // namespace Fennick::Level::Editor
