/*
 * Packs a level into a short text and reads it back. Writing turns the title and level into
 * compact bytes, spells them in base64url behind a header with version and world, and ends with a
 * checksum over all that comes before. Reading goes the other way: it finds the code in the pasted
 * text, checks its parts, version, checksum and world in that order, decodes the bytes and passes
 * the level through the level file's reader. Writer and Reader must agree field by field, as the
 * bytes carry no names.
 */
#include "level_model/level_code.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include <fmt/format.h>

#include "game_data/text_checksum.h"
#include "level_model/level_validation.h"

namespace Fennick::Level {

namespace {

// The position of a character is its six-bit value, and AlphabetIndex must give the same positions
// back.
constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// Six characters hold 36 bits, enough for a 32-bit checksum.
constexpr std::size_t CheckChars = 6;

// The lists of a group are stored as a grid of cells when they name each cell once, inside the
// map and in row order (as the editor writes them); otherwise as the lists themselves.
enum class Form : std::uint8_t { Grid = 0, Lists = 1 };

int AlphabetIndex(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

// Emits six bits as soon as they are there and fills the last character with zero bits, without
// '=' padding. The single byte 0x01 gives 'A' for its top six bits and 'Q' (16) for the two left
// over, shifted up by four. Old bits run off the top of the 32-bit buffer, and the mask hides
// those still in it.
std::string Base64Url(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() * 4 + 2) / 3);
    std::uint32_t bits = 0;
    int count = 0;
    for (const char ch : bytes) {
        bits = (bits << 8) | static_cast<unsigned char>(ch);
        count += 8;
        while (count >= 6) {
            count -= 6;
            out += Alphabet[(bits >> count) & 63u];
        }
    }
    if (count > 0) out += Alphabet[(bits << (6 - count)) & 63u];
    return out;
}

std::optional<std::string> FromBase64Url(std::string_view text) {
    // One character left over after groups of four has six bits, too few for a byte, so no
    // encoding has that length.
    if (text.size() % 4 == 1) return std::nullopt;
    std::string out;
    out.reserve(text.size() * 3 / 4);
    std::uint32_t bits = 0;
    int count = 0;
    for (const char c : text) {
        const int v = AlphabetIndex(c);
        if (v < 0) return std::nullopt;
        bits = (bits << 6) | static_cast<std::uint32_t>(v);
        count += 6;
        // A byte is taken once eight bits are there. "AQ" brings 12 bits with the value 16; the
        // upper eight give 0x01 and the four filler bits are dropped at the end.
        if (count >= 8) {
            count -= 8;
            out += static_cast<char>((bits >> count) & 0xffu);
        }
    }
    return out;
}

std::string CheckText(std::string_view text) {
    const std::uint32_t crc = Crc32(text);
    std::string out(CheckChars, 'A');
    // Filled from the right, lowest six bits last. The first character gets only the top two bits
    // of the checksum, so it is one of A to D.
    for (std::size_t i = 0; i < CheckChars; ++i) out[CheckChars - 1 - i] = Alphabet[(crc >> (6 * i)) & 63u];
    return out;
}

bool IsCodeChar(char c) { return AlphabetIndex(c) >= 0 || c == '.'; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A code inside a message ("try this one: RG1.0.… !"): the run of code characters from its last
// tag, without the full stop that may end the sentence (a code never ends in a dot). A text of
// code characters and white space alone is taken whole (a code broken over lines).
std::string_view CodeInMessage(std::string_view text) {
    // White space is left in here, as the decoder skips it; cutting at the first space would lose
    // the rest of a code broken over lines.
    if (std::all_of(text.begin(), text.end(), [](char c) { return IsCodeChar(c) || IsSpace(c); })) return text;
    std::size_t start = std::string_view::npos;
    for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
        if (text.substr(i, LevelCodeTag.size()) != LevelCodeTag ||
            !std::isdigit(static_cast<unsigned char>(text[i + 2])))
            continue;
        // The tag counts only where a run of code characters begins, since the same letters and a
        // digit can turn up inside the data. A later match replaces an earlier one.
        if (i == 0 || !IsCodeChar(text[i - 1])) start = i;
    }
    // Without a tag the text goes back whole, so the decoder can name what is wrong with it.
    if (start == std::string_view::npos) return text;
    std::size_t end = start;
    while (end < text.size() && IsCodeChar(text[end])) ++end;
    while (end > start && text[end - 1] == '.') --end;
    return text.substr(start, end - start);
}

std::string Header(int world) { return fmt::format("{}{}.{}.", LevelCodeTag, LevelCodeVersion, world); }

// ---- writing ----------------------------------------------------------------------------------

class Writer {
public:
    // Seven bits a byte, lowest first, with the high bit set on each byte but the last. 300
    // becomes 0xAC 0x02: its low seven bits are 44, marked with 0x80, and 2 remains. Values below
    // 128 take one byte.
    void Unsigned(std::uint64_t v) {
        while (v >= 0x80) {
            _out += static_cast<char>((v & 0x7f) | 0x80);
            v >>= 7;
        }
        _out += static_cast<char>(v);
    }
    // Folds the sign into the lowest bit so small negative numbers stay short: 0, -1, 1, -2 become
    // 0, 1, 2, 3. Widening to 64 bits first keeps the smallest int from overflowing.
    void Signed(int v) {
        const auto w = static_cast<std::int64_t>(v);
        Unsigned((static_cast<std::uint64_t>(w) << 1) ^ static_cast<std::uint64_t>(w >> 63));
    }
    void Count(std::size_t n) { Unsigned(n); }
    void Bytes(std::string_view bytes) { _out += bytes; }
    // Quarters as one small number (decorations stand on cell centres and halves); any other
    // value as its four bytes, so every float comes back as it was.
    void Float(float v) {
        const float quarters = v * 4.0f;
        const bool negativeZero = v == 0.0f && std::signbit(v);
        // The range test comes before the cast to int, which is undefined for values out of range;
        // NaN and infinity fail it and go out as bytes. Negative zero goes that way too, since the
        // integer 0 would lose its sign.
        if (quarters >= -1048576.0f && quarters <= 1048576.0f && !negativeZero &&
            static_cast<float>(static_cast<int>(quarters)) == quarters) {
            const auto k = static_cast<std::int64_t>(quarters);
            // The last shift leaves the lowest bit clear, so these numbers are even and cannot be
            // taken for the marker 1. 1.5 is 6 quarters, folded to 12 and written as 24; -0.25 is
            // -1 quarter, folded to 1 and written as 2.
            Unsigned(((static_cast<std::uint64_t>(k) << 1) ^ static_cast<std::uint64_t>(k >> 63)) << 1);
            return;
        }
        Unsigned(1);
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 4; ++i) _out += static_cast<char>((bits >> (8 * i)) & 0xffu);
    }
    std::string Take() { return std::move(_out); }

private:
    std::string _out;
};

// True when a grid can stand for the list without loss: one position for each entry, all inside
// the map, their cell numbers strictly rising. On a map 6 wide, (2,1) is number 8, so a repeated
// cell or one from an earlier row fails. The limit on the sides also bounds the grid the callers
// allocate.
bool InRowOrder(const std::vector<Int2>& cells, std::size_t count, Int2 size) {
    if (cells.size() != count || size.x < 1 || size.y < 1 || size.x > MaxMapSide || size.y > MaxMapSide) return false;
    int last = -1;
    for (std::size_t i = 0; i < count; ++i) {
        const Int2 c = cells[i];
        if (c.x < 0 || c.y < 0 || c.x >= size.x || c.y >= size.y) return false;
        const int index = c.y * size.x + c.x;
        if (index <= last) return false;
        last = index;
    }
    return true;
}

void WriteCells(Writer& w, const std::vector<Int2>& cells) {
    w.Count(cells.size());
    for (const Int2 c : cells) {
        w.Signed(c.x);
        w.Signed(c.y);
    }
}

void WriteInts(Writer& w, const std::vector<int>& values) {
    w.Count(values.size());
    for (const int v : values) w.Signed(v);
}

// The grid form has one number for each cell of the map, 0 for empty and otherwise the id plus 1,
// so it needs neither positions nor a count. The reader restores the list in row order, which is
// why only lists already in that order may use it.
void WriteTiles(Writer& w, const LevelSave& level) {
    const Int2 size = level.MapSize;
    bool grid = InRowOrder(level.TilePos, level.TileID.size(), size);
    // A negative id has no place in the grid: -1 plus 1 would read back as an empty cell.
    for (const int id : level.TileID) grid = grid && id >= 0;
    if (!grid) {
        w.Unsigned(static_cast<std::uint8_t>(Form::Lists));
        WriteInts(w, level.TileID);
        WriteCells(w, level.TilePos);
        return;
    }
    w.Unsigned(static_cast<std::uint8_t>(Form::Grid));
    std::vector<std::uint64_t> cells(static_cast<std::size_t>(size.x * size.y), 0);
    for (std::size_t i = 0; i < level.TileID.size(); ++i)
        cells[static_cast<std::size_t>(level.TilePos[i].y * size.x + level.TilePos[i].x)] =
            static_cast<std::uint64_t>(level.TileID[i]) + 1;
    for (const std::uint64_t c : cells) w.Unsigned(c);
}

// As for tiles, but id and stage share one number, id * 3 + stage + 1. Id 2 at stage 1 is written
// as 8; the reader takes off 1 and gets 7 / 3 = 2 and 7 % 3 = 1.
void WriteObjects(Writer& w, const LevelSave& level) {
    const Int2 size = level.MapSize;
    const std::size_t n = level.LeveLObjID.size();
    bool grid = InRowOrder(level.LeveLObjPos, n, size) && level.LevelObjStage.size() == n;
    // A stage outside 0 to 2 would spill into the id, so such a level is written as lists. The
    // loop stops at once when grid is already false, as the stage list may then be shorter than n.
    for (std::size_t i = 0; grid && i < n; ++i)
        grid = level.LeveLObjID[i] >= 0 && level.LevelObjStage[i] >= 0 && level.LevelObjStage[i] <= 2;
    if (!grid) {
        w.Unsigned(static_cast<std::uint8_t>(Form::Lists));
        WriteInts(w, level.LeveLObjID);
        WriteInts(w, level.LevelObjStage);
        WriteCells(w, level.LeveLObjPos);
        return;
    }
    w.Unsigned(static_cast<std::uint8_t>(Form::Grid));
    std::vector<std::uint64_t> cells(static_cast<std::size_t>(size.x * size.y), 0);
    for (std::size_t i = 0; i < n; ++i)
        cells[static_cast<std::size_t>(level.LeveLObjPos[i].y * size.x + level.LeveLObjPos[i].x)] =
            static_cast<std::uint64_t>(level.LeveLObjID[i]) * 3 + static_cast<std::uint64_t>(level.LevelObjStage[i]) +
            1;
    for (const std::uint64_t c : cells) w.Unsigned(c);
}

// ---- reading ----------------------------------------------------------------------------------

class Reader {
public:
    // Keeps a view of the data and a reference to the caller's problem; both must outlive the
    // reader. Any failed read marks the problem, and the loops below stop on it.
    Reader(std::string_view data, JsonProblem& problem) : _data(data), _problem(problem) {}

    bool Ok() const { return _problem.Ok(); }
    std::size_t Left() const { return _data.size() - _at; }
    void Fail(std::string field, std::string what) { _problem.Set(std::move(field), std::move(what)); }

    // Undoes Writer::Unsigned: 0xAC 0x02 gives 44 + (2 << 7) = 300. Once a problem is set it
    // returns 0 and does not move on in the data.
    std::uint64_t Unsigned(const std::string& field) {
        std::uint64_t v = 0;
        for (int shift = 0; Ok(); shift += 7) {
            if (_at >= _data.size()) {
                Fail(field, fmt::format("the level data ends early (after {} bytes)", _data.size()));
                return 0;
            }
            const auto b = static_cast<unsigned char>(_data[_at++]);
            // Nine bytes bring 63 bits, so a tenth may add only the one that is left; a larger
            // value would not fit in 64 bits.
            if (shift == 63 && b > 1) break;
            v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if ((b & 0x80) == 0) return v;
            if (shift == 63) break;
        }
        Fail(field, "a number in the level data is too large");
        return 0;
    }
    int Signed(const std::string& field) {
        const std::uint64_t u = Unsigned(field);
        // Undoes the folding: 3 gives 1 with all bits flipped, which is -2. The 64-bit result is
        // checked before it is narrowed, so a number too large for an int is refused and not cut
        // short.
        const auto v = static_cast<std::int64_t>(u >> 1) ^ -static_cast<std::int64_t>(u & 1);
        if (v < INT32_MIN || v > INT32_MAX) {
            Fail(field, fmt::format("{} is outside the range of a whole number", v));
            return 0;
        }
        return static_cast<int>(v);
    }
    // A count of entries of at least minBytes each: refused when the data left cannot hold them,
    // so nothing is allocated for a count that lies.
    std::size_t Count(const std::string& field, std::size_t minBytes) {
        const std::uint64_t n = Unsigned(field);
        // Dividing what is left avoids a product that could overflow. With 5 bytes left and 2 for
        // each entry, a count of 3 is refused.
        if (Ok() && n > Left() / minBytes) {
            Fail(field, fmt::format("the code names {} entries, more than the {} bytes after it can hold", n, Left()));
            return 0;
        }
        return static_cast<std::size_t>(n);
    }
    // Returns a view into the data, not a copy; the title is copied out of it only at the end of
    // ReadData.
    std::string_view Bytes(const std::string& field, std::size_t n) {
        if (n > Left()) {
            Fail(field, fmt::format("the level data ends early (after {} bytes)", _data.size()));
            return {};
        }
        const std::string_view out = _data.substr(_at, n);
        _at += n;
        return out;
    }
    // 1 announces four raw bytes, lowest first; an even number holds quarters. 24 is halved to 12,
    // unfolded to 6 and divided by 4 to give 1.5.
    float Float(const std::string& field) {
        const std::uint64_t u = Unsigned(field);
        if (u == 1) {
            const std::string_view raw = Bytes(field, 4);
            if (!Ok()) return 0.0f;
            std::uint32_t bits = 0;
            for (int i = 0; i < 4; ++i)
                bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(raw[static_cast<std::size_t>(i)]))
                        << (8 * i);
            float v = 0.0f;
            std::memcpy(&v, &bits, sizeof v);
            // The writer passes NaN and infinity through as bytes, so they are refused here.
            if (!std::isfinite(v)) Fail(field, "a position is not a finite number");
            return v;
        }
        if ((u & 1) != 0 || u > (std::uint64_t{1} << 23)) {
            Fail(field, "a position is not one the code writes");
            return 0.0f;
        }
        const std::uint64_t z = u >> 1;
        const auto k = static_cast<std::int64_t>(z >> 1) ^ -static_cast<std::int64_t>(z & 1);
        return static_cast<float>(k) / 4.0f;
    }

private:
    std::string_view _data;
    std::size_t _at = 0;
    JsonProblem& _problem;
};

void ReadInts(Reader& r, const char* field, std::vector<int>& out) {
    const std::size_t n = r.Count(field, 1);
    out.reserve(n);
    for (std::size_t i = 0; i < n && r.Ok(); ++i) out.push_back(r.Signed(IndexPath(field, i)));
}

// A cell takes at least two bytes, one for each coordinate, which is the least size given to
// Count.
void ReadCells(Reader& r, const char* field, std::vector<Int2>& out) {
    const std::size_t n = r.Count(field, 2);
    out.reserve(n);
    for (std::size_t i = 0; i < n && r.Ok(); ++i) {
        const std::string path = IndexPath(field, i);
        const int x = r.Signed(path);
        const int y = r.Signed(path);
        out.push_back({x, y});
    }
}

// After a failure the value returned may be any form. That does no harm, because the callers'
// reads and loops take nothing more once r is not Ok.
Form ReadForm(Reader& r, const char* field) {
    const std::uint64_t form = r.Unsigned(field);
    if (r.Ok() && form > static_cast<std::uint64_t>(Form::Lists))
        r.Fail(field, fmt::format("form {} is not one the code writes", form));
    return static_cast<Form>(form);
}

void ReadTiles(Reader& r, LevelSave& level) {
    if (ReadForm(r, "TileID") == Form::Lists) {
        ReadInts(r, "TileID", level.TileID);
        ReadCells(r, "TilePos", level.TilePos);
        return;
    }
    // Walks the map in the writer's order, so the position follows from the loop and the size must
    // have been read and checked before.
    for (int y = 0; y < level.MapSize.y && r.Ok(); ++y) {
        for (int x = 0; x < level.MapSize.x && r.Ok(); ++x) {
            const std::uint64_t cell = r.Unsigned("TileID");
            if (cell == 0) continue;
            // cell is not 0 here, so taking off 1 cannot wrap round.
            if (cell - 1 > static_cast<std::uint64_t>(INT32_MAX)) {
                r.Fail(IndexPath("TileID", level.TileID.size()), "the id is too large");
                return;
            }
            level.TileID.push_back(static_cast<int>(cell - 1));
            level.TilePos.push_back({x, y});
        }
    }
}

void ReadObjects(Reader& r, LevelSave& level) {
    if (ReadForm(r, "LeveLObjID") == Form::Lists) {
        ReadInts(r, "LeveLObjID", level.LeveLObjID);
        ReadInts(r, "LevelObjStage", level.LevelObjStage);
        ReadCells(r, "LeveLObjPos", level.LeveLObjPos);
        return;
    }
    for (int y = 0; y < level.MapSize.y && r.Ok(); ++y) {
        for (int x = 0; x < level.MapSize.x && r.Ok(); ++x) {
            const std::uint64_t cell = r.Unsigned("LeveLObjID");
            if (cell == 0) continue;
            // Divided before the check, since only the id must fit in an int; the remainder is the
            // stage and is at most 2.
            if ((cell - 1) / 3 > static_cast<std::uint64_t>(INT32_MAX)) {
                r.Fail(IndexPath("LeveLObjID", level.LeveLObjID.size()), "the id is too large");
                return;
            }
            level.LeveLObjID.push_back(static_cast<int>((cell - 1) / 3));
            level.LevelObjStage.push_back(static_cast<int>((cell - 1) % 3));
            level.LeveLObjPos.push_back({x, y});
        }
    }
}

bool IsValidUtf8Title(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // Looks at the first byte of each character, so tabs, line breaks and DEL are refused. An
        // empty title passes.
        if (c < 0x20 || c == 0x7f) return false;
        std::size_t extra = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xe0) == 0xc0) {
            extra = 1;
            cp = c & 0x1fu;
        } else if ((c & 0xf0) == 0xe0) {
            extra = 2;
            cp = c & 0x0fu;
        } else if ((c & 0xf8) == 0xf0) {
            extra = 3;
            cp = c & 0x07u;
        } else {
            return false;
        }
        // The character would run past the end of the text; this must come before the loop reads
        // the bytes that follow.
        if (i + extra >= s.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xc0) != 0x80) return false;
            cp = (cp << 6) | (b & 0x3fu);
        }
        // The smallest code point that needs each length, by number of following bytes. 0xC0 0x80
        // decodes to 0, below 0x80, so this overlong form is refused, as are surrogates and values
        // above 0x10FFFF.
        constexpr std::array<std::uint32_t, 4> least = {0, 0x80, 0x800, 0x10000};
        if (cp < least[extra] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
        i += extra + 1;
    }
    return true;
}

// The level data of a code into a record, or the first problem.
bool ReadData(std::string_view data, const Framework::WorldSetting& world, std::string& title, LevelSave& out,
              JsonProblem& problem) {
    // Reads in the order LevelCodeData writes; a change to one needs the same change in the other.
    // Title and level are handed over only at the end, so a failure leaves both arguments as they
    // were.
    Reader r(data, problem);
    const std::size_t titleBytes = r.Count("title", 1);
    if (r.Ok() && titleBytes > MaxLevelTitleBytes)
        r.Fail("title", fmt::format("{} bytes long; a title holds at most {}", titleBytes, MaxLevelTitleBytes));
    const std::string_view name = r.Ok() ? r.Bytes("title", titleBytes) : std::string_view{};
    if (r.Ok() && !IsValidUtf8Title(name)) r.Fail("title", "not text (UTF-8 without control characters)");
    LevelSave level;
    level.MapSize.x = r.Signed("MapSize");
    level.MapSize.y = r.Signed("MapSize");
    if (!r.Ok()) return false;
    // The map's size bounds every grid below; an absurd one gets the validator's own refusal.
    if (level.MapSize.x < 1 || level.MapSize.y < 1 || level.MapSize.x > MaxMapSide || level.MapSize.y > MaxMapSide) {
        if (auto refused = ValidateLevel(level, world)) problem = *refused;
        return false;
    }
    level.BackgroundId = r.Signed("BackgroundId");
    ReadTiles(r, level);
    ReadObjects(r, level);
    ReadInts(r, "BackgroundObjID", level.BackgroundObjID);
    // Three coordinates of at least one byte each make 3 the least size of a decoration.
    const std::size_t decorations = r.Count("BackgroundObjPos", 3);
    level.BackgroundObjPos.reserve(decorations);
    for (std::size_t i = 0; i < decorations && r.Ok(); ++i) {
        const std::string path = IndexPath("BackgroundObjPos", i);
        Vec3 v;
        v.x = r.Float(path);
        v.y = r.Float(path);
        v.z = r.Float(path);
        level.BackgroundObjPos.push_back(v);
    }
    const std::size_t cards = r.Count("RuneCards", 2);
    level.RuneCards.reserve(cards);
    for (std::size_t i = 0; i < cards && r.Ok(); ++i) {
        const std::string path = IndexPath("RuneCards", i) + ".RuneTypes";
        const std::string_view two = r.Bytes(path, 2);
        if (!r.Ok()) break;
        unsigned value =
            static_cast<unsigned char>(two[0]) | (static_cast<unsigned>(static_cast<unsigned char>(two[1])) << 8);
        // Nine cells of three types give 3^9 = 19683 hands of digits, so the largest valid value
        // is 19682.
        if (value >= 19683) {
            r.Fail(path, "not nine rune types");
            break;
        }
        Rune::RuneCardRecord card;
        // The lowest base-3 digit is the first cell: 5 is 2 + 1 * 3, so cell 0 gets type 2, cell 1
        // type 1 and the rest 0.
        for (auto& cell : card.RuneTypes) {
            cell = static_cast<Rune::RuneType>(value % 3);
            value /= 3;
        }
        level.RuneCards.push_back(card);
    }
    // Bytes left over mean the data was not written in this layout, even if each field could be
    // read.
    if (r.Ok() && r.Left() != 0) r.Fail("", fmt::format("{} bytes follow the level data", r.Left()));
    if (!r.Ok()) return false;
    title.assign(name);
    out = std::move(level);
    return true;
}

}  // namespace

// The bytes without header or checksum. Lists are preceded by their length, except in the grid
// forms, which take it from the map size; that is why the size goes before tiles and objects.
std::string LevelCodeData(std::string_view title, const LevelSave& level) {
    Writer w;
    w.Count(title.size());
    w.Bytes(title);
    w.Signed(level.MapSize.x);
    w.Signed(level.MapSize.y);
    w.Signed(level.BackgroundId);
    WriteTiles(w, level);
    WriteObjects(w, level);
    WriteInts(w, level.BackgroundObjID);
    w.Count(level.BackgroundObjPos.size());
    for (const Vec3 v : level.BackgroundObjPos) {
        w.Float(v.x);
        w.Float(v.y);
        w.Float(v.z);
    }
    w.Count(level.RuneCards.size());
    for (const auto& card : level.RuneCards) {
        unsigned value = 0;
        // Runs from the last cell to the first, so the first ends up as the lowest digit, where
        // the reader takes it off first.
        for (std::size_t i = card.RuneTypes.size(); i-- > 0;)
            value = value * 3 + static_cast<unsigned>(card.RuneTypes[i]) % 3;
        const char two[2] = {static_cast<char>(value & 0xffu), static_cast<char>(value >> 8)};
        w.Bytes(std::string_view(two, 2));
    }
    return w.Take();
}

// The checksum covers the header as well as the data, so a changed version or world number is
// caught too. The dot before the checksum is not part of it.
std::string WrapLevelCodeData(int world, std::string_view data) {
    std::string text = Header(world) + Base64Url(data);
    const std::string check = CheckText(text);
    return text + "." + check;
}

std::string EncodeLevelCode(int world, std::string_view title, const LevelSave& level) {
    return WrapLevelCodeData(world, LevelCodeData(title, level));
}

// Returns false with a message in error at the first thing that does not fit. expectedWorld below
// 0 accepts a level of any world. out is replaced only when everything has passed.
bool DecodeLevelCode(std::string_view text, const Framework::WorldSettings& worlds, int expectedWorld, LevelCode& out,
                     std::string& error, std::vector<std::string>* warnings) {
    const std::string file = LevelCodeName;
    auto refuse = [&](const std::string& what) {
        error = file + ": " + what;
        return false;
    };
    // Bounds the work on a pasted text before it is searched; the code itself is measured again
    // once white space is gone.
    if (text.size() > MaxLevelCodeChars + 64)
        return refuse(fmt::format("the text is {} characters long; a level code holds at most {}", text.size(),
                                  MaxLevelCodeChars));
    // For a link, only what follows the last "#level=" counts; 7 is the length of that mark.
    if (const std::size_t link = text.rfind("#level="); link != std::string_view::npos) text.remove_prefix(link + 7);
    text = CodeInMessage(text);
    std::string code;
    code.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        if (AlphabetIndex(static_cast<char>(c)) < 0 && c != '.')
            return refuse(
                fmt::format("not a level code: character {} (byte 0x{:02x}) is not one a code holds", i + 1, c));
        code += static_cast<char>(c);
    }
    if (code.size() > MaxLevelCodeChars)
        return refuse(fmt::format("the code is {} characters long; a level code holds at most {}", code.size(),
                                  MaxLevelCodeChars));
    const std::string tag(LevelCodeTag);
    if (!code.starts_with(tag))
        return refuse(code.empty() ? "empty; a level code starts with " + tag
                                   : "not a level code: it does not start with " + tag);
    // RG VERSION . WORLD . DATA . CHECK
    std::array<std::string_view, 4> parts;
    std::string_view rest = std::string_view(code).substr(tag.size());
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const std::size_t dot = rest.find('.');
        // Each of the first three parts must end in a dot and the fourth must not, so both a
        // missing and an extra part are refused.
        if ((dot == std::string_view::npos) != (k + 1 == parts.size()))
            return refuse("the code is not whole: a code is " + tag + "VERSION.WORLD.DATA.CHECK");
        parts[k] = rest.substr(0, dot);
        rest = dot == std::string_view::npos ? std::string_view{} : rest.substr(dot + 1);
    }
    // Accepts only a whole, non-negative number that fits in an int: "12" passes, while "", "-1"
    // and "1a" do not.
    auto number = [](std::string_view s) -> std::optional<int> {
        int v = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v < 0) return std::nullopt;
        return v;
    };
    const auto version = number(parts[0]);
    if (!version) return refuse("not a level code: no version after " + tag);
    // Checked before the checksum, so a code of another version is told apart from a damaged one.
    if (*version != LevelCodeVersion)
        return refuse(fmt::format("a code of version {}; this game reads version {}", *version, LevelCodeVersion));
    // Everything before the last dot, the same stretch WrapLevelCodeData took the checksum of.
    const std::string_view checked = std::string_view(code).substr(0, code.size() - parts[3].size() - 1);
    if (parts[3] != CheckText(checked)) return refuse("the checksum does not match: the code is damaged or not whole");
    const auto world = number(parts[1]);
    const auto& settings = worlds.Settings();
    if (!world || static_cast<std::size_t>(*world) >= settings.size())
        return refuse(fmt::format("world {} is not in the game ({} worlds)", parts[1], settings.size()));
    if (expectedWorld >= 0 && *world != expectedWorld)
        return refuse(fmt::format("the code holds a level of world {}, not of world {}", *world, expectedWorld));
    const auto data = FromBase64Url(parts[2]);
    if (!data) return refuse("not a level code: its data is not base64url");
    const auto& worldSetting = settings[static_cast<std::size_t>(*world)];
    // Filled apart from out, which therefore keeps its old value when a later step refuses the
    // code.
    LevelCode decoded;
    decoded.world = *world;
    JsonProblem problem;
    if (!ReadData(*data, worldSetting, decoded.title, decoded.level, problem)) return refuse(problem.Message());
    // Through the level file's own reader and validator, so a code is refused exactly as the
    // same level in a file would be.
    if (!ReadValidLevel(WriteLevelSave(decoded.level), file, worldSetting, decoded.level, error, warnings))
        return false;
    out = std::move(decoded);
    return true;
}

}  // namespace Fennick::Level
