// The board of what the tile and object layers hold now, for the rules that compute on a board
// while the layers show the level.
#pragma once

#include "board/board.h"

namespace Fennick::Level::Editor {

class TileMapEditor;
class ObjMapEditor;

// Tiles, objects and stages; nothing counts as exploded. Without a tile layer, no tiles.
Board BoardOfLayers(const TileMapEditor* tiles, const ObjMapEditor& objs);

}  // namespace Fennick::Level::Editor
