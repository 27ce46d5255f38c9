/*
 * Fills one button of the level list and passes its presses on: Init stores an index and a
 * callback, and a press hands that index to that callback, whatever the level's state.
 */
#include "menu/level_option.h"

#include "framework/localize_text.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Fennick::Menu {

void LevelOption::Init(const Platform::Sprite* sprite, bool levelNameNeedTranslate, const std::string& levelName,
                       int id, bool enable, std::function<void(int)> onClick) {
    if (_refs.image != nullptr) _refs.image->SetSprite(sprite);
    _id = id;
    _onClick = std::move(onClick);
    if (_refs.button != nullptr) {
        _refs.button->SetInteractable(enable);
        // One handler, whichever template the button was copied from.
        _refs.button->OnClick().RemoveAllListeners();
        // Bound to this object. With the old listeners gone, a second Init for another world still
        // gives one call for each press.
        _refs.button->OnClick().AddListener([this] { OnClick(); });
    }
    if (_refs.localizeText == nullptr) return;
    if (levelNameNeedTranslate)
        _refs.localizeText->SetKey(levelName);
    else
        _refs.localizeText->SetText(levelName);
}

void LevelOption::SetNumber(const std::string& number) {
    if (_refs.number != nullptr) _refs.number->SetText(number);
}

void LevelOption::OnClick() {
    if (_onClick) _onClick(_id);
}

// A copy starts with the source's pointers, so without this it would write to the source's picture
// and texts.
void LevelOption::RemapReferences(const Platform::CloneMap& map) {
    _refs.image = map.Remap(_refs.image);
    _refs.button = map.Remap(_refs.button);
    _refs.localizeText = map.Remap(_refs.localizeText);
    _refs.number = map.Remap(_refs.number);
}

}  // namespace Fennick::Menu
