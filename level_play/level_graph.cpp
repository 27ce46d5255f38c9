#include "level_play/level_graph.h"

#include <deque>

#include "level_model/obj_map_editor.h"

namespace Fennick::Level {

using Obj::LevelObj;

LevelGraph::LevelGraph(Vec2 worldSize, const Editor::ObjMapEditor& objMapEditor)
    : _worldSize(worldSize), _objMapEditor(objMapEditor) {}

void LevelGraph::Update(int xMul) {
    _graph.clear();
    _vertices.clear();
    const int width = static_cast<int>(_worldSize.x);
    const int height = static_cast<int>(_worldSize.y);
    auto objAt = [this](int x, int y) { return _objMapEditor.GetObjByMapCoord({x, y}); };
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            LevelObj* obj = objAt(x, y);
            if (obj == nullptr) continue;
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

bool LevelGraph::PassesOn(int id, const Vertex& v) const {
    return id == _startPointId || (v.LevelObj() != nullptr && v.LevelObj()->Stage() == 1);
}

void LevelGraph::BreadthFirstSearch(int startId, bool& endPointMeet, int& trapId) {
    std::deque<int> queue{startId};
    while (!queue.empty()) {
        const int id = queue.front();
        queue.pop_front();
        auto it = _vertices.find(id);
        if (it == _vertices.end()) continue;  // a layer without a start point
        Vertex& v = it->second;
        if (v.IsVisited) continue;
        v.IsVisited = true;
        if (id == _endPointId) {
            endPointMeet = true;
        } else if (v.LevelObj()->ObjType() == Obj::LevelObjType::Trap) {
            if (trapId < 0) trapId = id;
        } else if (PassesOn(id, v)) {
            for (const int n : _graph[id]) {
                Vertex& next = _vertices.at(n);
                if (next.IsVisited) continue;
                next.Predecessor = id;
                queue.push_back(n);
            }
        }
    }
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
    int id = trapId != -1 ? trapId : _endPointId;
    while (true) {
        const Vertex& v = _vertices.at(id);
        _route.push(v.LevelObj());
        const int p = v.Predecessor;
        if (p == -1 || _vertices.at(p).Predecessor == p) break;
        id = p;
    }
    return trapId != -1 ? GameEndStatus::Lose : GameEndStatus::Win;
}

}  // namespace Fennick::Level
