// Board: a level's state as a plain value: the tile and the object of every cell, the objects'
// stages and which of them count as exploded. The turn's rules compute on it, so a solver or a
// hint plays a level without a scene; the scene's components call the same rules and animate
// what they find.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/int2.h"
#include "game_data/level_obj_setting.h"
#include "game_data/rune_type.h"

namespace Fennick::Framework {
class WorldSetting;
}
namespace Fennick::Level {

struct LevelSave;

class Board {
public:
    // One map cell. An empty cell has object -1, stage 0 and is not exploded. type: the object's
    // kind (a LevelObjType), kept beside its id because the rules ask for it on every step.
    struct Cell {
        std::int16_t tile = -1;
        std::int16_t obj = -1;
        std::int8_t stage = 0;
        bool exploded = false;
        std::int8_t type = -1;
        bool operator==(const Cell&) const = default;
    };

    Board() = default;
    // An empty map whose ids index the world's lists.
    Board(Int2 size, const Framework::WorldSetting& world);
    // The level as the level manager sets it up: the tiles, then the objects in file order.
    static Board FromSave(const LevelSave& save, const Framework::WorldSetting& world);

    Int2 Size() const { return _size; }
    const Framework::WorldSetting& World() const { return *_world; }
    bool Inside(Int2 c) const { return c.x >= 0 && c.y >= 0 && c.x < _size.x && c.y < _size.y; }
    // Cells in row order: index y * width + x.
    const std::vector<Cell>& Cells() const { return _cells; }

    // -1 outside the map or where there is none.
    int TileId(Int2 c) const { return Inside(c) ? At(c).tile : -1; }
    int ObjId(Int2 c) const { return Inside(c) ? At(c).obj : -1; }
    bool HasObj(Int2 c) const { return ObjId(c) >= 0; }
    // 0 on an empty cell.
    int Stage(Int2 c) const { return Inside(c) ? At(c).stage : 0; }
    bool Exploded(Int2 c) const { return Inside(c) && At(c).exploded; }
    // Null on an empty cell.
    const Obj::LevelObjSetting* Setting(Int2 c) const;
    // The kind of the object on the cell, none on an empty cell.
    std::optional<Obj::LevelObjType> Type(Int2 c) const {
        if (!Inside(c) || At(c).obj < 0) return std::nullopt;
        return static_cast<Obj::LevelObjType>(At(c).type);
    }
    bool Is(Int2 c, Obj::LevelObjType type) const {
        return Inside(c) && At(c).obj >= 0 && At(c).type == static_cast<std::int8_t>(type);
    }

    // A tile id of the world, drawn over any tile the cell had; refused off the map.
    void SetTile(Int2 c, int id);
    // A new object with a stage on an empty cell, as the object layer places one; a second start
    // or end point, an unknown id or a cell off the map is refused (false).
    bool Place(Int2 c, int id, int stage);
    void Remove(Int2 c);
    // The object of from, its stage and exploded mark, onto the empty cell to.
    void Move(Int2 from, Int2 to);
    // The stage rule of the object on the cell.
    void SetStage(Int2 c, int v);
    void SetExploded(Int2 c, bool exploded);
    // One rune cell on the object of the cell: a stage up or down, off the map below stage 0.
    void Perform(Int2 c, Rune::RuneType type);
    // Every cell's object, stage and exploded mark at once, in Cells() order; the tiles stay. The
    // values are taken as they are (a board's own cells, as a solver keeps them); the kinds are
    // looked up.
    void SetObjects(std::span<const Cell> cells);

    std::optional<Int2> StartPoint() const { return CellOf(_start); }
    std::optional<Int2> EndPoint() const { return CellOf(_end); }

    bool operator==(const Board& other) const { return _size == other._size && _cells == other._cells; }

private:
    Cell& At(Int2 c) { return _cells[Index(c)]; }
    const Cell& At(Int2 c) const { return _cells[Index(c)]; }
    std::size_t Index(Int2 c) const {
        return static_cast<std::size_t>(c.y) * static_cast<std::size_t>(_size.x) + static_cast<std::size_t>(c.x);
    }
    std::optional<Int2> CellOf(int index) const;

    Int2 _size{};
    const Framework::WorldSetting* _world = nullptr;
    // By object id below its size: bit s set when the kind has a picture for stage s (StageRule),
    // looked up here because every rune and stair asks it.
    std::array<std::uint8_t, 32> _stagePictures{};
    std::vector<Cell> _cells;
    int _start = -1;  // cell index of the start point, -1 for none
    int _end = -1;
};

}  // namespace Fennick::Level
