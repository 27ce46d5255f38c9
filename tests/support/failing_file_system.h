// The operating system failing part-way (the disk fills after a few bytes, a rename fails), and
// the order of what was asked of it: a test double for the file system only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace Fennick::Testing {

// Passes calls on to a real file system, so the files a test finds afterwards are real, and steps
// in at two points: a write over the size limit and, when told to, a rename. Writes, renames and
// folder syncs enter calls before their outcome is known, so a failed one is listed too; reads,
// removals, locks and folder creation leave no entry. The settings are looked at on every call, so
// a test can let early steps pass and fail a later one.
class FailingFileSystem : public Platform::FileSystem {
public:
    Platform::OsFileSystem real;
    // Applies to each write alone, not to a running total; at SIZE_MAX no write is long enough to
    // fail.
    std::size_t bytesBeforeDiskFull = SIZE_MAX;
    bool failRename = false;
    std::vector<std::string> calls;  // "write PATH", "rename FROM TO", "sync FOLDER"

    Platform::FileKind Kind(const std::string& p) const override { return real.Kind(p); }
    std::optional<std::string> Read(const std::string& p, std::size_t maxBytes, std::string& error) const override {
        return real.Read(p, maxBytes, error);
    }
    bool WriteNew(const std::string& p, const std::string& bytes, std::string& error) override {
        calls.push_back("write " + p);
        // With a limit of 3, writing "hello" puts "hel" on the disk and returns false; exactly 3
        // bytes still succeed.
        if (bytes.size() > bytesBeforeDiskFull) {
            std::string ignored;
            real.WriteNew(p, bytes.substr(0, bytesBeforeDiskFull), ignored);
            error = "No space left on device";
            return false;
        }
        return real.WriteNew(p, bytes, error);
    }
    bool Rename(const std::string& from, const std::string& to, std::string& error) override {
        calls.push_back("rename " + from + " " + to);
        // Returns before the real rename, so both paths stay as they were.
        if (failRename) {
            error = "Input/output error";
            return false;
        }
        return real.Rename(from, to, error);
    }
    bool RenameNoReplace(const std::string& from, const std::string& to, std::string& error) override {
        // Listed with the same word as Rename, so calls does not tell the two apart.
        calls.push_back("rename " + from + " " + to);
        if (failRename) {
            error = "Input/output error";
            return false;
        }
        return real.RenameNoReplace(from, to, error);
    }
    bool SyncFolder(const std::string& p, std::string& error) override {
        calls.push_back("sync " + p);
        return real.SyncFolder(p, error);
    }
    bool RemoveFile(const std::string& p) override { return real.RemoveFile(p); }
    bool CreateDirectories(const std::string& p, std::string& error) override {
        return real.CreateDirectories(p, error);
    }
    std::vector<std::string> List(const std::string& folder) const override { return real.List(folder); }
    bool CanWriteIn(const std::string& folder) const override { return real.CanWriteIn(folder); }
    std::unique_ptr<Platform::FileLock> Lock(const std::string& p, bool& heldByAnother, std::string& error) override {
        return real.Lock(p, heldByAnother, error);
    }
};

}  // namespace Fennick::Testing
