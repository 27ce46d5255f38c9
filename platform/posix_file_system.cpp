// The file system of a POSIX system: the one place the engine's storage calls the operating system.
// Files are never opened through a link at the end of their path, new files are created
// exclusively, and what is written is flushed before it counts as written.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "platform/file_system.h"

namespace Fennick::Platform {

namespace {

// Reads errno, which a later call such as close may overwrite, so take the reason first.
std::string Reason() { return std::strerror(errno); }

// Closing the descriptor releases the flock that Lock took on it, so the lock lasts exactly as
// long as this object.
class PosixLock final : public FileLock {
public:
    explicit PosixLock(int fd) : _fd(fd) {}
    ~PosixLock() override { ::close(_fd); }
    PosixLock(const PosixLock&) = delete;
    PosixLock& operator=(const PosixLock&) = delete;

private:
    int _fd;
};

}  // namespace

// lstat does not follow a link, so a link is Other even when it leads to a regular file. Any
// failure to examine the path reads as Missing.
FileKind OsFileSystem::Kind(const std::string& path) const {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return FileKind::Missing;
    return S_ISREG(st.st_mode) ? FileKind::Regular : FileKind::Other;
}

// An empty result with an empty error means the path does not exist; with a reason in error, it
// could not be read.
std::optional<std::string> OsFileSystem::Read(const std::string& path, std::size_t maxBytes, std::string& error) const {
    error.clear();
    // Non-blocking, so that a pipe put in a file's place cannot stall the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ELOOP) {
            error = "is a link";
        } else if (errno != ENOENT) {
            error = Reason();
        }
        return std::nullopt;
    }
    struct stat st {};
    // Asked of the open descriptor rather than the path, so the file checked is the file read even
    // if the path changes meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "is not a regular file";
        ::close(fd);
        return std::nullopt;
    }
    const auto tooLarge = [&] {
        error = "is larger than " + std::to_string(maxBytes) + " bytes";
        ::close(fd);
        return std::nullopt;
    };
    if (static_cast<std::size_t>(st.st_size) > maxBytes) return tooLarge();
    std::string bytes;
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    for (;;) {
        // A full buffer does not prove the end of the file; only a read of 0 does. A 10-byte file
        // fills its 10 bytes, the buffer grows to 4106, the next read returns 0 and the resize
        // after the loop cuts it back to 10.
        if (got == bytes.size()) {
            if (bytes.size() > maxBytes) return tooLarge();  // it grew while being read
            bytes.resize(bytes.size() + 4096);
        }
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = Reason();
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(got);
    // The last growth may pass the limit: with maxBytes 100 and a 100-byte file the buffer becomes
    // 4196, which has room for bytes added during the read.
    if (bytes.size() > maxBytes) {
        error = "is larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    return bytes;
}

// O_EXCL turns an existing path into an error. Once the open succeeds the path exists whatever the
// result, so another try needs RemoveFile first.
bool OsFileSystem::WriteNew(const std::string& path, const std::string& bytes, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Reason();
        return false;
    }
    std::size_t written = 0;
    // A write may take fewer bytes than asked: after 4 of 10, the next call starts at offset 4
    // with 6 left.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = Reason();
            ::close(fd);
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        error = Reason();
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        error = Reason();
        return false;
    }
    return true;
}

bool OsFileSystem::Rename(const std::string& from, const std::string& to, std::string& error) {
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        error = Reason();
        return false;
    }
    return true;
}

bool OsFileSystem::RenameNoReplace(const std::string& from, const std::string& to, std::string& error) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // These codes say that the flag or the call is not supported; any other, such as EEXIST for a
    // taken name, is final.
    if (errno != EINVAL && errno != ENOSYS) {
        error = Reason();
        return false;
    }
    // A file system without the flag: a second name that cannot replace, then the old one goes.
    if (::link(from.c_str(), to.c_str()) != 0) {
        error = Reason();
        return false;
    }
    ::unlink(from.c_str());
    return true;
}

// Flushing a file does not flush its name in the folder, so a new or renamed file needs this too
// before its name is sure to survive a crash.
bool OsFileSystem::SyncFolder(const std::string& path, std::string& error) {
    const int fd = ::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = Reason();
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    if (!ok) error = Reason();
    ::close(fd);
    return ok;
}

bool OsFileSystem::RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool OsFileSystem::CreateDirectories(const std::string& path, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    return true;
}

// A folder that cannot be opened gives an empty list, and an error midway ends the list with the
// names found so far. The order is unspecified.
std::vector<std::string> OsFileSystem::List(const std::string& folder) const {
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    return names;
}

bool OsFileSystem::CanWriteIn(const std::string& folder) const {
    std::filesystem::path p = folder.empty() ? std::filesystem::path(".") : std::filesystem::path(folder);
    std::error_code ec;
    // Climbs to the nearest part that exists, where missing folders would have to be created: for
    // /a/b/c with only /a present, /a is tested. A dangling link stops the climb and then fails
    // the folder test.
    while (!std::filesystem::exists(std::filesystem::symlink_status(p, ec))) {
        if (!p.has_parent_path() || p.parent_path() == p) return false;
        p = p.parent_path();
    }
    return std::filesystem::is_directory(p, ec) && ::access(p.c_str(), W_OK) == 0;
}

std::unique_ptr<FileLock> OsFileSystem::Lock(const std::string& path, bool& heldByAnother, std::string& error) {
    heldByAnother = false;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Reason();
        return nullptr;
    }
    // LOCK_NB returns at once instead of waiting. The lock belongs to this one open of the file,
    // so a second Lock on the path within the same process also finds it held.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        heldByAnother = errno == EWOULDBLOCK;
        error = heldByAnother ? "held by another process" : Reason();
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<PosixLock>(fd);
}

TemporaryFolder::TemporaryFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp writes the chosen name over the X's in place, so afterwards pattern holds the real
    // path.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a folder " + pattern + ": " + Reason());
    _path = std::move(pattern);
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

std::optional<std::string> FolderBesideProgram(const std::string& relative) {
    std::error_code ec;
    // The link resolves to the running program's real location, so the working directory plays no
    // part: /opt/app/bin/run with ../data gives /opt/app/data.
    const auto program = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    const auto folder = (program.parent_path() / relative).lexically_normal();
    if (!std::filesystem::is_directory(folder, ec)) return std::nullopt;
    return folder.string();
}

}  // namespace Fennick::Platform
