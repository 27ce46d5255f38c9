#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/line_break.h"

namespace Fennick::Platform {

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
        const std::vector<std::string> words =
            _bestFit && _wrap ? UnbreakablePieces(_text) : std::vector<std::string>{};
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
