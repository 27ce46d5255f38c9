#include "platform/storage.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/log.h"

namespace Fennick::Platform {

Storage::Storage(FileSystem& fs, std::string dataPath, std::string persistentDataPath)
    : _fs(fs),
      _dataPath(std::move(dataPath)),
      _persistentDataPath(persistentDataPath.empty() ? DefaultPersistentDataPath() : std::move(persistentDataPath)) {}

std::string Storage::DefaultPersistentDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return Join(xdg, "runegrove");
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return Join(Join(home, ".local/share"), "runegrove");
    }
    return "runegrove-data";
}

std::string Storage::Join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return (std::filesystem::path(a) / b).string();
}

bool Storage::WriteTextAtomic(const std::string& path, const std::string& text, std::string* error) {
    std::string why;
    const std::filesystem::path target(path);
    const std::string folder = target.parent_path().string();
    if (!folder.empty() && !_fs.CreateDirectories(folder, why)) {
        Log::Error("storage: cannot create folder {}: {}", folder, why);
        if (error) *error = why;
        return false;
    }
    const std::string temp = path + ".tmp-" + std::to_string(::getpid());
    if (!_fs.WriteNew(temp, text, why)) {
        _fs.RemoveFile(temp);
        Log::Error("storage: cannot write {}: {}", path, why);
        if (error) *error = why;
        return false;
    }
    if (!_fs.Rename(temp, path, why)) {
        _fs.RemoveFile(temp);
        Log::Error("storage: cannot replace {}: {}", path, why);
        if (error) *error = why;
        return false;
    }
    return true;
}

bool Storage::Rename(const std::string& from, const std::string& to) {
    std::string why;
    if (!_fs.Rename(from, to, why)) {
        Log::Error("storage: cannot rename {} to {}: {}", from, to, why);
        return false;
    }
    return true;
}

}  // namespace Fennick::Platform
