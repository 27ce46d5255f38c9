/*
 * Keeps the objects of a level in two grids indexed [y][x], one of pointers and one of ids, which
 * change together: an empty cell holds null and -1. Every placement goes through PlaceNew, which
 * draws from the pool, and every removal through the protected Remove, which hides the object and
 * returns it there. The start and end pointers follow ids 0 and 1 and are set and cleared in those
 * same two methods.
 */
#include "level_model/obj_map_editor.h"

#include <string>

#include "platform/log.h"

namespace Fennick::Level::Editor {

using Obj::LevelObj;

ObjMapEditor::ObjMapEditor(const LevelObj& objPrefab, Int2 mapSize, const Framework::WorldSetting& worldSetting,
                           Platform::GameObject& levelObjRoot)
    : MapEditor(mapSize, worldSetting), _objPrefab(objPrefab), _levelObjRoot(levelObjRoot) {
    ObjMapEditor::ResizeMap(mapSize);
}

// Measures _objId alone, yet callers index _objMap with the same numbers, so _objMap must never be
// the smaller grid.
bool ObjMapEditor::InStorage(int x, int y) const {
    return y >= 0 && x >= 0 && static_cast<std::size_t>(y) < _objId.size() &&
           static_cast<std::size_t>(x) < _objId[static_cast<std::size_t>(y)].size();
}

void ObjMapEditor::ResizeMap(Int2 size) {
    // The pointer grid goes first, because the callback passed on the next line ends in Remove,
    // which reads _objMap. _mapSize changes last, once both grids are ready.
    GrowGrid<LevelObj*>(_objMap, size, nullptr);
    ResizeIdGrid(_objId, size, [this](int x, int y) { Remove(x, y); });
    _mapSize = size;
}

LevelObj& ObjMapEditor::TakeFromPool() {
    if (_inactivePool.empty()) {
        Platform::GameObject& copy = Platform::GameObject::Instantiate(_objPrefab.Owner(), _levelObjRoot);
        copy.SetActive(true);
        LevelObj* obj = copy.GetComponent<LevelObj>();
        // Set once per copy; a pooled object keeps this link when it is taken again.
        obj->SetObjMapEditor(this);
        return *obj;
    }
    LevelObj* obj = _inactivePool.front();
    _inactivePool.pop_front();
    obj->Owner().SetActive(true);
    return *obj;
}

LevelObj* ObjMapEditor::PlaceNew(int x, int y, int id, Vec3 worldPos) {
    // A second start or end point is turned away without a log line. All refusals come before
    // TakeFromPool, so a failed placement neither uses up a pooled object nor creates a copy.
    if (id == 0 && _startPoint != nullptr) return nullptr;
    if (id == 1 && _endPoint != nullptr) return nullptr;
    const auto& settings = _worldSetting.LevelObjs();
    if (id < 0 || static_cast<std::size_t>(id) >= settings.size() || !InStorage(x, y)) {
        Platform::Log::Error("level: cannot place object {} at x: {}, y: {}", id, x, y);
        return nullptr;
    }
    LevelObj& obj = TakeFromPool();
    obj.Owner().SetWorldPosition(WorldPosToGridPos(worldPos));
    // The setting must be in place before SetStage below, since the stage rule looks at the
    // setting's pictures. A pooled object still carries the setting and stage of its last use, and
    // both are replaced here.
    obj.SetSetting(&settings[static_cast<std::size_t>(id)]);  // entries 0 and 1: start and end point
    if (id == 0) _startPoint = &obj;
    if (id == 1) _endPoint = &obj;
    obj.SetStage(0);
    _objMap[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = &obj;
    _objId[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = id;
    return &obj;
}

void ObjMapEditor::Place(Int2 mapCoord, int id) {
    if (!InStorage(mapCoord.x, mapCoord.y)) {
        Platform::Log::Error("level: cannot place object {} at x: {}, y: {}", id, mapCoord.x, mapCoord.y);
        return;
    }
    LevelObj* current = _objMap[static_cast<std::size_t>(mapCoord.y)][static_cast<std::size_t>(mapCoord.x)];
    if (current != nullptr) {
        const int currentId = _objId[static_cast<std::size_t>(mapCoord.y)][static_cast<std::size_t>(mapCoord.x)];
        if (currentId == id) {
            // With a MaxStage of 2 and pictures for each stage, repeated placing gives stage 0, 1,
            // 2, then an empty cell. Without a setting the second placing already empties it.
            const int maxStage = current->Setting() ? current->Setting()->MaxStage() : 0;
            if (current->Stage() < maxStage) {
                current->SetStage(current->Stage() + 1);
            } else {
                Remove(mapCoord.x, mapCoord.y);
            }
            return;
        }
        Remove(mapCoord.x, mapCoord.y);
    }
    PlaceNew(mapCoord.x, mapCoord.y, id, MapCoordToGridPos(mapCoord.x, mapCoord.y));
}

void ObjMapEditor::Place(Vec3 worldPos, int id) { Place(WorldPosToMapCoord(worldPos), id); }

// The cell must be empty: PlaceNew overwrites the entry without looking, and an object already
// there would stay visible but belong to no cell and no pool.
void ObjMapEditor::Place(Int2 mapCoord, int id, int stage) {
    if (LevelObj* obj = PlaceNew(mapCoord.x, mapCoord.y, id, MapCoordToGridPos(mapCoord.x, mapCoord.y)))
        obj->SetStage(stage);
}

void ObjMapEditor::Remove(int mapX, int mapY) {
    if (!InStorage(mapX, mapY)) return;
    const auto x = static_cast<std::size_t>(mapX);
    const auto y = static_cast<std::size_t>(mapY);
    LevelObj* obj = _objMap[y][x];
    if (obj == nullptr) return;
    // The id decides which pointer to clear, so this must happen before the id is reset to -1.
    // Only then can PlaceNew accept a new start or end point.
    if (_objId[y][x] == 0) _startPoint = nullptr;
    if (_objId[y][x] == 1) _endPoint = nullptr;
    obj->Owner().SetActive(false);
    // The object is hidden, not destroyed, so a pointer kept elsewhere stays valid but may later
    // stand for another cell.
    _inactivePool.push_back(obj);
    _objMap[y][x] = nullptr;
    _objId[y][x] = -1;
}

void ObjMapEditor::RemoveAll() {
    for (std::size_t y = 0; y < _objId.size(); ++y)
        for (std::size_t x = 0; x < _objId[y].size(); ++x)
            if (_objId[y][x] >= 0) Remove(static_cast<int>(x), static_cast<int>(y));
}

bool ObjMapEditor::HasObj(Vec3 worldPos) const {
    const Int2 c = WorldPosToMapCoord(worldPos);
    return InStorage(c.x, c.y) && _objId[static_cast<std::size_t>(c.y)][static_cast<std::size_t>(c.x)] >= 0;
}

LevelObj* ObjMapEditor::GetObjByMapCoord(Int2 c) const {
    if (!IsInsideMap(c, _mapSize)) return nullptr;
    return _objMap[static_cast<std::size_t>(c.y)][static_cast<std::size_t>(c.x)];
}

std::vector<SnapshotObjData> ObjMapEditor::TakeSnapshot() const {
    std::vector<SnapshotObjData> snapshot;
    for (int x = 0; x < _mapSize.x; ++x) {
        for (int y = 0; y < _mapSize.y; ++y) {
            const int id = _objId[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            if (id < 0) continue;
            // Not tested for null: an id of 0 or more means that the pointer grid holds an object
            // too.
            const LevelObj* obj = _objMap[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            snapshot.push_back({x, y, id, obj->Stage(), obj->Owner().WorldPosition()});
        }
    }
    return snapshot;
}

void ObjMapEditor::ApplySnapshot(const std::vector<SnapshotObjData>& snapshot) {
    // Everything is cleared first, because a start or end point still on the map would make
    // PlaceNew refuse the recorded one.
    for (int x = 0; x < _mapSize.x; ++x)
        for (int y = 0; y < _mapSize.y; ++y)
            if (_objId[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] >= 0) Remove(x, y);
    // PlaceNew snaps the recorded position to a cell centre, so an object caught in motion at
    // (2.3, -1.2) comes back at (2.5, -1.5). Objects are drawn from the pool, so a cell may get a
    // different one than before.
    for (const SnapshotObjData& record : snapshot)
        if (LevelObj* obj = PlaceNew(record.X, record.Y, record.Id, record.WorldPos)) obj->SetStage(record.Stage);
}

void ObjMapEditor::MoveObj(Vec3 oldPos, Vec3 newPos) {
    const Int2 o = WorldPosToMapCoord(oldPos);
    const Int2 n = WorldPosToMapCoord(newPos);
    if (!InStorage(o.x, o.y) || _objMap[static_cast<std::size_t>(o.y)][static_cast<std::size_t>(o.x)] == nullptr) {
        Platform::Log::WarnText("No object at x: " + std::to_string(o.x) + ", y: " + std::to_string(o.y));
        return;
    }
    if (!InStorage(n.x, n.y)) {
        Platform::Log::Warn("level: no cell at x: {}, y: {} to move an object to", n.x, n.y);
        return;
    }
    // This also refuses a move within one cell, since the object itself occupies it.
    if (_objMap[static_cast<std::size_t>(n.y)][static_cast<std::size_t>(n.x)] != nullptr) {
        Platform::Log::WarnText("Already has an object at x: " + std::to_string(n.x) + ", y: " + std::to_string(n.y));
        return;
    }
    auto& from = _objMap[static_cast<std::size_t>(o.y)][static_cast<std::size_t>(o.x)];
    auto& fromId = _objId[static_cast<std::size_t>(o.y)][static_cast<std::size_t>(o.x)];
    // _startPoint and _endPoint need no change, as they point to the object and not to its cell.
    _objMap[static_cast<std::size_t>(n.y)][static_cast<std::size_t>(n.x)] = from;
    _objId[static_cast<std::size_t>(n.y)][static_cast<std::size_t>(n.x)] = fromId;
    from = nullptr;
    fromId = -1;
}

}  // namespace Fennick::Level::Editor
