// The player's sound and motion choices, kept in a file of their own beside the save (the save
// keeps its five keys).
#pragma once

#include <cstddef>
#include <string>

namespace Fennick::Framework {

class PlayerSettings {
public:
    float MusicVolume() const { return _musicVolume; }
    void SetMusicVolume(float v);
    float SoundVolume() const { return _soundVolume; }
    void SetSoundVolume(float v);
    bool MuteAll() const { return _muteAll; }
    void SetMuteAll(bool v) { _muteAll = v; }
    // Card and menu tweens become short fades; the character still walks.
    bool ReducedMotion() const { return _reducedMotion; }
    void SetReducedMotion(bool v) { _reducedMotion = v; }
    // The starting video plays at the first launch, and afterwards only when the player asks for it.
    bool StartingVideoSeen() const { return _startingVideoSeen; }
    void SetStartingVideoSeen(bool v) { _startingVideoSeen = v; }
    bool StartingVideoAtLaunch() const { return _startingVideoAtLaunch; }
    void SetStartingVideoAtLaunch(bool v) { _startingVideoAtLaunch = v; }
    bool PlayStartingVideoAtLaunch() const { return !_startingVideoSeen || _startingVideoAtLaunch; }

    // What the players hear: nothing while muted.
    float HeardMusicVolume() const { return _muteAll ? 0.0f : _musicVolume; }
    float HeardSoundVolume() const { return _muteAll ? 0.0f : _soundVolume; }

    static constexpr std::size_t MaxFileBytes = 64u * 1024u;

    std::string ToJson() const;
    // A missing key keeps its default; a volume outside 0 to 1 is clamped. False, with the reason,
    // when the text is not a settings object or a key has the wrong type.
    static bool FromJson(const std::string& text, PlayerSettings& out, std::string& error);

    bool operator==(const PlayerSettings&) const = default;

private:
    float _musicVolume = 1.0f;
    float _soundVolume = 1.0f;
    bool _muteAll = false;
    bool _reducedMotion = false;
    bool _startingVideoSeen = false;
    bool _startingVideoAtLaunch = false;
};

}  // namespace Fennick::Framework
