// Small helpers for scene builders: interface objects with a picture or a label, placed by the
// engine's rectangle description.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/color.h"
#include "framework/localize_text.h"
#include "platform/game_object.h"
#include "platform/media/audio_player.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "scenes/fonts.h"

namespace Fennick::Scenes {

using Platform::RectSpec;

// A band across the top or the bottom of the parent, height pixels tall.
inline RectSpec TopBand(float height) { return {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, height}}; }
inline RectSpec BottomBand(float height) { return {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, height}}; }
inline RectSpec Centered(Vec2 size, Vec2 position = {0, 0}) { return RectSpec::At({0.5f, 0.5f}, position, size); }

inline Platform::GameObject& UiObject(Platform::GameObject& parent, std::string name, const RectSpec& spec) {
    return Platform::CreateRect(parent, std::move(name), spec).Owner();
}

inline Platform::Image& UiImage(Platform::GameObject& parent, std::string name, const RectSpec& spec,
                                const Platform::Sprite* sprite, Color color = {1, 1, 1, 1}) {
    auto& image = UiObject(parent, std::move(name), spec).AddComponent<Platform::Image>(sprite);
    image.SetColor(color);
    return image;
}

inline Platform::Text& UiText(Platform::GameObject& parent, std::string name, const RectSpec& spec, int fontSize,
                              Color color = {1, 1, 1, 1}, Platform::TextAlign align = Platform::TextAlign::Center) {
    auto& text = UiObject(parent, std::move(name), spec).AddComponent<Platform::Text>();
    text.SetFontSize(fontSize);
    text.SetColor(color);
    text.SetAlignment(align);
    return text;
}

// Every button under root, made so far, clicks audibly on player. Called once the root is built.
inline void AddClickSound(Platform::GameObject& root, Platform::AudioPlayer& player, const Platform::AudioClip* clip) {
    for (Platform::Button* button : root.GetComponentsInChildren<Platform::Button>(true))
        button->OnClick().AddListener([&player, clip] { player.PlayOneShot(clip); });
}

inline Platform::Button& UiButton(Platform::GameObject& parent, std::string name, const RectSpec& spec,
                                  const Platform::Sprite* sprite, std::function<void()> onClick) {
    Platform::Image& image = UiImage(parent, std::move(name), spec, sprite);
    auto& button = image.Owner().AddComponent<Platform::Button>();
    button.OnClick().AddListener(std::move(onClick));
    return button;
}

// A label that shows a key's translation in the current language's font, smaller where a
// language needs more room than its box (down to two thirds of its size).
inline Platform::Text& LocalizedText(Platform::GameObject& parent, std::string name, const RectSpec& spec, int fontSize,
                                     Color color, std::string key) {
    Platform::Text& text = UiText(parent, std::move(name), spec, fontSize, color);
    text.SetFont(FontFor(Framework::Language::English));
    text.SetBestFit(true, fontSize * 2 / 3);
    text.Owner().AddComponent<Framework::LocalizeText>(
        Framework::LocalizeText::SceneRefs{std::move(key), &text, std::nullopt});
    return text;
}

}  // namespace Fennick::Scenes
