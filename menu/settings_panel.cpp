/*
 * Ties the settings controls to the game manager's PlayerSettings in both directions. Awake hooks
 * the sliders and switches, Refresh copies the stored values onto them, and a change goes back by
 * copying the settings, altering one value and handing the copy to SetPlayerSettings. The panel
 * keeps no settings of its own, just the language it last marked, which Update compares with the
 * game's. With no game manager, nothing is refreshed or stored.
 */
#include "menu/settings_panel.h"

#include "framework/game_manager.h"
#include "platform/game_object.h"
#include "platform/media/audio_player.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

namespace Fennick::Menu {

using Framework::GameManager;

namespace {

void OnPress(const SettingsPanel::Switch& s, std::function<void()> onPress) {
    // A switch without an image, or whose object has no button, is left unwired, so a scene may
    // leave one out.
    if (s.image == nullptr) return;
    if (auto* button = s.image->Owner().GetComponent<Platform::Button>()) button->OnClick().AddListener(onPress);
}

}  // namespace

// The controls and the panel are one scene's interface: they go together.
void SettingsPanel::Awake() {
    if (Platform::Slider* music = _refs.musicVolume) {
        music->OnValueChanged().AddListener([this](float v) { SetVolume(true, v, false); });
        music->OnReleased().AddListener([this](float v) { SetVolume(true, v, true); });
    }
    if (Platform::Slider* sound = _refs.soundVolume) {
        sound->OnValueChanged().AddListener([this](float v) { SetVolume(false, v, false); });
        sound->OnReleased().AddListener([this](float v) {
            SetVolume(false, v, true);
            // Played after SetVolume: the other order would start the click before the released
            // value is set.
            if (_refs.soundSource != nullptr) _refs.soundSource->PlayOneShot(_refs.clickSound);
        });
    }
    OnPress(_refs.muteAll, [this] { ToggleMuteAll(); });
    OnPress(_refs.reducedMotion, [this] { ToggleReducedMotion(); });
    OnPress(_refs.startingVideo, [this] { ToggleStartingVideo(); });
}

void SettingsPanel::Refresh() {
    const GameManager* game = GameManager::Instance();
    if (game == nullptr) return;
    const Framework::PlayerSettings& s = game->GetPlayerSettings();
    // Set without notifying: a plain set would run the listeners from Awake and send the value
    // just read back to the game manager.
    if (_refs.musicVolume != nullptr) _refs.musicVolume->SetValueWithoutNotify(s.MusicVolume());
    if (_refs.soundVolume != nullptr) _refs.soundVolume->SetValueWithoutNotify(s.SoundVolume());
    ShowSwitch(_refs.muteAll, s.MuteAll());
    ShowSwitch(_refs.reducedMotion, s.ReducedMotion());
    ShowSwitch(_refs.startingVideo, s.StartingVideoAtLaunch());
    ShowLanguage(game->Language());
}

void SettingsPanel::Update() {
    const GameManager* game = GameManager::Instance();
    // Until the first ShowLanguage the optional is empty and differs from every language; after
    // that the buttons are redrawn just when the language changes.
    if (game != nullptr && _shownLanguage != game->Language()) ShowLanguage(game->Language());
}

void SettingsPanel::ShowLanguage(Framework::Language language) {
    _shownLanguage = language;
    for (const LanguageButton& b : _refs.languages)
        if (b.image != nullptr) b.image->SetSprite(b.language == language ? _refs.chosenLanguage : _refs.otherLanguage);
}

void SettingsPanel::SetVolume(bool music, float value, bool released) {
    GameManager* game = GameManager::Instance();
    if (game == nullptr) return;
    Framework::PlayerSettings s = game->GetPlayerSettings();
    if (music)
        s.SetMusicVolume(value);
    else
        s.SetSoundVolume(value);
    game->SetPlayerSettings(s, released ? GameManager::SettingsWrite::Now : GameManager::SettingsWrite::Later);
}

void SettingsPanel::ToggleMuteAll() {
    Flip(&Framework::PlayerSettings::MuteAll, &Framework::PlayerSettings::SetMuteAll, _refs.muteAll);
}

void SettingsPanel::ToggleReducedMotion() {
    Flip(&Framework::PlayerSettings::ReducedMotion, &Framework::PlayerSettings::SetReducedMotion, _refs.reducedMotion);
}

void SettingsPanel::ToggleStartingVideo() {
    Flip(&Framework::PlayerSettings::StartingVideoAtLaunch, &Framework::PlayerSettings::SetStartingVideoAtLaunch,
         _refs.startingVideo);
}

// Turns one on/off setting over through its getter and setter, so the three switches share one
// path. The getter is asked again after the set, so the picture shows what the settings hold, not
// what was asked for.
void SettingsPanel::Flip(bool (Framework::PlayerSettings::*get)() const, void (Framework::PlayerSettings::*set)(bool),
                         const Switch& shown) {
    GameManager* game = GameManager::Instance();
    if (game == nullptr) return;
    Framework::PlayerSettings s = game->GetPlayerSettings();
    (s.*set)(!(s.*get)());
    game->SetPlayerSettings(s);
    ShowSwitch(shown, (s.*get)());
}

void SettingsPanel::ShowSwitch(const Switch& s, bool on) {
    if (s.image != nullptr) s.image->SetSprite(on ? s.on : s.off);
}

}  // namespace Fennick::Menu
