/*
 * Runs the menu's screens, from the title video through the carousel and level list to stories,
 * settings and player levels. A screen is a canvas group, switched at once by ShowGroup and
 * HideGroup or faded by SwitchAnimation; a question page is an object set active or not. Init
 * hides them and picks the first one, and StepBack closes whatever lies on top. The timed steps
 * share _isAnimating: they hold it true while they run, and the handlers that test it ignore
 * presses meanwhile. The title video and the stories share one video player, so a handler for
 * one's end must be gone before the other plays.
 */
#include "menu/menu.h"

#include "framework/game_manager.h"
#include "menu/level_selector.h"
#include "menu/player_levels_screen.h"
#include "menu/world_selector.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/media/audio_player.h"
#include "platform/media/video_player.h"
#include "platform/render/animator.h"
#include "platform/render/resources.h"
#include "platform/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"

namespace Fennick::Menu {

using Framework::GameManager;
using Platform::Task;

// The three values are set together because other methods read them as state: Interactable()
// stands for a screen that is up, Alpha() above 0 for one that is at least partly visible. A null
// group is skipped, so a scene may leave a screen out.
void ShowGroup(Platform::CanvasGroup* group) {
    if (group == nullptr) return;
    group->SetAlpha(1.0f);
    group->SetInteractable(true);
    group->SetBlocksRaycasts(true);
}

void HideGroup(Platform::CanvasGroup* group) {
    if (group == nullptr) return;
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
}

namespace {

void SetShown(Platform::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

// There is no null test here, so the GameManager must exist before any menu method that uses this
// runs.
GameManager& Game() { return *GameManager::Instance(); }

}  // namespace

// Read from the carousel each time, so levels, stories and the editor follow its selection with no
// second index to keep in step.
int Menu::CurWorldIndex() const { return _refs.worldSelector->CurWorldIndex(); }

int Menu::WorldCount() const { return static_cast<int>(Game().WorldSettings().Settings().size()); }

float Menu::curLevelSelectorScrollPos() const { return _refs.levelSelector->scrollPos(); }

// ---- start ------------------------------------------------------------------------------------

void Menu::Init(bool showStartingVideo, bool openLevelSelector, float levelSelectorScrollPos, int worldIndex,
                bool showWorldVideo) {
    _refs.worldSelector->Init();
    HideGroup(&_refs.worldSelector->CanvasGroup());
    const bool validWorld = worldIndex >= 0 && worldIndex < WorldCount();
    // Set before a first screen is chosen, as OpenFirstScreen and ConfirmWorld read the world back
    // from the carousel. An index such as -1 leaves the carousel where its Init put it and counts
    // as no world.
    if (validWorld) _refs.worldSelector->SetWorldIdx(worldIndex);

    // All of these go first, so that each branch below has only its own screen to show, whatever
    // state the scene was in.
    HideGroup(_refs.settingMenuGroup);
    HideGroup(&_refs.levelSelector->CanvasGroup());
    HideGroup(_refs.storyGroup);
    HideGroup(_refs.videoGroup);
    SetShown(_refs.teamsPage, false);
    SetShown(_refs.resetPage, false);
    SetShown(_refs.unlockAllPage, false);
    SetShown(_refs.unlockEverythingPage, false);
    SetShown(_refs.quitPage, false);
    ShowDailyStreak();

    if (showStartingVideo && !Game().PlayStartingVideoAtLaunch()) {
        // The title screen at once, as the video leaves it.
        ShowGroup(_refs.videoGroup);
        PlayMenuBgm();
        if (_refs.videoPlayer != nullptr) _refs.videoPlayer->Stop();
        if (_refs.videoRawImage != nullptr) SetShown(&_refs.videoRawImage->Owner(), false);
        SetShown(_refs.skipVideoButton, false);
        ShowTitleButtons(true);
        return;
    }
    if (showStartingVideo) {
        StartStartingVideo();
        return;
    }
    OpenFirstScreen(validWorld, openLevelSelector, levelSelectorScrollPos, showWorldVideo);
}

// Serves both the launch and a replay from the stories. The sound is a separate clip on the audio
// source, so starting the menu music later replaces it.
void Menu::StartStartingVideo() {
    ShowGroup(_refs.videoGroup);
    if (_refs.audioSource != nullptr) {
        _refs.audioSource->SetClip(_refs.animationAudioClip);
        _refs.audioSource->Play();
    }
    if (_refs.videoPlayer != nullptr) {
        _refs.videoPlayer->SetClip(_refs.startingVideo);
        // Subscribed before Play and held in a member, so that skipping the video or leaving the
        // title can drop the handler.
        _startingVideoEnd =
            _refs.videoPlayer->OnLoopPointReached([this](Platform::VideoPlayer&) { OnStartingVideoEnd(); });
        _refs.videoPlayer->Play();
    }
    // Without its clip (logged once by the loader) the screen keeps its backdrop and buttons.
    if (_refs.videoRawImage != nullptr) {
        SetShown(&_refs.videoRawImage->Owner(), _refs.startingVideo != nullptr);
        // An earlier run of SkipVideoAsync faded the image to 0; a replay needs it opaque again.
        _refs.videoRawImage->SetAlpha(1.0f);
    }
    SetShown(_refs.skipVideoButton, true);
    ShowTitleButtons(false);
}

void Menu::ShowTitleButtons(bool shown) {
    SetShown(_refs.enterButton, shown);
    SetShown(_refs.continueButton, shown);
    // With less motion the title's buttons neither breathe nor pop; a press fades them instead.
    const bool moving = !Framework::CurrentMotion().Reduced();
    if (_refs.enterButtonAnimator != nullptr) _refs.enterButtonAnimator->SetEnabled(moving);
    if (_refs.continueButtonAnimator != nullptr) _refs.continueButtonAnimator->SetEnabled(moving);
    // Without a text for the level's name the continue button keeps the state set above. With one,
    // it is shown only when there is a level to continue.
    if (!shown || _refs.continueLevelName == nullptr) return;
    const auto next = Game().ContinueLevel();
    SetShown(_refs.continueButton, next.has_value());
    if (!next) return;
    // Both at() calls throw on an index out of range, so ContinueLevel must name a world and level
    // that exist.
    const auto& level = Game()
                            .WorldSettings()
                            .Settings()
                            .at(static_cast<std::size_t>(next->first))
                            .Levels()
                            .at(static_cast<std::size_t>(next->second));
    const std::string name =
        level.LevelNameNeedTranslate() ? Game().GetLocalizationText(level.NameOrFileName()) : level.NameOrFileName();
    _refs.continueLevelName->SetFont(Game().Font());
    // A next level of world 0, index 4, named Bridge, reads "1-5  Bridge".
    _refs.continueLevelName->SetText(std::to_string(next->first + 1) + "-" + std::to_string(next->second + 1) + "  " +
                                     name);
}

void Menu::ShowDailyStreak() {
    if (_refs.dailyStreak == nullptr) return;
    const int days = Game().CurrentDailyStreak();
    SetShown(_refs.dailyStreak->Owner().Parent(), days > 0);  // with its tag
    if (days <= 0) return;
    _refs.dailyStreak->SetFont(Game().Font());
    _refs.dailyStreak->SetText(Game().DailyStreakText(days));
}

// The video group is interactable while the video still runs, so it can't tell the title by
// itself. The continue button can: ShowTitleButtons hides it during the video and shows it
// afterwards. With no level to continue it may stay hidden, and then Enter does nothing here.
bool Menu::TitleScreenReady() const {
    return _refs.videoGroup != nullptr && _refs.videoGroup->Interactable() && !_isAnimating &&
           _refs.continueButton != nullptr && _refs.continueButton->ActiveInHierarchy();
}

void Menu::Continue() {
    if (_isAnimating || _refs.videoGroup == nullptr || !_refs.videoGroup->Interactable()) return;
    // With nothing left to continue, the press leads to the carousel instead of being ignored.
    const auto next = Game().ContinueLevel();
    if (!next) {
        EnterWorldSelection();
        return;
    }
    if (_refs.continueButtonAnimator != nullptr) _refs.continueButtonAnimator->SetTrigger(Click);
    Game().LoadLevel(next->first, next->second);
}

void Menu::PlayStartingVideo() {
    if (_refs.storyVideo != nullptr) _refs.storyVideo->Close();
    HideGroup(_refs.storyGroup);
    HideGroup(&_refs.worldSelector->CanvasGroup());
    // Tells SkipVideoAsync to return to the stories at the end instead of showing the title
    // buttons.
    _openingFromStories = true;
    StartStartingVideo();
}

void Menu::OpenFirstScreen(bool validWorld, bool openLevelSelector, float levelSelectorScrollPos, bool showWorldVideo) {
    // The story of a world just completed, when the menu has a story screen to play it in.
    if (validWorld && showWorldVideo && !_isPlayingStoryVideo && _refs.storyVideo != nullptr &&
        Game().IsWorldComplete(CurWorldIndex()) &&
        !Game().WorldSettings().Settings().at(static_cast<std::size_t>(CurWorldIndex())).StoryVideo().empty()) {
        HideGroup(&_refs.worldSelector->CanvasGroup());
        if (_refs.audioSource != nullptr) _refs.audioSource->Stop();
        ShowGroup(_refs.storyGroup);
        _storyAfterCompletion = true;
        // The return below skips the menu music and the carousel; CloseStoryVideo brings back both
        // when the story screen is left.
        _refs.storyVideo->Open(CurWorldIndex(), true, _refs.videoPlayer);
        return;
    }

    PlayMenuBgm();
    if (_refs.videoPlayer != nullptr) _refs.videoPlayer->Stop();
    if (validWorld && openLevelSelector) {
        ConfirmWorld(true, levelSelectorScrollPos);
        // A locked world (back from its editor) has no list to show: the carousel instead of nothing.
        if (!_isAnimating) StartTask(SwitchToWorldSelectorAnimation());
    } else {
        StartTask(SwitchToWorldSelectorAnimation());
    }
}

// ---- the four timed switches ------------------------------------------------------------------

Task<void> Menu::SwitchAnimation(Platform::CanvasGroup* shown, Platform::CanvasGroup* hidden) {
    // Fades one group in and the other out over the same time. The clickable flags change only
    // after the wait, so during the fade the outgoing screen still counts as interactable and
    // _isAnimating has to hold presses off. Neither pointer may be null.
    _isAnimating = true;
    _switching = true;
    const int serial = ++_switchSerial;
    const float d = _refs.switchAnimationDuration;
    auto& tweens = GetEngine().Tweens();
    _switchFades[0] = tweens.Play(Platform::UiTween::Fade(*shown, 1.0f, d));
    _switchFades[1] = tweens.Play(Platform::UiTween::Fade(*hidden, 0.0f, d));
    co_await Platform::Delay(Platform::ToMilliseconds(d));
    // A stopped switch still wakes from its wait. If it took number 5 and StopSwitch raised the
    // counter to 6, it leaves here without making a screen clickable that the menu has since
    // hidden.
    if (serial != _switchSerial) co_return;
    _switching = false;
    shown->SetInteractable(true);
    shown->SetBlocksRaycasts(true);
    hidden->SetInteractable(false);
    hidden->SetBlocksRaycasts(false);
    _isAnimating = false;
}

// Ends only a running SwitchAnimation: an _isAnimating set by another timed step, such as the
// video's fade, is left alone. It sets no final alpha or flags, so the caller must then show or
// hide both groups itself, as OpenPlayerLevels does.
void Menu::StopSwitch() {
    if (!_switching) return;
    _switching = false;
    ++_switchSerial;
    for (const Platform::Tween& fade : _switchFades) fade.Kill();
    _isAnimating = false;
}

Task<void> Menu::SwitchToLevelSelectorAnimation() {
    return SwitchAnimation(&_refs.levelSelector->CanvasGroup(), &_refs.worldSelector->CanvasGroup());
}

// Also serves as the carousel's entrance at start and from the title, where the level list is
// already hidden and its fade changes nothing visible.
Task<void> Menu::SwitchToWorldSelectorAnimation() {
    return SwitchAnimation(&_refs.worldSelector->CanvasGroup(), &_refs.levelSelector->CanvasGroup());
}

void Menu::SkipVideo() { StartTask(SkipVideoAsync()); }

// The common end of the starting video, whether skipped or played through.
Task<void> Menu::SkipVideoAsync() {
    // Seen once, it plays at launch only when the player asks for it.
    Game().OnStartingVideoSeen();
    PlayMenuBgm();
    _isAnimating = true;
    // Hidden before the fade, because StepBack takes an active skip button as a video still to be
    // skipped; a second Escape would otherwise start this task again.
    SetShown(_refs.skipVideoButton, false);
    if (_refs.videoRawImage != nullptr) {
        Platform::Tween fade = GetEngine().Tweens().Play(Platform::UiTween::Fade(*_refs.videoRawImage, 0.0f, 0.1f));
        co_await fade;
        SetShown(&_refs.videoRawImage->Owner(), false);
    }
    // Nobody sees it any more: the decoder and its buffers go now, not when the menu closes.
    if (_refs.videoPlayer != nullptr && _refs.videoPlayer->Clip() == _refs.startingVideo) _refs.videoPlayer->Stop();
    if (_openingFromStories) {
        // Skipped or seen to its end, it steps back to the stories it was chosen in, as a story does.
        _openingFromStories = false;
        // After a skip OnStartingVideoEnd has not run, so its subscription is still in place and
        // must go before a story uses the player.
        _startingVideoEnd.Reset();
        HideGroup(_refs.videoGroup);
        // This path returns early, so it must clear the flag itself, or later presses would stay
        // ignored.
        _isAnimating = false;
        OpenStoryVideo();
        co_return;
    }
    ShowTitleButtons(true);
    _isAnimating = false;
}

void Menu::OnStartingVideoEnd() {
    PlayMenuBgm();
    // The player is not stopped until the fade is over. Dropping the handler first keeps another
    // end point in that time from starting a second SkipVideoAsync.
    _startingVideoEnd.Reset();
    StartTask(SkipVideoAsync());
}

void Menu::EnterWorldSelection() { StartTask(CloseVideoGroupAndSwitchToWorldSelector()); }

Task<void> Menu::CloseVideoGroupAndSwitchToWorldSelector() {
    _isAnimating = true;
    if (_refs.enterButtonAnimator != nullptr) _refs.enterButtonAnimator->SetTrigger(Click);
    if (_refs.enterButton != nullptr) Framework::CurrentMotion().FadeIn(GetEngine().Tweens(), *_refs.enterButton);
    // Leaves the button half a second to react before the title fades. With a switch duration of
    // 0.5 the whole step takes about one second.
    co_await Platform::Delay(500);
    if (_refs.videoGroup != nullptr) {
        // Taken out of use before its fade, so that TitleScreenReady, Continue and StepBack no
        // longer treat the title as the current screen.
        _refs.videoGroup->SetInteractable(false);
        _refs.videoGroup->SetBlocksRaycasts(false);
        GetEngine().Tweens().Play(Platform::UiTween::Fade(*_refs.videoGroup, 0.0f, _refs.switchAnimationDuration));
    }
    Task<void> toCarousel = SwitchToWorldSelectorAnimation();
    // The title fades over the same duration as this switch, so waiting for it keeps the video
    // from stopping while it can still be seen.
    co_await toCarousel;
    if (_refs.videoPlayer != nullptr) _refs.videoPlayer->Stop();
    // The player is shared with the stories: the end of one of those is not the starting video's.
    _startingVideoEnd.Reset();
    _isAnimating = false;
}

// ---- carousel and level list ------------------------------------------------------------------

void Menu::ConfirmWorld(bool overrideScrollPos, float scrollPos) {
    if (_isAnimating) return;
    const int world = CurWorldIndex();
    // A locked world starts no switch and leaves _isAnimating false, which is how OpenFirstScreen
    // knows to show the carousel instead.
    if (!Game().IsWorldUnlock(world)) return;
    _refs.levelSelector->Init(world, Game().WorldSettings().Settings().at(static_cast<std::size_t>(world)),
                              [this](int level) { ConfirmLevel(level); });
    StartTask(SwitchToLevelSelectorAnimation());
    if (overrideScrollPos) _refs.levelSelector->OverrideScrollPos(scrollPos);
}

// The list passes only the level's index, so the carousel must still be on the world the list was
// filled for.
void Menu::ConfirmLevel(int levelIndex) { Game().LoadLevel(CurWorldIndex(), levelIndex); }

void Menu::SwitchToWorldSelector() {
    if (_isAnimating) return;
    // Clear comes before the fade: it stores the scroll position and takes the buttons away at
    // once, so only the rest of the screen fades.
    _refs.levelSelector->Clear();
    StartTask(SwitchToWorldSelectorAnimation());
}

void Menu::OnWorldSelectorDrag(float percentage) {
    // Both tests are needed. During a fade the outgoing carousel is still interactable and only
    // _isAnimating stops the drag; under the settings or My levels nothing is animating and only
    // the hidden group does.
    if (_isAnimating || !_refs.worldSelector->CanvasGroup().Interactable()) return;
    _refs.worldSelector->OnDrag(percentage);
}

void Menu::OnWorldSelectorDragEnd() {
    if (_isAnimating || !_refs.worldSelector->CanvasGroup().Interactable()) return;
    _refs.worldSelector->OnDragEnd();
}

void Menu::SelectNextWorld() { _refs.worldSelector->SelectNext(); }
void Menu::SelectPrevWorld() { _refs.worldSelector->SelectPrevious(); }

void Menu::StartEditor() { Game().LoadEditor(CurWorldIndex()); }

// ---- stories ----------------------------------------------------------------------------------

void Menu::TryPlayStoryVideo() {
    Platform::Log::Info("TryPlayStoryVideo");
    _isPlayingStoryVideo = true;
    SetShown(_refs.enterButton, false);
    // Shown underneath from the start, so OnStoryVideoEnd only has to hide the story group to
    // reveal the carousel.
    ShowGroup(&_refs.worldSelector->CanvasGroup());
    ShowGroup(_refs.storyGroup);
    const auto& path = Game().WorldSettings().Settings().at(static_cast<std::size_t>(CurWorldIndex())).StoryVideo();
    // A missing clip is logged once by the loader; the story then ends at once.
    const Platform::VideoClip* clip = path.empty() ? nullptr : Platform::Resources::Of(GetEngine()).LoadVideoClip(path);
    if (_refs.videoPlayer == nullptr || clip == nullptr) {
        OnStoryVideoEnd();
        return;
    }
    _refs.videoPlayer->SetClip(clip);
    _storyVideoEnd = _refs.videoPlayer->OnLoopPointReached([this](Platform::VideoPlayer&) { OnStoryVideoEnd(); });
    _refs.videoPlayer->Play();
    // A clip that cannot be opened (logged once by the player) never ends: the story ends at once.
    if (_refs.videoPlayer->HasFailed()) OnStoryVideoEnd();
}

// The one way out of TryPlayStoryVideo: reached at once without a player or clip or when the clip
// fails to open, otherwise at the clip's end.
void Menu::OnStoryVideoEnd() {
    PlayMenuBgm();
    _isPlayingStoryVideo = false;
    _storyVideoEnd.Reset();
    if (_refs.videoPlayer != nullptr) _refs.videoPlayer->Stop();
    HideGroup(_refs.storyGroup);
}

void Menu::OpenStoryVideo() {
    // Tested before anything is hidden, so that without a story screen the carousel stays up and
    // the music goes on.
    if (_refs.storyVideo == nullptr) return;
    HideGroup(&_refs.worldSelector->CanvasGroup());
    if (_refs.audioSource != nullptr) _refs.audioSource->Stop();
    ShowGroup(_refs.storyGroup);
    _refs.storyVideo->Open(CurWorldIndex(), false, _refs.videoPlayer);
}

void Menu::CloseStoryVideo() {
    // X, as Escape, steps back one screen: from a story that plays to the stories, then out.
    if (_refs.storyVideo != nullptr && _refs.storyVideo->StopPlaying()) return;
    if (_refs.storyVideo != nullptr) _refs.storyVideo->Close();
    // After a world's first completion the carousel shows the chapter that is open next.
    if (_storyAfterCompletion) {
        _storyAfterCompletion = false;
        // With 5 worlds, closing the story of world 1 moves the carousel to world 2 if that is
        // unlocked; after world 4 the next would be 5, which is out of range, so the carousel
        // stays. The flag is cleared above so that stories opened later leave the selection alone.
        const int next = CurWorldIndex() + 1;
        if (next < WorldCount() && Game().IsWorldUnlock(next)) _refs.worldSelector->SetWorldIdx(next);
    }
    PlayMenuBgm();
    HideGroup(_refs.storyGroup);
    ShowGroup(&_refs.worldSelector->CanvasGroup());
}

// ---- settings ---------------------------------------------------------------------------------

void Menu::OpenSettingMenu() {
    HideGroup(&_refs.worldSelector->CanvasGroup());
    ShowGroup(_refs.settingMenuGroup);
}

void Menu::CloseSettingMenu() {
    HideGroup(_refs.settingMenuGroup);
    ShowGroup(&_refs.worldSelector->CanvasGroup());
}

void Menu::PlayDailyPuzzle() {
    if (_isAnimating) return;
    if (auto* gm = GameManager::Instance()) gm->PlayDailyPuzzle();
}

void Menu::OpenPlayerLevels() {
    if (_refs.playerLevels == nullptr) return;
    // Also from the title screen or a story, where a level file may be dropped on the window.
    if (_refs.videoGroup != nullptr && _refs.videoGroup->Alpha() > 0.0f) {
        if (_refs.videoPlayer != nullptr) _refs.videoPlayer->Stop();
        HideGroup(_refs.videoGroup);
        PlayMenuBgm();
    }
    if (_refs.storyGroup != nullptr && _refs.storyGroup->Alpha() > 0.0f) CloseStoryVideo();
    // Back from a level or the editor the menu is still fading its first screen in: that fade
    // must not bring the screen back under My levels.
    StopSwitch();
    // These come last because CloseStoryVideo may have shown the carousel again, and StopSwitch
    // leaves both groups wherever their fades had got to.
    HideGroup(_refs.settingMenuGroup);
    HideGroup(&_refs.worldSelector->CanvasGroup());
    HideGroup(&_refs.levelSelector->CanvasGroup());
    _refs.playerLevels->Open(CurWorldIndex());
}

void Menu::ClosePlayerLevels() {
    if (_refs.playerLevels == nullptr) return;
    _refs.playerLevels->Close();
    // Leads to the carousel wherever My levels was opened from, as opening it hid the title, the
    // settings and the level list.
    ShowGroup(&_refs.worldSelector->CanvasGroup());
}

void Menu::OpenTeamsPage() { SetShown(_refs.teamsPage, true); }
void Menu::CloseTeamsPage() { SetShown(_refs.teamsPage, false); }
void Menu::OpenResetPage() { SetShown(_refs.resetPage, true); }
void Menu::CloseResetPage() { SetShown(_refs.resetPage, false); }

// The settings panel looks the same after these: a notice says that they were done.
void Menu::ResetGame() {
    Game().ResetGame();
    SetShown(_refs.resetPage, false);
    Game().ShowNotice("notice_progress_reset");
}

void Menu::ToggleLanguage(const std::string& language) {
    Game().ToggleLanguage(language);
    // The streak line is a finished text, not a key, so it has to be built again in the new
    // language.
    ShowDailyStreak();
}
void Menu::OpenUnlockAllPage() { SetShown(_refs.unlockAllPage, true); }
void Menu::CloseUnlockAllPage() { SetShown(_refs.unlockAllPage, false); }
void Menu::OpenUnlockEverythingPage() { SetShown(_refs.unlockEverythingPage, true); }
void Menu::CloseUnlockEverythingPage() { SetShown(_refs.unlockEverythingPage, false); }

void Menu::UnlockAllLevel() {
    Game().UnlockAllLevel();
    SetShown(_refs.unlockAllPage, false);
    Game().ShowNotice("notice_levels_unlocked");
}
void Menu::UnlockEverything() {
    Game().UnlockEverything();
    SetShown(_refs.unlockEverythingPage, false);
    Game().ShowNotice("notice_everything_unlocked");
}

void Menu::OpenQuitPage() { SetShown(_refs.quitPage, true); }
void Menu::CloseQuitPage() { SetShown(_refs.quitPage, false); }
void Menu::Quit() { GetEngine().RequestQuit(); }

// ---- one screen back --------------------------------------------------------------------------

void Menu::Update() {
    // Not over a story while it plays.
    if (_refs.openingButton != nullptr)
        SetShown(_refs.openingButton, _refs.storyVideo == nullptr || !_refs.storyVideo->Playing());
    // Enter answers two screens: the quit question as its yes, and the title as its continue
    // button. The question comes first because the title can still be ready underneath it.
    if (!GetEngine().GetInput().KeyReleased(Platform::Key::Enter)) return;
    if (Open(_refs.quitPage))
        Quit();
    else if (TitleScreenReady())
        Continue();
}

// Reads the flag that SetShown sets, and a page the scene leaves out counts as closed.
bool Menu::Open(const Platform::GameObject* page) { return page != nullptr && page->ActiveSelf(); }

// Closes one thing per call, topmost first, and returns true when the key was used. False comes
// back only when nothing was left to close and there is no quit page to open.
bool Menu::StepBack() {
    // A second Escape at the question leaves, as its yes does.
    if (Open(_refs.quitPage)) {
        Quit();
        return true;
    }
    // Tested before the settings: with a page open over them, one Escape closes the page and the
    // next one the settings.
    for (Platform::GameObject* page :
         {_refs.unlockAllPage, _refs.unlockEverythingPage, _refs.resetPage, _refs.teamsPage}) {
        if (Open(page)) {
            SetShown(page, false);
            return true;
        }
    }
    if (_refs.playerLevels != nullptr && _refs.playerLevels->IsOpen()) {
        // My levels has two pages of its own, and an open one is closed before the screen itself.
        const auto& screen = _refs.playerLevels->Refs();
        if (Open(screen.deletePage))
            _refs.playerLevels->CancelDelete();
        else if (Open(screen.pastePage))
            _refs.playerLevels->ClosePaste();
        else
            ClosePlayerLevels();
        return true;
    }
    if (_refs.settingMenuGroup != nullptr && _refs.settingMenuGroup->Interactable()) {
        CloseSettingMenu();
        return true;
    }
    if (_refs.storyGroup != nullptr && _refs.storyGroup->Interactable()) {
        CloseStoryVideo();
        return true;
    }
    // The group is interactable on the title too, so the skip button tells a running video from
    // it. On the title, Escape falls through to the quit question.
    if (_refs.videoGroup != nullptr && _refs.videoGroup->Interactable() && _refs.skipVideoButton != nullptr &&
        _refs.skipVideoButton->ActiveSelf()) {
        SkipVideo();
        return true;
    }
    // Alpha also catches the list in the middle of a fade. SwitchToWorldSelector then does
    // nothing, but the key is used up and doesn't open the quit question over a moving screen.
    if (_refs.levelSelector->CanvasGroup().Alpha() > 0.0f) {
        SwitchToWorldSelector();
        return true;
    }
    if (_refs.quitPage == nullptr) return false;
    OpenQuitPage();
    return true;
}

void Menu::OpenFacebookLink() {
    const std::string& address = Game().GameSetting().SocialPageUrl();
    if (!address.empty()) GetEngine().GetBackend().OpenUrl(address);
}

// ---- music ------------------------------------------------------------------------------------

void Menu::PlayMenuBgm() {
    // Starts the music from its beginning even if it was already playing, and puts its clip in
    // place of the starting video's sound.
    if (_refs.audioSource == nullptr) return;
    _refs.audioSource->Stop();
    _refs.audioSource->SetClip(_refs.menuBgmAudioClip);
    _refs.audioSource->Play();
}

void Menu::StopMenuBgm() {
    if (_refs.audioSource != nullptr) _refs.audioSource->Stop();
}

}  // namespace Fennick::Menu
