#include "platform/ui/line_break.h"

#include <algorithm>

namespace Fennick::Platform {

namespace {

struct CodePoint {
    char32_t value;
    std::size_t at;  // byte offset in its text
};

std::vector<CodePoint> Decode(std::string_view text) {
    std::vector<CodePoint> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t n = c < 0xC0 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t value = n == 1 ? c : c & (0x7Fu >> n);
        for (std::size_t k = 1; k < n && i + k < text.size(); ++k)
            value = (value << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        out.push_back({value, i});
        i += n;
    }
    return out;
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

bool OneOf(char32_t c, std::u32string_view set) { return set.find(c) != std::u32string_view::npos; }

// Closing punctuation, small kana, the long-vowel and iteration marks: they cling to what comes
// before them, so they never start a line.
bool NeverStartsLine(char32_t c) {
    return OneOf(c,
                 U"!),.:;?]}\u00BB\u2019\u201D\u203A\u2014\u2015\u2025\u2026"
                 U"\u3001\u3002\u3005\u3009\u300B\u300D\u300F\u3011\u3015\u3017\u3019\u301B\u301C\u303B"
                 U"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u3095\u3096"
                 U"\u309B\u309C\u309D\u309E"
                 U"\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6"
                 U"\u30FB\u30FC\u30FD\u30FE"
                 U"\uFF01\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF3D\uFF5D\uFF60\uFF61\uFF63\uFF64\uFF65") ||
           (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF67 && c <= 0xFF70);
}

// Opening brackets and quotes cling to what comes after them.
bool NeverEndsLine(char32_t c) {
    return OneOf(c,
                 U"([{\u00AB\u2018\u201C\u2039"
                 U"\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u3018\u301A"
                 U"\uFF08\uFF3B\uFF5B\uFF5F\uFF62");
}

// Chinese characters, kana and the CJK punctuation and fullwidth forms: a line may break on
// either side of them. Hangul is not here: Korean breaks at spaces, like Latin text.
bool BreaksAround(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FDF) || (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3100 && c <= 0x312F) ||
           (c >= 0x31F0 && c <= 0x31FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF9F) ||
           (c >= 0xFFE0 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool BreakBetween(char32_t before, char32_t after) {
    if (IsSpace(after)) return false;
    if (NeverStartsLine(after)) return false;
    if (IsSpace(before)) return true;
    if (NeverEndsLine(before)) return false;
    return BreaksAround(before) || BreaksAround(after);
}

// Byte offsets in one paragraph (no newline) where a line may start, then the paragraph's end.
std::vector<std::size_t> LineStarts(std::string_view paragraph) {
    const std::vector<CodePoint> points = Decode(paragraph);
    std::vector<std::size_t> starts;
    for (std::size_t i = 1; i < points.size(); ++i)
        if (BreakBetween(points[i - 1].value, points[i].value)) starts.push_back(points[i].at);
    starts.push_back(paragraph.size());
    return starts;
}

std::string_view TrimEnd(std::string_view s) {
    while (!s.empty()) {
        if (s.back() == ' ' || s.back() == '\t')
            s.remove_suffix(1);
        else if (s.ends_with("\u3000"))
            s.remove_suffix(3);
        else
            break;
    }
    return s;
}

std::string_view TrimStart(std::string_view s) {
    while (!s.empty()) {
        if (s.front() == ' ' || s.front() == '\t')
            s.remove_prefix(1);
        else if (s.starts_with("\u3000"))
            s.remove_prefix(3);
        else
            break;
    }
    return s;
}

std::vector<std::string_view> Paragraphs(std::string_view text) {
    std::vector<std::string_view> out;
    for (std::size_t from = 0;;) {
        const std::size_t end = text.find('\n', from);
        out.push_back(text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
        if (end == std::string_view::npos) return out;
        from = end + 1;
    }
}

// The longest head of the piece, whole characters, that fits the width; one character at least.
std::size_t CutToFit(std::string_view piece, int width, const MeasureText& measure) {
    const std::vector<CodePoint> points = Decode(piece);
    std::size_t cut = points.size() > 1 ? points[1].at : piece.size();
    for (std::size_t i = 2; i <= points.size(); ++i) {
        const std::size_t end = i < points.size() ? points[i].at : piece.size();
        if (measure(piece.substr(0, end)) > width) break;
        cut = end;
    }
    return cut;
}

void BreakGreedily(std::string_view paragraph, int width, const MeasureText& measure, std::vector<std::string>& lines) {
    const std::size_t before = lines.size();
    const std::vector<std::size_t> starts = LineStarts(paragraph);
    std::size_t from = 0;
    std::size_t fitted = 0;  // the furthest start that still fits on the line from `from`; 0: none
    for (std::size_t i = 0; i < starts.size();) {
        const std::string_view line = TrimEnd(paragraph.substr(from, starts[i] - from));
        if (measure(line) <= width) {
            fitted = starts[i];
            ++i;
            continue;
        }
        if (fitted > from) {
            // Leading spaces alone make no line.
            if (const auto head = TrimEnd(paragraph.substr(from, fitted - from)); !head.empty())
                lines.emplace_back(head);
            from = fitted;
        } else {
            const std::size_t cut = CutToFit(line, width, measure);
            lines.emplace_back(line.substr(0, cut));
            from += cut;
            from = paragraph.size() - TrimStart(paragraph.substr(from)).size();
        }
        fitted = 0;
    }
    if (from < paragraph.size() || lines.size() == before) lines.emplace_back(TrimEnd(paragraph.substr(from)));
}

bool HasSpace(std::string_view paragraph) {
    for (const CodePoint& point : Decode(paragraph))
        if (IsSpace(point.value)) return true;
    return false;
}

// Chinese and Japanese text, which has no spaces to break at, is set in lines of even length: the
// narrowest width that keeps the number of lines, so that no character is left alone on a last
// line. Text with spaces keeps its full lines.
void BreakParagraph(std::string_view paragraph, int width, const MeasureText& measure,
                    std::vector<std::string>& lines) {
    if (width <= 0) {
        lines.emplace_back(paragraph);
        return;
    }
    std::vector<std::string> full;
    BreakGreedily(paragraph, width, measure, full);
    if (full.size() > 1 && !HasSpace(paragraph)) {
        int widest = 0;
        for (const std::string& piece : UnbreakablePieces(paragraph)) widest = std::max(widest, measure(piece));
        int low = std::min(widest, width), high = width;  // `high` keeps the count; find the least such
        while (low < high) {
            const int mid = low + (high - low) / 2;
            std::vector<std::string> trial;
            BreakGreedily(paragraph, mid, measure, trial);
            if (trial.size() == full.size())
                high = mid;
            else
                low = mid + 1;
        }
        if (high < width) {
            full.clear();
            BreakGreedily(paragraph, high, measure, full);
        }
    }
    lines.insert(lines.end(), full.begin(), full.end());
}

}  // namespace

std::vector<std::string> BreakLines(std::string_view text, int width, const MeasureText& measure) {
    std::vector<std::string> lines;
    for (std::string_view paragraph : Paragraphs(text)) BreakParagraph(paragraph, width, measure, lines);
    return lines;
}

std::vector<std::string> UnbreakablePieces(std::string_view text) {
    std::vector<std::string> pieces;
    for (std::string_view paragraph : Paragraphs(text)) {
        std::size_t from = 0;
        for (std::size_t start : LineStarts(paragraph)) {
            const std::string_view piece = TrimStart(TrimEnd(paragraph.substr(from, start - from)));
            if (!piece.empty()) pieces.emplace_back(piece);
            from = start;
        }
    }
    return pieces;
}

}  // namespace Fennick::Platform
