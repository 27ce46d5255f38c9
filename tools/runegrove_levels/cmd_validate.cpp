// validate --world W FILE: "ok" (after any warnings), or the refusal naming the file, the field and
// the index.
#include <ostream>

#include "tools/runegrove_levels/commands.h"
#include "tools/runegrove_levels/tool_support.h"

namespace Fennick::Tools {

int RunValidate(ToolContext& context, const std::vector<std::string>& args) {
    if (args.size() != 3 || args[0] != "--world") {
        context.err << "usage: runegrove-levels validate --world W FILE\n";
        return ExitUsage;
    }
    Framework::Catalogue catalogue;
    const Framework::WorldSetting* world = nullptr;
    Level::LevelSave level;
    std::vector<std::string> warnings;
    if (const int status = LoadWorldLevel(context, false, args[1], args[2], catalogue, world, level, &warnings);
        status != ExitOk)
        return status;
    for (const std::string& warning : warnings) context.err << "warning: " << warning << "\n";
    context.out << "ok\n";
    return ExitOk;
}

}  // namespace Fennick::Tools
