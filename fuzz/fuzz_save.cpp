// The save file: read against the shipped catalogue's new save, the unlock rules asked about every
// level, and the writer's text of what was read read back to the same progress.
#include <cstddef>
#include <cstdint>

#include "framework/player_save.h"
#include "framework/progression.h"
#include "fuzz/fuzz_support.h"

using namespace Fennick;

extern "C" int LLVMFuzzerInitialize(int*, char***) { return Fuzz::Initialize(true); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The game refuses larger saves before reading them.
    if (size > Framework::PlayerSave::MaxFileBytes) return 0;
    const auto& worlds = Fuzz::ShippedCatalogue().worldSettings;
    const Framework::PlayerSave fresh = Framework::Progression::NewSave(worlds);
    Framework::PlayerSave save;
    std::string error;
    if (!Framework::PlayerSave::FromJson(Fuzz::Text(data, size), fresh, save, error)) return 0;

    Framework::PlayerSave again;
    Fuzz::Require(Framework::PlayerSave::FromJson(save.ToJson(), fresh, again, error),
                  "the writer's text of a save does not read");
    Fuzz::Require(again == save, "a save read back from its text is another save");

    const auto& settings = worlds.Settings();
    for (std::size_t w = 0; w < settings.size(); ++w) {
        for (std::size_t l = 0; l < settings[w].Levels().size(); ++l) {
            const int wi = static_cast<int>(w);
            const int li = static_cast<int>(l);
            Framework::Progression::IsLevelUnlock(worlds, save, wi, li);
            Framework::Progression::IsLevelComplete(worlds, save, wi, li);
        }
    }
    if (!settings.empty() && !settings[0].Levels().empty()) Framework::Progression::CompleteLevel(worlds, save, 0, 0);
    return 0;
}
