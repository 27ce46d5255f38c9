// Storage: the per-user persistent data folder and the data folder, whole-file text read and an
// atomic whole-file replace.
#pragma once

#include <optional>
#include <string>

#include "platform/file_system.h"

namespace Fennick::Platform {

class Storage {
public:
    // persistentDataPath empty: $XDG_DATA_HOME/runegrove, else ~/.local/share/runegrove.
    Storage(FileSystem& fs, std::string dataPath, std::string persistentDataPath = {});

    const std::string& DataPath() const { return _dataPath; }
    const std::string& PersistentDataPath() const { return _persistentDataPath; }
    void SetDataPath(std::string path) { _dataPath = std::move(path); }

    static std::string DefaultPersistentDataPath();
    static std::string Join(const std::string& a, const std::string& b);

    bool Exists(const std::string& path) const { return _fs.Exists(path); }
    std::optional<std::string> ReadText(const std::string& path) const { return _fs.ReadAll(path); }
    // Replaces the file atomically: a temporary file in the same folder, flushed, then renamed
    // over it, so a failure at any point leaves the previous file as it was. Creates the folder.
    bool WriteTextAtomic(const std::string& path, const std::string& text, std::string* error = nullptr);
    bool Rename(const std::string& from, const std::string& to);

    FileSystem& Files() { return _fs; }

private:
    FileSystem& _fs;
    std::string _dataPath;
    std::string _persistentDataPath;
};

}  // namespace Fennick::Platform
