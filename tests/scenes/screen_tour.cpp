/*
 * Drives an offscreen game through its menus, levels and editor, and calls a visitor at each named
 * screen. The constructor seeds a save, reads the language's text table and brings the game to the
 * menu; the tours then act on the live scene, step frames until it has settled and hand it over
 * through Seen. Seen also notes which table keys have been on screen, and the editor tour uses
 * that list to show just the editor messages not met so far, so it should run after the tours
 * whose keys are to count. A failure clears _ok, after which the tours visit nothing more.
 * Overflows and Untranslated inspect whatever is on screen when they are called.
 */
#include "tests/scenes/screen_tour.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "editor/drawer.h"
#include "editor/level_editor.h"
#include "editor/rune_card_editor.h"
#include "framework/game_manager.h"
#include "framework/localization_manager.h"
#include "framework/localize_text.h"
#include "game_data/catalogue.h"
#include "generator/daily_puzzle.h"
#include "level_model/level_code.h"
#include "level_model/level_validation.h"
#include "level_play/hint_ghost.h"
#include "level_play/level_manager.h"
#include "level_play/level_ui.h"
#include "menu/menu.h"
#include "menu/player_levels_screen.h"
#include "menu/settings_panel.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "runes/rune_card.h"
#include "runes/rune_card_manager.h"
#include "scenes/game_scenes.h"
#include "tests/scenes/offscreen_game.h"

namespace Fennick::Scenes::Testing {

namespace {

// Shown, and not wholly outside a mask around it (a carousel's caption waiting off to the side).
bool Visible(const Platform::GameObject& o) {
    if (!o.ActiveInHierarchy() || Platform::GroupStateOf(o).alpha <= 0.01f) return false;
    const auto* rect = o.GetComponent<Platform::RectTransform>();
    // Without a RectTransform there is no box to compare with a mask, so being active and not
    // faded out is enough.
    if (rect == nullptr) return true;
    const auto corners = rect->ScreenCorners();
    // Starts at the parent, so an object's own mask doesn't count against it. One mask that leaves
    // it wholly outside is enough to hide it; ancestors without a mask are passed over.
    for (const Platform::GameObject* up = o.Parent(); up != nullptr; up = up->Parent()) {
        const auto* mask = up->GetComponent<Platform::RectTransform>();
        if (mask == nullptr || up->GetComponent<Platform::RectMask>() == nullptr) continue;
        // Touching along an edge counts as outside: with a window from x 0 to 540, a caption whose
        // left edge is at 540 is hidden, and one starting at 539 is visible.
        const auto window = mask->ScreenCorners();
        // Corner 0 is the bottom left, 2 the top right; y grows downward.
        if (corners[2].x <= window[0].x || corners[0].x >= window[2].x || corners[0].y <= window[2].y ||
            corners[2].y >= window[0].y)
            return false;
    }
    return true;
}

// A file that can't be opened gives an empty string and no error.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

// Only the four numbers go through the fixed buffer; the screen and key can be of any length.
// Sizes are rounded to whole numbers, so an overflow of a fraction may print the same size twice:
// a need of 200.3 in a box of 200 reads as 200 in 200.
std::string Describe(const Overflow& o) {
    char size[96];
    std::snprintf(size, sizeof size, " needs %.0fx%.0f in %.0fx%.0f", static_cast<double>(o.needs.x),
                  static_cast<double>(o.needs.y), static_cast<double>(o.box.x), static_cast<double>(o.box.y));
    return o.screen + ": " + o.key + size;
}

// The order matters: the game is started, the save is written before any frame is stepped, and the
// first Wait lets the manager read it. The menu is loaded only after that.
ScreenTour::ScreenTour(const std::string& saveFolder, Framework::Language language, float frameSeconds)
    : _app(OffscreenOptions(saveFolder)), _frameSeconds(frameSeconds) {
    Platform::Engine& engine = Engine();
    engine.GetBackend().RequestDisplay({540, 1080}, true);
    if (!Scenes::StartGame(engine)) return;
    // Written before the first frame, when the game manager reads it.
    const auto& levels = Framework::FindCatalogue(engine.Assets())->worldSettings.Settings().at(0).Levels();
    // Three levels are done and the fourth is open. Uids 7, 8, 9 and 10 would give 7,8,9 as
    // completed and 7,8,9,10 as unlocked. The first world must have at least four levels, as at()
    // throws otherwise.
    std::string done;
    for (int level = 0; level < 3; ++level) done += (level ? "," : "") + std::to_string(levels.at(level).Uid());
    // The language goes in as its enum number, and the last daily win is dated today so that the
    // streak of 3 still stands when the win menu shows it.
    const std::string saveText =
        "{\"_completedLevels\":[" + done + "],\"_unlockedLevels\":[" + done + "," + std::to_string(levels.at(3).Uid()) +
        "],\"_completedWorlds\":[],\"_unlockedWorlds\":[0],\"_language\":" +
        std::to_string(static_cast<int>(language)) +
        ",\"_dailyStreak\":3,\"_dailyLastWon\":" + std::to_string(Generator::LocalToday().DaysSinceEpoch()) + "}";
    _app.GetStorage().WriteTextAtomic(Platform::Storage::Join(_app.GetStorage().PersistentDataPath(), "Save.txt"),
                                      saveText);
    _game = Framework::GameManager::Instance();
    if (_game == nullptr) return;
    // Reads the same table the game uses for this language. The parse error is not reported here;
    // a table left empty makes the constructor end with _ok false.
    for (const auto& setting : _game->Refs().localizationSettings) {
        if (setting.Language() != language) continue;
        std::string error;
        Framework::LocalizationManager::ParseTable(
            ReadAll(std::string(RUNEGROVE_CONTENT_DIR) + "/" + setting.TextAsset()), _table, error);
    }
    // Lets KeyOf get from a shown text back to its key. Two keys with the same text can't be told
    // apart this way.
    for (const auto& [key, value] : _table) _keyOfValue.emplace(value, key);
    Wait(_frameSeconds);
    // Back from the first world, as after a level: its level list.
    _ok = WaitLoaded();
    _game->LoadMenu();
    // If the first load timed out, this one is not waited for. The table must hold something,
    // because Seen and the editor messages work from its keys.
    _ok = _ok && WaitLoaded() && !_table.empty();
}

// Rounds up to whole frames and steps at least one, so Wait(0) is a single frame. The 0.01 keeps a
// tiny division error from adding a frame: at 60 Hz, 0.5 s is 30 frames and not 31, while 0.08 s,
// or 4.8 frames, becomes 5.
void ScreenTour::Wait(float seconds) {
    const int frames = std::max(1, static_cast<int>(std::ceil(seconds / _frameSeconds - 0.01f)));
    for (int i = 0; i < frames; ++i) Engine().Step(_frameSeconds);
}

// Steps once before asking, so that a load just requested has a frame to begin. Gives up after 600
// more frames, 10 s at 60 Hz, and returns false if the game is still loading.
bool ScreenTour::WaitLoaded() {
    Wait(_frameSeconds);
    for (int i = 0; i < 600 && _game->IsLoading(); ++i) Wait(_frameSeconds);
    return !_game->IsLoading();
}

// Prefers the key the label itself holds, then the key whose table text equals what is shown, and
// last the text in quotes. The quotes mark it as literal text in a report.
std::string ScreenTour::KeyOf(const Platform::Text& text) const {
    const auto* localized = text.Owner().GetComponent<Framework::LocalizeText>();
    if (localized != nullptr && !localized->IsUsingTextDirectly() && !localized->Key().empty()) return localized->Key();
    if (auto it = _keyOfValue.find(text.Value()); it != _keyOfValue.end()) return it->second;
    return "\"" + text.Value() + "\"";
}

// The screen name is just a label put on each entry, so this has to be called while that screen is
// up, as it is from inside a visit.
std::vector<Overflow> ScreenTour::Overflows(const std::string& screen) {
    std::vector<Overflow> out;
    for (Platform::Text* text : _app.GetEngine().Scenes().FindAll<Platform::Text>()) {
        if (!Visible(text->Owner()) || text->Value().empty() || text->Fits()) continue;
        out.push_back({screen, KeyOf(*text), text->NeededSize(), text->Rect().Size()});
    }
    return out;
}

// Each of these texts shows the same placeholder, so the object's name is what tells them apart.
std::vector<std::string> ScreenTour::Untranslated() {
    std::vector<std::string> out;
    for (Platform::Text* text : Engine().Scenes().FindAll<Platform::Text>())
        if (Visible(text->Owner()) && text->Value() == Framework::LocalizationManager::KeyNotFound)
            out.push_back(text->Owner().Name());
    return out;
}

// Keys are noted before the visitor runs, once each and in the order first met. Literal texts are
// dropped, because KeyOf returns them in quotes and the table has no such key.
void ScreenTour::Seen(const std::string& screen, const Visit& visit) {
    for (Platform::Text* text : Engine().Scenes().FindAll<Platform::Text>()) {
        if (!Visible(text->Owner()) || text->Value().empty()) continue;
        const std::string key = KeyOf(*text);
        if (_table.contains(key) && std::find(_keysSeen.begin(), _keysSeen.end(), key) == _keysSeen.end())
            _keysSeen.push_back(key);
    }
    visit(screen);
}

// Needs the locked worlds of the seeded save, so it has to run before UnlockedMenu. Each page is
// closed before the next is opened, or it would show up in the following screens.
void ScreenTour::Menu(const Visit& visit) {
    auto* menu = Engine().Scenes().FindFirst<Menu::Menu>();
    if (!_ok || menu == nullptr) {
        _ok = false;
        return;
    }
    const auto shot = [&](const std::string& name, float seconds) {
        Wait(seconds);
        Seen(name, visit);
    };
    shot("levels", 0.67f);
    menu->SwitchToWorldSelector();
    shot("carousel", 0.67f);
    menu->SelectNextWorld();
    shot("carousel_locked", 1.0f);
    menu->SelectNextWorld();
    shot("carousel_locked_3", 1.0f);
    // Two steps back undo the two forward, so the next part starts from the world the carousel
    // opened on. Each switch is given a second to end before another is asked for.
    menu->SelectPrevWorld();
    Wait(1.0f);
    menu->SelectPrevWorld();
    Wait(1.0f);
    // With reduced motion a switch puts the next world in place at once and fades it in.
    {
        const Framework::PlayerSettings before = _game->GetPlayerSettings();
        Framework::PlayerSettings reduced = before;
        reduced.SetReducedMotion(true);
        _game->SetPlayerSettings(reduced);
        menu->SelectNextWorld();
        // Three frames at 60 Hz, early enough to catch the fade under way.
        shot("carousel_reduced_fade", 0.05f);
        Wait(0.33f);
        menu->SelectPrevWorld();
        Wait(0.33f);
        _game->SetPlayerSettings(before);
    }
    menu->OpenSettingMenu();
    shot("settings", 0.08f);
    // The sound and motion controls moved: the switches on, the sliders part way.
    if (auto* panel = Engine().Scenes().FindFirst<Menu::SettingsPanel>()) {
        const Framework::PlayerSettings before = _game->GetPlayerSettings();
        panel->Refs().musicVolume->SetValue(0.6f);
        panel->Refs().soundVolume->SetValue(0.3f);
        // These flip the current state, so the switches end up on only because the save starts
        // with both off.
        panel->ToggleMuteAll();
        panel->ToggleReducedMotion();
        shot("settings_changed", 0.08f);
        _game->SetPlayerSettings(before);
        // The settings were put back through the game and not through the panel, so its controls
        // have to be told to show them again.
        panel->Refresh();
    }
    menu->OpenTeamsPage();
    shot("teams", 0.08f);
    menu->CloseTeamsPage();
    menu->OpenResetPage();
    shot("reset", 0.08f);
    menu->CloseResetPage();
    menu->OpenUnlockAllPage();
    shot("unlock_all", 0.08f);
    menu->CloseUnlockAllPage();
    menu->OpenUnlockEverythingPage();
    shot("unlock_everything", 0.08f);
    menu->CloseUnlockEverythingPage();
    menu->CloseSettingMenu();
    menu->OpenQuitPage();
    shot("quit", 0.08f);
    menu->CloseQuitPage();
    menu->OpenStoryVideo();
    shot("stories", 0.5f);
    menu->CloseStoryVideo();
    Wait(0.5f);
    // The starting video as the game starts: its screen, then its end with the enter button.
    menu->Init(true, false, 0, -1, false);
    shot("video", 1.0f);
    menu->SkipVideo();
    // The menu is left at the end of the video. UnlockedMenu and PlayerLevels both call Init
    // first, so they don't depend on it.
    shot("video_done", 0.33f);
}

// The unlock is not undone, so tours that run later see every world open.
void ScreenTour::UnlockedMenu(const Visit& visit) {
    auto* menu = Engine().Scenes().FindFirst<Menu::Menu>();
    if (!_ok || menu == nullptr) {
        _ok = false;
        return;
    }
    // The game's own unlock, not the settings button's: that one's notice would cover the lists.
    _game->UnlockEverything();
    menu->Init(false, false, 0, 0, false);
    Wait(1.0f);
    const int worlds = static_cast<int>(_game->WorldSettings().Settings().size());
    // The index only names the screen; the world shown is the one the carousel stands on. Init
    // starts it at the first world and each pass moves it on by one, so the two stay in step: w =
    // 0 is levels_world1.
    for (int w = 0; w < worlds; ++w) {
        menu->ConfirmWorld(true, 0);
        Wait(1.0f);
        Seen("levels_world" + std::to_string(w + 1), visit);
        menu->SwitchToWorldSelector();
        Wait(1.0f);
        menu->SelectNextWorld();
        Wait(1.0f);
    }
    menu->OpenStoryVideo();
    Wait(0.5f);
    Seen("stories_unlocked", visit);
    menu->CloseStoryVideo();
    Wait(0.5f);
}

// The steps build on each other: the empty list comes before the files are written, and the code
// copied from the list is the one pasted and saved near the end.
void ScreenTour::PlayerLevels(const Visit& visit) {
    auto* menu = Engine().Scenes().FindFirst<Menu::Menu>();
    auto* screen = Engine().Scenes().FindFirst<Menu::PlayerLevelsScreen>();
    if (!_ok || menu == nullptr || screen == nullptr) {
        _ok = false;
        return;
    }
    menu->Init(false, false, 0, 0, false);
    Wait(0.5f);
    menu->OpenPlayerLevels();
    Wait(0.1f);
    Seen("my_levels_empty", visit);
    menu->ClosePlayerLevels();
    auto& storage = Engine().GetStorage();
    const auto level = storage.ReadText(storage.DataPath() + "/levels/world2/2-4.txt");
    // A complete level under a long name, and below it one that holds nothing but a map size, so
    // the list has both kinds to show.
    storage.WriteTextAtomic(_game->PlayerLevelFolder(1) + "/The river's long bend.txt", level.value_or(""));
    storage.WriteTextAtomic(_game->PlayerLevelFolder(0) + "/Half made.txt", R"({"MapSize":{"x":3,"y":3}})");
    menu->OpenPlayerLevels();
    // A status that ends in the single ellipsis character is still being worked out. The last
    // entry is watched, for at most 2000 frames, so the picture shows its result.
    for (int i = 0; i < 2000 && screen->StatusOf(screen->Entries().back()).ends_with("…"); ++i) Wait(_frameSeconds);
    Seen("my_levels", visit);
    screen->CopyCode(screen->Entries().size() - 1);
    Wait(0.1f);
    Seen("my_levels_copied", visit);
    // Only asked, then cancelled, so the entry stays in the list for the steps that follow.
    screen->AskDelete(screen->Entries().size() - 1);
    Wait(0.1f);
    Seen("my_levels_delete", visit);
    screen->CancelDelete();
    screen->OpenPaste();
    for (int i = 0; i < 2000 && !screen->ProofDone(); ++i) Wait(_frameSeconds);
    Seen("paste", visit);
    // The world's biggest search, a few frames into it.
    {
        Level::LevelSave big;
        std::string error;
        const auto& world = _game->WorldSettings().Settings().at(2);
        // If the level doesn't load, this picture is left out and the tour goes on with _ok
        // unchanged.
        if (Level::LoadValidLevel(storage, world.Levels().back().LevelText().path, world, big, error)) {
            screen->Refs().codeField->SetText(Level::EncodeLevelCode(2, "Heart of the valley", big));
            // Three frames let the search start but are meant to be too few for it to finish.
            Wait(_frameSeconds * 3);
            Seen("paste_searching", visit);
        }
    }
    screen->Refs().codeField->SetText("RG1.1.this-is-not-a-level.AAAAAA");
    Wait(0.1f);
    Seen("paste_refused", visit);
    screen->Refs().codeField->SetText("");
    Wait(0.1f);
    Seen("paste_empty", visit);
    // Takes the code copied earlier, so nothing in between may write to the clipboard. The proof
    // has to be done before the level is saved.
    screen->PasteFromClipboard();
    for (int i = 0; i < 2000 && !screen->ProofDone(); ++i) Wait(_frameSeconds);
    screen->SaveReceived();
    Wait(0.1f);
    Seen("my_levels_saved", visit);
    // The first call picks the entry and the second deletes it, so they belong together in this
    // order.
    screen->AskDelete(0);
    screen->ConfirmDelete();
    Wait(0.1f);
    Seen("my_levels_deleted", visit);
    menu->ClosePlayerLevels();
    Wait(0.1f);
}

// World and level count from 0, but the log counts from 1: OpenLevel(0, 3) is reported as 1-4.
// Clearing _ok also ends the loops of the tours that call this.
bool ScreenTour::OpenLevel(int world, int level) {
    _game->LoadLevel(world, level);
    if (!WaitLoaded() || Engine().Scenes().FindFirst<Level::LevelManager>() == nullptr) {
        Platform::Log::Error("tour: level {}-{} did not open", world + 1, level + 1);
        _ok = false;
        return false;
    }
    return true;
}

// The level must already be open, as the manager is used without a check. The number of pages
// comes from the interface itself; the level's own list serves only to name them.
void ScreenTour::Pages(int world, int level, const Visit& visit) {
    const auto& pages = _game->WorldSettings()
                            .Settings()
                            .at(static_cast<std::size_t>(world))
                            .Levels()
                            .at(static_cast<std::size_t>(level))
                            .TutorialUI();
    auto* ui = Engine().Scenes().FindFirst<Level::LevelManager>()->Refs().levelUI;
    for (std::size_t p = 0; p < ui->TutorialContents().size(); ++p) {
        // Mid-drag for the hand of the dragging page.
        Wait(1.17f);
        // The name takes what follows the slash: tutorial/drag as the first page of world 0, level
        // 1 gives 1-2_page1_drag. A page beyond the list gets an empty ending, and a name without
        // a slash is used whole, since npos + 1 is 0.
        const std::string name = std::to_string(world + 1) + "-" + std::to_string(level + 1) + "_page" +
                                 std::to_string(p + 1) + "_" +
                                 (p < pages.size() ? pages[p].substr(pages[p].find('/') + 1) : "");
        Seen(name, visit);
        ui->OnNextTutorialButtonPressed();
    }
}

// Opens only the levels that list tutorial pages, which makes it much shorter than Levels. Both
// loops test _ok, so the first level that fails to open ends the tour.
void ScreenTour::TutorialPages(const Visit& visit) {
    const auto& worlds = _game->WorldSettings().Settings();
    for (int w = 0; w < static_cast<int>(worlds.size()) && _ok; ++w)
        for (int l = 0; l < static_cast<int>(worlds[static_cast<std::size_t>(w)].Levels().size()) && _ok; ++l)
            if (!worlds[static_cast<std::size_t>(w)].Levels()[static_cast<std::size_t>(l)].TutorialUI().empty() &&
                OpenLevel(w, l))
                Pages(w, l, visit);
}

void ScreenTour::Levels(const Visit& visit) {
    const auto& worlds = _game->WorldSettings().Settings();
    for (int w = 0; w < static_cast<int>(worlds.size()) && _ok; ++w)
        for (int l = 0; l < static_cast<int>(worlds[static_cast<std::size_t>(w)].Levels().size()) && _ok; ++l) {
            // OpenLevel has cleared _ok by now, so both loops end at their next test.
            if (!OpenLevel(w, l)) continue;
            Seen("level_" + std::to_string(w + 1) + "-" + std::to_string(l + 1), visit);
            Pages(w, l, visit);
        }
    if (!_ok) return;
    // The last level opened stays up and serves as the background for the end menus, the hint and
    // the notices.
    UI::LevelUI& ui = *Engine().Scenes().FindFirst<Level::LevelManager>()->Refs().levelUI;
    // A tutorial page still open would cover the menus.
    ui.OnCloseTutorialButtonPressed();
    const auto shot = [&](const std::string& name, float seconds) {
        Wait(seconds);
        Seen(name, visit);
        // Hidden at once after each visit, so one menu is gone before the next is shown.
        ui.HideGameEndMenuImmediately();
    };
    // The two card counts differ here and are equal for the next menu, so both cases get a
    // picture.
    ui.SetWinCards(5, 4);
    ui.ShowWinMenu(false);
    shot("win", 1.5f);
    ui.SetWinCards(4, 4);
    ui.ShowWinMenu(true);
    shot("win_world_complete", 1.5f);
    // A daily puzzle's win: the tour's save holds a streak of 3 won today.
    ui.SetWinCards(4, 4);
    ui.SetWinStreak(_game->CurrentDailyStreak());
    ui.ShowWinMenu(false);
    shot("win_daily", 1.5f);
    // The streak would otherwise stay set for the menus after this one.
    ui.SetWinStreak(0);
    ui.ShowLoseMenu();
    shot("lose", 1.5f);
    ui.HighlightRestartButton();
    shot("restart_hint", 0.1f);
    ui.UnhighlightRestartButton();
    // The hint: its cells lit and its card turned, over its place.
    Level::LevelManager& manager = *Engine().Scenes().FindFirst<Level::LevelManager>();
    manager.ShowHint();
    manager.WaitForHint();
    // Wait(0) is one frame, so the search gets up to 600 frames to finish.
    for (int frames = 0; frames < 600 && manager.HintSearching(); ++frames) Wait(0.0f);
    // Long enough for two turns and the travel, with 0.2 s to spare.
    shot("hint", Level::HintGhost::TurnSeconds * 2 + Level::HintGhost::TravelSeconds + 0.2f);
    // The hinted card played through the card's own handling, then the lose menu: its Undo can
    // take that card back.
    if (const auto hint = manager.LastHint(); hint && manager.Refs().runeCardManager != nullptr) {
        Level::Rune::RuneCard& card = *manager.Refs().runeCardManager->Cards().at(static_cast<std::size_t>(hint->card));
        Platform::PointerEventData data;
        const auto corners = Platform::RequireRectTransform(card.Owner()).ScreenCorners();
        data.position = data.pressPosition = (corners[0] + corners[2]) * 0.5f;
        // A tap turns the card by 90 degrees, so four taps cover a full circle: from 0 to a hinted
        // 180 takes two. This comes before dragging is set, while the pointer data still describes
        // a tap.
        for (int taps = 0; taps < 4 && card.CurAngle() != hint->angle; ++taps) card.OnPointerClick(data);
        data.dragging = true;
        card.OnBeginDrag(data);
        Wait(0.0f);
        // Takes the hint's point on the map directly, so no screen position has to be worked out.
        // The single frames around it keep the start, the drag and the drop apart.
        card.OnDragAt(data, Vec3{hint->point.x, hint->point.y, 0});
        Wait(0.0f);
        card.OnEndDrag(data);
        // Lets the played card's effects run before the lose menu is put over them.
        Wait(3.0f);
        ui.ShowLoseMenu();
        shot("lose_undo", 1.5f);
    }
    for (const char* notice : {"hint_none", "hint_unknown", "level_refused", "level_locked", "level_locked_challenge",
                               "notice_levels_unlocked", "notice_everything_unlocked", "notice_progress_reset",
                               "save_in_use", "save_not_locked", "save_not_written", "settings_not_written"}) {
        _game->ShowNotice(notice);
        // The prefix is added to every key, so those that already have it get it twice: hint_none
        // becomes notice_hint_none, and notice_levels_unlocked becomes
        // notice_notice_levels_unlocked.
        shot(std::string("notice_") + notice, 0.3f);
    }
    // The longest world name in the notice of a world that opens.
    for (const auto& world : _game->WorldSettings().Settings()) {
        _game->ShowNotice("notice_world_opened", _game->GetLocalizationText(world.WorldName()));
        shot("notice_world_opened_" + world.WorldName(), 0.3f);
    }
}

void ScreenTour::Editor(const Visit& visit) {
    if (!_ok) return;
    _game->LoadEditor(0);
    // The editor is looked for only if the load ended in time; a timeout and a missing editor are
    // handled alike.
    auto* editor = WaitLoaded() ? Engine().Scenes().FindFirst<Level::LevelEditor::LevelEditor>() : nullptr;
    if (editor == nullptr) {
        Platform::Log::Error("tour: the editor did not open");
        _ok = false;
        return;
    }
    Wait(0.17f);
    Seen("editor", visit);
    // A shipped level, its cards in the drawer; the object palette chosen.
    if (!editor->Open(Engine().GetStorage().DataPath() + "/levels/world1/1-6.txt")) {
        _ok = false;
        return;
    }
    editor->Refs().levelObjDrawer->At(2)->OnClick();
    Wait(0.17f);
    Seen("editor_palettes", visit);
    auto& composer = *editor->Refs().runeCardEditor;
    composer.SetOpen(true);
    // One press on image 1, two on 4 and three on 7, so the picture shows buttons after different
    // numbers of presses.
    for (int i : {1, 4, 4, 7, 7, 7}) composer.OnButtonPressed(composer.Refs().images[static_cast<std::size_t>(i)]);
    Wait(0.08f);
    Seen("editor_composer", visit);
    composer.SetOpen(false);
    editor->ToggleOpenList();
    Wait(0.08f);
    Seen("editor_open", visit);
    editor->ToggleOpenList();
    // Moves to the end farther from the current value, so the width really changes: 0.8 goes to 0
    // and 0.3 to 1. Without a change there would be nothing unsaved to ask about.
    editor->Refs().xSlider->SetValue(editor->Refs().xSlider->Value() > 0.5f ? 0.0f : 1.0f);
    editor->BackToMenu();  // the new width is unsaved: the question
    Wait(0.08f);
    if (!editor->IsAskingToLeave()) {
        Platform::Log::Error("tour: the editor did not ask before leaving");
        _ok = false;
        return;
    }
    Seen("editor_unsaved", visit);
    // Stays in the editor, whose labels the rest of this tour writes to.
    editor->CancelLeave();

    // The other questions, and every message the editor can give, in the message line with a
    // long path and a number where the message takes them.
    const auto& refs = editor->Refs();
    // Switched on directly, without the situations that would raise them, and off again so that
    // neither covers the next picture.
    for (Platform::GameObject* question : {refs.recoveryQuestion, refs.replaceQuestion}) {
        question->SetActive(true);
        Wait(0.05f);
        Seen("editor_" + question->Name(), visit);
        question->SetActive(false);
    }
    const std::string path = "/home/designer/.local/share/runegrove/levels/world1/Meadow crossing.txt";
    // Takes the keys that start with editor_ and have not been on screen yet. The loop adds to
    // _keysSeen but never changes _table, so the iteration stays valid.
    for (const auto& [key, value] : _table) {
        if (key.rfind("editor_", 0) != 0 || std::find(_keysSeen.begin(), _keysSeen.end(), key) != _keysSeen.end())
            continue;
        // What each message is given: a count, a level's name, or a file's path.
        const bool counts = key.find("kept_outside") != std::string::npos || key.find("solved") != std::string::npos ||
                            key.find("solution") != std::string::npos || key.find("gave_up") != std::string::npos ||
                            key.find("card") != std::string::npos || key.find("tile") != std::string::npos;
        const bool named = key == "editor_not_saved_name" || key == "editor_ask_replace";
        // A key containing solved gets 12 for both values, editor_ask_replace gets the level name
        // and then the reason, and a key that fits neither group gets the path and then 12.
        const std::string first = counts ? "12" : named ? "Meadow crossing" : path;
        const std::string second = named ? "the name holds a slash" : "12";
        std::string text = value;
        try {
            // Both values are passed to every message, since fmt ignores arguments a text doesn't
            // use. A malformed text, or one that asks for a third, throws; it is then shown
            // unfilled and the loop goes on, so each bad message is logged in one run.
            text = fmt::vformat(value, fmt::make_format_args(first, second));
        } catch (const fmt::format_error&) {
            Platform::Log::Error("tour: {} does not take its arguments", key);
            _ok = false;
        }
        const bool question = key.rfind("editor_ask_", 0) == 0;
        Platform::Text* label = question ? refs.replaceQuestionText : refs.messageText;
        // The label sits in a panel that is normally off, so the panel has to be on for the
        // question to be seen.
        if (question) refs.replaceQuestion->SetActive(true);
        label->SetText(text);
        Wait(0.02f);
        // Noted by hand and passed straight to the visitor instead of through Seen: once its
        // values are filled in, the text need not equal any table entry, and KeyOf could not find
        // its key.
        _keysSeen.push_back(key);
        visit("editor_" + key);
        if (question) refs.replaceQuestion->SetActive(false);
    }
}

}  // namespace Fennick::Scenes::Testing
