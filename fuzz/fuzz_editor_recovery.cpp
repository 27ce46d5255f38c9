// The editor's recovery file, as a crash or anyone else may leave it: read for each shipped world
// as the editor reads it when it starts. A file taken must write back, as the editor writes it,
// to a file that reads as the same level and name; a refused one says why.
#include <cstddef>
#include <cstdint>

#include "editor/level_name.h"
#include "editor/level_recovery.h"
#include "fuzz/fuzz_support.h"
#include "platform/json.h"

using namespace Fennick;

extern "C" int LLVMFuzzerInitialize(int*, char***) { return Fuzz::Initialize(true); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = Fuzz::Text(data, size);
    // The editor's own map sizes.
    const Int2 sizeMin{3, 3};
    const Int2 sizeMax{7, 7};
    for (const Framework::WorldSetting& world : Fuzz::ShippedCatalogue().worldSettings.Settings()) {
        std::string why;
        const auto recovered = Level::LevelEditor::ReadRecovery(text, world, sizeMin, sizeMax, why);
        if (!recovered) {
            Fuzz::Require(!why.empty(), "a refused recovery file says nothing");
            continue;
        }
        Platform::Json written = Platform::Json::object();
        written["World"] = world.WorldName();
        written["LevelName"] = Level::LevelEditor::StoredName(recovered->name);
        written["Level"] = Level::LevelSaveToJson(recovered->level);
        const auto again = Level::LevelEditor::ReadRecovery(written.dump(-1, ' ', true), world, sizeMin, sizeMax, why);
        Fuzz::Require(again.has_value(), "a recovery file written from a recovered level does not read");
        Fuzz::Require(again->name == recovered->name, "a recovered name reads back as another");
        Fuzz::Require(Level::WriteLevelSave(again->level) == Level::WriteLevelSave(recovered->level),
                      "a recovered level reads back as another");
    }
    return 0;
}
