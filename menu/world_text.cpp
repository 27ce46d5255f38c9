/*
 * Gives the two labels localization keys, not finished text; the chapter key is built from the
 * number, and unassigned labels are skipped.
 */
#include "menu/world_text.h"

#include <string>

#include "framework/localize_text.h"

namespace Fennick::Menu {

void WorldText::SetChapterText(int chapter) {
    if (_refs.chapterText != nullptr) _refs.chapterText->SetKey("Chapter" + std::to_string(chapter));
}

void WorldText::SetWorldNameText(const std::string& worldName) {
    if (_refs.worldName != nullptr) _refs.worldName->SetKey(worldName);
}

}  // namespace Fennick::Menu
