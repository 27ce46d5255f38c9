// The end-of-game status is decided by the route rule on the board; level play reads it from there.
#pragma once

#include "board/game_end_status.h"
