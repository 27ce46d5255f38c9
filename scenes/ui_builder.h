// Small helpers for scene builders: user-interface objects with a rectangle, a picture or a label.
#pragma once

#include <string>

#include "core/color.h"
#include "core/vec2.h"
#include "platform/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Fennick::Scenes {

// Where a rectangle sits in its parent: anchors, pivot, position relative to the anchors, size.
struct Place {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{0, 0};
    Vec2 size{100, 100};

    // Covers the whole parent.
    static Place Fill() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}; }
    static Place Center(Vec2 size, Vec2 position = {0, 0}) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size}; }
    // A band across the top or the bottom of the parent, height pixels tall.
    static Place Top(float height) { return {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, height}}; }
    static Place Bottom(float height) { return {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, height}}; }
};

inline Platform::RectTransform& Layout(Platform::GameObject& object, const Place& place) {
    auto* rect = object.GetComponent<Platform::RectTransform>();
    if (rect == nullptr) rect = &object.AddComponent<Platform::RectTransform>();
    rect->SetAnchors(place.anchorMin, place.anchorMax);
    rect->SetPivot(place.pivot);
    rect->SetSizeDelta(place.size);
    rect->SetAnchoredPosition(place.position);
    return *rect;
}

inline Platform::GameObject& UiObject(Platform::GameObject& parent, std::string name, const Place& place) {
    Platform::GameObject& object = parent.CreateChild(std::move(name));
    Layout(object, place);
    return object;
}

inline Platform::Image& UiImage(Platform::GameObject& parent, std::string name, const Place& place,
                                const Platform::Sprite* sprite, Color color = {1, 1, 1, 1}) {
    Platform::GameObject& object = UiObject(parent, std::move(name), place);
    auto& image = object.AddComponent<Platform::Image>(sprite);
    image.SetColor(color);
    return image;
}

inline Platform::Text& UiText(Platform::GameObject& parent, std::string name, const Place& place, int fontSize,
                              Color color = {1, 1, 1, 1}, Platform::TextAlign align = Platform::TextAlign::Center) {
    Platform::GameObject& object = UiObject(parent, std::move(name), place);
    auto& text = object.AddComponent<Platform::Text>();
    text.SetFontSize(fontSize);
    text.SetColor(color);
    text.SetAlignment(align);
    return text;
}

}  // namespace Fennick::Scenes
