/*
 * Writes a label's text and font. Both setters record whether a key or a direct text is in use,
 * then go through OnLanguageChanged, which translates keys again but leaves direct text alone.
 */
#include "framework/localize_text.h"

#include "framework/game_manager.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui/text.h"

namespace Fennick::Framework {

bool LocalizeText::EnsureText() {
    // Looked up when first needed and then kept, so a setter called before Awake still finds its
    // label.
    if (_text == nullptr) _text = Owner().GetComponent<Platform::Text>();
    if (_text == nullptr) Platform::Log::Error("localization: '{}' has no text label to write", Owner().Name());
    return _text != nullptr;
}

void LocalizeText::SetKey(std::string newKey) {
    _isUsingTextDirectly = false;
    EnsureText();
    _key = std::move(newKey);
    OnLanguageChanged();
}

void LocalizeText::SetText(const std::string& newText) {
    _isUsingTextDirectly = true;
    if (EnsureText()) _text->SetText(newText);
    OnLanguageChanged();
}

void LocalizeText::OnLanguageChanged() {
    if (!EnsureText()) return;
    GameManager* manager = GameManager::Instance();
    // Without a manager the label is not translated, but the key stays stored for a later call.
    if (manager == nullptr) return;
    if (!_isUsingTextDirectly) _text->SetText(manager->GetLocalizationText(_key));
    _text->SetFont(_fixedFont ? *_fixedFont : manager->Font());
}

void LocalizeText::RemapReferences(const Platform::CloneMap& map) { _text = map.Remap(_text); }

}  // namespace Fennick::Framework
