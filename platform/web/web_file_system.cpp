/*
 * Passes renames, folder syncs and removals to the wrapped file system, then starts a flush so
 * that the change reaches the browser's storage. Renames and removals flush only when they
 * succeed.
 */
#include "platform/web/web_file_system.h"

#include <emscripten.h>

namespace Fennick::Platform {

// Does nothing while the page has not set rgFlush.
void WebFileSystem::Flush() {
    EM_ASM({
        if (Module.rgFlush) Module.rgFlush();
    });
}

bool WebFileSystem::Rename(const std::string& from, const std::string& to, std::string& error) {
    const bool ok = _os.Rename(from, to, error);
    if (ok) Flush();
    return ok;
}

bool WebFileSystem::RenameNoReplace(const std::string& from, const std::string& to, std::string& error) {
    const bool ok = _os.RenameNoReplace(from, to, error);
    if (ok) Flush();
    return ok;
}

// Flushes whatever the sync returned; the result reports the sync alone.
bool WebFileSystem::SyncFolder(const std::string& path, std::string& error) {
    const bool ok = _os.SyncFolder(path, error);
    Flush();
    return ok;
}

bool WebFileSystem::RemoveFile(const std::string& path) {
    const bool ok = _os.RemoveFile(path);
    if (ok) Flush();
    return ok;
}

}  // namespace Fennick::Platform
