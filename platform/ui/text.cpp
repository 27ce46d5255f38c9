#include "platform/ui/text.h"

#include <cmath>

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
    if (!_hasRendered || !(request == _rendered)) {
        _texture = context.graphics.RenderText(request, _texturePixels);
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
