// The operating system's files, behind a small interface so a test can make a write fail.
#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Fennick::Platform {

// What a path names, without following a link at its end.
enum class FileKind { Missing, Regular, Other };  // Other: a link, a folder, a device, a pipe

inline constexpr std::size_t NoSizeLimit = std::numeric_limits<std::size_t>::max();

// Held while the lock is wanted; the lock goes with it.
class FileLock {
public:
    virtual ~FileLock() = default;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual FileKind Kind(const std::string& path) const = 0;
    bool Exists(const std::string& path) const { return Kind(path) == FileKind::Regular; }
    // The whole file. Refuses a link, anything but a regular file, and a file over maxBytes
    // before reading it: nullopt and the reason in error (empty when the file is missing).
    virtual std::optional<std::string> Read(const std::string& path, std::size_t maxBytes,
                                            std::string& error) const = 0;
    std::optional<std::string> ReadAll(const std::string& path) const {
        std::string ignored;
        return Read(path, NoSizeLimit, ignored);
    }
    // Creates the file, which must not exist yet (not even as a link), writes the bytes and
    // flushes them to disk; false and an error text on failure.
    virtual bool WriteNew(const std::string& path, const std::string& bytes, std::string& error) = 0;
    // Replaces `to`, atomically.
    virtual bool Rename(const std::string& from, const std::string& to, std::string& error) = 0;
    // Fails when `to` exists instead of replacing it.
    virtual bool RenameNoReplace(const std::string& from, const std::string& to, std::string& error) = 0;
    // Makes the renames done in the folder survive a power loss.
    virtual bool SyncFolder(const std::string& path, std::string& error) = 0;
    virtual bool RemoveFile(const std::string& path) = 0;
    virtual bool CreateDirectories(const std::string& path, std::string& error) = 0;
    // The names of the folder's entries; empty when it cannot be read.
    virtual std::vector<std::string> List(const std::string& folder) const = 0;
    // An exclusive lock on the file, created when missing, held by this process until the handle
    // goes; null and the reason when another holds it (error then says so) or it cannot be made.
    virtual std::unique_ptr<FileLock> Lock(const std::string& path, bool& heldByAnother, std::string& error) = 0;
    // Whether a file could be created in the folder, or in the nearest folder above it that exists
    // (the one the folder would be created in).
    virtual bool CanWriteIn(const std::string& folder) const = 0;
};

// The real one (POSIX).
class OsFileSystem final : public FileSystem {
public:
    FileKind Kind(const std::string& path) const override;
    std::optional<std::string> Read(const std::string& path, std::size_t maxBytes, std::string& error) const override;
    bool WriteNew(const std::string& path, const std::string& bytes, std::string& error) override;
    bool Rename(const std::string& from, const std::string& to, std::string& error) override;
    bool RenameNoReplace(const std::string& from, const std::string& to, std::string& error) override;
    bool SyncFolder(const std::string& path, std::string& error) override;
    bool RemoveFile(const std::string& path) override;
    bool CreateDirectories(const std::string& path, std::string& error) override;
    std::vector<std::string> List(const std::string& folder) const override;
    std::unique_ptr<FileLock> Lock(const std::string& path, bool& heldByAnother, std::string& error) override;
    bool CanWriteIn(const std::string& folder) const override;
};

// A new folder of an unguessable name in the system's temporary folder, removed with all it holds
// when this goes. Throws when it cannot be made: a fixed name there could be anyone's.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& prefix);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& Path() const { return _path; }

private:
    std::string _path;
};

// The folder `relative` names from the running program's own folder (links resolved), if it
// exists: how an installed program finds its data wherever the install was moved, whatever its
// argv[0] or working folder.
std::optional<std::string> FolderBesideProgram(const std::string& relative);

}  // namespace Fennick::Platform
