// GameManager: the one component that lives for the whole run. It switches scenes behind the
// loading screen, owns the player save, the progression rules and the language tables, and
// steps back one screen on Escape.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/language.h"
#include "framework/localization_manager.h"
#include "framework/player_levels.h"
#include "framework/player_save.h"
#include "framework/player_settings.h"
#include "game_data/catalogue.h"
#include "platform/component.h"
#include "platform/devices.h"
#include "platform/file_system.h"
#include "platform/task.h"
#include "platform/trackable.h"
#include "platform/ui/motion.h"

namespace Fennick::Platform {
class Camera;
class CanvasGroup;
class GameObject;
}  // namespace Fennick::Platform

namespace Fennick::Framework {

class LocalizeText;
class BackStep;

class GameManager : public Platform::Component {
public:
    // One entry per language: its table (a text file under the content root) and its font.
    class LocalizationSetting {
    public:
        LocalizationSetting(Framework::Language language, std::string textAsset, Platform::FontFace fontAsset)
            : _language(language), _textAsset(std::move(textAsset)), _fontAsset(std::move(fontAsset)) {}
        Framework::Language Language() const { return _language; }
        const std::string& TextAsset() const { return _textAsset; }
        const Platform::FontFace& FontAsset() const { return _fontAsset; }

    private:
        Framework::Language _language;
        std::string _textAsset;
        Platform::FontFace _fontAsset;
    };

    struct SceneRefs {
        std::shared_ptr<const Catalogue> catalogue;  // the game setting and the world list
        Platform::CanvasGroup* loadingMenu = nullptr;
        float loadingMenuFadeTime = 0.1f;
        // A short message over every scene (a level that could not be opened); none: not shown.
        Platform::CanvasGroup* notice = nullptr;
        LocalizeText* noticeText = nullptr;
        Platform::GameObject* uiRoot = nullptr;
        Platform::Camera* mainCamera = nullptr;
        std::vector<LocalizationSetting> localizationSettings;
        // Today's daily puzzle, made and proven on the device (the generator lives above this
        // layer); empty: the game has none.
        std::function<std::optional<PlayerLevel>()> dailyPuzzle;
        // Today on the player's clock, in days since 1970-01-01; empty: no streak is shown.
        std::function<int()> today;
    };

    explicit GameManager(SceneRefs refs);
    ~GameManager() override;

    // The shared game manager: the newest one that still exists (one engine has one; a second
    // engine in the process is served by its own while it lives).
    static GameManager* Instance();

    const Framework::GameSetting& GameSetting() const { return _refs.catalogue->gameSetting; }
    const Framework::WorldSettings& WorldSettings() const { return _refs.catalogue->worldSettings; }
    Platform::Camera* MainCamera() const { return _refs.mainCamera; }
    const SceneRefs& Refs() const { return _refs; }
    bool ShowWorldVideoOnNextLoad() const { return _showWorldVideoOnNextLoad; }
    bool IsLoading() const { return _isLoading; }
    int CurWorldIndex() const { return _curWorldIndex; }
    int CurLevelIndex() const { return _curLevelIndex; }
    float ScrollPos() const { return _scrollPos; }
    const Framework::PlayerSave& PlayerSave() const { return _playerSave; }
    const std::vector<std::string>& ActiveScenes() const { return _activeScenes; }

    // Scene flows; each returns at once and is ignored while a flow runs.
    void LoadMenu();
    void LoadLevel(int worldIdx, int levelIdx);
    void LoadNextLevel();
    void LoadEditor(int worldIdx);
    // The editor with a level file of the player's level folder opened in it.
    void LoadEditor(int worldIdx, std::string levelFile);
    // One of the player's own levels (or one received as a code): a win is kept in the player
    // levels' record, never in the save; leaving it shows the menu's list of the player's levels.
    void LoadPlayerLevel(PlayerLevel level);
    // Makes today's puzzle behind the loading screen and plays it; nothing while a scene loads, and
    // the screen stays when there is none.
    void PlayDailyPuzzle();
    int DailyStreak() const { return _playerSave.DailyStreak(); }
    // The streak as it stands today: 0 once a day was missed.
    int CurrentDailyStreak() const { return _refs.today ? _playerSave.DailyStreakOn(_refs.today()) : 0; }
    // "3 days in a row" in the player's language; empty for no streak.
    std::string DailyStreakText(int days) const;
    // A level code (or a level file's text) from outside the game, a link's "#level=" for one: the
    // menu's My levels shows it on its paste page, at once or as soon as the menu is up.
    // title: the name a level file's text is received under (its file's), empty for a code.
    struct ReceivedLevelText {
        std::string text;
        std::string title;
    };
    void ReceiveLevelText(std::string text, std::string title = {}) {
        _receivedLevelText = ReceivedLevelText{std::move(text), std::move(title)};
    }
    std::optional<ReceivedLevelText> TakeReceivedLevelText() { return std::exchange(_receivedLevelText, std::nullopt); }
    // The player's level being played, or null in a catalogue level.
    const PlayerLevel* CurPlayerLevel() const { return _playerLevel ? &*_playerLevel : nullptr; }
    // Whether this copy holds the save folder's lock: only then does it write there (the save,
    // the settings, the editor's recovery file). A lock another copy holds, or one that cannot be
    // taken at all, leaves the folder to the others.
    bool HoldsSaveLock() const { return _saveLock != nullptr; }
    // Set from a development checkout on purpose: the editor then saves into the content folder
    // and may replace shipped levels (after asking).
    bool ContentWritable() const { return _contentWritable; }
    void SetContentWritable(bool writable) { _contentWritable = writable; }
    // For the editor's test play: one more scene beside the others, behind the loading screen.
    Platform::Task<void> LoadSceneAsync(std::string sceneName);
    Platform::Task<void> UnloadScene(std::string sceneName);
    void RegisterUI(Platform::GameObject& ui, const std::string& sceneName);

    // Progression.
    bool IsWorldUnlock(int worldIndex) const;
    bool IsWorldComplete(int worldIndex) const;
    bool IsLevelUnlock(int worldIndex, int levelIndex) const;
    bool IsLevelComplete(int worldIndex, int levelIndex) const;
    void OnCurLevelComplete();
    void UnlockAllLevel();
    void UnlockEverything();
    void ResetGame();
    // The player's own levels: their wins and proofs, and where their files are kept.
    const PlayerLevelRecord& PlayerLevels() const { return _playerLevels; }
    void SetPlayerLevelProof(const std::string& key, int cards);
    std::string PlayerLevelFolder(int worldIndex) const;
    std::string PlayerLevelsPath() const;

    // Localization.
    std::string GetLocalizationText(const std::string& key) const;
    Framework::Language Language() const { return _playerSave.GetLanguage(); }
    // The font of the current language; an error and the first entry's font when it has none.
    const Platform::FontFace& Font() const;
    void ToggleLanguage(const std::string& languageName);
    // Volumes, mute and reduced motion: applied at once and kept in their own file; Later (a
    // slider still held) writes the file at the next call that does not say Later.
    enum class SettingsWrite { Now, Later };
    const PlayerSettings& GetPlayerSettings() const { return _settings; }
    void SetPlayerSettings(const PlayerSettings& settings, SettingsWrite write = SettingsWrite::Now);
    // The starting video at launch: at the first one, then only when the player asks for it.
    bool PlayStartingVideoAtLaunch() const { return _settings.PlayStartingVideoAtLaunch(); }
    void OnStartingVideoSeen();
    // The level Continue opens (world and level index); none when every open level is won.
    std::optional<std::pair<int, int>> ContinueLevel() const;
    // Shows the translation of key over every scene for a few seconds.
    void ShowNotice(const std::string& key);
    // The same with "{0}" in the translation replaced by value.
    void ShowNotice(const std::string& key, const std::string& value);

    // The save file: "Save.txt" in the persistent data folder.
    std::string SavePath() const;
    std::string SettingsPath() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class Flow { StartUpMenu, Menu, Level, PlayerLevel, DailyPuzzle, Editor };

    Framework::PlayerSave GetNewPlayerSave() const;
    // Today's puzzle as the player's level to play; false when there is none.
    bool MakeDailyPuzzle();
    void LoadSave();
    void KeepUnreadableSave(const std::string& path, const std::string& error);
    void LoadSettings();
    void ApplySettings();
    void WriteSave();
    void LoadPlayerLevels();
    void WritePlayerLevels(bool tellPlayer);
    void LoadMenuWithStartingVideo();
    // The controller Escape steps back in: a level (over the editor in a test play), the menu, the editor.
    BackStep* TopController() const;
    const std::string& SceneName(Flow flow) const;
    void StartFlow(Flow flow);
    Platform::Task<void> RunFlow(Flow flow);
    Platform::Task<void> OnLoadingStart();
    Platform::Task<void> OnLoadingEnd();
    Platform::Task<void> RunNotice(int serial);
    Platform::Task<void> UnloadAllAsync();
    Platform::Task<void> LoadSceneAsyncInternal(std::string sceneName);
    void InitController(Flow flow);
    void DestroyUI(const std::string& sceneName);

    SceneRefs _refs;
    int _quitGuard = -1;
    int _noticeSerial = 0;  // a newer notice outlives the fade of an older one
    std::vector<std::string> _activeScenes;
    std::map<std::string, Platform::Weak<Platform::GameObject>> _sceneUIMap;
    Framework::PlayerSave _playerSave;
    PlayerSettings _settings;
    PlayerSettings _writtenSettings;  // what the settings file holds
    bool _keepSettingsFile = false;   // an unreadable settings file that could not be kept aside
    bool _contentWritable = false;
    std::unique_ptr<Platform::FileLock> _saveLock;  // held for the whole run
    std::string _readOnlySave;                      // why the save is not written, if it is not
    std::string _readOnlyNotice;                    // the notice that tells the player so
    bool _readOnlyNoticeShown = false;              // once, when the first screen is up
    bool _isLoading = false;
    int _curWorldIndex = 0;
    int _curLevelIndex = 0;
    float _scrollPos = 0.0f;
    bool _showWorldVideoOnNextLoad = false;
    std::optional<PlayerLevel> _playerLevel;
    bool _openPlayerLevels = false;  // the menu shows the player's levels once it is set up
    std::string _editorFile;         // opened by the editor once it is set up
    std::optional<ReceivedLevelText> _receivedLevelText;
    PlayerLevelRecord _playerLevels;
    std::unique_ptr<LocalizationManager> _localizationManager;
};

// How the interface moves, as the player chose: the one place that reads reduced motion. Full
// motion without a game manager.
Platform::Motion CurrentMotion();

// Placed on the interface root of the menu, level and editor scenes: hands it to the game
// manager when it is created.
class AdditiveSceneUI : public Platform::Component {
protected:
    void Awake() override;
};

}  // namespace Fennick::Framework
