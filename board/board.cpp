/*
 * Keeps a level's cells in one row-ordered list and applies the turn rules' changes to them.
 * FromSave fills a board through the same checks that SetTile and Place make later. Place and
 * Perform write stages through SetStage, while Move and SetObjects copy them as they are. The
 * start and end points, objects 0 and 1, are also held as cell indices, which must change together
 * with the cells. The world is held by pointer and must outlive the board.
 */
#include "board/board.h"

#include <algorithm>

#include "board/stage_rule.h"
#include "game_data/level_save.h"
#include "game_data/world_setting.h"

namespace Fennick::Level {

// The cell count uses the already clamped size: -3 x 5 becomes 0 x 5, with no cells.
Board::Board(Int2 size, const Framework::WorldSetting& world)
    : _size{std::max(size.x, 0), std::max(size.y, 0)},
      _world(&world),
      _cells(static_cast<std::size_t>(_size.x) * static_cast<std::size_t>(_size.y)) {
    const auto& objs = world.LevelObjs();
    // An object with pictures for stages 0 and 2 gets 1 | 4 = 5.
    for (std::size_t id = 0; id < std::min(objs.size(), _stagePictures.size()); ++id)
        for (int stage = 0; stage < 3; ++stage)
            if (!objs[id].GetLevelSprite(stage).empty()) _stagePictures[id] |= static_cast<std::uint8_t>(1 << stage);
}

Board Board::FromSave(const LevelSave& save, const Framework::WorldSetting& world) {
    Board board(save.MapSize, world);
    // The lists run in parallel, so the shortest sets how many entries are read.
    const std::size_t tiles = std::min(save.TileID.size(), save.TilePos.size());
    for (std::size_t i = 0; i < tiles; ++i) board.SetTile(save.TilePos[i], save.TileID[i]);
    const std::size_t objs = std::min({save.LeveLObjID.size(), save.LeveLObjPos.size(), save.LevelObjStage.size()});
    for (std::size_t i = 0; i < objs; ++i) board.Place(save.LeveLObjPos[i], save.LeveLObjID[i], save.LevelObjStage[i]);
    return board;
}

const Obj::LevelObjSetting* Board::Setting(Int2 c) const {
    const int id = ObjId(c);
    return id < 0 ? nullptr : &_world->LevelObjs()[static_cast<std::size_t>(id)];
}

void Board::SetTile(Int2 c, int id) {
    if (!Inside(c) || id < 0 || static_cast<std::size_t>(id) >= _world->Tiles().size()) return;
    At(c).tile = static_cast<std::int16_t>(id);
}

bool Board::Place(Int2 c, int id, int stage) {
    if (id == 0 && _start >= 0) return false;
    if (id == 1 && _end >= 0) return false;
    if (!Inside(c) || id < 0 || static_cast<std::size_t>(id) >= _world->LevelObjs().size()) return false;
    Cell& cell = At(c);
    cell.obj = static_cast<std::int16_t>(id);
    cell.type = static_cast<std::int8_t>(_world->LevelObjs()[static_cast<std::size_t>(id)].Type);
    cell.exploded = false;
    if (id == 0) _start = static_cast<int>(Index(c));
    if (id == 1) _end = static_cast<int>(Index(c));
    // SetStage ignores an empty cell, so the object id must be written first.
    SetStage(c, stage);
    return true;
}

void Board::Remove(Int2 c) {
    if (!HasObj(c)) return;
    const int index = static_cast<int>(Index(c));
    if (index == _start) _start = -1;
    if (index == _end) _end = -1;
    Cell& cell = At(c);
    cell.obj = -1;
    cell.type = -1;
    cell.stage = 0;
    cell.exploded = false;
}

void Board::Move(Int2 from, Int2 to) {
    if (!HasObj(from) || !Inside(to) || HasObj(to)) return;
    Cell& a = At(from);
    Cell& b = At(to);
    b.obj = a.obj;
    b.type = a.type;
    b.stage = a.stage;
    b.exploded = a.exploded;
    a.obj = -1;
    a.type = -1;
    a.stage = 0;
    a.exploded = false;
    const int fromIndex = static_cast<int>(Index(from));
    if (fromIndex == _start) _start = static_cast<int>(Index(to));
    if (fromIndex == _end) _end = static_cast<int>(Index(to));
}

void Board::SetStage(Int2 c, int v) {
    if (!HasObj(c)) return;
    Cell& cell = At(c);
    const int stage = v % 3;
    const auto id = static_cast<std::size_t>(cell.obj);
    // A v of 4 wraps to stage 1, or gives 0 when the object has no picture for stage 1. A negative
    // remainder or an id past the table goes to StageRule with v unwrapped.
    if (stage >= 0 && id < _stagePictures.size()) {
        cell.stage = static_cast<std::int8_t>((_stagePictures[id] >> stage) & 1 ? stage : 0);
        return;
    }
    cell.stage = static_cast<std::int8_t>(Obj::StageRule(Setting(c), v));
}

void Board::SetExploded(Int2 c, bool exploded) {
    if (HasObj(c)) At(c).exploded = exploded;
}

void Board::Perform(Int2 c, Rune::RuneType type) {
    if (type == Rune::RuneType::None || !HasObj(c)) return;
    const int next = Obj::StageAfterRune(Stage(c), type);
    if (next < 0) {
        Remove(c);
    } else {
        SetStage(c, next);
    }
}

void Board::SetObjects(std::span<const Cell> cells) {
    // Both points are looked for again among the copied cells only, so the span should cover the
    // whole board. Object ids must be valid for the world, as they index its list unchecked.
    _start = -1;
    _end = -1;
    const std::size_t n = std::min(cells.size(), _cells.size());
    for (std::size_t i = 0; i < n; ++i) {
        Cell& cell = _cells[i];
        cell.obj = cells[i].obj;
        cell.stage = cells[i].stage;
        cell.exploded = cells[i].exploded;
        cell.type = cell.obj < 0
                        ? std::int8_t{-1}
                        : static_cast<std::int8_t>(_world->LevelObjs()[static_cast<std::size_t>(cell.obj)].Type);
        if (cell.obj == 0) _start = static_cast<int>(i);
        if (cell.obj == 1) _end = static_cast<int>(i);
    }
}

std::optional<Int2> Board::CellOf(int index) const {
    // Index 9 on a map 7 wide is column 2, row 1. A map without cells only has -1 here, so the
    // width is never 0 below.
    if (index < 0) return std::nullopt;
    return Int2{index % _size.x, index / _size.x};
}

}  // namespace Fennick::Level
