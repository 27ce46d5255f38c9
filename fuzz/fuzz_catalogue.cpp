// The catalogue's world list and world files, the latter with the game's rules, so that each
// world rule reads its own settings from the input too.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"

using namespace Fennick;

namespace {
const Framework::WorldRuleRegistry& Rules() {
    static const Framework::WorldRuleRegistry rules = [] {
        Framework::WorldRuleRegistry r;
        Level::RegisterWorldRules(r);
        return r;
    }();
    return rules;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Rules();
    return Fuzz::Initialize(false);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = Fuzz::Text(data, size);
    std::vector<Framework::ContentPath> worlds;
    std::string error;
    if (!Framework::CatalogueReader::ReadWorldList(text, Framework::WorldSettingsFile, worlds, error))
        Fuzz::Require(!error.empty(), "a world list is refused without a reason");
    Framework::WorldSetting world;
    error.clear();
    if (!Framework::CatalogueReader::ReadWorldSetting(text, "catalogue/worlds/fuzz.json", &Rules(), world, error))
        Fuzz::Require(!error.empty(), "a world file is refused without a reason");
    return 0;
}
