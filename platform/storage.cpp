/*
 * Finds the per-user data folder, reads text whole, replaces files in one step, moves files aside
 * under numbered names and takes a folder's lock. A replace writes a temporary file beside the
 * target and renames it over; IsTemporaryName knows such names again, so that
 * RemoveStaleTemporaries can clear what an interrupted write left. That cleaning belongs after
 * TakeFolderLock has given the lock. Failures come back as return values, with reasons passed
 * along as strings and mostly logged here.
 */
#include "platform/storage.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "platform/log.h"

namespace Fennick::Platform {

namespace {
constexpr const char* TemporaryMark = ".tmp-";
// Sixteen digits of four bits use up the 64 random bits exactly. More would shift by 64 or over,
// which is undefined; fewer would stop IsTemporaryName from matching the longer names already on
// disk.
constexpr std::size_t RandomDigits = 16;
constexpr int MaxAsideNumber = 9999;

std::string TemporaryPath(const std::string& path) {
    // Unguessable, so that nobody can put a link or a file where the write will go.
    std::random_device random;
    const std::uint64_t bits = (static_cast<std::uint64_t>(random()) << 32) ^ random();
    static constexpr char digits[] = "0123456789abcdef";
    std::string name = path + TemporaryMark;
    // The lowest four bits come first: bits of 0x1a give "a1" and then fourteen zeros. The order
    // does not matter, as the name is never turned back into a number.
    for (std::size_t i = 0; i < RandomDigits; ++i) name.push_back(digits[(bits >> (4 * i)) & 0xf]);
    return name;
}
}  // namespace

Storage::Storage(FileSystem& fs, std::string dataPath, std::string persistentDataPath)
    : _fs(fs),
      _dataPath(std::move(dataPath)),
      _persistentDataPath(persistentDataPath.empty() ? DefaultPersistentDataPath() : std::move(persistentDataPath)) {}

std::string Storage::DefaultPersistentDataPath() {
    // A relative or empty XDG_DATA_HOME is passed over and HOME is tried next.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return Join(xdg, "runegrove");
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return Join(Join(home, ".local/share"), "runegrove");
    }
    // With neither variable usable the folder is relative, so it depends on the working directory.
    return "runegrove-data";
}

std::string Storage::Join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    // An absolute b replaces a altogether: "/data" and "/x" give "/x".
    return (std::filesystem::path(a) / b).string();
}

std::optional<std::string> Storage::ReadText(const std::string& path) const {
    std::string error;
    return ReadText(path, NoSizeLimit, error);
}

std::optional<std::string> Storage::ReadText(const std::string& path, std::size_t maxBytes, std::string& error) const {
    auto text = _fs.Read(path, maxBytes, error);
    // No text and no reason passes without a warning; the caller sees just nullopt.
    if (!text && !error.empty()) Log::Warn("storage: {} {}; not read", path, error);
    return text;
}

bool Storage::IsTemporaryName(const std::string& fileName) {
    // The last mark counts, as the path being written may hold one itself. "a.json.tmp-1f" leaves
    // the tail "1f" and matches; ".tmp-1f" has nothing before the mark and does not.
    const std::size_t mark = fileName.rfind(TemporaryMark);
    if (mark == std::string::npos || mark == 0) return false;
    const std::string tail = fileName.substr(mark + std::char_traits<char>::length(TemporaryMark));
    // Older builds named them by the process id, in decimal: those match too.
    if (tail.empty() || tail.size() > RandomDigits) return false;
    return tail.find_first_not_of("0123456789abcdef") == std::string::npos;
}

bool Storage::WriteFileAtomic(FileSystem& fs, const std::string& path, const std::string& bytes, std::string* error) {
    std::string why;
    const auto fail = [&](const char* what) {
        Log::Error("storage: cannot {} {}: {}", what, path, why);
        if (error) *error = why;
        return false;
    };
    if (fs.Kind(path) == FileKind::Other) {
        why = "a link or something other than a file stands in its place";
        return fail("write");
    }
    // Empty for a bare file name, which needs no folder created.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (!folder.empty() && !fs.CreateDirectories(folder, why)) return fail("create the folder of");
    const std::string temp = TemporaryPath(path);
    if (!fs.WriteNew(temp, bytes, why)) {
        // A failed write may leave part of the file behind. RemoveFile does not touch why, so fail
        // still reports the first cause.
        fs.RemoveFile(temp);
        return fail("write");
    }
    if (!fs.Rename(temp, path, why)) {
        fs.RemoveFile(temp);
        return fail("replace");
    }
    // The file is whole either way; without this a power loss may bring the old one back.
    if (!fs.SyncFolder(folder, why))
        Log::Warn("storage: {} is written but its folder could not be synced: {}", path, why);
    // A failed sync still counts as success, and error is left as it was.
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

std::string Storage::KeepAside(const std::string& path, const std::string& name) {
    std::string why;
    // name is used as given, not joined to path's folder: "old" is tried as "old-1", then "old-2",
    // up to "old-9999".
    for (int n = 1; n <= MaxAsideNumber; ++n) {
        const std::string aside = name + "-" + std::to_string(n);
        if (_fs.Kind(aside) != FileKind::Missing) continue;
        // Another process may take the name after the check above, so the rename itself must
        // refuse to replace. If the name exists afterwards, the loop goes on to the next number.
        if (_fs.RenameNoReplace(path, aside, why)) {
            const std::string folder = std::filesystem::path(path).parent_path().string();
            if (!_fs.SyncFolder(folder, why)) Log::Warn("storage: cannot sync the folder of {}: {}", aside, why);
            return aside;
        }
        if (_fs.Kind(aside) == FileKind::Missing) break;  // not a name taken meanwhile: a real failure
    }
    Log::Error("storage: cannot keep {} aside: {}", path, why.empty() ? "every numbered name is taken" : why);
    return {};
}

int Storage::RemoveStaleTemporaries(const std::string& folder) {
    int removed = 0;
    for (const std::string& name : _fs.List(folder)) {
        if (!IsTemporaryName(name)) continue;
        const std::string path = Join(folder, name);
        // A folder or link with a matching name stays, and a file that could not be removed is not
        // counted.
        if (_fs.Kind(path) != FileKind::Regular || !_fs.RemoveFile(path)) continue;
        Log::Info("storage: removed {}, left by a write that was interrupted", path);
        ++removed;
    }
    return removed;
}

std::unique_ptr<FileLock> Storage::LockFolder(const std::string& folder, bool& heldByAnother) {
    FolderLock taken = TakeFolderLock(folder);
    // Only the flag and the lock are passed on; the reason text is dropped.
    heldByAnother = taken.heldByAnother;
    return std::move(taken.lock);
}

Storage::FolderLock Storage::TakeFolderLock(const std::string& folder) {
    FolderLock taken;
    std::string why;
    // The lock file lies inside the folder, so the folder has to exist first.
    if (!_fs.CreateDirectories(folder, why)) {
        Log::Warn("storage: cannot create {}: {}", folder, why);
        taken.why = "cannot create " + folder + ": " + why;
        return taken;
    }
    const std::string path = Join(folder, "runegrove.lock");
    taken.lock = _fs.Lock(path, taken.heldByAnother, why);
    if (!taken.lock) {
        taken.why = taken.heldByAnother ? "another copy holds " + path : "cannot lock " + path + ": " + why;
        // A lock held by another copy is an expected outcome, told through the result and not
        // logged.
        if (!taken.heldByAnother) Log::Warn("storage: cannot lock {}: {}", folder, why);
    }
    return taken;
}

}  // namespace Fennick::Platform
