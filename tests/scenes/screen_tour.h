// Every screen of the game in one language, drawn offscreen by the SDL backend with the real
// fonts, and what a player would see cut off on it: the tour the screenshot programs take to draw
// their pictures and the label-fit test takes to measure every label against its box.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/vec2.h"
#include "framework/language.h"
#include "platform/sdl/sdl_app.h"

namespace Fennick::Platform {
class Text;
}

namespace Fennick::Framework {
class GameManager;
}

namespace Fennick::Scenes::Testing {

// A shown label that needs more room than its box.
struct Overflow {
    std::string screen;
    std::string key;  // its key in the language table, or its text in quotes when it has none
    Vec2 needs;
    Vec2 box;
};

std::string Describe(const Overflow& overflow);

class ScreenTour {
public:
    // Called once a screen is drawn, with its name.
    using Visit = std::function<void(const std::string& screen)>;

    // The game offscreen in the language, from a save with the first world's first three levels
    // won (every look of a level list shows) and a daily streak of 3 won today. Each frame advances the clock by
    // frameSeconds: a sixtieth for pictures, more where only the laid-out screens matter.
    ScreenTour(const std::string& saveFolder, Framework::Language language, float frameSeconds);

    Platform::SdlApp& App() { return _app; }
    Platform::Engine& Engine() { return _app.GetEngine(); }
    Framework::GameManager& Game() { return *_game; }
    // False when the game did not start or a screen could not be reached (logged).
    bool Ok() const { return _ok; }

    // The menu: the first world's level list, the carousel (unlocked, locked, and a switch fading
    // in with reduced motion), the settings panel (as it opens and with its controls moved), the
    // teams page, the reset and unlock questions, the question before quitting, the story screen,
    // the starting video and its end.
    void Menu(const Visit& visit);
    // With every world unlocked: each world's level list and the story screen.
    void UnlockedMenu(const Visit& visit);
    // My levels: empty, with two levels (one proven, one file no world takes), a code copied, the
    // delete question, the paste page with a received level proven and with a refused code.
    void PlayerLevels(const Visit& visit);
    // Each level that has tutorial pages, every page ("W-L_pageN_NAME").
    void TutorialPages(const Visit& visit);
    // Every level's screen with its title and its tutorial pages, then, in the last one, the win
    // menu (a level, a world and a daily puzzle completed), the lose menu, the hint look of the footer and each
    // notice.
    void Levels(const Visit& visit);
    // The level editor: empty, with a level open, its card composer, its open list, and the
    // question before unsaved changes are dropped.
    void Editor(const Visit& visit);

    // The shown labels that need more than their box, on the screen as last drawn.
    std::vector<Overflow> Overflows(const std::string& screen);
    // The names of shown labels whose key has no translation.
    std::vector<std::string> Untranslated();
    // The keys of the language table that a shown label carried so far.
    const std::map<std::string, std::string>& Table() const { return _table; }
    const std::vector<std::string>& KeysSeen() const { return _keysSeen; }

    // Steps frames for about this long.
    void Wait(float seconds);

private:
    bool WaitLoaded();
    bool OpenLevel(int world, int level);
    void Pages(int world, int level, const Visit& visit);
    std::string KeyOf(const Platform::Text& text) const;
    void Seen(const std::string& screen, const Visit& visit);

    Platform::SdlApp _app;
    float _frameSeconds;
    Framework::GameManager* _game = nullptr;
    bool _ok = false;
    std::map<std::string, std::string> _table;
    std::map<std::string, std::string> _keyOfValue;
    std::vector<std::string> _keysSeen;
};

}  // namespace Fennick::Scenes::Testing
