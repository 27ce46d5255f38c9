// The route rule: the occupied cells form a graph with edges between orthogonal neighbours,
// searched breadth first from the start point. Reaching the end point wins, reaching a trap
// loses; apart from the start point only objects at stage 1 pass the walk on.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "board/game_end_status.h"
#include "core/int2.h"
#include "game_data/level_obj_type.h"

namespace Fennick::Level {

class Board;

// What the search sees of each cell.
struct RouteMap {
    enum class Kind : std::uint8_t {
        Empty,  // no object
        Stop,   // an object that passes nothing on
        Pass,   // an object at stage 1
        Trap,
    };
    Int2 size{};
    std::vector<Kind> kinds;  // y * width + x
    int start = -1;           // cell index of the start point; the search starts there
    int end = -1;             // cell index of the end point
};

// The kind of a cell holding an object of that type and stage (none: an empty cell).
RouteMap::Kind RouteKind(std::optional<Obj::LevelObjType> type, int stage);

struct RouteSearch {
    GameEndStatus status = GameEndStatus::None;
    bool endPointMeet = false;
    int trap = -1;  // cell index of the first trap reached
    // On Win or Lose: cell indexes from the reached end point or trap back to the start point.
    std::vector<int> route;
    // Per cell: the cell the search reached it from (-1 for none), and whether it was taken off
    // the queue.
    std::vector<int> predecessor;
    std::vector<bool> visited;
    std::vector<int> queue;  // the search's own, its storage kept between searches
};

// The search of the route rule. A trap met wins over the end point (the game is lost), and among
// equally short routes each cell keeps the last of its discoverers in search order.
void SearchRoute(const RouteMap& map, RouteSearch& out);

struct Route {
    GameEndStatus status = GameEndStatus::None;
    std::vector<Int2> cells;  // on Win or Lose: from the start point to the end point or trap
};

// A level's start point and end point as a fresh route graph takes them: cell (0, 0) for a
// missing one.
Route EvaluateRoute(const Board& board);

// The same with the search's storage kept in work between calls: the status, and the route's
// cells into cells (cleared first).
struct RouteWork {
    RouteMap map;
    RouteSearch search;
};
GameEndStatus EvaluateRoute(const Board& board, RouteWork& work, std::vector<Int2>& cells);

// Where a change can alter the verdict of an open board (status None): the cells the search
// reached and the neighbours of those it walked on. A turn that touches none of them leaves the
// board open. By cell index.
struct RouteReach {
    std::vector<char> matters;
};
void ReachOf(const Board& board, RouteWork& work, RouteReach& out);

}  // namespace Fennick::Level
