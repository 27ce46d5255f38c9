// Integer pair: map coordinates and map sizes.
#pragma once

#include <compare>
#include <cstddef>
#include <functional>

namespace Fennick {

struct Int2 {
    int x = 0;
    int y = 0;

    constexpr Int2() = default;
    constexpr Int2(int x_, int y_) : x(x_), y(y_) {}

    constexpr Int2 operator+(Int2 o) const { return {x + o.x, y + o.y}; }
    constexpr Int2 operator-(Int2 o) const { return {x - o.x, y - o.y}; }
    constexpr bool operator==(const Int2&) const = default;
};

}  // namespace Fennick

template <>
struct std::hash<Fennick::Int2> {
    std::size_t operator()(const Fennick::Int2& v) const noexcept {
        // Packs x into the high 32 bits and y into the low ones. The unsigned cast keeps a
        // negative y from sign-extending over x: y -1 fills just the low half with ones.
        return std::hash<long long>{}((static_cast<long long>(v.x) << 32) ^ static_cast<unsigned>(v.y));
    }
};
