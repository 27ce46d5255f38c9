// What the fuzz targets share: the shipped catalogue, read once, and a log that stays quiet so the
// fuzzer's own report is what shows.
#pragma once

#include <spdlog/spdlog.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "game_data/catalogue.h"
#include "platform/file_system.h"
#include "platform/storage.h"
#include "world_rules/world_rules.h"

namespace Fennick::Fuzz {

inline void QuietLog() { spdlog::set_level(spdlog::level::off); }

// The catalogue of content/, with the game's rules; the target stops when it cannot be read, since
// every input would then be judged against nothing.
inline const Framework::Catalogue& ShippedCatalogue() {
    static const Framework::Catalogue catalogue = [] {
        Platform::OsFileSystem files;
        const Platform::Storage storage(files, RUNEGROVE_CONTENT_DIR, RUNEGROVE_CONTENT_DIR);
        Framework::WorldRuleRegistry rules;
        Level::RegisterWorldRules(rules);
        Framework::Catalogue read;
        std::string error;
        if (!Framework::LoadCatalogue(storage, &rules, read, error)) {
            std::fprintf(stderr, "fuzz: the shipped catalogue cannot be read: %s\n", error.c_str());
            std::abort();
        }
        return read;
    }();
    return catalogue;
}

// What every target's LLVMFuzzerInitialize does; with the catalogue read up front, so the first
// input is not charged with it.
inline int Initialize(bool readCatalogue) {
    QuietLog();
    if (readCatalogue) ShippedCatalogue();
    return 0;
}

inline std::string Text(const unsigned char* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A broken promise of a reader: stops the run so that the fuzzer keeps the input.
inline void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

}  // namespace Fennick::Fuzz
