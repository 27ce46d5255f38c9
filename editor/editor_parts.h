// What the parts of the level editor share: showing and hiding its optional scene objects, and
// names made fit for the screen, texts in the game's language.
#pragma once

#include <string>

#include <fmt/format.h>

#include "editor/level_name.h"
#include "framework/game_manager.h"
#include "platform/game_object.h"

namespace Fennick::Level::LevelEditor::Parts {

inline void SetShown(Platform::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

// A name or path for the screen and the log: bytes that are not UTF-8 shown escaped.
inline std::string ShownText(const std::string& text) { return StoredName(text); }

// The key's text in the game's language, its {} filled with args in turn. A translation whose
// braces do not fit the arguments is shown as it stands.
template <class... Args>
std::string Tr(const std::string& key, const Args&... args) {
    const auto* gm = Framework::GameManager::Instance();
    const std::string pattern = gm != nullptr ? gm->GetLocalizationText(key) : key;
    if constexpr (sizeof...(Args) == 0) {
        return pattern;
    } else {
        try {
            return fmt::vformat(pattern, fmt::make_format_args(args...));
        } catch (const fmt::format_error&) {
            return pattern;
        }
    }
}

inline bool Shown(const Platform::GameObject* object) { return object != nullptr && object->ActiveSelf(); }

}  // namespace Fennick::Level::LevelEditor::Parts
