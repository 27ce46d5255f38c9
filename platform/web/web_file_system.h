// Files in the browser build: the save folder is the browser's IndexedDB, mounted into the
// in-memory file system by the page before the game starts. Writes go through the POSIX
// calls as on the desktop (a new file, then a rename over the old one, so a reader sees the
// old or the new file whole); each finished write is then flushed to IndexedDB, one flush at a
// time, another following at once when a write came in during it.
#pragma once

#include "platform/file_system.h"

namespace Fennick::Platform {

class WebFileSystem final : public FileSystem {
public:
    FileKind Kind(const std::string& path) const override { return _os.Kind(path); }
    std::optional<std::string> Read(const std::string& path, std::size_t maxBytes, std::string& error) const override {
        return _os.Read(path, maxBytes, error);
    }
    bool WriteNew(const std::string& path, const std::string& bytes, std::string& error) override {
        return _os.WriteNew(path, bytes, error);
    }
    bool Rename(const std::string& from, const std::string& to, std::string& error) override;
    bool RenameNoReplace(const std::string& from, const std::string& to, std::string& error) override;
    // Where the desktop makes a folder's renames durable, the folder goes to IndexedDB.
    bool SyncFolder(const std::string& path, std::string& error) override;
    bool RemoveFile(const std::string& path) override;
    bool CreateDirectories(const std::string& path, std::string& error) override {
        return _os.CreateDirectories(path, error);
    }
    std::vector<std::string> List(const std::string& folder) const override { return _os.List(folder); }
    std::unique_ptr<FileLock> Lock(const std::string& path, bool& heldByAnother, std::string& error) override {
        return _os.Lock(path, heldByAnother, error);
    }
    bool CanWriteIn(const std::string& folder) const override { return _os.CanWriteIn(folder); }

    // Starts a flush of the save folder to IndexedDB (the page's rgFlush).
    static void Flush();

private:
    OsFileSystem _os;
};

}  // namespace Fennick::Platform
