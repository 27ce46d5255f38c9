// A language table: parsed, then added to a manager and looked up by each of its keys.
#include <cstddef>
#include <cstdint>

#include "framework/localization_manager.h"
#include "fuzz/fuzz_support.h"

using namespace Fennick;

extern "C" int LLVMFuzzerInitialize(int*, char***) { return Fuzz::Initialize(false); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = Fuzz::Text(data, size);
    Framework::LocalizationManager::Table table;
    std::string error;
    // The direct parse is the yardstick: its verdict and its table are what the manager is
    // compared with below.
    const bool parsed = Framework::LocalizationManager::ParseTable(text, table, error);
    Framework::LocalizationManager manager;
    // The manager is given the raw text, not the parsed table, so both routes must accept or
    // refuse the same input.
    Fuzz::Require(manager.AddLanguage(Framework::Language::English, text) == parsed,
                  "a table parses but is not added, or the other way round");
    if (!parsed) return 0;
    // Lookups must run in the language the table was added under.
    manager.SetLanguage(Framework::Language::English);
    for (const auto& [key, value] : table)
        Fuzz::Require(manager.GetLocalizedText(key) == value, "a key of the table does not give its value");
    return 0;
}
