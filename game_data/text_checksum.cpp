/*
 * Folds the text's bytes into a running remainder bit by bit, without a table; empty text gives 0.
 */
#include "game_data/text_checksum.h"

namespace Fennick::Level {

std::uint32_t Crc32(std::string_view text) {
    std::uint32_t crc = 0xffffffffu;
    for (const char ch : text) {
        crc ^= static_cast<unsigned char>(ch);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

}  // namespace Fennick::Level
