/*
 * Writes level uids into the text of world files by editing small spans of bytes, so that layout
 * and unknown keys survive. PlanLevelUids loads the catalogue, notes the uids, lets
 * GenerateLevelUid change them in memory and passes the differences of a world to
 * SetLevelUidsInText. There a Scanner walks the text for byte offsets, the edits are applied, and
 * the catalogue reader checks the result. The new texts are only handed back to the caller;
 * nothing is stored on disk here.
 */
#include "game_data/catalogue_uids.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>

namespace Fennick::Framework {

namespace {

// Byte spans of the parts of a world file the uid step touches, found by walking the text.
// The text has been parsed already, so it is well formed.
struct LevelSpans {
    // npos in a field means the scan met no such part. Offsets count from the start of the scanned
    // text.
    std::size_t entryOpen = std::string::npos;  // just after the '{' of _levels[i]
    std::size_t groupOpen = std::string::npos;  // just after the '{' of _levels[i].Level
    std::size_t uidBegin = std::string::npos;   // the value of _levels[i].Level._uid
    std::size_t uidEnd = std::string::npos;
};

// Walks JSON by recursive descent, with one read position, _pos, shared by the helpers. It only
// views the text, so the string must outlive it.
class Scanner {
public:
    explicit Scanner(std::string_view text) : _s(text) {}

    // Moves the result out, so a Scanner is good for one scan.
    std::map<int, LevelSpans> Scan() {
        std::vector<std::string> path;
        Value(path);
        return std::move(_levels);
    }

private:
    void Ws() {
        while (_pos < _s.size() && (_s[_pos] == ' ' || _s[_pos] == '\t' || _s[_pos] == '\n' || _s[_pos] == '\r'))
            ++_pos;
    }
    // Returns the raw characters between the quotes, escapes left as written. A backslash takes
    // the next character with it, so an escaped quote does not end the string.
    std::string String() {
        std::string raw;
        ++_pos;  // opening quote
        while (_pos < _s.size() && _s[_pos] != '"') {
            if (_s[_pos] == '\\') raw += _s[_pos++];
            if (_pos < _s.size()) raw += _s[_pos++];
        }
        ++_pos;  // closing quote
        return raw;
    }
    // Which level (if any) a path of ["In Level", "_levels", "i", ...] speaks of.
    static std::optional<int> LevelIndex(const std::vector<std::string>& path) {
        // Deeper paths count as well: In Level, _levels, 2, Level, _uid gives 2. Value pushes
        // array indexes as decimal text, which stoi turns back.
        if (path.size() < 3 || path[0] != "In Level" || path[1] != "_levels") return std::nullopt;
        return std::stoi(path[2]);
    }
    // Reads one value and leaves _pos just behind it. A key or index is pushed before the nested
    // call and popped after it, so path is unchanged on return.
    void Value(std::vector<std::string>& path) {
        Ws();
        if (_pos >= _s.size()) return;
        const std::size_t begin = _pos;
        const char c = _s[_pos];
        if (c == '{') {
            ++_pos;
            // Noted before the members are read, so the end passed is the place just after the
            // brace, where a new first member can go.
            Note(path, begin, _pos, true);
            Ws();
            // String expects an opening quote, so an empty object has to be caught before the
            // loop.
            if (_pos < _s.size() && _s[_pos] == '}') {
                ++_pos;
                return;
            }
            while (_pos < _s.size()) {
                Ws();
                path.push_back(String());
                Ws();
                ++_pos;  // ':'
                Value(path);
                path.pop_back();
                Ws();
                if (_pos < _s.size() && _s[_pos] == ',') {
                    ++_pos;
                    continue;
                }
                ++_pos;  // '}'
                return;
            }
        } else if (c == '[') {
            ++_pos;
            Ws();
            if (_pos < _s.size() && _s[_pos] == ']') {
                ++_pos;
                return;
            }
            for (int i = 0; _pos < _s.size(); ++i) {
                path.push_back(std::to_string(i));
                Value(path);
                path.pop_back();
                Ws();
                if (_pos < _s.size() && _s[_pos] == ',') {
                    ++_pos;
                    continue;
                }
                ++_pos;  // ']'
                return;
            }
        } else if (c == '"') {
            String();
            Note(path, begin, _pos, false);
        } else {
            while (_pos < _s.size() && std::string_view(",}] \t\r\n").find(_s[_pos]) == std::string_view::npos) ++_pos;
            Note(path, begin, _pos, false);
        }
    }
    void Note(const std::vector<std::string>& path, std::size_t begin, std::size_t end, bool object) {
        const auto level = LevelIndex(path);
        if (!level) return;
        // Makes the map entry even when the level's value is not an object; entryOpen then stays
        // npos, which SetLevelUidsInText tests for.
        LevelSpans& spans = _levels[*level];
        if (path.size() == 3 && object) spans.entryOpen = end;
        if (path.size() == 4 && path[3] == "Level" && object) spans.groupOpen = end;
        if (path.size() == 5 && path[3] == "Level" && path[4] == "_uid") {
            spans.uidBegin = begin;
            spans.uidEnd = end;
        }
    }

    std::string_view _s;
    std::size_t _pos = 0;
    std::map<int, LevelSpans> _levels;
};

}  // namespace

bool SetLevelUidsInText(const std::string& text, const std::vector<std::pair<int, int>>& uids, std::string& out,
                        std::string& error) {
    const auto spans = Scanner(text).Scan();
    struct Edit {
        std::size_t begin;
        std::size_t end;
        std::string with;
    };
    std::vector<Edit> edits;
    for (const auto& [index, uid] : uids) {
        auto it = spans.find(index);
        if (it == spans.end() || it->second.entryOpen == std::string::npos) {
            error = "In Level._levels[" + std::to_string(index) + "]: no such level entry in the text";
            return false;
        }
        const LevelSpans& s = it->second;
        const std::string value = std::to_string(uid);
        if (s.uidBegin != std::string::npos) {
            // With uid 57, "_uid":0 becomes "_uid":57; only the value's own bytes are replaced.
            edits.push_back({s.uidBegin, s.uidEnd, value});
        } else if (s.groupOpen != std::string::npos) {
            // A group without a uid gets it as first member: {"a":1} becomes {"_uid":57,"a":1}. An
            // empty group gets no comma, as {"_uid":57,} would not be valid JSON.
            const bool emptyGroup = text.find_first_not_of(" \t\r\n", s.groupOpen) != std::string::npos &&
                                    text[text.find_first_not_of(" \t\r\n", s.groupOpen)] == '}';
            edits.push_back({s.groupOpen, s.groupOpen, "\"_uid\":" + value + (emptyGroup ? "" : ",")});
        } else {
            // No Level object was found, so a whole one goes in front: {"b":2} becomes
            // {"Level":{"_uid":57},"b":2}.
            const auto next = text.find_first_not_of(" \t\r\n", s.entryOpen);
            const bool emptyEntry = next != std::string::npos && text[next] == '}';
            edits.push_back({s.entryOpen, s.entryOpen, "\"Level\":{\"_uid\":" + value + "}" + (emptyEntry ? "" : ",")});
        }
    }
    // Back to front, since a replacement shifts the text behind it: with edits at 40 and 90, doing
    // 90 first keeps offset 40 valid.
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.begin > b.begin; });
    std::string result = text;
    for (const Edit& e : edits) result.replace(e.begin, e.end - e.begin, e.with);

    // Read it back: every uid must be where it was meant to go, or nothing is written.
    WorldSetting check;
    std::string why;
    if (!CatalogueReader::ReadWorldSetting(result, "", nullptr, check, why)) {
        error = "the rewritten text does not read back: " + why;
        return false;
    }
    for (const auto& [index, uid] : uids) {
        if (index < 0 || static_cast<std::size_t>(index) >= check.Levels().size() ||
            check.Levels()[static_cast<std::size_t>(index)].Uid() != uid) {
            error = "In Level._levels[" + std::to_string(index) + "].Level._uid: could not be rewritten in place";
            return false;
        }
    }
    // out is set only here, so a failed call leaves it as it was.
    out = std::move(result);
    return true;
}

// When this returns false, rewrites may already hold the worlds handled before the failure, so the
// caller must not use it.
bool PlanLevelUids(const Platform::Storage& storage, std::vector<WorldFileRewrite>& rewrites, std::string& error,
                   const std::function<int()>* draw) {
    Catalogue catalogue;
    if (!LoadCatalogue(storage, nullptr, catalogue, error)) return false;
    std::vector<std::vector<int>> before;
    for (const WorldSetting& world : catalogue.worldSettings.Settings()) {
        // GenerateLevelUid works in place, so the old uids are copied first, one row per world.
        // They are compared by position below, which relies on the order and number of worlds and
        // levels staying the same.
        before.emplace_back();
        for (const LevelSetting& level : world.Levels()) before.back().push_back(level.Uid());
    }
    if (draw != nullptr) {
        catalogue.worldSettings.GenerateLevelUid(*draw);
    } else {
        catalogue.worldSettings.GenerateLevelUid();
    }
    rewrites.clear();
    const auto& worlds = catalogue.worldSettings.Settings();
    for (std::size_t w = 0; w < worlds.size(); ++w) {
        WorldFileRewrite rewrite;
        rewrite.file = worlds[w].SourceFile();
        for (std::size_t i = 0; i < worlds[w].Levels().size(); ++i) {
            const int uid = worlds[w].Levels()[i].Uid();
            if (uid != before[w][i]) rewrite.assigned.emplace_back(static_cast<int>(i), uid);
        }
        if (rewrite.assigned.empty()) continue;
        // The catalogue holds parsed values; the edit needs the file's exact bytes, so the file is
        // read again.
        const auto text = storage.ReadText(Platform::Storage::Join(storage.DataPath(), rewrite.file));
        std::string why;
        if (!text || !SetLevelUidsInText(*text, rewrite.assigned, rewrite.text, why)) {
            error = rewrite.file + ": " + (text ? why : std::string("the file cannot be read"));
            return false;
        }
        rewrites.push_back(std::move(rewrite));
    }
    return true;
}

}  // namespace Fennick::Framework
