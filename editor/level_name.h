// A level name typed by the designer becomes a file name in the world's level folder: names that
// could reach outside that folder or hide the file are refused before anything is written.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace Fennick::Level::LevelEditor {

inline constexpr std::size_t MaxLevelNameBytes = 64;

// Why the name cannot be a level file name, or none when it can. Names that end as a stored
// solution's (".solution") or as a write's temporary would replace or lose those files.
std::optional<std::string> LevelNameProblem(const std::string& name);

// Whether the bytes are valid UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsValidUtf8(const std::string& text);
// A name that is not valid UTF-8 is stored in files of text as "\xNN" for every byte that breaks
// it and "\\" for a backslash; valid text is stored as it is. ReadStoredName gives back the bytes.
std::string StoredName(const std::string& name);
std::string ReadStoredName(const std::string& stored);

// The name with control characters shown as \xNN, for messages.
std::string PrintableName(const std::string& name);

}  // namespace Fennick::Level::LevelEditor
