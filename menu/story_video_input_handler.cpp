/*
 * Passes pointer events on to the story browser: drags go through wherever they happen, while a
 * click counts only inside playConfirmArea.
 */
#include "menu/story_video_input_handler.h"

#include "menu/story_video.h"
#include "platform/ui/rect_transform.h"

namespace Fennick::Menu {

void StoryVideoInputHandler::OnBeginDrag(const Platform::PointerEventData& data) {
    if (_refs.storyVideo != nullptr) _refs.storyVideo->OnBeginDrag(data);
}

void StoryVideoInputHandler::OnDrag(const Platform::PointerEventData& data) {
    if (_refs.storyVideo != nullptr) _refs.storyVideo->OnDrag(data);
}

void StoryVideoInputHandler::OnEndDrag(const Platform::PointerEventData& data) {
    if (_refs.storyVideo != nullptr) _refs.storyVideo->OnEndDrag(data);
}

void StoryVideoInputHandler::OnPointerClick(const Platform::PointerEventData& data) {
    // Without a confirm area no tap can start a story, though dragging still works.
    if (_refs.storyVideo == nullptr || _refs.playConfirmArea == nullptr) return;
    if (Platform::RectangleContainsScreenPoint(*_refs.playConfirmArea, data.position))
        _refs.storyVideo->OnPointerClick(data);
}

}  // namespace Fennick::Menu
