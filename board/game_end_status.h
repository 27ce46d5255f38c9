// How a level stands after an evaluation: still open, won or lost.
#pragma once

namespace Fennick::Level {

enum class GameEndStatus : int {
    None = 0,
    Win = 1,
    Lose = 2,
};

}  // namespace Fennick::Level
