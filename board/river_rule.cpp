/*
 * Moves objects one cell along the river's current, changing the board in place and listing the
 * moves as they happen. A step zeroes its marks, then tries cells in a fixed order; trying a cell
 * may first try the cell it flows into, so a line is recorded from its front to its tail. Where
 * two currents meet, the object tried first gets the free cell and the other stays.
 */
#include "board/river_rule.h"

#include <algorithm>

#include "board/board.h"

namespace Fennick::Level {

namespace {

bool Holds(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The step's bookkeeping per cell; a mark travels with the object that moves.
class FlowStep {
public:
    FlowStep(Board& board, const RiverRule& rule, std::vector<CellMove>& moves, std::vector<char>& marks)
        : _board(board), _rule(rule), _moves(moves), _marks(marks) {
        _marks.assign(2 * board.Cells().size(), 0);
    }

    void Run(const std::vector<Int2>* riverCells) {
        // A cell off the river moves nothing, and no move looks at its mark.
        if (riverCells != nullptr) {
            for (const Int2 c : *riverCells) TryMove(c);
            return;
        }
        const Int2 size = _board.Size();
        for (int x = 0; x < size.x; ++x)
            for (int y = 0; y < size.y; ++y) TryMove({x, y});
    }

private:
    std::size_t Index(Int2 c) const {
        return static_cast<std::size_t>(c.y) * static_cast<std::size_t>(_board.Size().x) +
               static_cast<std::size_t>(c.x);
    }
    char& Checked(Int2 c) { return _marks[2 * Index(c)]; }
    char& Moved(Int2 c) { return _marks[2 * Index(c) + 1]; }

    void TryMove(Int2 c) {
        if (!_board.HasObj(c) || Checked(c)) return;
        // Marked before the recursion below, which is what ends it: in a full ring of four river
        // cells the fourth object asks the first, finds it checked and stays, so none of the four
        // moves.
        Checked(c) = 1;
        const int id = _board.TileId(c);
        if (id < 0 || !_rule.IsRiver(id)) return;
        const Int2 target = _rule.FlowTarget(id, c);
        if (!_board.Inside(target)) return;
        const int targetId = _board.TileId(target);
        if (targetId < 0 || !_rule.IsRiver(targetId)) return;
        if (_board.HasObj(target) && !Moved(target)) TryMove(target);
        if (_board.HasObj(target)) return;

        _board.Move(c, target);
        _moves.push_back({c, target});
        // The mark arrives with the object, so when the scan reaches target later it does not push
        // the object a second cell.
        Checked(target) = 1;
        Moved(target) = 1;
        Checked(c) = 0;
        Moved(c) = 0;
    }

    Board& _board;
    const RiverRule& _rule;
    std::vector<CellMove>& _moves;
    std::vector<char>& _marks;  // per cell: checked, moved
};

}  // namespace

bool RiverRule::IsRiver(int tileId) const {
    return Holds(leftTiles, tileId) || Holds(rightTiles, tileId) || Holds(upTiles, tileId) || Holds(downTiles, tileId);
}

Int2 RiverRule::FlowTarget(int tileId, Int2 c) const {
    // An id in several lists takes the first match in the order left, up, right; whatever is left
    // flows down, so TryMove asks IsRiver first.
    if (Holds(leftTiles, tileId)) return {c.x - 1, c.y};
    if (Holds(upTiles, tileId)) return {c.x, c.y - 1};
    if (Holds(rightTiles, tileId)) return {c.x + 1, c.y};
    return {c.x, c.y + 1};
}

void RiverFlowStep(Board& board, const RiverRule& rule, std::vector<CellMove>& moves) {
    std::vector<char> marks;
    RiverFlowStep(board, rule, moves, marks);
}

void RiverFlowStep(Board& board, const RiverRule& rule, std::vector<CellMove>& moves, std::vector<char>& marks,
                   const std::vector<Int2>* riverCells) {
    moves.clear();
    FlowStep(board, rule, moves, marks).Run(riverCells);
}

}  // namespace Fennick::Level
