/*
 * Writes a move as text and reads it back. ParseCardMove finds the three separators first and then
 * checks the fields from left to right, so error names the first field that fails.
 */
#include "solver/card_move.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace Fennick::Level {

namespace {

template <class T>
bool ParseNumber(std::string_view s, T& out) {
    if (s.empty()) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The number must use up the whole field: "90x" and "90 " fail, and so does a value too large
    // for T.
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

std::string CardMove::Text() const {
    // The shortest digits that read back as the same float: six significant digits would move a
    // point such as 1234.567 when the text is played again.
    const auto number = [](float v) {
        char buffer[32];
        // to_chars writes no terminating zero, so the string is cut at end.
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
        return std::string(buffer, ec == std::errc() ? end : buffer);
    };
    return std::to_string(card) + ":" + std::to_string(angle) + ":" + number(point.x) + "," + number(point.y);
}

std::optional<CardMove> ParseCardMove(const std::string& text, std::string& error) {
    CardMove move;
    const std::size_t a = text.find(':');
    // A missing separator is passed along as npos, because npos + 1 wraps to 0 and would search
    // from the start again. "2:90:1.5,-3" gives a = 1, b = 4 and c = 8.
    const std::size_t b = a == std::string::npos ? a : text.find(':', a + 1);
    const std::size_t c = b == std::string::npos ? b : text.find(',', b + 1);
    if (c == std::string::npos) {
        error = "a move is CARD:ANGLE:X,Y";
        return std::nullopt;
    }
    const std::string_view s(text);
    if (!ParseNumber(s.substr(0, a), move.card) || move.card < 0) {
        error = "the card is an index from 0";
        return std::nullopt;
    }
    if (!ParseNumber(s.substr(a + 1, b - a - 1), move.angle) ||
        (move.angle != 0 && move.angle != 90 && move.angle != 180 && move.angle != 270)) {
        error = "the angle is 0, 90, 180 or 270";
        return std::nullopt;
    }
    float x = 0;
    float y = 0;
    // from_chars also accepts "inf" and "nan", hence the test for finite values.
    if (!ParseNumber(s.substr(b + 1, c - b - 1), x) || !ParseNumber(s.substr(c + 1), y) || !std::isfinite(x) ||
        !std::isfinite(y)) {
        error = "the point is two numbers X,Y in world units";
        return std::nullopt;
    }
    move.point = {x, y};
    return move;
}

}  // namespace Fennick::Level
