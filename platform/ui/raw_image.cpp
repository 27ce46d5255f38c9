#include "platform/ui/raw_image.h"

namespace Fennick::Platform {

void RawImage::Draw(const UiDrawContext& context) {
    AddQuad(context, Rect().Rect(), _texture, _uv.x, _uv.y, _uv.x + _uv.width, _uv.y + _uv.height);
}

}  // namespace Fennick::Platform
