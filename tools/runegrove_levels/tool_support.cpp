/*
 * Loads what a command names on its command line and writes its results. LoadWorldLevel chains the
 * loading steps, since validating a level needs its world and the world comes from the catalogue,
 * and gives each failure its exit status. The loaders report failures on context.err; the two
 * writers print nothing, so their caller has to report a false result.
 */
#include "tools/runegrove_levels/tool_support.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "level_model/level_validation.h"
#include "world_rules/world_rules.h"

namespace Fennick::Tools {

namespace {

// Why a path that is not a regular file cannot be read, in a designer's words.
std::string WhatItIs(const std::string& path, const std::string& readError) {
    namespace stdfs = std::filesystem;
    std::error_code ec;
    // symlink_status does not follow links, so a link is named as one even when its target is
    // missing. A failed query ends in the default case.
    const stdfs::file_status status = stdfs::symlink_status(path, ec);
    switch (status.type()) {
        case stdfs::file_type::not_found:
            return "no such file";
        case stdfs::file_type::symlink:
            return "is a link; give the file it points to";
        case stdfs::file_type::directory:
            return "is a folder, not a file";
        case stdfs::file_type::fifo:
            return "is a pipe, not a file";
        case stdfs::file_type::socket:
            return "is a socket, not a file";
        case stdfs::file_type::block:
        case stdfs::file_type::character:
            return "is a device, not a file";
        default:
            return "cannot be read" + (readError.empty() ? std::string() : ": " + readError);
    }
}

}  // namespace

std::optional<std::string> ReadInputFile(ToolContext& context, const std::string& path) {
    Platform::OsFileSystem fs;
    std::string error;
    auto text = fs.Read(path, Platform::NoSizeLimit, error);
    // The path is examined only after the read has failed: the status explains the failure and
    // does not decide it.
    if (!text) context.err << path << ": " << WhatItIs(path, error) << "\n";
    return text;
}

bool CheckOutputFolder(ToolContext& context, const std::string& path) {
    namespace stdfs = std::filesystem;
    const stdfs::path folder = stdfs::path(path).parent_path();
    std::error_code ec;
    // A bare name such as out.txt has an empty parent and means the current folder. With ec, a
    // folder that cannot be queried counts as absent instead of throwing.
    if (folder.empty() || stdfs::is_directory(folder, ec)) return true;
    context.err << path << ": there is no folder " << folder.string() << " (it is not created)\n";
    return false;
}

bool WriteTextFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so a late write error reaches the stream state before it is
    // tested. A failed open also gives false.
    out.close();
    return static_cast<bool>(out);
}

std::string SolutionPath(const std::string& levelPath) {
    // levels/a.txt gives levels/a.solution.txt; without the .txt ending the whole name is kept, so
    // a gives a.solution.txt.
    const std::string base = levelPath.ends_with(".txt") ? levelPath.substr(0, levelPath.size() - 4) : levelPath;
    return base + ".solution.txt";
}

bool WriteLevelAndSolution(const std::string& levelPath, const Level::LevelSave& level,
                           const std::vector<Level::CardMove>& solution, const std::string& comment) {
    std::string moves;
    for (const Level::CardMove& move : solution) moves += move.Text() + "\n";
    moves += "# " + comment + "\n";
    // && stops at the first failure, so no solution is written when the level file could not be.
    return WriteTextFile(levelPath, Level::WriteLevelSave(level)) && WriteTextFile(SolutionPath(levelPath), moves);
}

bool LoadCatalogueData(ToolContext& context, Platform::Storage& storage, Framework::Catalogue& out) {
    std::string error;
    if (Framework::LoadCatalogue(storage, nullptr, out, error)) return true;
    context.err << error << "\n";
    return false;
}

bool LoadCatalogueWithRules(ToolContext& context, Platform::Storage& storage, Framework::Catalogue& out) {
    Framework::WorldRuleRegistry rules;
    Level::RegisterWorldRules(rules);
    std::string error;
    if (Framework::LoadCatalogue(storage, &rules, out, error)) return true;
    context.err << error << "\n";
    return false;
}

// world points into catalogue, so the caller must keep catalogue alive while using it. A failure
// leaves the outputs of earlier steps filled; rely on them all only after ExitOk.
int LoadWorldLevel(ToolContext& context, bool withRules, const std::string& w, const std::string& file,
                   Framework::Catalogue& catalogue, const Framework::WorldSetting*& world, Level::LevelSave& save,
                   std::vector<std::string>* warnings) {
    ContentStorage content(context.contentRoot);
    const bool read = withRules ? LoadCatalogueWithRules(context, content.storage, catalogue)
                                : LoadCatalogueData(context, content.storage, catalogue);
    if (!read) return ExitRefused;
    world = FindWorld(context, catalogue, w);
    if (world == nullptr) return ExitUsage;
    const auto text = ReadInputFile(context, file);
    if (!text) return ExitFileError;
    std::string error;
    if (!Level::ReadValidLevel(*text, file, *world, save, error, warnings)) {
        context.err << error << "\n";
        return ExitRefused;
    }
    return ExitOk;
}

const Framework::WorldSetting* FindWorld(const Framework::Catalogue& catalogue, const std::string& w) {
    const auto& worlds = catalogue.worldSettings.Settings();
    std::size_t index = 0;
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), index);
    // Text that is wholly a number is an index and is not tried as a name: with 3 worlds, 2 gives
    // the last and 3 gives null. world1 yields no number and 1x leaves x unread, so both go on to
    // the name search.
    if (ec == std::errc() && end == w.data() + w.size()) return index < worlds.size() ? &worlds[index] : nullptr;
    for (const auto& world : worlds) {
        const std::string& file = world.SourceFile();
        // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is
        // kept.
        const std::string fileName = file.substr(file.find_last_of('/') + 1);
        if (Level::AssetName(file) == w || fileName == w) return &world;
    }
    return nullptr;
}

const Framework::WorldSetting* FindWorld(ToolContext& context, const Framework::Catalogue& catalogue,
                                         const std::string& w) {
    const Framework::WorldSetting* world = FindWorld(catalogue, w);
    if (world == nullptr) {
        context.err << "no world " << w << " in the catalogue (" << catalogue.worldSettings.Settings().size()
                    << " worlds: an index from 0, a name like world1 or a file name like world1.json)\n";
    }
    return world;
}

}  // namespace Fennick::Tools
