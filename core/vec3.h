// Three-component float vector: a world position (x right, y up, z 0 on the map).
#pragma once

#include <cmath>

#include "core/vec2.h"

namespace Fennick {

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    constexpr explicit Vec3(Vec2 v) : x(v.x), y(v.y), z(0.0f) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;

    constexpr Vec2 XY() const { return {x, y}; }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }

    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    // Moves a toward b by at most maxDelta, landing exactly on b when it is that close.
    static Vec3 MoveTowards(Vec3 a, Vec3 b, float maxDelta) {
        const Vec3 d = b - a;
        const float dist = d.Magnitude();
        if (dist <= maxDelta || dist == 0.0f) return b;
        return a + d * (maxDelta / dist);
    }
};

}  // namespace Fennick
