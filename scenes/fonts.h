// The font of each language, as fontconfig knows the families Debian installs: Noto Sans CJK
// for Chinese, Japanese and Korean (one collection, a face each), and for English and Spanish
// Comfortaa, a rounded face that suits the storybook art.
#pragma once

#include "framework/language.h"
#include "platform/devices.h"

namespace Fennick::Scenes {

inline Platform::FontFace FontFor(Framework::Language language) {
    switch (language) {
        case Framework::Language::Chinese:
            return {"Noto Sans CJK SC", "", 2};
        case Framework::Language::Japanese:
            return {"Noto Sans CJK JP", "", 0};
        case Framework::Language::Korean:
            return {"Noto Sans CJK KR", "", 1};
        case Framework::Language::English:
        case Framework::Language::Spanish:
            break;
    }
    return {"Comfortaa", "", 0};
}

}  // namespace Fennick::Scenes
