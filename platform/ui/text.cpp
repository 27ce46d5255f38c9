#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Fennick::Platform {

namespace {

// The pieces a wrapped line may not break: runs of letters between spaces, and each Chinese,
// Japanese or Korean character on its own (those lines break between any two characters).
std::vector<std::string> Unbreakable(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        const std::string ch = text.substr(i, n);
        i += n;
        // U+2E80 and above: the CJK blocks, kana, hangul and their punctuation.
        const bool cjk = n >= 3 && (c > 0xE2 || (c == 0xE2 && static_cast<unsigned char>(ch[1]) >= 0xBA));
        if (ch == " " || ch == "\n" || cjk) {
            if (!word.empty()) words.push_back(word);
            word.clear();
            if (cjk) words.push_back(ch);
            continue;
        }
        word += ch;
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

}  // namespace

void Text::Draw(const UiDrawContext& context) {
    if (_text.empty()) {
        _renderedSize = {};
        return;
    }
    const UiRect rect = Rect().Rect();
    const float scale = context.canvasScale > 0 ? context.canvasScale : 1.0f;
    TextRequest request;
    request.text = _text;
    request.font = _font;
    request.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(_fontSize) * scale)));
    request.wrapWidth = _wrap ? std::max(1, static_cast<int>(std::lround(rect.width * scale))) : 0;
    request.align = _align;
    if (!_hasRendered || !(request == _asked)) {
        _asked = request;
        _texture = context.graphics.RenderText(request, _texturePixels);
        _drawnFontSize = _fontSize;
        // Smaller until it fits, and a wrapped text until no word has to be cut across lines: a
        // step of about a tenth, at least one pixel of the reference size.
        const std::vector<std::string> words = _bestFit && _wrap ? Unbreakable(_text) : std::vector<std::string>{};
        const auto fits = [&] {
            const float width = rect.width * scale + 0.5f;
            if (static_cast<float>(_texturePixels.x) > width ||
                static_cast<float>(_texturePixels.y) > rect.height * scale + 0.5f)
                return false;
            for (const std::string& word : words) {
                TextRequest alone = request;
                alone.text = word;
                alone.wrapWidth = 0;
                Int2 size{};
                if (context.graphics.RenderText(alone, size) != NoTexture && static_cast<float>(size.x) > width)
                    return false;
            }
            return true;
        };
        while (_bestFit && _texture != NoTexture && !fits() && _drawnFontSize > _minFontSize) {
            _drawnFontSize = std::max(_minFontSize, std::min(_drawnFontSize - 1, _drawnFontSize * 9 / 10));
            request.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(_drawnFontSize) * scale)));
            _texture = context.graphics.RenderText(request, _texturePixels);
        }
        _rendered = std::move(request);
        _hasRendered = true;
    }
    if (_texture == NoTexture) return;
    const float w = static_cast<float>(_texturePixels.x) / scale;
    const float h = static_cast<float>(_texturePixels.y) / scale;
    _renderedSize = {w, h};
    float x = rect.x;
    if (_align == TextAlign::Center) x = rect.x + (rect.width - w) * 0.5f;
    if (_align == TextAlign::Right) x = rect.x + rect.width - w;
    float y = rect.y + (rect.height - h) * 0.5f;
    if (_verticalAlign == VerticalAlign::Top) y = rect.y + rect.height - h;
    if (_verticalAlign == VerticalAlign::Bottom) y = rect.y;
    AddQuad(context, {x, y, w, h}, _texture, 0, 0, 1, 1);
}

}  // namespace Fennick::Platform
