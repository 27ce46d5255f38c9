// Storage: the per-user persistent data folder and the data folder, whole-file text read, an
// atomic whole-file replace, and the lock one running copy holds on a folder it writes.
#pragma once

#include <memory>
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
    FileKind Kind(const std::string& path) const { return _fs.Kind(path); }
    // The file's text. A link, a folder or a device in the file's place, or a file over maxBytes
    // (refused before it is read), is not read: a warning, nullopt and the reason in error.
    std::optional<std::string> ReadText(const std::string& path) const;
    std::optional<std::string> ReadText(const std::string& path, std::size_t maxBytes, std::string& error) const;
    // Replaces the file atomically: a new temporary file of a random name in the same folder,
    // flushed, renamed over it, and the folder flushed, so that a failure or a power loss at any
    // point leaves the previous file or the new one, whole. Creates the folder. A link or
    // anything but a regular file in the file's place is refused, not followed.
    bool WriteTextAtomic(const std::string& path, const std::string& text, std::string* error = nullptr) {
        return WriteFileAtomic(_fs, path, text, error);
    }
    // The same for any bytes, on any file system: what every writer of a whole file uses.
    static bool WriteFileAtomic(FileSystem& fs, const std::string& path, const std::string& bytes,
                                std::string* error = nullptr);
    bool Rename(const std::string& from, const std::string& to);
    // Moves the file to the first of name.1, name.2, … that does not exist (never replacing one);
    // the new path, or empty with an error logged.
    std::string KeepAside(const std::string& path, const std::string& name);

    // Whether a file name is one of WriteTextAtomic's temporaries.
    static bool IsTemporaryName(const std::string& fileName);
    // Removes the temporaries that interrupted writes left in the folder; call it only while
    // holding the folder's lock, so that no running write loses its file. Returns how many.
    int RemoveStaleTemporaries(const std::string& folder);

    // The lock of a folder that one running copy of the program writes into ("runegrove.lock"
    // in it; the folder is created). Null when another copy holds it (heldByAnother) or when
    // it cannot be taken (a warning says why); either way the folder is not this copy's to write.
    std::unique_ptr<FileLock> LockFolder(const std::string& folder, bool& heldByAnother);

    // The same, with why the lock is not held here.
    struct FolderLock {
        std::unique_ptr<FileLock> lock;  // while it lives, the folder is this copy's to write
        bool heldByAnother = false;      // another running copy holds it
        std::string why;                 // when not held here: why (another copy, a link, a folder, no permission)
        // Fails closed: a lock that could not be taken, for whatever reason, is not held here.
        bool HeldHere() const { return lock != nullptr; }
    };
    FolderLock TakeFolderLock(const std::string& folder);

    FileSystem& Files() { return _fs; }

private:
    FileSystem& _fs;
    std::string _dataPath;
    std::string _persistentDataPath;
};

}  // namespace Fennick::Platform
