/*
 * Copies the tile and object layers into a fresh Board, cell by cell, over the object layer's map
 * size.
 */
#include "level_model/layer_board.h"

#include "level_model/obj_map_editor.h"
#include "level_model/tile_map_editor.h"

namespace Fennick::Level::Editor {

Board BoardOfLayers(const TileMapEditor* tiles, const ObjMapEditor& objs) {
    const Int2 size = objs.MapSize();
    Board board(size, objs.WorldSetting());
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            if (tiles != nullptr) {
                const auto& rows = tiles->TileId();
                // The tile grid may be smaller than the object layer's size; cells it does not
                // reach get no SetTile call.
                if (static_cast<std::size_t>(y) < rows.size() &&
                    static_cast<std::size_t>(x) < rows[static_cast<std::size_t>(y)].size())
                    board.SetTile({x, y}, rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
            }
            const Obj::LevelObj* obj = objs.GetObjByMapCoord({x, y});
            // Storage is indexed row first, so map cell (2, 1) reads ObjId()[1][2].
            if (obj != nullptr)
                board.Place({x, y}, objs.ObjId()[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)],
                            obj->Stage());
        }
    }
    return board;
}

}  // namespace Fennick::Level::Editor
