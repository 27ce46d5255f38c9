// Wrapped lines as a reader expects them: Latin and Korean words kept whole, Chinese and Japanese
// broken between characters but never before closing punctuation or small kana, nor after an
// opening bracket, and set in lines of even length. Measured with one unit per character, so the
// widths read as counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/line_break.h"

namespace Fennick::Platform {
namespace {

int CharacterCount(std::string_view text) {
    int n = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

struct BreakCase {
    const char* what;
    const char* text;
    int width;
    std::vector<std::string> lines;
};

TEST(LineBreak, LinesFollowTheRulesOfEachScript) {
    const BreakCase cases[] = {
        {"Latin breaks at spaces, which are left out", "the fox walks over", 10, {"the fox", "walks over"}},
        {"a Latin word is never cut when it fits a line", "grown plants block", 8, {"grown", "plants", "block"}},
        {"a word longer than the line is cut as a last resort", "unbreakable word", 5, {"unbre", "akabl", "e", "word"}},
        {"explicit newlines stay, empty lines too", "one\n\ntwo three", 20, {"one", "", "two three"}},
        {"no width: only the newlines break", "a b c\nd", 0, {"a b c", "d"}},
        {"Chinese breaks between characters into lines of even length", "阶梯草甸河湾", 4, {"阶梯草", "甸河湾"}},
        {"a short Chinese title leaves no character alone", "两座阶梯", 3, {"两座", "阶梯"}},
        {"an even Chinese tutorial line", "点击卡牌，让它转动四分之一圈", 12, {"点击卡牌，让它", "转动四分之一圈"}},
        {"a Chinese comma never starts a line", "小心陷阱，快走开", 6, {"小心陷阱，", "快走开"}},
        {"a fullwidth question mark never starts a line", "要重置吗？再想想", 6, {"要重置吗？", "再想想"}},
        {"closing brackets and full stops cling to what they close", "说「好」。走", 4, {"说", "「好」。", "走"}},
        {"an opening bracket never ends a line", "一二三「四五」", 4, {"一二三", "「四五」"}},
        {"an ellipsis never starts a line", "等一下……好", 4, {"等一", "下……好"}},
        {"small kana never start a line", "ねこがきゃっと", 4, {"ねこが", "きゃっと"}},
        {"the long vowel mark never starts a line", "ルーンカード", 4, {"ルーン", "カード"}},
        {"Korean breaks at spaces and keeps its words whole", "카드를 놓을 때마다", 7, {"카드를 놓을", "때마다"}},
        {"a Latin word inside Chinese stays whole", "使用 SDL2、FFmpeg 制作", 8, {"使用 SDL2、", "FFmpeg 制", "作"}},
        {"a text that fits is one line", "¡Hola!", 6, {"¡Hola!"}},
    };
    for (const BreakCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BreakLines(c.text, c.width, CharacterCount), c.lines);
    }
}

TEST(LineBreak, PiecesAreWhatNoLineBreaksInside) {
    EXPECT_EQ(UnbreakablePieces("¡Hola, amigo! 你好。「世界」\n다 자란"),
              (std::vector<std::string>{"¡Hola,", "amigo!", "你", "好。", "「世", "界」", "다", "자란"}));
}

}  // namespace
}  // namespace Fennick::Platform
