// uids: every level without a uid gets a fresh one, written into its world file; nothing else in
// the files changes.
#include <ostream>

#include "game_data/catalogue_uids.h"
#include "tools/runegrove_levels/commands.h"
#include "tools/runegrove_levels/tool_support.h"

namespace Fennick::Tools {

// Planning runs to its end before the first write, so a planning error returns ExitRefused with
// nothing written by this loop.
int RunUids(ToolContext& context, const std::vector<std::string>& args) {
    if (!args.empty()) {
        context.err << "usage: runegrove-levels uids\n";
        return ExitUsage;
    }
    ContentStorage content(context.contentRoot);
    std::vector<Framework::WorldFileRewrite> rewrites;
    std::string error;
    if (!Framework::PlanLevelUids(content.storage, rewrites, error)) {
        context.err << error << "\n";
        return ExitRefused;
    }
    for (const auto& rewrite : rewrites) {
        const std::string path = Platform::Storage::Join(context.contentRoot, rewrite.file);
        // Files are written one after another and the first failure ends the command: rewrites
        // already done stay on disk, and their uids have been printed.
        if (!content.storage.WriteTextAtomic(path, rewrite.text, &error)) {
            context.err << rewrite.file << ": cannot be written: " << error << "\n";
            return ExitFileError;
        }
        // Reported only after the write succeeded, so a printed uid is one its world file holds.
        for (const auto& [index, uid] : rewrite.assigned)
            context.out << rewrite.file << ": In Level._levels[" << index << "]: uid " << uid << "\n";
    }
    // Without this line a run with nothing to assign would print nothing.
    if (rewrites.empty()) context.out << "every level has a uid\n";
    return ExitOk;
}

}  // namespace Fennick::Tools
