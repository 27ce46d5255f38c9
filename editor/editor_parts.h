// What the parts of the level editor share: showing and hiding its optional scene objects, and
// names made fit for the screen.
#pragma once

#include <string>

#include "editor/level_name.h"
#include "platform/game_object.h"

namespace Fennick::Level::LevelEditor::Parts {

inline void SetShown(Platform::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

// A name or path for the screen and the log: bytes that are not UTF-8 shown escaped.
inline std::string ShownText(const std::string& text) { return StoredName(text); }

inline bool Shown(const Platform::GameObject* object) { return object != nullptr && object->ActiveSelf(); }

}  // namespace Fennick::Level::LevelEditor::Parts
