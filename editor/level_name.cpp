#include "editor/level_name.h"

#include <cctype>

#include <fmt/format.h>

#include "platform/storage.h"

namespace Fennick::Level::LevelEditor {

namespace {
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

bool EndsWithNoCase(const std::string& s, const std::string& end) {
    if (s.size() < end.size()) return false;
    for (std::size_t i = 0; i < end.size(); ++i) {
        const auto a = static_cast<unsigned char>(s[s.size() - end.size() + i]);
        if (std::tolower(a) != end[i]) return false;
    }
    return true;
}

// The length of the valid UTF-8 sequence at i, or 0 when the byte there breaks it.
std::size_t Utf8Length(const std::string& t, std::size_t i) {
    const auto at = [&](std::size_t k) { return k < t.size() ? static_cast<unsigned char>(t[k]) : 0u; };
    const unsigned c = at(i);
    const auto tail = [&](std::size_t k) { return (at(k) & 0xc0u) == 0x80u; };
    if (c < 0x80) return 1;
    if (c >= 0xc2 && c <= 0xdf) return tail(i + 1) ? 2 : 0;
    if (c >= 0xe0 && c <= 0xef) {
        const unsigned c1 = at(i + 1);
        if ((c == 0xe0 && c1 < 0xa0) || (c == 0xed && c1 > 0x9f)) return 0;  // overlong, surrogate
        return tail(i + 1) && tail(i + 2) ? 3 : 0;
    }
    if (c >= 0xf0 && c <= 0xf4) {
        const unsigned c1 = at(i + 1);
        if ((c == 0xf0 && c1 < 0x90) || (c == 0xf4 && c1 > 0x8f)) return 0;
        return tail(i + 1) && tail(i + 2) && tail(i + 3) ? 4 : 0;
    }
    return 0;
}

int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<std::string> LevelNameProblem(const std::string& name) {
    if (name.empty()) return "the level has no name";
    if (name.size() > MaxLevelNameBytes) return fmt::format("the name is longer than {} bytes", MaxLevelNameBytes);
    if (name.front() == '.') return "the name starts with a dot";
    if (name.find("..") != std::string::npos) return "the name holds \"..\"";
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '/' || c == '\\') return "the name holds a slash";
        if (IsControl(c)) return "the name holds a control character";
    }
    if (EndsWithNoCase(name, ".solution")) return "the name ends in \".solution\", the naming of stored solutions";
    if (Platform::Storage::IsTemporaryName(name) || Platform::Storage::IsTemporaryName(name + ".txt"))
        return "the name looks like a temporary file's";
    return std::nullopt;
}

bool IsValidUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = Utf8Length(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string StoredName(const std::string& name) {
    if (IsValidUtf8(name) && name.find('\\') == std::string::npos) return name;
    std::string out;
    for (std::size_t i = 0; i < name.size();) {
        const std::size_t n = Utf8Length(name, i);
        if (name[i] == '\\') {
            out += "\\\\";
            ++i;
        } else if (n == 0) {
            out += fmt::format("\\x{:02x}", static_cast<unsigned char>(name[i]));
            ++i;
        } else {
            out.append(name, i, n);
            i += n;
        }
    }
    return out;
}

std::string ReadStoredName(const std::string& stored) {
    std::string out;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] != '\\' || i + 1 >= stored.size()) {
            out += stored[i];
        } else if (stored[i + 1] == '\\') {
            out += '\\';
            ++i;
        } else if (stored[i + 1] == 'x' && i + 3 < stored.size() && HexDigit(stored[i + 2]) >= 0 &&
                   HexDigit(stored[i + 3]) >= 0) {
            out += static_cast<char>(HexDigit(stored[i + 2]) * 16 + HexDigit(stored[i + 3]));
            i += 3;
        } else {
            out += stored[i];
        }
    }
    return out;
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
