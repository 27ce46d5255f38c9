// CRC-32 (the zlib one) of a text: the check of a level code and the identity of a player's level.
#pragma once

#include <cstdint>
#include <string_view>

namespace Fennick::Level {

std::uint32_t Crc32(std::string_view text);

}  // namespace Fennick::Level
