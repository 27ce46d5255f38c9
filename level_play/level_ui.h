// LevelUI: the level's on-screen layer: gradient bars in the world's colour, the level's name,
// the footer restart button and its hint look, the tutorial pages, and the win and lose menus.
// It decides nothing; the level manager tells it what to show.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/color.h"
#include "platform/cancellation.h"
#include "platform/component.h"
#include "platform/task.h"

namespace Fennick::Platform {
class Animator;
class AudioPlayer;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
struct AudioClip;
struct Sprite;
}  // namespace Fennick::Platform

namespace Fennick::UI {

class LevelUI : public Platform::Component {
public:
    struct SceneRefs {
        // Base
        Platform::Image* topGradient = nullptr;
        Platform::Image* bottomGradient = nullptr;
        Platform::Text* levelNameText = nullptr;
        Platform::AudioPlayer* audioSource = nullptr;
        // Win menu
        Platform::CanvasGroup* winMenu = nullptr;
        const Platform::AudioClip* winMenuAudioClip = nullptr;  // may be empty
        Platform::Animator* winAnimator = nullptr;              // reacts to the trigger "Play"
        Platform::GameObject* winRestartButton = nullptr;
        Platform::GameObject* winMenuButton = nullptr;
        // How many cards won and the fewest that can; the star lit when they are the same. Any may
        // be empty.
        Platform::Text* winCardsText = nullptr;
        Platform::Image* winStar = nullptr;
        Platform::Text* winStreakText = nullptr;  // a daily puzzle's streak
        const Platform::Sprite* fewestStarSprite = nullptr;
        const Platform::Sprite* moreStarSprite = nullptr;
        // Lose menu
        Platform::CanvasGroup* loseMenu = nullptr;
        const Platform::AudioClip* loseMenuAudioClip = nullptr;  // may be empty
        Platform::Animator* loseAnimator = nullptr;
        // Footer
        Platform::Image* restart = nullptr;
        Platform::RectTransform* restartRect = nullptr;
        const Platform::Sprite* regularRestartSprite = nullptr;
        const Platform::Sprite* hintRestartSprite = nullptr;
        // Tutorial
        Platform::GameObject* staticTutorialContentRoot = nullptr;
        Platform::CanvasGroup* tutorialCanvasGroup = nullptr;
        Platform::GameObject* tutorialContentRoot = nullptr;
        Platform::GameObject* nextTutorialButton = nullptr;
        Platform::GameObject* prevTutorialButton = nullptr;
        Platform::GameObject* closeTutorialButton = nullptr;
        // "page / pages" on a pill (its parent), shown while more than one page is open; may be empty.
        Platform::Text* tutorialPageCount = nullptr;
    };

    // Fade of the win menu, in seconds.
    static constexpr float WinMenuFadeTime = 0.5f;

    explicit LevelUI(SceneRefs refs) : _refs(refs) {}

    // Once per level, before play. staticTutorialUI may be null; no pages closes the tutorial.
    void Init(const Platform::GameObject* staticTutorialUI, const std::vector<const Platform::GameObject*>& tutorialUIs,
              Color worldColor, const std::string& levelName);

    void HighlightRestartButton();
    void UnhighlightRestartButton();
    // Start their sequence and return at once.
    void ShowWinMenu(bool isWorldCompleted);
    void ShowLoseMenu();
    // Before ShowWinMenu: the win took `played` cards; `fewest`, when known, is the shortest win.
    void SetWinCards(int played, std::optional<int> fewest);
    // Before ShowWinMenu: the daily puzzle's streak of days won ("3 days in a row"); 0 hides the line.
    void SetWinStreak(int days);
    // Back to hidden from any state, a sequence still running included.
    void HideGameEndMenuImmediately();
    // The win or the lose menu is up (opening or open).
    bool EndMenuOpen() const;

    void OnNextTutorialButtonPressed();
    void OnPrevTutorialButtonPressed();
    void OnCloseTutorialButtonPressed();

    int CurTutorialContent() const { return _curTutorialContent; }
    const std::vector<Platform::GameObject*>& TutorialContents() const { return _tutorialContents; }
    const SceneRefs& Refs() const { return _refs; }

protected:
    void OnDestroy() override;

private:
    Platform::Task<void> ShowWinMenuAsync(bool isWorldCompleted, Platform::CancellationToken token);
    Platform::Task<void> ShowLoseMenuAsync(Platform::CancellationToken token);
    void UpdateTutorialButton();
    void CloseTutorialUI();
    void ShowPage(int index);

    SceneRefs _refs;
    int _curTutorialContent = 0;
    std::vector<Platform::GameObject*> _tutorialContents;
    Platform::CancellationSource _menuSequences;
};

}  // namespace Fennick::UI
