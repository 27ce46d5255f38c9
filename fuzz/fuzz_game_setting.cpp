// The game's settings file (catalogue/game_setting.json).
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"

using namespace Fennick;

// The reader needs no shipped catalogue, so none is loaded.
extern "C" int LLVMFuzzerInitialize(int*, char***) { return Fuzz::Initialize(false); }

// A refused input is a normal result; only a refusal that leaves error empty stops the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Framework::GameSetting setting;
    std::string error;
    if (!Framework::CatalogueReader::ReadGameSetting(Fuzz::Text(data, size), "game_setting.json", setting, error))
        Fuzz::Require(!error.empty(), "a settings file is refused without a reason");
    return 0;
}
