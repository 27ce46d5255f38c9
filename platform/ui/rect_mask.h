// RectMask: clips the graphics below it to its rectangle (drawing and hits alike). A graphic
// that is not maskable ignores it (a card dragged out of its hand).
#pragma once

#include "platform/component.h"

namespace Fennick::Platform {

class RectMask : public Cloneable<RectMask> {};

}  // namespace Fennick::Platform
