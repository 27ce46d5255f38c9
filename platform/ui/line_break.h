// Where a wrapped text breaks into lines. Latin and Korean text breaks at spaces and keeps its
// words whole; Chinese and Japanese text may break between any two characters, except that closing
// punctuation and small kana never start a line and opening brackets never end one; their lines are
// made even, so no character is left alone on the last. Explicit newlines always break. Pure: the
// caller measures, so every backend wraps the same way.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Fennick::Platform {

// The width of one line of text, in the same unit as the width given to BreakLines.
using MeasureText = std::function<int(std::string_view)>;

// The lines of the text, each no wider than the width where the rules allow; the spaces a line
// breaks at are left out. A piece wider than the whole line is cut between characters (shrinking
// the text is the better cure, and the caller's to try first). A width of 0 or less breaks only
// at newlines.
std::vector<std::string> BreakLines(std::string_view text, int width, const MeasureText& measure);

// The pieces no line break falls inside, in order and without the spaces between them: a word
// with the punctuation that clings to it, or one ideograph with its closing marks.
std::vector<std::string> UnbreakablePieces(std::string_view text);

}  // namespace Fennick::Platform
