// StoryVideoInputHandler: the story browser's input area. Drags go to the browser; a tap goes
// only when it lands inside the play area (the middle entry).
#pragma once

#include "platform/component.h"
#include "platform/ui/pointer_events.h"

namespace Fennick::Platform {
class RectTransform;
}

namespace Fennick::Menu {

class StoryVideo;

class StoryVideoInputHandler : public Platform::Component,
                               public Platform::BeginDragHandler,
                               public Platform::DragHandler,
                               public Platform::EndDragHandler,
                               public Platform::PointerClickHandler {
public:
    struct SceneRefs {
        Platform::RectTransform* playConfirmArea = nullptr;
        StoryVideo* storyVideo = nullptr;
    };

    explicit StoryVideoInputHandler(SceneRefs refs) : _refs(refs) {}

    void OnBeginDrag(const Platform::PointerEventData& data) override;
    void OnDrag(const Platform::PointerEventData& data) override;
    void OnEndDrag(const Platform::PointerEventData& data) override;
    void OnPointerClick(const Platform::PointerEventData& data) override;

private:
    SceneRefs _refs;
};

}  // namespace Fennick::Menu
