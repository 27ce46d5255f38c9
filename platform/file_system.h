// The operating system's files, behind a small interface so a test can make a write fail.
#pragma once

#include <optional>
#include <string>

namespace Fennick::Platform {

class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual bool Exists(const std::string& path) const = 0;
    virtual std::optional<std::string> ReadAll(const std::string& path) const = 0;
    // Writes the bytes to a new file, flushed to disk; false and an error text on failure.
    virtual bool WriteNew(const std::string& path, const std::string& bytes, std::string& error) = 0;
    virtual bool Rename(const std::string& from, const std::string& to, std::string& error) = 0;
    virtual bool RemoveFile(const std::string& path) = 0;
    virtual bool CreateDirectories(const std::string& path, std::string& error) = 0;
};

// The real one (POSIX).
class OsFileSystem final : public FileSystem {
public:
    bool Exists(const std::string& path) const override;
    std::optional<std::string> ReadAll(const std::string& path) const override;
    bool WriteNew(const std::string& path, const std::string& bytes, std::string& error) override;
    bool Rename(const std::string& from, const std::string& to, std::string& error) override;
    bool RemoveFile(const std::string& path) override;
    bool CreateDirectories(const std::string& path, std::string& error) override;
};

}  // namespace Fennick::Platform
