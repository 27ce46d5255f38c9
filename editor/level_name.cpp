/*
 * Tests a level name against rules in a fixed order and returns the first one broken, and rewrites
 * names as visible text for messages.
 */
#include "editor/level_name.h"

#include <fmt/format.h>

namespace Fennick::Level::LevelEditor {

namespace {
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7f; }
}  // namespace

std::optional<std::string> LevelNameProblem(const std::string& name) {
    if (name.empty()) return "the level has no name";
    if (name.size() > MaxLevelNameBytes) return fmt::format("the name is longer than {} bytes", MaxLevelNameBytes);
    if (name.front() == '.') return "the name starts with a dot";
    if (name.find("..") != std::string::npos) return "the name holds \"..\"";
    for (const char ch : name) {
        // The cast matters where char is signed: the UTF-8 byte 0xC3 would be negative there, and
        // IsControl would take it for a control.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '/' || c == '\\') return "the name holds a slash";
        if (IsControl(c)) return "the name holds a control character";
    }
    return std::nullopt;
}

std::string PrintableName(const std::string& name) {
    std::string out;
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        // The backslash is escaped too, as \x5c, so a typed "\x09" cannot be mistaken for a real
        // tab.
        if (IsControl(c) || c == '\\')
            out += fmt::format("\\x{:02x}", c);
        else
            out += ch;
    }
    return out;
}

}  // namespace Fennick::Level::LevelEditor
