/*
 * Turns a command's world and level arguments into loaded data and writes each failure to
 * context.err. LoadWorldLevel runs the whole chain: catalogue, then world, then level file, in
 * that order because the level is validated against the world that was found. Its status tells
 * failures apart: ExitUsage for an unknown world, ExitRefused for data that cannot be read or is
 * not valid.
 */
#include "tools/runegrove_levels/tool_support.h"

#include <charconv>
#include <ostream>

#include "level_model/level_validation.h"
#include "world_rules/world_rules.h"

namespace Fennick::Tools {

std::optional<std::string> ReadInputFile(ToolContext& context, const std::string& path) {
    Platform::OsFileSystem fs;
    auto text = fs.ReadAll(path);
    if (!text) context.err << path << ": the file cannot be read (missing or not readable)\n";
    return text;
}

bool LoadCatalogueData(ToolContext& context, Platform::Storage& storage, Framework::Catalogue& out) {
    std::string error;
    if (Framework::LoadCatalogue(storage, nullptr, out, error)) return true;
    context.err << error << "\n";
    return false;
}

bool LoadCatalogueWithRules(ToolContext& context, Platform::Storage& storage, Framework::Catalogue& out) {
    Framework::WorldRuleRegistry rules;
    // The registry has to be filled before the load that receives it; LoadCatalogueData passes
    // null in its place.
    Level::RegisterWorldRules(rules);
    std::string error;
    if (Framework::LoadCatalogue(storage, &rules, out, error)) return true;
    context.err << error << "\n";
    return false;
}

int LoadWorldLevel(ToolContext& context, bool withRules, const std::string& w, const std::string& file,
                   Framework::Catalogue& catalogue, const Framework::WorldSetting*& world, Level::LevelSave& save,
                   std::vector<std::string>* warnings) {
    ContentStorage content(context.contentRoot);
    const bool read = withRules ? LoadCatalogueWithRules(context, content.storage, catalogue)
                                : LoadCatalogueData(context, content.storage, catalogue);
    if (!read) return ExitRefused;
    // world points into catalogue, so the caller must keep catalogue alive and unchanged for as
    // long as it uses world.
    world = FindWorld(catalogue, w);
    if (world == nullptr) {
        context.err << "no world " << w << " in the catalogue (" << catalogue.worldSettings.Settings().size()
                    << " worlds)\n";
        return ExitUsage;
    }
    const auto text = ReadInputFile(context, file);
    if (!text) return ExitRefused;
    std::string error;
    if (!Level::ReadValidLevel(*text, file, *world, save, error, warnings)) {
        context.err << error << "\n";
        return ExitRefused;
    }
    return ExitOk;
}

const Framework::WorldSetting* FindWorld(const Framework::Catalogue& catalogue, const std::string& w) {
    const auto& worlds = catalogue.worldSettings.Settings();
    std::size_t index = 0;
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), index);
    // Only a string that is a number to its last character counts as an index: "2" is the third
    // world, while "2x" goes on to the name search. An index past the end gives null without
    // trying the names.
    if (ec == std::errc() && end == w.data() + w.size()) return index < worlds.size() ? &worlds[index] : nullptr;
    for (const auto& world : worlds)
        if (Level::AssetName(world.SourceFile()) == w) return &world;
    return nullptr;
}

}  // namespace Fennick::Tools
