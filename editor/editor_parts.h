// What the parts of the level editor share: showing and hiding its optional scene objects.
#pragma once

#include "platform/game_object.h"

namespace Fennick::Level::LevelEditor::Parts {

inline void SetShown(Platform::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

inline bool Shown(const Platform::GameObject* object) { return object != nullptr && object->ActiveSelf(); }

}  // namespace Fennick::Level::LevelEditor::Parts
