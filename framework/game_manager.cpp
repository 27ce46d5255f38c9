#include "framework/game_manager.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/localize_text.h"
#include "framework/progression.h"
#include "framework/scene_controllers.h"
#include "game_data/content_path.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/media/audio_player.h"
#include "platform/media/media_system.h"
#include "platform/render/camera.h"
#include "platform/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"

namespace Fennick::Framework {

namespace Log = Platform::Log;
using Platform::Task;

namespace {
// The game managers that exist, oldest first: the one piece of shared state the game defines. The
// newest is the instance, so that a second engine in the process (a level tool run inside a test)
// is served by its own, and the first is the instance again once it goes.
std::vector<Platform::Weak<GameManager>>& SharedInstances() {
    static std::vector<Platform::Weak<GameManager>> instances;
    return instances;
}
}  // namespace

GameManager::GameManager(SceneRefs refs) : _refs(std::move(refs)) {
    if (!_refs.catalogue) throw std::logic_error("GameManager needs the catalogue: fill SceneRefs::catalogue");
}

GameManager::~GameManager() = default;

GameManager* GameManager::Instance() {
    const auto& all = SharedInstances();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (GameManager* manager = it->Get()) return manager;
    return nullptr;
}

void GameManager::Awake() {
    SharedInstances().emplace_back(this);
    // The window's close button during a level leaves the level, as Escape does, not the game.
    _quitGuard = GetEngine().AddQuitGuard([this] {
        auto* level = GetEngine().Scenes().FindFirst<LevelController>();
        if (level == nullptr) return false;
        if (!_isLoading) level->StepBack();
        return true;
    });
    _localizationManager = std::make_unique<LocalizationManager>();
    const auto& storage = GetEngine().GetStorage();
    for (const auto& setting : _refs.localizationSettings) {
        const std::string path = Platform::Storage::Join(storage.DataPath(), setting.TextAsset());
        auto text = storage.ReadText(path);
        if (!text) {
            Log::Error("localization: cannot read the {} table {}", LanguageName(setting.Language()), path);
            continue;
        }
        _localizationManager->AddLanguage(setting.Language(), *text);
    }
}

void GameManager::Start() {
    // Comes before the flow, so progress, language and volumes are in place before the first scene
    // is set up.
    LoadSave();
    GetEngine().GetBackend().RequestDisplay({540, 1080}, true);
    LoadMenuWithStartingVideo();
}

void GameManager::Update() {
    Platform::Input& input = GetEngine().GetInput();
    // A level file dropped outside the menu (the menu takes its own at once) waits for it.
    if (!input.DroppedFiles().empty() && GetEngine().Scenes().FindFirst<MenuController>() == nullptr) {
        const std::string& path = input.DroppedFiles().back();
        std::string error;
        if (auto text = GetEngine().GetStorage().ReadText(path, Level::MaxLevelTextBytes, error))
            ReceiveLevelText(std::move(*text), Level::AssetName(path));
        else
            Log::Warn("game: the dropped file {} cannot be read: {}", path, error.empty() ? "missing" : error);
    }
    if (!input.HasKeyboard() || !input.KeyReleased(Platform::Key::Escape)) return;
    input.ConsumeKey(Platform::Key::Escape);
    if (_isLoading) return;
    // One screen back; with nothing to step back to the game quits, saving nothing (the save is
    // written only when progress or language change).
    Framework::BackStep* screen = TopController();
    if (screen == nullptr || !screen->StepBack()) GetEngine().RequestQuit();
}

Framework::BackStep* GameManager::TopController() const {
    // During a test play the level lies over the editor: the level steps back first.
    auto& scenes = GetEngine().Scenes();
    if (auto* level = scenes.FindFirst<LevelController>()) return level;
    if (auto* menu = scenes.FindFirst<MenuController>()) return menu;
    return scenes.FindFirst<EditorController>();
}

void GameManager::OnDestroy() {
    GetEngine().RemoveQuitGuard(_quitGuard);
    std::erase_if(SharedInstances(), [this](const Platform::Weak<GameManager>& m) { return !m || m.Get() == this; });
}

// ---- save -------------------------------------------------------------------------------------

std::string GameManager::SavePath() const {
    return Platform::Storage::Join(GetEngine().GetStorage().PersistentDataPath(), "Save.txt");
}

std::string GameManager::SettingsPath() const {
    return Platform::Storage::Join(GetEngine().GetStorage().PersistentDataPath(), "Settings.txt");
}

Framework::PlayerSave GameManager::GetNewPlayerSave() const { return Progression::NewSave(WorldSettings()); }

void GameManager::LoadSave() {
    auto& storage = GetEngine().GetStorage();
    const std::string folder = storage.PersistentDataPath();
    const std::string path = SavePath();
    // One running copy owns the save folder; another one reads the save but never writes it. A
    // lock that cannot be taken at all is treated as another copy's: writing without it could
    // replace the files of a copy that holds it.
    Platform::Storage::FolderLock lock = storage.TakeFolderLock(folder);
    _saveLock = std::move(lock.lock);
    _readOnlySave.clear();
    _readOnlyNotice.clear();
    if (lock.heldByAnother) {
        _readOnlySave = "another copy of the game is running with " + folder;
        _readOnlyNotice = "save_in_use";
        Log::Warn("save: {}; this copy will not write the save", _readOnlySave);
    } else if (!_saveLock) {
        _readOnlySave = "the save folder's lock cannot be taken (" + lock.why + ")";
        _readOnlyNotice = "save_not_locked";
        Log::Warn("save: {}; this copy will not write the save", _readOnlySave);
    } else {
        storage.RemoveStaleTemporaries(folder);
    }

    Framework::PlayerSave fresh = GetNewPlayerSave();
    _playerSave = fresh;
    if (storage.Kind(path) == Platform::FileKind::Missing) {
        // A first start speaks the system's language when the game has it.
        const std::string locale = GetEngine().GetBackend().PreferredLocale();
        if (auto language = LanguageForLocale(locale)) _playerSave.SetLanguage(*language);
    } else {
        std::string error;
        auto text = storage.ReadText(path, Framework::PlayerSave::MaxFileBytes, error);
        Framework::PlayerSave read;
        if (text && Framework::PlayerSave::FromJson(*text, fresh, read, error)) {
            _playerSave = std::move(read);
            // A repeated win opens nothing, so a level added behind a won one would stay locked for
            // good. Nothing is written at start: the file takes them with the next change.
            if (const int opened = Progression::OpenLevelsAfterWins(WorldSettings(), _playerSave); opened > 0)
                Log::Info("save: opened {} level(s) that follow levels already won", opened);
        } else if (text || !error.empty()) {
            KeepUnreadableSave(path, error);
        }
    }
    _localizationManager->SetLanguage(_playerSave.GetLanguage());
    LoadSettings();
    LoadPlayerLevels();
}

// ---- the player's own levels ------------------------------------------------------------------

std::string GameManager::PlayerLevelsPath() const {
    return Platform::Storage::Join(GetEngine().GetStorage().PersistentDataPath(), "PlayerLevels.txt");
}

std::string GameManager::PlayerLevelFolder(int worldIndex) const {
    const auto& worlds = WorldSettings().Settings();
    const auto& world = worlds.at(static_cast<std::size_t>(worldIndex));
    return Platform::Storage::Join(GetEngine().GetStorage().PersistentDataPath(), world.LevelSavePath());
}

void GameManager::LoadPlayerLevels() {
    auto& storage = GetEngine().GetStorage();
    const std::string path = PlayerLevelsPath();
    _playerLevels = {};
    if (storage.Kind(path) == Platform::FileKind::Missing) return;
    std::string error;
    auto text = storage.ReadText(path, PlayerLevelRecord::MaxFileBytes, error);
    if (text && PlayerLevelRecord::FromJson(*text, _playerLevels, error)) return;
    const std::string aside = _readOnlySave.empty() ? storage.KeepAside(path, path + ".unreadable") : std::string();
    Log::Warn("save: {}: {}; {}", path, error,
              aside.empty() ? std::string("a new record is used") : "kept as " + aside + "; a new record is used");
}

void GameManager::WritePlayerLevels(bool tellPlayer) {
    // A proof is found again next time; a win the player is told about, as the save's.
    if (!_readOnlySave.empty()) {
        if (tellPlayer) ShowNotice(_readOnlyNotice);
        return;
    }
    std::string error;
    if (!GetEngine().GetStorage().WriteTextAtomic(PlayerLevelsPath(), _playerLevels.ToJson(), &error)) {
        Log::Error("save: the player levels' record was not written ({})", error);
        if (tellPlayer) ShowNotice("save_not_written");
    }
}

void GameManager::SetPlayerLevelProof(const std::string& key, int cards) {
    if (_playerLevels.Proof(key) == cards) return;
    _playerLevels.SetProof(key, cards);
    WritePlayerLevels(false);
}

void GameManager::LoadPlayerLevel(PlayerLevel level) {
    if (_isLoading) return;
    _curWorldIndex = level.world;
    _playerLevel = std::move(level);
    StartFlow(Flow::PlayerLevel);
}

void GameManager::LoadSettings() {
    auto& storage = GetEngine().GetStorage();
    const std::string path = SettingsPath();
    _settings = {};
    _keepSettingsFile = false;
    if (storage.Kind(path) != Platform::FileKind::Missing) {
        std::string error;
        auto text = storage.ReadText(path, PlayerSettings::MaxFileBytes, error);
        if (!text || !PlayerSettings::FromJson(*text, _settings, error)) {
            _settings = {};
            // Kept aside like the save, so a bad file is never silently replaced.
            const std::string aside =
                _readOnlySave.empty() ? storage.KeepAside(path, path + ".unreadable") : std::string();
            // A file that could not be kept aside is never written over.
            _keepSettingsFile = aside.empty();
            Log::Warn("settings: {}: {}; {}", path, error,
                      aside.empty() ? std::string("the defaults are used and not written")
                                    : "kept as " + aside + "; the defaults are used");
        }
    }
    _writtenSettings = _settings;
    ApplySettings();
}

void GameManager::ApplySettings() {
    auto& media = Platform::MediaSystem::Of(GetEngine());
    media.SetChannelVolume(Platform::AudioChannel::Music, _settings.HeardMusicVolume());
    media.SetChannelVolume(Platform::AudioChannel::Sound, _settings.HeardSoundVolume());
}

void GameManager::SetPlayerSettings(const PlayerSettings& settings, SettingsWrite write) {
    if (settings != _settings) {
        _settings = settings;
        ApplySettings();
    }
    if (write == SettingsWrite::Later || _settings == _writtenSettings) return;
    if (_keepSettingsFile) return;
    if (!_readOnlySave.empty()) {
        ShowNotice(_readOnlyNotice);
        return;
    }
    std::string error;
    if (GetEngine().GetStorage().WriteTextAtomic(SettingsPath(), _settings.ToJson(), &error)) {
        _writtenSettings = _settings;
    } else {
        Log::Error("settings: not written ({}); they hold for this run", error);
        ShowNotice("settings_not_written");
    }
}

void GameManager::OnStartingVideoSeen() {
    if (_settings.StartingVideoSeen()) return;
    PlayerSettings seen = _settings;
    seen.SetStartingVideoSeen(true);
    SetPlayerSettings(seen);
}

std::optional<std::pair<int, int>> GameManager::ContinueLevel() const {
    const auto place = Progression::ContinueLevel(WorldSettings(), _playerSave);
    if (!place) return std::nullopt;
    return std::make_pair(place->world, place->level);
}

Platform::Motion CurrentMotion() {
    const GameManager* game = GameManager::Instance();
    return Platform::Motion(game != nullptr && game->GetPlayerSettings().ReducedMotion());
}

void GameManager::KeepUnreadableSave(const std::string& path, const std::string& error) {
    // Never overwrite a save we could not read: keep it aside for the player, under a name of
    // its own, so that a copy kept earlier stays too.
    if (!_readOnlySave.empty()) {
        Log::Warn("save: {} {}; a new save is used for this run", path, error);
        return;
    }
    const std::string aside = GetEngine().GetStorage().KeepAside(path, path + ".unreadable");
    if (aside.empty()) {
        _readOnlySave = path + " could not be kept aside";
        _readOnlyNotice = "save_not_written";
        Log::Warn("save: {} {} and cannot be kept aside; a new save is used and not written", path, error);
        return;
    }
    Log::Warn("save: {} {}; kept as {} and a new save is used", path, error, aside);
}

void GameManager::WriteSave() {
    if (!_readOnlySave.empty()) {
        Log::Warn("save: not written ({}); progress is kept for this run", _readOnlySave);
        ShowNotice(_readOnlyNotice);
        return;
    }
    std::string error;
    if (!GetEngine().GetStorage().WriteTextAtomic(SavePath(), _playerSave.ToJson(), &error)) {
        Log::Error("save: the save was not written ({}); progress is kept for this run", error);
        ShowNotice("save_not_written");
    }
}

// ---- progression ------------------------------------------------------------------------------

bool GameManager::IsWorldUnlock(int worldIndex) const { return Contains(_playerSave.UnlockedWorlds(), worldIndex); }
bool GameManager::IsWorldComplete(int worldIndex) const { return Contains(_playerSave.CompletedWorlds(), worldIndex); }

void GameManager::PlayDailyPuzzle() {
    if (_isLoading || !_refs.dailyPuzzle) return;
    StartFlow(Flow::DailyPuzzle);
}

bool GameManager::MakeDailyPuzzle() {
    auto level = _refs.dailyPuzzle();
    if (!level) return false;
    // The carousel keeps the world the player had on it.
    _playerLevel = std::move(*level);
    return true;
}

bool GameManager::IsLevelUnlock(int worldIndex, int levelIndex) const {
    return Progression::IsLevelUnlock(WorldSettings(), _playerSave, worldIndex, levelIndex);
}

bool GameManager::IsLevelComplete(int worldIndex, int levelIndex) const {
    return Progression::IsLevelComplete(WorldSettings(), _playerSave, worldIndex, levelIndex);
}

void GameManager::OnCurLevelComplete() {
    _showWorldVideoOnNextLoad = false;
    if (_playerLevel && _playerLevel->dailyDay > 0) {
        // The streak only: a daily puzzle opens no level and counts toward no world.
        if (_playerSave.WinDaily(_playerLevel->dailyDay)) WriteSave();
        return;
    }
    if (_playerLevel) {
        const std::string key = PlayerLevelKey(_playerLevel->world, _playerLevel->level);
        if (_playerLevels.IsWon(key)) return;
        _playerLevels.SetWon(key);
        WritePlayerLevels(true);
        return;
    }
    const auto result = Progression::CompleteLevel(WorldSettings(), _playerSave, _curWorldIndex, _curLevelIndex);
    if (!result.changed) return;
    _showWorldVideoOnNextLoad = result.worldCompleted;
    WriteSave();
    // A new world is news: said over the win menu.
    if (result.worldOpened >= 0) {
        const auto& opened = WorldSettings().Settings().at(static_cast<std::size_t>(result.worldOpened));
        ShowNotice("notice_world_opened", GetLocalizationText(opened.WorldName()));
    }
}

void GameManager::UnlockAllLevel() {
    Progression::UnlockAllLevel(WorldSettings(), _playerSave);
    WriteSave();
}

void GameManager::UnlockEverything() {
    Progression::UnlockEverything(WorldSettings(), _playerSave);
    WriteSave();
}

void GameManager::ResetGame() {
    Framework::PlayerSave fresh = GetNewPlayerSave();
    // The language is a preference rather than progress, so it is carried over into the new save.
    fresh.SetLanguage(_playerSave.GetLanguage());
    _playerSave = std::move(fresh);
    WriteSave();
}

// ---- localization -----------------------------------------------------------------------------

std::string GameManager::DailyStreakText(int days) const {
    if (days <= 0) return {};
    std::string text = GetLocalizationText(days == 1 ? "menu_daily_streak_one" : "menu_daily_streak");
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(days));
    return text;
}

std::string GameManager::GetLocalizationText(const std::string& key) const {
    return _localizationManager->GetLocalizedText(key);
}

const Platform::FontFace& GameManager::Font() const {
    for (const auto& s : _refs.localizationSettings)
        if (s.Language() == _playerSave.GetLanguage()) return s.FontAsset();
    // Without a font for the current language the first entry's font serves instead. The static
    // empty face is there because a reference must be returned even when the list is empty.
    Log::Error("localization: no font for {}", LanguageName(_playerSave.GetLanguage()));
    static const Platform::FontFace none;
    return _refs.localizationSettings.empty() ? none : _refs.localizationSettings.front().FontAsset();
}

void GameManager::ToggleLanguage(const std::string& languageName) {
    const auto language = ParseLanguageName(languageName);
    if (!language) return;
    _playerSave.SetLanguage(*language);
    // The manager switches before the labels are told, so a label that looks up its text in
    // OnLanguageChanged gets the new language.
    _localizationManager->SetLanguage(*language);
    // Hidden labels too, so a panel shown later is already in the new language.
    for (LocalizeText* label : GetEngine().Scenes().FindAll<LocalizeText>(true)) label->OnLanguageChanged();
    WriteSave();
}

// ---- scene flows ------------------------------------------------------------------------------

void GameManager::LoadMenuWithStartingVideo() {
    if (_isLoading) return;
    StartFlow(Flow::StartUpMenu);
}

void GameManager::LoadMenu() {
    if (_isLoading) return;
    StartFlow(Flow::Menu);
}

void GameManager::LoadLevel(int worldIdx, int levelIdx) {
    if (_isLoading) return;
    _playerLevel.reset();
    _curWorldIndex = worldIdx;
    _curLevelIndex = levelIdx;
    StartFlow(Flow::Level);
}

void GameManager::LoadEditor(int worldIdx) { LoadEditor(worldIdx, {}); }

void GameManager::LoadEditor(int worldIdx, std::string levelFile) {
    if (_isLoading) return;
    _playerLevel.reset();
    _editorFile = std::move(levelFile);
    _openPlayerLevels = !_editorFile.empty();
    _curWorldIndex = worldIdx;
    StartFlow(Flow::Editor);
}

void GameManager::LoadNextLevel() {
    if (_isLoading) return;
    if (_playerLevel) {
        LoadMenu();
        return;
    }
    const bool showVideo = _showWorldVideoOnNextLoad;
    ++_curLevelIndex;
    const auto& worlds = WorldSettings().Settings();
    const bool worldValid = _curWorldIndex >= 0 && _curWorldIndex < static_cast<int>(worlds.size());
    const int levelCount =
        worldValid ? static_cast<int>(worlds[static_cast<std::size_t>(_curWorldIndex)].Levels().size()) : 0;
    // A challenge still shut (the world is not completed yet) is not played through Next.
    if (showVideo || _curLevelIndex >= levelCount ||
        (worlds[static_cast<std::size_t>(_curWorldIndex)]
             .Levels()[static_cast<std::size_t>(_curLevelIndex)]
             .Challenge() &&
         !IsLevelUnlock(_curWorldIndex, _curLevelIndex))) {
        LoadMenu();
    } else {
        LoadLevel(_curWorldIndex, _curLevelIndex);
    }
}

void GameManager::StartFlow(Flow flow) {
    // Set before the flow's first wait, so a second request in the same frame is ignored.
    _isLoading = true;
    StartTask(RunFlow(flow));
}

const std::string& GameManager::SceneName(Flow flow) const {
    switch (flow) {
        case Flow::StartUpMenu:
        case Flow::Menu:
            return GameSetting().MenuSceneName();
        case Flow::Level:
        case Flow::PlayerLevel:
        case Flow::DailyPuzzle:
            return GameSetting().LevelSceneName();
        case Flow::Editor:
            break;
    }
    return GameSetting().LevelEditorSceneName();
}

Task<void> GameManager::RunFlow(Flow flow) {
    const std::string sceneName = SceneName(flow);
    const std::string& menuName = GameSetting().MenuSceneName();
    if (flow == Flow::Level || flow == Flow::PlayerLevel || flow == Flow::DailyPuzzle) {
        if (auto* menu = GetEngine().Scenes().FindFirst<MenuController>())
            _scrollPos = menu->CurLevelSelectorScrollPos();
    }
    std::string failure;
    bool levelRefused = false;
    try {
        co_await OnLoadingStart();
        // The daily puzzle is made behind the loading screen, so the tap shows at once however
        // long the device takes; without one the screen it was asked from stays.
        if (flow != Flow::DailyPuzzle || MakeDailyPuzzle()) {
            co_await UnloadAllAsync();
            co_await LoadSceneAsyncInternal(sceneName);
            InitController(flow == Flow::DailyPuzzle ? Flow::PlayerLevel : flow);
        }
    } catch (const LevelRefused& e) {
        failure = e.what();
        levelRefused = true;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) {
        Log::Error("game: loading '{}' failed: {}", sceneName, failure);
        // The menu comes up behind the loading screen that is still shown, so nothing of a scene
        // that was not set up (its end menus among them) is ever seen.
        if (sceneName != menuName) {
            std::string menuFailure;
            try {
                co_await UnloadAllAsync();
                co_await LoadSceneAsyncInternal(menuName);
                InitController(Flow::Menu);
            } catch (const std::exception& e) {
                menuFailure = e.what();
            }
            if (!menuFailure.empty()) Log::Error("game: loading '{}' failed: {}", menuName, menuFailure);
        }
        if (levelRefused) ShowNotice("level_refused");
    }
    co_await OnLoadingEnd();
    // A copy that keeps nothing says so as soon as the player can see it.
    if (!_readOnlyNotice.empty() && !_readOnlyNoticeShown) {
        _readOnlyNoticeShown = true;
        ShowNotice(_readOnlyNotice);
    }
}

void GameManager::InitController(Flow flow) {
    auto& scenes = GetEngine().Scenes();
    const auto& worlds = WorldSettings().Settings();
    switch (flow) {
        case Flow::StartUpMenu:
        case Flow::Menu: {
            auto* menu = scenes.FindFirst<MenuController>();
            if (menu == nullptr) throw std::runtime_error("the scene has no menu controller");
            const bool validWorld = _curWorldIndex >= 0 && _curWorldIndex < static_cast<int>(worlds.size());
            // Back from the daily puzzle: the carousel it was started from, with the streak on it.
            const bool fromDaily = _playerLevel && _playerLevel->dailyDay > 0;
            if (flow == Flow::StartUpMenu) {
                menu->Init(true, false, _scrollPos, -1, false);
            } else if (validWorld) {
                menu->Init(false, !fromDaily, _scrollPos, _curWorldIndex, _showWorldVideoOnNextLoad);
                // The story of the world just completed plays once, not on every visit until the next win.
                _showWorldVideoOnNextLoad = false;
            } else {
                menu->Init(false, false, _scrollPos, -1, false);
            }
            if (_openPlayerLevels) {
                _openPlayerLevels = false;
                menu->OpenPlayerLevels();
            }
            _playerLevel.reset();
            break;
        }
        case Flow::Level: {
            auto* level = scenes.FindFirst<LevelController>();
            if (level == nullptr) throw std::runtime_error("the scene has no level manager");
            const auto& world = worlds.at(static_cast<std::size_t>(_curWorldIndex));
            level->Init(world, world.Levels().at(static_cast<std::size_t>(_curLevelIndex)));
            break;
        }
        case Flow::PlayerLevel:
        case Flow::DailyPuzzle: {
            auto* level = scenes.FindFirst<LevelController>();
            if (level == nullptr) throw std::runtime_error("the scene has no level manager");
            _openPlayerLevels = _playerLevel->dailyDay == 0;
            level->InitPlayerLevel(worlds.at(static_cast<std::size_t>(_playerLevel->world)), *_playerLevel);
            break;
        }
        case Flow::Editor: {
            auto* editor = scenes.FindFirst<EditorController>();
            if (editor == nullptr) throw std::runtime_error("the scene has no level editor");
            editor->Init(worlds.at(static_cast<std::size_t>(_curWorldIndex)));
            if (!_editorFile.empty()) editor->OpenLevelFile(std::exchange(_editorFile, {}));
            break;
        }
    }
}

Task<void> GameManager::OnLoadingStart() {
    // StartFlow has set this already, but LoadSceneAsync comes here without passing through it.
    _isLoading = true;
    Platform::CanvasGroup* loading = _refs.loadingMenu;
    if (loading == nullptr) co_return;
    // Blocking starts before the fade, so the pointer cannot reach the old scene's buttons while
    // the loading screen is still partly transparent.
    loading->SetBlocksRaycasts(true);
    Platform::Tween tween =
        GetEngine().Tweens().Play(Platform::UiTween::Fade(*loading, 1.0f, _refs.loadingMenuFadeTime));
    co_await tween;
}

Task<void> GameManager::OnLoadingEnd() {
    Platform::CanvasGroup* loading = _refs.loadingMenu;
    if (loading != nullptr) {
        // The group may be destroyed during the fade, so it is reached through a weak handle
        // afterwards. Blocking ends only once the fade is over.
        Platform::Weak<Platform::CanvasGroup> weak(loading);
        Platform::Tween tween =
            GetEngine().Tweens().Play(Platform::UiTween::Fade(*loading, 0.0f, _refs.loadingMenuFadeTime));
        co_await tween;
        if (weak) weak->SetBlocksRaycasts(false);
    }
    _isLoading = false;
}

void GameManager::ShowNotice(const std::string& key) {
    if (_refs.notice == nullptr || _refs.noticeText == nullptr) return;
    _refs.noticeText->SetKey(key);
    // Each notice gets a higher number than the one before, which lets an older one tell that it
    // has been replaced.
    StartTask(RunNotice(++_noticeSerial));
}

void GameManager::ShowNotice(const std::string& key, const std::string& value) {
    if (_refs.notice == nullptr || _refs.noticeText == nullptr) return;
    std::string text = GetLocalizationText(key);
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    _refs.noticeText->SetText(text);
    StartTask(RunNotice(++_noticeSerial));
}

Task<void> GameManager::RunNotice(int serial) {
    Platform::Weak<Platform::CanvasGroup> notice(_refs.notice);
    Platform::Tween in = GetEngine().Tweens().Play(Platform::UiTween::Fade(*notice, 1.0f, 0.2f));
    co_await in;
    co_await Platform::Delay(3000);
    // If notice 1 is followed by notice 2 while it is showing, 1 wakes up, finds _noticeSerial at
    // 2 and stops, so the newer text is not faded out early.
    if (!notice || serial != _noticeSerial) co_return;
    Platform::Tween out = GetEngine().Tweens().Play(Platform::UiTween::Fade(*notice, 0.0f, 0.3f));
    co_await out;
}

// The name is taken by value because a coroutine keeps its parameters across waits, while a
// reference could outlive the caller's string.
Task<void> GameManager::LoadSceneAsyncInternal(std::string sceneName) {
    co_await GetEngine().Scenes().LoadAsync(sceneName);
    // Recorded only after the load has succeeded; if LoadAsync throws, the list does not change.
    _activeScenes.push_back(sceneName);
}

Task<void> GameManager::UnloadAllAsync() {
    // Walks a copy, since other code can run during the waits and UnloadScene erases from
    // _activeScenes, which would invalidate the loop's iterators.
    const std::vector<std::string> scenes = _activeScenes;
    for (const std::string& name : scenes) {
        if (GetEngine().Scenes().Find(name) != nullptr) co_await GetEngine().Scenes().UnloadAsync(name);
    }
    _activeScenes.clear();
    // The map is emptied before anything is destroyed, so code run by a destruction cannot alter
    // the map being walked. The clear is needed because a moved-from map is not guaranteed to be
    // empty.
    auto uis = std::move(_sceneUIMap);
    _sceneUIMap.clear();
    for (auto& [name, ui] : uis) {
        if (ui) Platform::GameObject::Destroy(*ui);
    }
}

// Adds a scene beside those already loaded, without unloading them or calling InitController.
// Failures are logged rather than thrown, and a call during another load returns at once, so the
// caller has to check that the scene is there.
Task<void> GameManager::LoadSceneAsync(std::string sceneName) {
    if (_isLoading) co_return;
    co_await OnLoadingStart();
    std::string failure;
    try {
        co_await LoadSceneAsyncInternal(sceneName);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) Log::Error("game: loading '{}' failed: {}", sceneName, failure);
    co_await OnLoadingEnd();
}

Task<void> GameManager::UnloadScene(std::string sceneName) {
    auto it = std::find(_activeScenes.begin(), _activeScenes.end(), sceneName);
    if (it != _activeScenes.end()) {
        // Erased before the wait, so a second call for the same scene in the meantime does not
        // unload it twice.
        _activeScenes.erase(it);
        if (GetEngine().Scenes().Find(sceneName) != nullptr) co_await GetEngine().Scenes().UnloadAsync(sceneName);
    }
    DestroyUI(sceneName);
}

void GameManager::DestroyUI(const std::string& sceneName) {
    auto it = _sceneUIMap.find(sceneName);
    if (it == _sceneUIMap.end()) return;
    // The handle is copied first, because erasing the entry ends the life of the one inside it.
    auto ui = it->second;
    _sceneUIMap.erase(it);
    if (ui) Platform::GameObject::Destroy(*ui);
}

void GameManager::RegisterUI(Platform::GameObject& ui, const std::string& sceneName) {
    if (_refs.uiRoot != nullptr) ui.SetParent(*_refs.uiRoot, false);
    // Refused after the move, as a map refuses a second key: the object stays, unrecorded.
    if (_sceneUIMap.contains(sceneName)) {
        Log::Error("game: scene '{}' already registered an interface; the second is not recorded", sceneName);
        return;
    }
    _sceneUIMap.emplace(sceneName, Platform::Weak<Platform::GameObject>(&ui));
    if (auto* rect = ui.GetComponent<Platform::RectTransform>()) {
        ui.SetLocalPosition({0, 0, 0});
        // Anchors at opposite corners with zero offsets make the interface fill its parent: under
        // a root of 540 by 1080 it is 540 by 1080 as well.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
        rect->SetPivot({0.5f, 0.5f});
        ui.SetLocalScale({1, 1, 1});
        rect->SetAnchoredPosition({0, 0});
    }
}

void AdditiveSceneUI::Awake() {
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr) {
        Platform::Log::Error("game: no game manager to hand the interface of '{}' to", OwnerScene().Name());
        return;
    }
    // The scene's name is the key under which UnloadScene later finds this interface. Once moved
    // under uiRoot it is no longer part of its scene's own tree, so it has to be destroyed
    // separately.
    manager->RegisterUI(Owner(), OwnerScene().Name());
}

}  // namespace Fennick::Framework
