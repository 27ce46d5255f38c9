// code FILE --world W [--title T]: the level's share code on standard output.
// decode CODE OUT [--world W]: the level file of a code, written to OUT (refused when the code is
// damaged, of another world than W, or holds a level the world refuses).
#include <ostream>

#include "game_data/content_path.h"
#include "level_model/level_code.h"
#include "tools/runegrove_levels/commands.h"
#include "tools/runegrove_levels/tool_support.h"

namespace Fennick::Tools {

namespace {

// Options --world and --title anywhere, the rest in order; false on an unknown or unfinished option.
bool SplitArgs(const std::vector<std::string>& args, bool titleAllowed, std::string& world, std::string& title,
               std::vector<std::string>& rest) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--world" && hasValue) {
            world = args[++i];
        } else if (titleAllowed && args[i] == "--title" && hasValue) {
            title = args[++i];
        } else if (args[i].starts_with("--")) {
            return false;
        } else {
            rest.push_back(args[i]);
        }
    }
    return true;
}

}  // namespace

int RunCode(ToolContext& context, const std::vector<std::string>& args) {
    std::string w, title;
    std::vector<std::string> rest;
    if (!SplitArgs(args, true, w, title, rest) || rest.size() != 1 || w.empty()) {
        context.err << "usage: runegrove-levels code FILE --world W [--title T]\n";
        return ExitUsage;
    }
    Framework::Catalogue catalogue;
    const Framework::WorldSetting* world = nullptr;
    Level::LevelSave level;
    if (const int status = LoadWorldLevel(context, false, w, rest[0], catalogue, world, level); status != ExitOk)
        return status;
    if (title.empty()) title = Level::AssetName(rest[0]);
    if (title.size() > Level::MaxLevelTitleBytes) {
        context.err << "the title is longer than " << Level::MaxLevelTitleBytes << " bytes\n";
        return ExitUsage;
    }
    const auto index = static_cast<int>(world - catalogue.worldSettings.Settings().data());
    context.out << Level::EncodeLevelCode(index, title, level) << "\n";
    return ExitOk;
}

int RunDecode(ToolContext& context, const std::vector<std::string>& args) {
    std::string w, title;
    std::vector<std::string> rest;
    if (!SplitArgs(args, false, w, title, rest) || rest.size() != 2) {
        context.err << "usage: runegrove-levels decode CODE OUT [--world W]\n";
        return ExitUsage;
    }
    ContentStorage content(context.contentRoot);
    Framework::Catalogue catalogue;
    if (!LoadCatalogueData(context, content.storage, catalogue)) return ExitRefused;
    int expected = -1;
    if (!w.empty()) {
        const Framework::WorldSetting* world = FindWorld(context, catalogue, w);
        if (world == nullptr) return ExitUsage;
        expected = static_cast<int>(world - catalogue.worldSettings.Settings().data());
    }
    Level::LevelCode code;
    std::string error;
    if (!Level::DecodeLevelCode(rest[0], catalogue.worldSettings, expected, code, error)) {
        context.err << error << "\n";
        return ExitRefused;
    }
    if (!CheckOutputFolder(context, rest[1])) return ExitFileError;
    if (!content.storage.WriteTextAtomic(rest[1], Level::WriteLevelSave(code.level), &error)) {
        context.err << rest[1] << ": " << error << "\n";
        return ExitFileError;
    }
    context.out << rest[1] << ": world " << code.world << ", \"" << code.title << "\"\n";
    return ExitOk;
}

}  // namespace Fennick::Tools
