// NameId: a stable number for a name (animator triggers, material properties), computed once.
#pragma once

#include <cstdint>
#include <string_view>

namespace Fennick::Platform {

// 32-bit FNV-1a: the same name always gives the same id, with no table to keep.
constexpr int NameId(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

}  // namespace Fennick::Platform
