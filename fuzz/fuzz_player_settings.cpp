// The player's settings file: read, and the writer's text of what was read read back to the same
// settings, every volume within 0 to 1.
#include <cstddef>
#include <cstdint>

#include "framework/player_settings.h"
#include "fuzz/fuzz_support.h"

using namespace Fennick;

extern "C" int LLVMFuzzerInitialize(int*, char***) { return Fuzz::Initialize(false); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The game refuses larger files before reading them.
    if (size > Framework::PlayerSettings::MaxFileBytes) return 0;
    Framework::PlayerSettings settings;
    std::string error;
    if (!Framework::PlayerSettings::FromJson(Fuzz::Text(data, size), settings, error)) return 0;
    for (const float v : {settings.MusicVolume(), settings.SoundVolume()})
        Fuzz::Require(v >= 0.0f && v <= 1.0f, "a volume outside 0 to 1 was read");
    Framework::PlayerSettings again;
    Fuzz::Require(Framework::PlayerSettings::FromJson(settings.ToJson(), again, error),
                  "the writer's text of the settings does not read");
    Fuzz::Require(again == settings, "settings read back from their text are other settings");
    return 0;
}
