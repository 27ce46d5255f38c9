// A level file: read, checked against each shipped world, and read back from what the writer
// makes of it, which must give the same record.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "level_model/level_validation.h"

using namespace Fennick;

// The shipped worlds are needed below, so the catalogue is loaded before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) { return Fuzz::Initialize(true); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = Fuzz::Text(data, size);
    Level::LevelSave level;
    Level::JsonProblem problem;
    // Text that is no level is an expected result and ends the input here.
    if (!Level::ReadLevelSave(text, level, problem)) return 0;

    const std::string written = Level::WriteLevelSave(level);
    Level::LevelSave again;
    Level::JsonProblem againProblem;
    Fuzz::Require(Level::ReadLevelSave(written, again, againProblem), "the writer's text of a level does not read");
    // Compares the two written texts, not the records, so a difference shows only if the writer
    // puts it in the text.
    Fuzz::Require(Level::WriteLevelSave(again) == written, "a level read back from its text is another level");

    for (const Framework::WorldSetting& world : Fuzz::ShippedCatalogue().worldSettings.Settings()) {
        // ValidateLevel returns a problem or nothing, so an empty result means valid.
        const bool valid = !Level::ValidateLevel(level, world).has_value();
        Fuzz::Require(valid == !Level::ValidateLevel(again, world).has_value(),
                      "a level and its read-back copy are judged differently");
        Level::LevelSave checked;
        std::string error;
        // ReadValidLevel starts again from the raw text and must accept it exactly when the
        // separate read and check did.
        Fuzz::Require(Level::ReadValidLevel(text, "fuzz.txt", world, checked, error) == valid,
                      "reading a level and checking it disagree");
    }
    return 0;
}
