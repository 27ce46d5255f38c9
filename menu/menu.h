// Menu: the menu scene's controller. It decides which screen shows (the starting video, the world
// carousel, a world's level list, the settings panel with its teams and reset pages, the story
// videos), runs the timed switches between them, plays the menu music, and passes the player's
// choices on to the game manager.
#pragma once

#include <string>

#include "framework/scene_controllers.h"
#include "platform/component.h"
#include "platform/render/name_id.h"
#include "platform/shared_variable.h"
#include "platform/task.h"
#include "platform/tween.h"

namespace Fennick::Platform {
class Animator;
class AudioPlayer;
class CanvasGroup;
class GameObject;
class RawImage;
class Text;
class VideoPlayer;
struct AudioClip;
struct VideoClip;
}  // namespace Fennick::Platform

namespace Fennick::Menu {

class PlayerLevelsScreen;

class WorldSelector;
class LevelSelector;

// What the menu asks of the story browser, which the story screen provides.
class StoryVideoBrowser {
public:
    virtual ~StoryVideoBrowser() = default;
    virtual void Open(int worldIndex, bool directlyPlay, Platform::VideoPlayer* videoPlayer) = 0;
    virtual void Close() = 0;
    // Stops a story that plays and stays open on its entry; false when none plays.
    virtual bool StopPlaying() { return false; }
    virtual bool Playing() const { return false; }
};

class Menu : public Platform::Component, public Framework::MenuController {
public:
    struct SceneRefs {
        // Selector
        WorldSelector* worldSelector = nullptr;
        LevelSelector* levelSelector = nullptr;
        // Start video
        Platform::CanvasGroup* videoGroup = nullptr;
        Platform::Animator* enterButtonAnimator = nullptr;
        Platform::RawImage* videoRawImage = nullptr;
        Platform::VideoPlayer* videoPlayer = nullptr;  // shared by the starting video and the stories
        float switchAnimationDuration = 0.3f;          // seconds of every carousel / level list switch
        Platform::GameObject* skipVideoButton = nullptr;
        Platform::GameObject* enterButton = nullptr;
        // The title screen's default choice, beside the enter button: the next level to play,
        // named on the button; may be empty.
        Platform::GameObject* continueButton = nullptr;
        Platform::Animator* continueButtonAnimator = nullptr;
        Platform::Text* continueLevelName = nullptr;
        // On the story screen: the starting video again; may be empty.
        Platform::GameObject* openingButton = nullptr;
        const Platform::AudioClip* animationAudioClip = nullptr;  // the starting video's sound track
        const Platform::AudioClip* menuBgmAudioClip = nullptr;
        Platform::AudioPlayer* audioSource = nullptr;
        const Platform::VideoClip* startingVideo = nullptr;
        // Setting
        Platform::CanvasGroup* settingMenuGroup = nullptr;
        Platform::GameObject* teamsPage = nullptr;
        Platform::GameObject* resetPage = nullptr;
        // The questions before the two unlocks; either may be empty, and the unlock is then at once.
        Platform::GameObject* unlockAllPage = nullptr;
        Platform::GameObject* unlockEverythingPage = nullptr;
        // The question before quitting, over every screen; empty: Escape on the carousel quits.
        Platform::GameObject* quitPage = nullptr;
        // Story; both may be empty while the menu has no story screen.
        StoryVideoBrowser* storyVideo = nullptr;
        Platform::CanvasGroup* storyGroup = nullptr;
        // My levels; may be empty, and the menu then has none.
        PlayerLevelsScreen* playerLevels = nullptr;
        // On the daily puzzle: the days won in a row, on a tag (its parent) shown while the streak lives;
        // may be empty.
        Platform::Text* dailyStreak = nullptr;
    };

    // Id of the enter button's animation trigger "Click".
    static constexpr int Click = Platform::NameId("Click");

    explicit Menu(SceneRefs refs) : _refs(refs) {}

    const SceneRefs& Refs() const { return _refs; }
    bool IsAnimating() const { return _isAnimating; }
    bool IsPlayingStoryVideo() const { return _isPlayingStoryVideo; }
    int CurWorldIndex() const;

    // Called by the game manager.
    void Init(bool showStartingVideo, bool openLevelSelector, float levelSelectorScrollPos, int worldIndex,
              bool showWorldVideo) override;
    float curLevelSelectorScrollPos() const;
    float CurLevelSelectorScrollPos() const override { return curLevelSelectorScrollPos(); }
    // Escape: closes the page or screen on top, the list goes back to the carousel, and the carousel
    // and the title screen ask before quitting; Escape again at the question quits.
    bool StepBack() override;

    // Called by the carousel's input area.
    void ConfirmWorld(bool overrideScrollPos, float scrollPos);
    void OnWorldSelectorDrag(float percentage);
    void OnWorldSelectorDragEnd();

    // Bound to the scene's buttons.
    void SkipVideo();
    void EnterWorldSelection();
    // The level the title screen names: the first open one not yet won of the furthest open world.
    void Continue();
    // The starting video again, from the story screen.
    void PlayStartingVideo();
    void StartEditor();
    void SelectNextWorld();
    void SelectPrevWorld();
    void SwitchToWorldSelector();
    void TryPlayStoryVideo();
    void OpenSettingMenu();
    void CloseSettingMenu();
    void ToggleLanguage(const std::string& language);
    // The unlocks ask first; the page's yes unlocks.
    void OpenUnlockAllPage();
    void CloseUnlockAllPage();
    void UnlockAllLevel();
    void OpenUnlockEverythingPage();
    void CloseUnlockEverythingPage();
    void UnlockEverything();
    void PlayMenuBgm();
    void StopMenuBgm();
    void OpenStoryVideo();
    void CloseStoryVideo();
    void OpenTeamsPage();
    void CloseTeamsPage();
    void OpenFacebookLink();
    void OpenResetPage();
    void CloseResetPage();
    void ResetGame();
    void OpenQuitPage();
    void CloseQuitPage();
    void Quit();
    // My levels, over the carousel.
    void OpenPlayerLevels() override;
    void ClosePlayerLevels();
    // Today's puzzle, made on the device; not while a screen switch runs.
    void PlayDailyPuzzle();

protected:
    // Enter answers the default choice: yes on the question before quitting, Continue on the title.
    void Update() override;

private:
    static bool Open(const Platform::GameObject* page);
    void StartStartingVideo();
    void ShowTitleButtons(bool shown);
    void ShowDailyStreak();
    bool TitleScreenReady() const;
    void OpenFirstScreen(bool validWorld, bool openLevelSelector, float levelSelectorScrollPos, bool showWorldVideo);
    void OnStartingVideoEnd();
    void OnStoryVideoEnd();
    void ConfirmLevel(int levelIndex);
    Platform::Task<void> SkipVideoAsync();
    Platform::Task<void> CloseVideoGroupAndSwitchToWorldSelector();
    Platform::Task<void> SwitchToLevelSelectorAnimation();
    Platform::Task<void> SwitchToWorldSelectorAnimation();
    Platform::Task<void> SwitchAnimation(Platform::CanvasGroup* shown, Platform::CanvasGroup* hidden);
    // A screen put up over a running switch ends it: its fades stop and its end sets nothing.
    void StopSwitch();
    int WorldCount() const;

    SceneRefs _refs;
    bool _isPlayingStoryVideo = false;
    bool _isAnimating = false;
    bool _switching = false;
    int _switchSerial = 0;  // a switch whose serial is no longer this one was stopped
    Platform::Tween _switchFades[2];
    bool _storyAfterCompletion = false;  // the story screen was opened by a world's first completion
    bool _openingFromStories = false;    // the starting video plays from the stories and goes back to them
    Platform::Subscription _startingVideoEnd;
    Platform::Subscription _storyVideoEnd;
};

// The fading groups' two states, always set together.
void ShowGroup(Platform::CanvasGroup* group);
void HideGroup(Platform::CanvasGroup* group);

}  // namespace Fennick::Menu
