/*
 * Mirrors the object layer as vertices and edges and translates between them and the shared route
 * search. Update must follow a change of the layer, because GetGameEndStatus works from the stored
 * vertices. The search runs on a flat, row by row map built from those vertices, and its result is
 * written back to them by id before the route is turned into a stack of objects.
 */
#include "level_play/level_graph.h"

#include "board/route.h"
#include "level_model/obj_map_editor.h"

namespace Fennick::Level {

using Obj::LevelObj;

// Keeps a reference to the object layer, so the editor must outlive the graph.
LevelGraph::LevelGraph(Vec2 worldSize, const Editor::ObjMapEditor& objMapEditor)
    : _worldSize(worldSize), _objMapEditor(objMapEditor) {}

void LevelGraph::Update(int xMul) {
    _xMul = xMul;
    _graph.clear();
    _vertices.clear();
    const int width = static_cast<int>(_worldSize.x);
    const int height = static_cast<int>(_worldSize.y);
    auto objAt = [this](int x, int y) { return _objMapEditor.GetObjByMapCoord({x, y}); };
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            LevelObj* obj = objAt(x, y);
            if (obj == nullptr) continue;
            // Cell (3, 2) gets id 302 with xMul 100. Ids stay unique while the height is at most
            // xMul; a step in y changes the id by 1 and a step in x by xMul.
            const int id = xMul * x + y;
            std::vector<int>& edges = _graph[id];
            _vertices.insert_or_assign(id, Vertex(-1, false, obj));
            if (obj == _objMapEditor.StartPoint()) _startPointId = id;
            if (obj == _objMapEditor.EndPoint()) _endPointId = id;
            if (y - 1 >= 0 && objAt(x, y - 1) != nullptr) edges.push_back(id - 1);
            if (y + 1 < height && objAt(x, y + 1) != nullptr) edges.push_back(id + 1);
            if (x - 1 >= 0 && objAt(x - 1, y) != nullptr) edges.push_back(id - xMul);
            if (x + 1 < width && objAt(x + 1, y) != nullptr) edges.push_back(id + xMul);
        }
    }
}

// With width 8, id 302 is column 3, row 2, so its cell is 2 * 8 + 3 = 19; IdOf(19) leads back to
// 302.
int LevelGraph::CellOf(int id) const { return (id % _xMul) * static_cast<int>(_worldSize.x) + id / _xMul; }

int LevelGraph::IdOf(int cell) const {
    const int width = static_cast<int>(_worldSize.x);
    return _xMul * (cell % width) + cell / width;
}

void LevelGraph::BreadthFirstSearch(int startId, bool& endPointMeet, int& trapId) {
    // The route rule's own search, over what the vertices hold.
    RouteMap map;
    map.size = {static_cast<int>(_worldSize.x), static_cast<int>(_worldSize.y)};
    // Cells without a vertex stay Empty.
    map.kinds.assign(static_cast<std::size_t>(map.size.x) * static_cast<std::size_t>(map.size.y),
                     RouteMap::Kind::Empty);
    for (const auto& [id, v] : _vertices) {
        const LevelObj* obj = v.LevelObj();
        map.kinds[static_cast<std::size_t>(CellOf(id))] = RouteKind(obj->ObjType(), obj->Stage());
    }
    map.start = CellOf(startId);
    map.end = CellOf(_endPointId);
    SearchRoute(map, _search);
    for (auto& [id, v] : _vertices) {
        const auto cell = static_cast<std::size_t>(CellOf(id));
        v.IsVisited = _search.visited[cell];
        v.Predecessor = _search.predecessor[cell] < 0 ? -1 : IdOf(_search.predecessor[cell]);
    }
    endPointMeet = _search.endPointMeet;
    // A trap the caller already holds is kept.
    if (_search.trap >= 0 && trapId < 0) trapId = IdOf(_search.trap);
}

GameEndStatus LevelGraph::GetGameEndStatus() {
    for (auto& [id, v] : _vertices) {
        v.Predecessor = -1;
        v.IsVisited = false;
    }
    bool endPointMeet = false;
    int trapId = -1;
    BreadthFirstSearch(_startPointId, endPointMeet, trapId);
    if (!endPointMeet && trapId == -1) return GameEndStatus::None;
    _route = {};
    // The cell pushed last ends on top, so the order of the search's route decides where the walk
    // begins.
    for (const int cell : _search.route) _route.push(_vertices.at(IdOf(cell)).LevelObj());
    return _search.status;
}

}  // namespace Fennick::Level
