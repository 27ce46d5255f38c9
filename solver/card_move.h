// A move as designers and the tools write it, CARD:ANGLE:X,Y: the card's index in the hand, its
// turn and the world point the card is released over.
#pragma once

#include <optional>
#include <string>

#include "core/vec2.h"

namespace Fennick::Level {

struct CardMove {
    int card = 0;
    int angle = 0;  // 0, 90, 180 or 270
    Vec2 point{};   // world units: x to the right, y up (the map's rows go down from 0)

    // CARD:ANGLE:X,Y with the point in the shortest form that reads back.
    std::string Text() const;
    bool operator==(const CardMove&) const = default;
};

// CARD:ANGLE:X,Y; nullopt with the reason in error.
std::optional<CardMove> ParseCardMove(const std::string& text, std::string& error);

}  // namespace Fennick::Level
