// LevelGraph: the occupied cells of the object layer as a graph with edges between orthogonal
// neighbours, searched breadth first from the start point to decide a win (end point reached)
// or a loss (a trap reached) and the route the character then walks.
#pragma once

#include <map>
#include <stack>
#include <vector>

#include "board/game_end_status.h"
#include "board/route.h"
#include "core/vec2.h"

namespace Fennick::Level::Obj {
class LevelObj;
}
namespace Fennick::Level::Editor {
class ObjMapEditor;
}

namespace Fennick::Level {

class LevelGraph {
public:
    class Vertex {
    public:
        Vertex(int predecessor, bool isVisited, Obj::LevelObj* levelObj)
            : Predecessor(predecessor), IsVisited(isVisited), _levelObj(levelObj) {}

        int Predecessor;  // the vertex the search reached this one from; -1 for none
        bool IsVisited;   // taken off the search's queue
        Obj::LevelObj* LevelObj() const { return _levelObj; }

    private:
        Obj::LevelObj* _levelObj;
    };

    // The id the level uses for cell (x, y): XMul * x + y.
    static constexpr int XMul = 100;

    LevelGraph(Vec2 worldSize, const Editor::ObjMapEditor& objMapEditor);

    // Rebuilds vertices and edges from the object layer; after every change of the layer and
    // before GetGameEndStatus. Cell (x, y) gets id xMul * x + y.
    void Update(int xMul);
    // Runs the search; on Win or Lose refills Route. None leaves Route as it was.
    GameEndStatus GetGameEndStatus();

    // The route of the last decided game: the start point on top, the reached end point or trap
    // at the bottom. The walking character empties it.
    std::stack<Obj::LevelObj*>& Route() { return _route; }
    const std::stack<Obj::LevelObj*>& Route() const { return _route; }

    const std::map<int, std::vector<int>>& Graph() const { return _graph; }
    const std::map<int, Vertex>& Vertices() const { return _vertices; }

private:
    void BreadthFirstSearch(int startId, bool& endPointMeet, int& trapId);
    // Between vertex ids and the route rule's cell indexes.
    int CellOf(int id) const;
    int IdOf(int cell) const;

    std::map<int, std::vector<int>> _graph;
    std::map<int, Vertex> _vertices;
    int _startPointId = 0;
    int _endPointId = 0;
    int _xMul = XMul;
    RouteSearch _search;
    const Vec2 _worldSize;
    const Editor::ObjMapEditor& _objMapEditor;
    std::stack<Obj::LevelObj*> _route;
};

}  // namespace Fennick::Level
