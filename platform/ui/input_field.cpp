/*
 * Edits a string from the frame's typed characters and mirrors it into a text label and a
 * placeholder. The focus itself lives in PointerEventSystem as its selected component; Update
 * compares it with _wasFocused to notice when an edit begins or ends. Text changes go through
 * SetText or SetTextWithoutNotify, which both end in Refresh.
 */
#include "platform/ui/input_field.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/pointer_event_system.h"
#include "platform/ui/text.h"

namespace Fennick::Platform {

void AppendUtf8(std::string& text, std::uint32_t c) {
    if (c < 0x80) {
        text.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        // Two bytes carry 5 and 6 bits: 0xE9 becomes 0xC3 0xA9. The longer forms add more six-bit
        // bytes, and values from 0x110000 up append nothing.
        text.push_back(static_cast<char>(0xC0 | (c >> 6)));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        text.push_back(static_cast<char>(0xE0 | (c >> 12)));
        text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x110000) {
        text.push_back(static_cast<char>(0xF0 | (c >> 18)));
        text.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

void PopUtf8(std::string& text) {
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((byte & 0xC0) != 0x80) return;  // the lead byte of the last character
    }
}

std::size_t CountUtf8(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char byte : text)
        if ((byte & 0xC0) != 0x80) ++n;
    return n;
}

void InputField::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    Refresh();
    _onValueChanged.Invoke(_text);
}

void InputField::SetTextWithoutNotify(std::string text) {
    _text = std::move(text);
    Refresh();
}

bool InputField::IsFocused() const {
    const auto* system = GetEngine().FindSystem<PointerEventSystem>();
    return system != nullptr && system->Selected() == this;
}

void InputField::ActivateInputField() {
    GetEngine().System<PointerEventSystem>(EnginePhase::Pointer).SetSelected(this);
    Refresh();
}

// Only gives up the selection; the end-edit event follows from the next check in Update.
void InputField::DeactivateInputField() {
    if (!IsFocused()) return;
    GetEngine().System<PointerEventSystem>(EnginePhase::Pointer).SetSelected(nullptr);
}

void InputField::OnPointerClick(const PointerEventData& data) {
    if (data.button == PointerButton::Left && IsInteractable()) ActivateInputField();
}

void InputField::Update() {
    Selectable::Update();
    bool focused = IsFocused();
    if (focused && !IsInteractable()) {
        DeactivateInputField();
        focused = false;
    }
    if (focused) {
        const Input& input = GetEngine().GetInput();
        std::string text = _text;
        for (std::uint32_t c : input.TextTyped()) {
            // Control codes are dropped, so typing cannot put a line break into the text;
            // Backspace and Enter are read as keys below.
            if (c < 0x20 || c == 0x7F) continue;
            // The limit holds for typed characters only; SetText does not cut its text.
            if (_characterLimit > 0 && CountUtf8(text) >= static_cast<std::size_t>(_characterLimit)) break;
            AppendUtf8(text, c);
        }
        if (input.KeyReleased(Key::Backspace)) PopUtf8(text);
        // One call for the whole frame, so listeners hear once of several characters, and not at
        // all if the text ends up the same.
        SetText(std::move(text));
        if (input.KeyReleased(Key::Enter)) {
            DeactivateInputField();
            focused = false;
        }
    }
    // Enter, a press elsewhere and a field made non-interactable all just clear the selection, so
    // this one place reports the end for all three.
    if (_wasFocused && !focused) _onEndEdit.Invoke(_text);
    if (_wasFocused != focused) {
        _wasFocused = focused;
        Refresh();
    }
}

void InputField::Refresh() const {
    // Uses the focus Update last noted, so the caret appears after Update has seen the change.
    const bool focused = _wasFocused;
    if (_textComponent != nullptr) _textComponent->SetText(focused ? _text + "|" : _text);
    if (_placeholder != nullptr) _placeholder->Owner().SetActive(_text.empty() && !focused);
}

void InputField::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    _textComponent = map.Remap(_textComponent);
    _placeholder = map.Remap(_placeholder);
}

}  // namespace Fennick::Platform
