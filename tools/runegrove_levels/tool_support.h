// What several commands share: reading a file named on the command line, the catalogue, and
// finding a world by index or by its file's name.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game_data/catalogue.h"
#include "game_data/level_save.h"
#include "platform/file_system.h"
#include "platform/storage.h"
#include "solver/card_move.h"
#include "tools/runegrove_levels/commands.h"

namespace Fennick::Tools {

// The file's text, or a message naming it and why it cannot be read (missing, a link, a folder,
// a pipe, no permission) on context.err; the command then exits with ExitFileError.
std::optional<std::string> ReadInputFile(ToolContext& context, const std::string& path);

// Whether the folder an output file goes in exists (the tool creates none), else a message.
bool CheckOutputFolder(ToolContext& context, const std::string& path);

// Writes the text as the file's whole content; false when it could not be written.
bool WriteTextFile(const std::string& path, const std::string& text);

// Where check reads a level's stored solution: LEVEL.solution.txt beside LEVEL.txt.
std::string SolutionPath(const std::string& levelPath);

// The level file and its solution beside it, one move a line and the comment last after "# ";
// false when either could not be written.
bool WriteLevelAndSolution(const std::string& levelPath, const Level::LevelSave& level,
                           const std::vector<Level::CardMove>& solution, const std::string& comment);

// Storage over the content root (data folder) for reading the catalogue.
struct ContentStorage {
    explicit ContentStorage(const std::string& contentRoot) : storage(fs, contentRoot, contentRoot) {}
    Platform::OsFileSystem fs;
    Platform::Storage storage;
};

// The catalogue with its data only (no rule objects); a message on context.err when refused.
bool LoadCatalogueData(ToolContext& context, Platform::Storage& storage, Framework::Catalogue& out);

// The catalogue with the world rules' objects, which the rules played on a board need.
bool LoadCatalogueWithRules(ToolContext& context, Platform::Storage& storage, Framework::Catalogue& out);

// The catalogue (with the rules' objects when withRules), world W and the level file read and
// validated against it: ExitOk, or the exit status with the message on context.err. The reader's
// warnings go to warnings when given.
int LoadWorldLevel(ToolContext& context, bool withRules, const std::string& w, const std::string& file,
                   Framework::Catalogue& catalogue, const Framework::WorldSetting*& world, Level::LevelSave& save,
                   std::vector<std::string>* warnings = nullptr);

// W: the world's index from 0, its name ("world1" for catalogue/worlds/world1.json) or its
// file's name ("world1.json").
const Framework::WorldSetting* FindWorld(const Framework::Catalogue& catalogue, const std::string& w);
// The same, with the message on context.err when there is no such world (exit ExitUsage).
const Framework::WorldSetting* FindWorld(ToolContext& context, const Framework::Catalogue& catalogue,
                                         const std::string& w);

}  // namespace Fennick::Tools
