// What one cell of a rune card does to the plant under it.
#pragma once

#include <cstdint>

namespace Fennick::Level::Rune {

enum class RuneType : std::int32_t {
    None = 0,
    Positive = 1,
    Negative = 2,
};

}  // namespace Fennick::Level::Rune
