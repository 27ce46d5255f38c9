// A level code, as a player pastes it: decoded against the shipped worlds. Text that starts with
// the tag is decoded as it stands; anything else is taken as the level data of a code with a right
// checksum (world from the first byte), so that the fuzzer reaches the body the checksum guards.
// A code that decodes must encode again to a code that decodes to the same level, and it is
// refused for any other world.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "level_model/level_code.h"

using namespace Fennick;

extern "C" int LLVMFuzzerInitialize(int*, char***) { return Fuzz::Initialize(true); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Framework::WorldSettings& worlds = Fuzz::ShippedCatalogue().worldSettings;
    const int worldCount = static_cast<int>(worlds.Settings().size());
    std::string text = Fuzz::Text(data, size);
    if (!text.starts_with(Level::LevelCodeTag) && size > 0)
        text = Level::WrapLevelCodeData(data[0] % worldCount, text.substr(1));

    Level::LevelCode code;
    std::string error;
    if (!Level::DecodeLevelCode(text, worlds, -1, code, error)) {
        Fuzz::Require(!error.empty(), "a refused code says nothing");
        return 0;
    }
    Fuzz::Require(code.world >= 0 && code.world < worldCount, "a decoded code names no shipped world");
    const std::string again = Level::EncodeLevelCode(code.world, code.title, code.level);
    Level::LevelCode reread;
    Fuzz::Require(Level::DecodeLevelCode(again, worlds, code.world, reread, error),
                  "a code's own level does not decode");
    Fuzz::Require(
        reread.title == code.title && Level::WriteLevelSave(reread.level) == Level::WriteLevelSave(code.level),
        "a code decodes to another level than the one it was made from");
    for (int w = 0; w < worldCount; ++w) {
        if (w == code.world) continue;
        Level::LevelCode other;
        Fuzz::Require(!Level::DecodeLevelCode(text, worlds, w, other, error), "a code is taken for another world");
    }
    return 0;
}
