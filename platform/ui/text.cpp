/*
 * Renders a label to a texture in display pixels and draws it as one quad in reference pixels,
 * with the canvas scale converting between them. Draw asks the device again only when the request
 * differs from the last one, and with best fit it shrinks the font until the result fits. The
 * sizes it stores are what Fits and the size getters report, so they describe the last draw.
 */
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/line_break.h"

namespace Fennick::Platform {

void Text::Draw(const UiDrawContext& context) {
    _drawnAsSet = true;
    if (_text.empty()) {
        _renderedSize = _neededSize = {};
        return;
    }
    const UiRect rect = Rect().Rect();
    const float scale = context.canvasScale > 0 ? context.canvasScale : 1.0f;
    TextRequest request;
    request.text = _text;
    request.font = _font;
    // A font size of 24 at scale 1.5 asks for 36 pixels; tiny sizes are held at one.
    request.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(_fontSize) * scale)));
    request.wrapWidth = _wrap ? std::max(1, static_cast<int>(std::lround(rect.width * scale))) : 0;
    request.align = _align;
    // Compared with the request at the full font size, not the shrunken one, or a label reduced by
    // best fit would be rendered again at every draw.
    if (!_hasRendered || !(request == _asked)) {
        _asked = request;
        _texture = context.graphics.RenderText(request, _texturePixels);
        _drawnFontSize = _fontSize;
        // Smaller until it fits, and a wrapped text until no word has to be cut across lines: a
        // step of about a tenth, at least one pixel of the reference size.
        const std::vector<std::string> words = _wrap ? UnbreakablePieces(_text) : std::vector<std::string>{};
        const auto needed = [&] {
            Int2 need = _texturePixels;
            for (const std::string& word : words) {
                TextRequest alone = request;
                // Each piece is measured alone and unwrapped, because a word cut across lines
                // would not show in the width of the wrapped texture.
                alone.text = word;
                alone.wrapWidth = 0;
                need.x = std::max(need.x, context.graphics.MeasureText(alone).x);
            }
            return need;
        };
        const auto fits = [&](Int2 need) {
            // The wrap width was rounded to whole pixels and may exceed the rectangle by up to
            // half a pixel, which this allowance absorbs.
            return static_cast<float>(need.x) <= rect.width * scale + 0.5f &&
                   static_cast<float>(need.y) <= rect.height * scale + 0.5f;
        };
        Int2 need = needed();
        while (_bestFit && _texture != NoTexture && !fits(need) && _drawnFontSize > _minFontSize) {
            // From 24 with a minimum of 10 the sizes run 21, 18, 16, 14, 12, 10. The outer maximum
            // keeps the last step from passing the minimum.
            _drawnFontSize = std::max(_minFontSize, std::min(_drawnFontSize - 1, _drawnFontSize * 9 / 10));
            request.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(_drawnFontSize) * scale)));
            _texture = context.graphics.RenderText(request, _texturePixels);
            need = needed();
        }
        _neededSize = {static_cast<float>(need.x) / scale, static_cast<float>(need.y) / scale};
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
    // The y axis points up, so the top alignment is the one that adds the spare height.
    float y = rect.y + (rect.height - h) * 0.5f;
    if (_verticalAlign == VerticalAlign::Top) y = rect.y + rect.height - h;
    if (_verticalAlign == VerticalAlign::Bottom) y = rect.y;
    AddQuad(context, {x, y, w, h}, _texture, 0, 0, 1, 1);
}

// Sets the needs of the last draw against the box as it is now.
bool Text::Fits() const {
    const Vec2 box = Rect().Size();
    return _neededSize.x <= box.x + 0.5f && _neededSize.y <= box.y + 0.5f;
}

}  // namespace Fennick::Platform
