/*
 * Runs the level's overlay: tutorial pages, the restart button's look, and the win and lose menus.
 * Init dresses the overlay, hides both end menus and copies the tutorial templates into pages,
 * which the page buttons then step through by an index into a shared list. Each end menu opens as
 * a task that activates its object first and accepts input only once its entrance has finished.
 * Both tasks take their token from one cancellation source, so hiding the menus or destroying the
 * component stops whichever is still running. Scene references may be null, and the parts they
 * stand for are then skipped.
 */
#include "level_play/level_ui.h"

#include <functional>
#include <string>
#include <utility>

#include "framework/game_manager.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/media/audio_player.h"
#include "platform/render/animator.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"

namespace Fennick::UI {

using Platform::CanvasGroup;
using Platform::GameObject;

namespace {

void SetShown(GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

// A fading group's three values, always set together.
void SetGroup(CanvasGroup* group, float alpha, bool usable) {
    if (group == nullptr) return;
    group->SetAlpha(alpha);
    group->SetInteractable(usable);
    group->SetBlocksRaycasts(usable);
}

// Clears the object's active flag as well as the group's values, because EndMenuOpen reads that
// flag and not the alpha.
void HideMenu(CanvasGroup* menu) {
    if (menu == nullptr) return;
    SetGroup(menu, 0.0f, false);
    menu->Owner().SetActive(false);
}

void SetRestartLook(Platform::Image* image, Platform::RectTransform* rect, const Platform::Sprite* sprite,
                    float scale) {
    if (image != nullptr) image->SetSprite(sprite);
    if (rect != nullptr) {
        // The rect takes the sprite's own pixel size, so two sprites of different sizes both keep
        // their proportions; without a sprite the old size stays.
        if (sprite != nullptr) rect->SetSize(sprite->PixelSize());
        rect->SetLocalScale({scale, scale, scale});
    }
}

}  // namespace

// Meant to run once per level: pages are appended to a list that is not cleared here, and only a
// page added to an empty list starts visible.
void LevelUI::Init(const GameObject* staticTutorialUI, const std::vector<const GameObject*>& tutorialUIs,
                   Color worldColor, const std::string& levelName) {
    if (_refs.topGradient != nullptr) _refs.topGradient->SetColor(worldColor);
    if (_refs.bottomGradient != nullptr) _refs.bottomGradient->SetColor(worldColor);
    if (_refs.levelNameText != nullptr) {
        _refs.levelNameText->SetText(levelName);
        if (const auto* gm = Framework::GameManager::Instance()) _refs.levelNameText->SetFont(gm->Font());
    }
    HideMenu(_refs.winMenu);
    HideMenu(_refs.loseMenu);

    // Templates wait hidden in their scene; the copy is shown for the whole level.
    if (staticTutorialUI != nullptr && _refs.staticTutorialContentRoot != nullptr)
        GameObject::Instantiate(*staticTutorialUI, *_refs.staticTutorialContentRoot).SetActive(true);

    // With no pages, or nowhere to put them, the tutorial panel is closed so that it cannot block
    // the level's input.
    if (tutorialUIs.empty() || _refs.tutorialContentRoot == nullptr) {
        CloseTutorialUI();
        return;
    }
    for (std::size_t i = 0; i < tutorialUIs.size(); ++i) {
        if (tutorialUIs[i] == nullptr) continue;
        GameObject& page = GameObject::Instantiate(*tutorialUIs[i], *_refs.tutorialContentRoot);
        // The list is still empty only for the first page actually made, so null entries don't
        // matter: {null, A, B} shows A, hides B and counts two pages.
        page.SetActive(_tutorialContents.empty());
        _tutorialContents.push_back(&page);
    }
    if (_tutorialContents.empty()) {
        CloseTutorialUI();
        return;
    }
    _curTutorialContent = 0;
    UpdateTutorialButton();
}

// Close takes the place of next on the last page. With three pages, index 0 offers next, index 1
// offers previous and next, and index 2 offers previous and close, labelled "3 / 3". A single page
// offers close alone and hides the counter's parent.
void LevelUI::UpdateTutorialButton() {
    const int n = static_cast<int>(_tutorialContents.size());
    const int c = _curTutorialContent;
    SetShown(_refs.prevTutorialButton, c > 0);
    SetShown(_refs.nextTutorialButton, c + 1 != n);
    SetShown(_refs.closeTutorialButton, c + 1 == n);
    if (_refs.tutorialPageCount != nullptr) {
        SetShown(_refs.tutorialPageCount->Owner().Parent(), n > 1);
        _refs.tutorialPageCount->SetText(std::to_string(c + 1) + " / " + std::to_string(n));
    }
}

// Both the current index and the new one must be within the list, as neither is checked here; the
// button handlers test the range before calling.
void LevelUI::ShowPage(int index) {
    SetShown(_tutorialContents[static_cast<std::size_t>(_curTutorialContent)], false);
    _curTutorialContent = index;
    SetShown(_tutorialContents[static_cast<std::size_t>(_curTutorialContent)], true);
    UpdateTutorialButton();
}

void LevelUI::OnNextTutorialButtonPressed() {
    if (_curTutorialContent + 1 < static_cast<int>(_tutorialContents.size())) ShowPage(_curTutorialContent + 1);
}

void LevelUI::OnPrevTutorialButtonPressed() {
    if (_curTutorialContent - 1 >= 0 && !_tutorialContents.empty()) ShowPage(_curTutorialContent - 1);
}

void LevelUI::OnCloseTutorialButtonPressed() { CloseTutorialUI(); }

// The pages stay in the list and keep their active state; the group's zero alpha hides them, while
// the buttons and the counter are switched off one by one.
void LevelUI::CloseTutorialUI() {
    SetGroup(_refs.tutorialCanvasGroup, 0.0f, false);
    SetShown(_refs.nextTutorialButton, false);
    SetShown(_refs.prevTutorialButton, false);
    SetShown(_refs.closeTutorialButton, false);
    if (_refs.tutorialPageCount != nullptr) SetShown(_refs.tutorialPageCount->Owner().Parent(), false);
}

void LevelUI::HighlightRestartButton() {
    SetRestartLook(_refs.restart, _refs.restartRect, _refs.hintRestartSprite, 1.1f);
}

void LevelUI::UnhighlightRestartButton() {
    SetRestartLook(_refs.restart, _refs.restartRect, _refs.regularRestartSprite, 1.0f);
}

// The token is taken when the task starts, which ties this opening to the source that the next
// hide cancels.
void LevelUI::ShowWinMenu(bool isWorldCompleted) {
    StartTask(ShowWinMenuAsync(isWorldCompleted, _menuSequences.Token()));
}

void LevelUI::SetWinCards(int played, std::optional<int> fewest) {
    // Without a known shortest win (a test play) there is nothing to measure against.
    if (_refs.winCardsText != nullptr) SetShown(&_refs.winCardsText->Owner(), fewest.has_value());
    if (_refs.winStar != nullptr) SetShown(&_refs.winStar->Owner(), fewest.has_value());
    if (!fewest) return;
    // Matching the shortest win counts as best: with a fewest of 3, playing 3 cards earns the
    // fewest star and playing 4 the other one.
    const bool best = played <= *fewest;
    if (_refs.winStar != nullptr) _refs.winStar->SetSprite(best ? _refs.fewestStarSprite : _refs.moreStarSprite);
    if (_refs.winCardsText == nullptr) return;
    const auto* gm = Framework::GameManager::Instance();
    std::string text = gm != nullptr ? gm->GetLocalizationText(best ? "level_win_fewest" : "level_win_cards") : "";
    // Replaces the first occurrence of each mark, wherever the translation puts it, and tolerates
    // a missing one. With 5 played and a fewest of 3, "{0} / {1}" becomes "5 / 3".
    for (const auto& [mark, value] : {std::pair<std::string, int>{"{0}", played}, {"{1}", *fewest}})
        if (const auto at = text.find(mark); at != std::string::npos)
            text.replace(at, mark.size(), std::to_string(value));
    _refs.winCardsText->SetText(text);
    if (gm != nullptr) _refs.winCardsText->SetFont(gm->Font());
}

void LevelUI::SetWinStreak(int days) {
    if (_refs.winStreakText == nullptr) return;
    const auto* gm = Framework::GameManager::Instance();
    const std::string text = gm != nullptr ? gm->DailyStreakText(days) : std::string();
    SetShown(&_refs.winStreakText->Owner(), !text.empty());
    // A missing game manager also gives an empty text, so past this return gm is not null and its
    // font can be read.
    if (text.empty()) return;
    _refs.winStreakText->SetText(text);
    _refs.winStreakText->SetFont(gm->Font());
}

void LevelUI::ShowLoseMenu() { StartTask(ShowLoseMenuAsync(_menuSequences.Token())); }

// A menu counts as open from the moment its task activates it, even while it is still fading in
// and ignores clicks.
bool LevelUI::EndMenuOpen() const {
    const auto up = [](const CanvasGroup* menu) { return menu != nullptr && menu->Owner().ActiveSelf(); };
    return up(_refs.winMenu) || up(_refs.loseMenu);
}

void LevelUI::HideGameEndMenuImmediately() {
    // A sequence still running would otherwise open its menu again after the hide.
    _menuSequences.Cancel();
    // A cancelled source stays cancelled, so a new one is needed before a menu can be opened
    // again.
    _menuSequences = Platform::CancellationSource();
    HideMenu(_refs.winMenu);
    HideMenu(_refs.loseMenu);
}

namespace {

// The end menu's panel pops in; with less motion it stands at the end of its pop at once.
void Pop(Platform::Animator* animator) {
    if (animator == nullptr) return;
    if (Framework::CurrentMotion().Reduced())
        animator->Play("Play", 1.0f);
    else
        animator->SetTrigger("Play");
}

}  // namespace

// The tasks hold pointers to the menus across frames, so they are cancelled when the component
// goes.
void LevelUI::OnDestroy() { _menuSequences.Cancel(); }

// After a completed world the menu and restart buttons are hidden. The object must be active
// before the pop and the fade start.
Platform::Task<void> LevelUI::ShowWinMenuAsync(bool isWorldCompleted, Platform::CancellationToken token) {
    CanvasGroup* menu = _refs.winMenu;
    if (menu == nullptr) co_return;
    menu->Owner().SetActive(true);
    SetShown(_refs.winMenuButton, !isWorldCompleted);
    SetShown(_refs.winRestartButton, !isWorldCompleted);
    if (_refs.winMenuAudioClip != nullptr && _refs.audioSource != nullptr)
        _refs.audioSource->PlayOneShot(_refs.winMenuAudioClip);
    Pop(_refs.winAnimator);

    Platform::TweenSpec spec = Platform::UiTween::Fade(*menu, 1.0f, WinMenuFadeTime);
    spec.SetEase(Platform::Ease::OutCubic);
    Platform::Tween fade = GetEngine().Tweens().Play(std::move(spec));
    fade.BindTo(token);
    const Platform::TweenEnd end = co_await fade;
    // A killed fade means the menu was hidden or destroyed meanwhile; going on would make a hidden
    // menu take input again.
    if (end == Platform::TweenEnd::Killed) co_return;
    menu->SetInteractable(true);
    menu->SetBlocksRaycasts(true);
}

Platform::Task<void> LevelUI::ShowLoseMenuAsync(Platform::CancellationToken token) {
    CanvasGroup* menu = _refs.loseMenu;
    if (menu == nullptr) co_return;
    menu->Owner().SetActive(true);
    // HideMenu left the alpha at zero, so it is restored here before the entrance starts.
    menu->SetAlpha(1.0f);
    if (_refs.loseMenuAudioClip != nullptr && _refs.audioSource != nullptr)
        _refs.audioSource->PlayOneShot(_refs.loseMenuAudioClip);
    Pop(_refs.loseAnimator);
    Framework::CurrentMotion().FadeIn(GetEngine().Tweens(), menu->Owner()).BindTo(token);

    // Input waits for the pop, not for the fade, which is started without being awaited. No
    // animator counts as finished, and with reduced motion the pop already stands at its end, so
    // neither holds the menu back.
    std::function<bool()> played = [animator = _refs.loseAnimator] {
        return animator == nullptr || animator->NormalizedTime() >= 1.0f;
    };
    auto wait = Platform::WaitUntil(std::move(played), token);
    co_await wait;
    menu->SetInteractable(true);
    menu->SetBlocksRaycasts(true);
}

}  // namespace Fennick::UI
