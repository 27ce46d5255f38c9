// SettingsPanel: the sound and motion controls on the menu's settings panel: music and sound
// volume sliders, mute all, reduced motion and starting-video-at-launch switches. Every change is the game manager's at
// once; a slider writes the settings file when it is let go. It also marks the current language's
// button.
#pragma once

#include <optional>
#include <vector>

#include "framework/language.h"
#include "platform/component.h"

namespace Fennick::Platform {
class AudioPlayer;
class Image;
class Slider;
struct AudioClip;
struct Sprite;
}  // namespace Fennick::Platform

namespace Fennick::Framework {
class PlayerSettings;
}

namespace Fennick::Menu {

class SettingsPanel : public Platform::Component {
public:
    // A switch: pressed, it turns over; its picture shows which way it stands.
    struct Switch {
        Platform::Image* image = nullptr;  // on an object with a button
        const Platform::Sprite* on = nullptr;
        const Platform::Sprite* off = nullptr;
    };
    // A language button, on an object with a button; the current language's shows `chosen`.
    struct LanguageButton {
        Platform::Image* image = nullptr;
        Framework::Language language = Framework::Language::Chinese;
    };
    struct SceneRefs {
        std::vector<LanguageButton> languages;
        const Platform::Sprite* chosenLanguage = nullptr;
        const Platform::Sprite* otherLanguage = nullptr;
        Platform::Slider* musicVolume = nullptr;
        Platform::Slider* soundVolume = nullptr;
        Switch muteAll;
        Switch reducedMotion;
        Switch startingVideo;  // the starting video at every launch
        // The sound slider's click, heard at the volume it was left at; either may be empty.
        Platform::AudioPlayer* soundSource = nullptr;
        const Platform::AudioClip* clickSound = nullptr;
    };

    explicit SettingsPanel(SceneRefs refs) : _refs(refs) {}
    const SceneRefs& Refs() const { return _refs; }

    // Shows the stored settings on the controls.
    void Refresh();
    void ToggleMuteAll();
    void ToggleReducedMotion();
    void ToggleStartingVideo();

protected:
    void Awake() override;
    void Start() override { Refresh(); }
    // The language can change from any button at any time: the panel follows it.
    void Update() override;

private:
    void SetVolume(bool music, float value, bool released);
    void Flip(bool (Framework::PlayerSettings::*get)() const, void (Framework::PlayerSettings::*set)(bool),
              const Switch& shown);
    static void ShowSwitch(const Switch& s, bool on);
    void ShowLanguage(Framework::Language language);

    SceneRefs _refs;
    std::optional<Framework::Language> _shownLanguage;
};

}  // namespace Fennick::Menu
