// InputField: a one-line text field. A click gives it the keyboard focus; while focused it takes
// the text typed through Input, Backspace removes the last character and Enter ends the edit,
// as does a press elsewhere.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/pointer_events.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace Fennick::Platform {

class Text;

class InputField : public Cloneable<InputField, Selectable>, public PointerClickHandler {
public:
    const std::string& Value() const { return _text; }
    // The listeners hear of a change.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    // In characters (code points); 0: no limit.
    int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit) { _characterLimit = limit; }
    UiEvent<const std::string&>& OnValueChanged() { return _onValueChanged; }
    UiEvent<const std::string&>& OnEndEdit() { return _onEndEdit; }

    // The label that shows the text, and the one shown while the text is empty.
    void SetTextComponent(Text* text) { _textComponent = text; }
    void SetPlaceholder(Text* placeholder) { _placeholder = placeholder; }

    bool IsFocused() const;
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(const PointerEventData& data) override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void Update() override;

private:
    void Refresh() const;

    std::string _text;
    int _characterLimit = 0;
    Text* _textComponent = nullptr;
    Text* _placeholder = nullptr;
    bool _wasFocused = false;
    UiEvent<const std::string&> _onValueChanged;
    UiEvent<const std::string&> _onEndEdit;
};

// Appends a code point to UTF-8 text; removes the last code point.
void AppendUtf8(std::string& text, std::uint32_t codePoint);
void PopUtf8(std::string& text);
std::size_t CountUtf8(const std::string& text);

}  // namespace Fennick::Platform
