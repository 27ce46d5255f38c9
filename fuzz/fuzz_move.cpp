// A move of the level tool (CARD:ANGLE:X,Y), as typed on a command line or stored in a solution;
// a move that reads is written back in a form that reads as the same card and angle.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "tools/runegrove_levels/played_level.h"

using namespace Fennick;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto move = Tools::ParseMove(Fuzz::Text(data, size), error);
    if (!move) {
        Fuzz::Require(!error.empty(), "a move is refused without a reason");
        return 0;
    }
    const auto again = Tools::ParseMove(Tools::MoveText(move->card, move->angle, move->point), error);
    Fuzz::Require(again && again->card == move->card && again->angle == move->angle,
                  "a move's text does not read back as the move");
    return 0;
}
