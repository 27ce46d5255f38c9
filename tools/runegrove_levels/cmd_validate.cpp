// validate --world W FILE: "ok" (after any warnings), or the refusal naming the file, the field and
// the index.
#include <ostream>

#include "level_model/level_validation.h"
#include "tools/runegrove_levels/commands.h"
#include "tools/runegrove_levels/tool_support.h"

namespace Fennick::Tools {

int RunValidate(ToolContext& context, const std::vector<std::string>& args) {
    if (args.size() != 3 || args[0] != "--world") {
        context.err << "usage: runegrove-levels validate --world W FILE\n";
        return ExitUsage;
    }
    ContentStorage content(context.contentRoot);
    Framework::Catalogue catalogue;
    if (!LoadCatalogueData(context, content.storage, catalogue)) return ExitRefused;
    const Framework::WorldSetting* world = FindWorld(catalogue, args[1]);
    if (world == nullptr) {
        context.err << "no world " << args[1] << " in the catalogue (" << catalogue.worldSettings.Settings().size()
                    << " worlds)\n";
        return ExitUsage;
    }
    const auto text = ReadInputFile(context, args[2]);
    if (!text) return ExitRefused;
    Level::LevelSave level;
    std::string error;
    std::vector<std::string> warnings;
    if (!Level::ReadValidLevel(*text, args[2], *world, level, error, &warnings)) {
        context.err << error << "\n";
        return ExitRefused;
    }
    for (const std::string& warning : warnings) context.err << "warning: " << warning << "\n";
    context.out << "ok\n";
    return ExitOk;
}

}  // namespace Fennick::Tools
