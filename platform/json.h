// JSON for content and saves: ordered keys (files keep field order) and float numbers, so that
// 0.1 is written as 0.1 and every float reads back to the same value.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Fennick::Platform {

using Json =
    nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// Parses without throwing; false and a message (with line and column where known) on bad text.
// Depth is limited so hostile nesting is refused instead of exhausting the stack.
bool ParseJson(const std::string& text, Json& out, std::string& error, int maxDepth = 64);

// Compact text, no white space between tokens.
inline std::string DumpCompact(const Json& j) { return j.dump(-1, ' ', true); }

}  // namespace Fennick::Platform
