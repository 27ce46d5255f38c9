// A level name typed by the designer becomes a file name in the world's level folder: names that
// could reach outside that folder or hide the file are refused before anything is written.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace Fennick::Level::LevelEditor {

inline constexpr std::size_t MaxLevelNameBytes = 64;

// Why the name cannot be a level file name, or none when it can.
std::optional<std::string> LevelNameProblem(const std::string& name);

// The name with control characters shown as \xNN, for messages.
std::string PrintableName(const std::string& name);

}  // namespace Fennick::Level::LevelEditor
