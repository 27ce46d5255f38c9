/*
 * Fills one picture slot: the lock text object is active only while the world is locked, its key
 * is left alone once unlocked, and unassigned references are skipped.
 */
#include "menu/world_image.h"

#include "framework/localize_text.h"
#include "platform/game_object.h"
#include "platform/ui/image.h"

namespace Fennick::Menu {

void WorldImage::Init(const Platform::Sprite* sprite, bool isUnlocked, const std::string& lockedKey) {
    if (_refs.image != nullptr) _refs.image->SetSprite(sprite);
    if (_refs.localizeTextRoot != nullptr) _refs.localizeTextRoot->SetActive(!isUnlocked);
    if (!isUnlocked && _refs.localizeText != nullptr) _refs.localizeText->SetKey(lockedKey);
}

}  // namespace Fennick::Menu
