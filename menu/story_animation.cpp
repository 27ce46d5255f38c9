/*
 * Switches one story entry between its still picture and the running video. Init hides the video
 * object and fills in the picture, the title and the locked text. OnPlay and OnPlayFinished then
 * flip two flags together, the video object's active state and the picture's enabled state, and
 * IsShowingVideo reads the same two back.
 */
#include "menu/story_animation.h"

#include "framework/localize_text.h"
#include "platform/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"

namespace Fennick::Menu {

void StoryAnimation::Init(bool canPlay, const Platform::Sprite* sprite, const std::string& worldNameKey,
                          const std::string& lockDescriptionKey) {
    Owner().SetActive(true);
    if (_refs.rawImage != nullptr) _refs.rawImage->SetActive(false);
    SetFirstFrameImage(sprite);
    SetWorldNameKey(worldNameKey);
    if (_refs.lockDescriptionRoot != nullptr) _refs.lockDescriptionRoot->SetActive(!canPlay);
    // An unlocked entry keeps its old text, which stays unseen because the root above it is
    // inactive.
    if (!canPlay && _refs.lockDescription != nullptr) _refs.lockDescription->SetKey(lockDescriptionKey);
}

void StoryAnimation::SetFirstFrameImage(const Platform::Sprite* sprite) {
    if (_refs.firstFrameImage != nullptr) _refs.firstFrameImage->SetSprite(sprite);
}

void StoryAnimation::SetWorldNameKey(const std::string& key) {
    if (_refs.worldName != nullptr) _refs.worldName->SetKey(key);
}

// The picture's component is hidden, not its object: the video image may sit inside it and zoom
// with it.
void StoryAnimation::OnPlay() {
    if (_refs.rawImage != nullptr) _refs.rawImage->SetActive(true);
    if (_refs.firstFrameImage != nullptr) _refs.firstFrameImage->SetEnabled(false);
}

// Sets fixed states rather than toggling, so the browser can call it both when the clip ends and
// again after the zoom out.
void StoryAnimation::OnPlayFinished() {
    if (_refs.rawImage != nullptr) _refs.rawImage->SetActive(false);
    if (_refs.firstFrameImage != nullptr) _refs.firstFrameImage->SetEnabled(true);
}

void StoryAnimation::SetVideoSource(Platform::VideoPlayer* player) {
    if (_refs.rawImage == nullptr) return;
    if (auto* image = _refs.rawImage->GetComponent<Platform::RawImage>()) image->SetVideoSource(player);
}

bool StoryAnimation::IsShowingVideo() const {
    return _refs.rawImage != nullptr && _refs.rawImage->ActiveSelf() &&
           (_refs.firstFrameImage == nullptr || !_refs.firstFrameImage->Enabled());
}

// Points a copy at its own objects. A reference added to SceneRefs needs a line here too, or each
// copy would go on driving the prefab's object.
void StoryAnimation::RemapReferences(const Platform::CloneMap& map) {
    _refs.rawImage = map.Remap(_refs.rawImage);
    _refs.rect = map.Remap(_refs.rect);
    _refs.firstFrameImage = map.Remap(_refs.firstFrameImage);
    _refs.firstFrameImageRect = map.Remap(_refs.firstFrameImageRect);
    _refs.playButton = map.Remap(_refs.playButton);
    _refs.worldName = map.Remap(_refs.worldName);
    _refs.lockDescriptionRoot = map.Remap(_refs.lockDescriptionRoot);
    _refs.lockDescription = map.Remap(_refs.lockDescription);
}

}  // namespace Fennick::Menu
