/*
 * Decides whether a board is won, lost or still open by a breadth-first walk over its occupied
 * cells. The board is first flattened into a RouteMap of cell kinds, which SearchRoute walks
 * without touching the board again. The search leaves its predecessors and visited flags behind:
 * the first give the route, the second tell ReachOf where a later change could matter. Callers
 * that pass the same RouteWork again reuse its storage.
 */
#include "board/route.h"

#include "board/board.h"

namespace Fennick::Level {

RouteMap::Kind RouteKind(std::optional<Obj::LevelObjType> type, int stage) {
    if (!type) return RouteMap::Kind::Empty;
    if (*type == Obj::LevelObjType::Trap) return RouteMap::Kind::Trap;
    return stage == 1 ? RouteMap::Kind::Pass : RouteMap::Kind::Stop;
}

void SearchRoute(const RouteMap& map, RouteSearch& out) {
    using Kind = RouteMap::Kind;
    const int width = map.size.x;
    const int height = map.size.y;
    const std::size_t count = map.kinds.size();
    out.predecessor.assign(count, -1);
    out.visited.assign(count, false);
    out.route.clear();
    out.status = GameEndStatus::None;
    out.endPointMeet = false;
    out.trap = -1;
    auto occupied = [&map, count](int index) {
        return index >= 0 && static_cast<std::size_t>(index) < count &&
               map.kinds[static_cast<std::size_t>(index)] != Kind::Empty;
    };

    bool& endPointMeet = out.endPointMeet;
    int& trap = out.trap;
    std::vector<int>& queue = out.queue;
    queue.clear();
    // Each cell is expanded at most once and adds at most four neighbours, so with the start this
    // bound is never exceeded.
    queue.reserve(4 * count + 1);
    queue.push_back(map.start);
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int v = queue[head];
        if (!occupied(v)) continue;  // a map without a start point
        const auto vi = static_cast<std::size_t>(v);
        // A cell can be queued by several neighbours before its turn comes; the later entries are
        // dropped here.
        if (out.visited[vi]) continue;
        out.visited[vi] = true;
        const Kind kind = map.kinds[vi];
        if (v == map.end) {
            endPointMeet = true;
        } else if (kind == Kind::Trap) {
            // The first trap taken off the queue is a nearest one. The search still runs on,
            // because visited has to be complete for ReachOf.
            if (trap < 0) trap = v;
        } else if (v == map.start || kind == Kind::Pass) {
            // The row and column tests keep neighbours from wrapping around: at width 5, cell 5 is
            // (0, 1), and 5 - 1 would be cell 4, the far end of the row above.
            const int x = v % width;
            const int y = v / width;
            // Above, below, left, right.
            const int around[4] = {y - 1 >= 0 ? v - width : -1, y + 1 < height ? v + width : -1,
                                   x - 1 >= 0 ? v - 1 : -1, x + 1 < width ? v + 1 : -1};
            for (const int n : around) {
                if (!occupied(n) || out.visited[static_cast<std::size_t>(n)]) continue;
                // Overwritten until n is visited. Neighbouring cells are never equally far from
                // the start on this grid, so a later discoverer gives a route of the same length.
                out.predecessor[static_cast<std::size_t>(n)] = v;
                queue.push_back(n);
            }
        }
    }
    if (!endPointMeet && trap == -1) return;

    // Walks the predecessors back to the start, whose own stays -1 because it is visited first.
    // For cells 0, 1, 2 in a row with the end at 2, the route becomes 2, 1, 0.
    for (int v = trap != -1 ? trap : map.end;;) {
        out.route.push_back(v);
        const int p = out.predecessor[static_cast<std::size_t>(v)];
        if (p == -1 || out.predecessor[static_cast<std::size_t>(p)] == p) break;
        v = p;
    }
    out.status = trap != -1 ? GameEndStatus::Lose : GameEndStatus::Win;
}

namespace {

void BuildMap(const Board& board, RouteMap& map) {
    const Int2 size = board.Size();
    map.size = size;
    const std::vector<Board::Cell>& cells = board.Cells();
    map.kinds.resize(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Board::Cell& cell = cells[i];
        map.kinds[i] =
            cell.obj < 0 ? RouteMap::Kind::Empty : RouteKind(static_cast<Obj::LevelObjType>(cell.type), cell.stage);
    }
    const Int2 start = board.StartPoint().value_or(Int2{0, 0});
    const Int2 end = board.EndPoint().value_or(Int2{0, 0});
    map.start = start.y * size.x + start.x;
    map.end = end.y * size.x + end.x;
}

}  // namespace

GameEndStatus EvaluateRoute(const Board& board, RouteWork& work, std::vector<Int2>& cells) {
    BuildMap(board, work.map);
    SearchRoute(work.map, work.search);
    cells.clear();
    const int width = board.Size().x;
    // The route is stored from its far end, so it is read backwards here and each index is split
    // into column and row.
    for (auto it = work.search.route.rbegin(); it != work.search.route.rend(); ++it)
        cells.push_back({*it % width, *it / width});
    return work.search.status;
}

Route EvaluateRoute(const Board& board) {
    RouteWork work;
    Route route;
    route.status = EvaluateRoute(board, work, route.cells);
    return route;
}

void ReachOf(const Board& board, RouteWork& work, RouteReach& out) {
    BuildMap(board, work.map);
    SearchRoute(work.map, work.search);
    const RouteMap& map = work.map;
    const int width = map.size.x;
    const int height = map.size.y;
    out.matters.assign(map.kinds.size(), 0);
    // A missing start point is read as cell (0, 0): an object arriving there starts a search.
    if (map.start >= 0 && static_cast<std::size_t>(map.start) < out.matters.size())
        out.matters[static_cast<std::size_t>(map.start)] = 1;
    for (std::size_t v = 0; v < map.kinds.size(); ++v) {
        if (!work.search.visited[v]) continue;
        out.matters[v] = 1;
        // An object that stops the walk matters itself, since its stage may change, but the cells
        // behind it do not. With the start at (0, 0) and a Stop at (1, 0), a change at (2, 0)
        // cannot alter the verdict unless another walked cell touches it.
        const bool walked = static_cast<int>(v) == map.start || map.kinds[v] == RouteMap::Kind::Pass;
        if (!walked) continue;
        const int x = static_cast<int>(v) % width;
        const int y = static_cast<int>(v) / width;
        if (y > 0) out.matters[v - static_cast<std::size_t>(width)] = 1;
        if (y + 1 < height) out.matters[v + static_cast<std::size_t>(width)] = 1;
        if (x > 0) out.matters[v - 1] = 1;
        if (x + 1 < width) out.matters[v + 1] = 1;
    }
}

}  // namespace Fennick::Level
