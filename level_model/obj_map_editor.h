// ObjMapEditor: the layer of level objects. At most one object per cell with the id it was placed
// with; objects come from one template and return to a first-in first-out pool, never destroyed.
// Tracks the single start and end point, moves cell entries for the world rules, and takes and
// restores snapshots for undo.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "level_model/grid_storage.h"
#include "level_model/level_obj.h"
#include "level_model/map_editor.h"
#include "platform/game_object.h"

namespace Fennick::Level::Editor {

struct SnapshotObjData {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Id = -1;
    std::int32_t Stage = 0;
    Vec3 WorldPos{};
};

class ObjMapEditor : public MapEditor {
public:
    // levelObjRoot: where the copies of objPrefab's object are created.
    ObjMapEditor(const Obj::LevelObj& objPrefab, Int2 mapSize, const Framework::WorldSetting& worldSetting,
                 Platform::GameObject& levelObjRoot);

    // [y][x]; cells outside MapSize are always empty.
    const Grid<Obj::LevelObj*>& ObjMap() const { return _objMap; }
    const Grid<int>& ObjId() const { return _objId; }
    Obj::LevelObj* StartPoint() const { return _startPoint; }
    Obj::LevelObj* EndPoint() const { return _endPoint; }
    bool IsMapValid() const { return _startPoint != nullptr && _endPoint != nullptr; }

    void ResizeMap(Int2 size) override;
    // Editor placement: the same id again raises the stage, past MaxStage it empties the cell;
    // another id replaces the object.
    void Place(Int2 mapCoord, int id) override;
    void Place(Vec3 worldPos, int id) override;
    // A new object at an empty cell with a stage (level file reader, explosion rule).
    void Place(Int2 mapCoord, int id, int stage);
    void RemoveAll() override;
    bool HasObj(Vec3 worldPos) const override;
    using MapEditor::Remove;
    void Kill(Vec3 worldPos) { Remove(worldPos); }

    // None outside the map or on an empty cell.
    Obj::LevelObj* GetObjByWorldPos(Vec3 worldPos) const { return GetObjByMapCoord(WorldPosToMapCoord(worldPos)); }
    Obj::LevelObj* GetObjByMapCoord(Int2 mapCoord) const;

    // Column by column, each column top to bottom; empty cells are not recorded.
    std::vector<SnapshotObjData> TakeSnapshot() const;
    void ApplySnapshot(const std::vector<SnapshotObjData>& snapshot);

    // Moves the cell entry only (the caller animates the object). Refused with a warning from an
    // empty cell or onto an occupied one.
    void MoveObj(Vec3 oldPos, Vec3 newPos);

    // Objects waiting in the pool, oldest first.
    const std::deque<Obj::LevelObj*>& InactivePool() const { return _inactivePool; }

protected:
    void Remove(int mapX, int mapY) override;

private:
    bool InStorage(int x, int y) const;
    // The oldest pooled object shown again, or a new copy of the template when the pool is empty.
    Obj::LevelObj& TakeFromPool();
    // The common step of every placement; null when a second start or end point is refused.
    Obj::LevelObj* PlaceNew(int x, int y, int id, Vec3 worldPos);

    const Obj::LevelObj& _objPrefab;
    Platform::GameObject& _levelObjRoot;
    std::deque<Obj::LevelObj*> _inactivePool;
    Grid<Obj::LevelObj*> _objMap;
    Grid<int> _objId;
    Obj::LevelObj* _startPoint = nullptr;
    Obj::LevelObj* _endPoint = nullptr;
};

}  // namespace Fennick::Level::Editor
