/*
 * Carries out the file calls through POSIX descriptors, the C library and std::filesystem.
 * Failures come back as false or nullopt, and the calls that take an error string fill it with the
 * system's reason.
 */
#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Fennick::Platform {

bool OsFileSystem::Exists(const std::string& path) const {
    std::error_code ec;
    // The error_code overload does not throw; a path that cannot be examined counts as absent.
    return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::string> OsFileSystem::ReadAll(const std::string& path) const {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file sets failbit on ss, not badbit on in, so it gives an empty string rather than
    // nullopt.
    if (in.bad()) return std::nullopt;
    return ss.str();
}

bool OsFileSystem::WriteNew(const std::string& path, const std::string& bytes, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    std::size_t written = 0;
    // write may take fewer bytes than asked: if 4 of 10 go out, the next round sends 6 from offset
    // 4.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Copied before close, which may overwrite errno.
            error = std::strerror(errno);
            ::close(fd);
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    // A finished write may still sit in the system's cache, so success waits for the flush.
    if (::fsync(fd) != 0) {
        error = std::strerror(errno);
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

bool OsFileSystem::Rename(const std::string& from, const std::string& to, std::string& error) {
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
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

}  // namespace Fennick::Platform
