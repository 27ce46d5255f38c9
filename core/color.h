// RGBA colour (four floats 0..1) and the game's shared colours.
#pragma once

namespace Fennick {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // "#rrggbb" or "#rrggbbaa"; anything else gives white.
    static Color FromHex(const char* hex);
};

namespace Helper {

// The shared colours that cards and menus tint with.
struct Color {
    static constexpr Fennick::Color White{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Fennick::Color Transparent{1.0f, 1.0f, 1.0f, 0.0f};
};

}  // namespace Helper
}  // namespace Fennick
