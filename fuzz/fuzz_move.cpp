// A move of the level tool and the solver (CARD:ANGLE:X,Y), as typed on a command line or stored in
// a solution; a move that reads is written back in a form that reads as the same move.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "solver/card_move.h"

using namespace Fennick;

extern "C" int LLVMFuzzerInitialize(int*, char***) { return Fuzz::Initialize(false); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto move = Level::ParseCardMove(Fuzz::Text(data, size), error);
    if (!move) {
        Fuzz::Require(!error.empty(), "a move is refused without a reason");
        return 0;
    }
    const auto again = Level::ParseCardMove(move->Text(), error);
    Fuzz::Require(again && *again == *move, "a move's text does not read back as the move");
    return 0;
}
