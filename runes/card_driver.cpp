/*
 * Plays a card by calling its pointer handlers with event data built at the card's centre. A move
 * runs TurnTo, Lift, DragTo, Release; DragTo keeps its world point because Release ends the drag
 * there. PutBack replaces that last Release.
 */
#include "runes/card_driver.h"

#include "platform/render/camera.h"
#include "platform/trackable.h"
#include "platform/ui/rect_transform.h"
#include "runes/rune_card.h"

namespace Fennick::Level::Rune {

CardDriver::CardDriver(RuneCard& card, const Platform::Camera* camera) : _card(card), _camera(camera) {}

Platform::PointerEventData CardDriver::AtCard() const {
    Platform::PointerEventData data;
    const auto corners = Platform::RequireRectTransform(_card.Owner()).ScreenCorners();
    data.position = data.pressPosition = (corners[0] + corners[2]) * 0.5f;
    return data;
}

void CardDriver::TurnTo(int angle) {
    // Each tap adds 90 degrees modulo 360, so going from 270 to 90 takes two taps, by way of 0.
    for (int taps = 0; taps < 4 && _card.CurAngle() != angle; ++taps) {
        const int before = _card.CurAngle();
        _card.OnPointerClick(AtCard());
        if (_card.CurAngle() == before) break;
    }
}

bool CardDriver::Lift() {
    Platform::PointerEventData data = AtCard();
    data.dragging = true;
    _card.OnBeginDrag(data);
    return _card.IsDragging();
}

void CardDriver::DragTo(Vec3 worldPoint) {
    _point = worldPoint;
    Platform::PointerEventData data = AtCard();
    data.dragging = true;
    if (_camera != nullptr) {
        const Vec3 screen = _camera->WorldToScreenPoint(worldPoint);
        data.position = {screen.x, screen.y};
    }
    _card.OnDragAt(data, worldPoint);
}

void CardDriver::PutBack() {
    // A point far below the map takes the preview away, and the card plays nothing while its
    // indicator is hidden.
    DragTo({_point.x, -1000.0f, 0});
    Release();
}

void CardDriver::Release() {
    Platform::PointerEventData data = AtCard();
    data.dragging = true;
    if (_camera != nullptr) {
        const Vec3 screen = _camera->WorldToScreenPoint(_point);
        data.position = {screen.x, screen.y};
    }
    _card.OnEndDrag(data);
}

Platform::Task<void> CardDriver::Play(RuneCard& card, const Platform::Camera* camera, int angle, Vec2 point) {
    // The driver holds a plain reference, so this weak handle is checked after each wait, before
    // the card is touched again.
    Platform::Weak<RuneCard> alive(&card);
    CardDriver driver(card, camera);
    driver.TurnTo(angle);
    driver.Lift();
    auto lifted = Platform::NextFrame();
    co_await lifted;
    if (!alive) co_return;
    driver.DragTo({point.x, point.y, 0});
    auto dragged = Platform::NextFrame();
    co_await dragged;
    if (!alive) co_return;
    driver.Release();
}

}  // namespace Fennick::Level::Rune
