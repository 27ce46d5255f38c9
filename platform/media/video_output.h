// VideoOutput: shows a video player's current frame on the raw image of its object. Several
// images may show the same player (every story entry shows the menu's one player).
#pragma once

#include "platform/component.h"
#include "platform/media/video_player.h"
#include "platform/trackable.h"

namespace Fennick::Platform {

class RawImage;

class VideoOutput : public Cloneable<VideoOutput> {
public:
    VideoOutput() = default;
    explicit VideoOutput(VideoPlayer* player) : _player(player) {}
    VideoOutput(const VideoOutput& other) : Cloneable(other), _player(other._player) {}

    VideoPlayer* Player() const { return _player.Get(); }
    void SetPlayer(VideoPlayer* player) { _player = player; }

    // Called by the media system after the players have advanced.
    void Refresh();

    void RemapReferences(const CloneMap& map) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Weak<VideoPlayer> _player;
    bool _registered = false;
};

}  // namespace Fennick::Platform
