/*
 * Lists the player's level files as rows with buttons, takes in new levels from text or files, and
 * runs the solver on both in small steps. The list and the paste page each own one search, and
 * Update advances both once a frame. Refresh rebuilds the rows from the shelf; Receive replaces
 * the paste page's level and search, and SaveReceived stores that level and rebuilds the list.
 * Finished results go to the game manager under a key made from world and level. Status lines read
 * them back from there, so a result has to be recorded before a row is redrawn.
 */
#include "menu/player_levels_screen.h"

#include <algorithm>

#include "framework/game_manager.h"
#include "framework/localize_text.h"
#include "game_data/content_path.h"
#include "menu/menu.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/render/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"

namespace Fennick::Menu {

namespace {

using Framework::GameManager;

// The list's background proofs and the paste page's search share a frame with the menu.
constexpr double ListProofSeconds = 0.004;
// Both searches can step in the same frame, so together they ask for up to 12 ms, out of about
// 16.7 ms at 60 frames a second. Raising either one eats into what the menu has left.
constexpr double PasteProofSeconds = 0.008;

// Fills only the first "{0}"; a text without the placeholder comes back unchanged.
std::string Replace(std::string text, const std::string& value) {
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

void SetShown(Platform::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

// A code in the field in lines of a few dozen characters (a code reads the same with its white
// space), so it shows whole in the field as it is pasted or typed. A level file's text stays.
std::string InLines(const std::string& text) {
    // A brace marks a level file's text, where white space may matter, so it is returned
    // untouched. Everything else is taken as a code.
    if (text.find('{') != std::string::npos) return text;
    std::string code;
    for (const char c : text)
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') code += c;
    // Existing line breaks were dropped above, so running this on its own result changes nothing.
    // A code of 70 characters becomes lines of 32, 32 and 6.
    std::string out;
    for (std::size_t i = 0; i < code.size(); i += 32) out += (i > 0 ? "\n" : "") + code.substr(i, 32);
    return out;
}

std::string SizeText(const Level::LevelSave& level) {
    return std::to_string(level.MapSize.x) + " × " + std::to_string(level.MapSize.y);
}

}  // namespace

// Without a game manager the key itself is returned, so labels still show something.
std::string PlayerLevelsScreen::Translate(const std::string& key) const {
    const auto* gm = GameManager::Instance();
    return gm != nullptr ? gm->GetLocalizationText(key) : key;
}

// Only a count of exactly 1 takes the "_one" text, which is used as it stands; 0 and 2 go through
// the plural text with its "{0}" filled in.
std::string PlayerLevelsScreen::Counted(const std::string& key, int count) const {
    return count == 1 ? Translate(key + "_one") : Replace(Translate(key), std::to_string(count));
}

// Empty when there is no game manager or the index is outside the world settings, so callers need
// no range check of their own.
std::string PlayerLevelsScreen::WorldName(int world) const {
    const auto* gm = GameManager::Instance();
    if (gm == nullptr) return {};
    const auto& worlds = gm->WorldSettings().Settings();
    if (world < 0 || static_cast<std::size_t>(world) >= worlds.size()) return {};
    return gm->GetLocalizationText(worlds[static_cast<std::size_t>(world)].WorldName());
}

void PlayerLevelsScreen::Awake() {
    if (_refs.codeField != nullptr)
        _refs.codeField->OnValueChanged().AddListener([this](const std::string& text) {
            // The field gets its wrapped text without a notification, since otherwise this
            // listener would set itself off again. The wrapped text is also what is read, so field
            // and received level agree.
            const std::string shown = InLines(text);
            if (shown != text) _refs.codeField->SetTextWithoutNotify(shown);
            Receive(shown, "");
        });
    HideGroup(_refs.group);
    SetShown(_refs.deletePage, false);
    SetShown(_refs.pastePage, false);
}

// The group's interactable state is the only record of being open; there is no separate flag to
// keep in step.
bool PlayerLevelsScreen::IsOpen() const { return _refs.group != nullptr && _refs.group->Interactable(); }

void PlayerLevelsScreen::Open(int preferredWorld) {
    _preferredWorld = preferredWorld;
    ShowGroup(_refs.group);
    SetShown(_refs.deletePage, false);
    SetShown(_refs.pastePage, false);
    ShowMessageText("");
    Refresh();
}

// Drops both searches along with the received level. _notProven is kept, so a level the solver
// gave up on is not searched again when the screen reopens.
void PlayerLevelsScreen::Close() {
    ClosePaste();
    SetShown(_refs.deletePage, false);
    HideGroup(_refs.group);
    _listProof.reset();
    _listProofKey.clear();
}

// Rebuilds the whole list rather than patching it. Row objects are destroyed before _entries is
// cleared, because the entries hold the only pointers to them here. A list search in progress is
// dropped, and Update starts again with the first unproven level.
void PlayerLevelsScreen::Refresh() {
    for (Entry& entry : _entries)
        if (entry.object != nullptr) Platform::GameObject::Destroy(*entry.object);
    _entries.clear();
    _listProof.reset();
    _listProofKey.clear();
    if (!_refs.shelf || _refs.listRoot == nullptr || _refs.entryTemplate == nullptr) return;
    auto& resources = Platform::Resources::Of(GetEngine());
    const auto* gm = GameManager::Instance();
    for (PlayerLevelFile& file : _refs.shelf->List()) {
        Entry entry;
        // The key has to be computed before the file is moved into the entry on the next line.
        entry.key = Framework::PlayerLevelKey(file.level.world, file.level.level);
        entry.file = std::move(file);
        Platform::GameObject& object = Platform::GameObject::Instantiate(*_refs.entryTemplate, *_refs.listRoot);
        object.SetActive(true);
        object.SetName(entry.file.level.title);
        entry.object = &object;
        if (gm != nullptr) {
            const auto& worlds = gm->WorldSettings().Settings();
            if (auto* picture = object.Find("World"); picture != nullptr && entry.file.level.world >= 0 &&
                                                      static_cast<std::size_t>(entry.file.level.world) < worlds.size())
                if (auto* image = picture->GetComponent<Platform::Image>())
                    image->SetSprite(resources.LoadSprite(
                        worlds[static_cast<std::size_t>(entry.file.level.world)].MenuWorldSelectionBackground()));
        }
        if (auto* title = object.Find("Title"))
            if (auto* text = title->GetComponent<Framework::LocalizeText>()) text->SetText(entry.file.level.title);
        // Taken before the push_back below, so it is the position this entry is about to get. The
        // buttons capture this number rather than the entry's address, which would change as the
        // vector grows. It holds until the next Refresh, which replaces the buttons too.
        const std::size_t index = _entries.size();
        const bool readable = entry.file.problem.empty();
        const std::pair<const char*, void (PlayerLevelsScreen::*)(std::size_t)> actions[] = {
            {"Play", &PlayerLevelsScreen::Play},
            {"Edit", &PlayerLevelsScreen::Edit},
            {"Copy", &PlayerLevelsScreen::CopyCode},
            {"Delete", &PlayerLevelsScreen::AskDelete}};
        for (const auto& [name, action] : actions) {
            Platform::GameObject* child = object.Find(name);
            auto* button = child != nullptr ? child->GetComponent<Platform::Button>() : nullptr;
            if (button == nullptr) continue;
            // An unreadable file can still be deleted; playing, editing and copying need a valid
            // level.
            button->SetInteractable(readable || action == &PlayerLevelsScreen::AskDelete);
            button->OnClick().AddListener([this, index, op = action] { (this->*op)(index); });
        }
        // The local entry is empty after the move, so the status is written through the stored
        // one.
        _entries.push_back(std::move(entry));
        UpdateEntryStatus(_entries.back());
    }
    if (_refs.emptyText != nullptr) _refs.emptyText->Owner().SetActive(_entries.empty());
}

// A recorded result wins over the list of given-up searches, and a level in neither reads as still
// being proved, even while it waits its turn. A recorded count above 0 is the number of cards; any
// other recorded value reads as no solution.
std::string PlayerLevelsScreen::StatusOf(const Entry& entry) const {
    if (!entry.file.problem.empty()) return Translate("my_levels_unreadable");
    const auto* gm = GameManager::Instance();
    std::string status = WorldName(entry.file.level.world) + " · " + SizeText(entry.file.level.level) + " · ";
    const std::optional<int> proof = gm != nullptr ? gm->PlayerLevels().Proof(entry.key) : std::nullopt;
    if (proof && *proof > 0)
        status += Counted("my_levels_solvable", *proof);
    else if (proof)
        status += Translate("my_levels_no_solution");
    else if (std::find(_notProven.begin(), _notProven.end(), entry.key) != _notProven.end())
        status += Translate("my_levels_not_proven");
    else
        status += Translate("my_levels_proving");
    if (gm != nullptr && gm->PlayerLevels().IsWon(entry.key)) status += " · " + Translate("my_levels_won");
    return status;
}

void PlayerLevelsScreen::UpdateEntryStatus(const Entry& entry) {
    if (entry.object == nullptr) return;
    if (auto* status = entry.object->Find("Status"))
        if (auto* text = status->GetComponent<Framework::LocalizeText>()) text->SetText(StatusOf(entry));
}

// Takes a localization key, while ShowMessageText takes finished text; an empty text there clears
// the line.
void PlayerLevelsScreen::ShowMessage(const std::string& key) {
    if (_refs.message != nullptr) _refs.message->SetKey(key);
}

void PlayerLevelsScreen::ShowMessageText(const std::string& text) {
    if (_refs.message != nullptr) _refs.message->SetText(text);
}

void PlayerLevelsScreen::Play(std::size_t index) {
    if (index >= _entries.size() || !_entries[index].file.problem.empty()) return;
    if (auto* gm = GameManager::Instance()) gm->LoadPlayerLevel(_entries[index].file.level);
}

void PlayerLevelsScreen::Edit(std::size_t index) {
    if (index >= _entries.size() || !_entries[index].file.problem.empty()) return;
    if (auto* gm = GameManager::Instance()) gm->LoadEditor(_entries[index].file.level.world, _entries[index].file.path);
}

void PlayerLevelsScreen::CopyCode(std::size_t index) {
    if (index >= _entries.size() || !_entries[index].file.problem.empty() || !_refs.shelf) return;
    GetEngine().GetBackend().SetClipboardText(_refs.shelf->Code(_entries[index].file.level));
    ShowMessage("my_levels_copied");
}

// Only remembers the index and asks; ConfirmDelete does the removal. The file's problem is not
// checked, because unreadable files may be deleted too.
void PlayerLevelsScreen::AskDelete(std::size_t index) {
    if (index >= _entries.size()) return;
    _deleting = index;
    if (_refs.deleteQuestion != nullptr)
        _refs.deleteQuestion->SetText(Replace(Translate("my_levels_delete_confirm"), _entries[index].file.level.title));
    SetShown(_refs.deletePage, true);
}

void PlayerLevelsScreen::ConfirmDelete() {
    SetShown(_refs.deletePage, false);
    if (!_deleting || *_deleting >= _entries.size() || !_refs.shelf) return;
    // The path is copied out because Refresh clears the entries, and the pending index is reset
    // before the removal, so a second confirm finds nothing to delete even if this one fails.
    const std::string path = _entries[*_deleting].file.path;
    _deleting.reset();
    if (!_refs.shelf->Remove(path)) {
        ShowMessage("my_levels_not_deleted");
        return;
    }
    Refresh();
    ShowMessage("my_levels_deleted");
}

void PlayerLevelsScreen::CancelDelete() {
    _deleting.reset();
    SetShown(_refs.deletePage, false);
}

void PlayerLevelsScreen::OpenPaste() {
    ShowMessageText("");
    SetShown(_refs.pastePage, true);
    // Puts the page into its hint state with saving disabled, which is what stays if the clipboard
    // is empty.
    Receive("", "");
    PasteFromClipboard();
}

// Clears the field without a notification, so the listener does not run Receive on the emptied
// text. The received level is lost here, so anything needed from it must be read first.
void PlayerLevelsScreen::ClosePaste() {
    SetShown(_refs.pastePage, false);
    _received.reset();
    _pasteProof.reset();
    if (_refs.codeField != nullptr) _refs.codeField->SetTextWithoutNotify("");
}

void PlayerLevelsScreen::PasteFromClipboard() {
    const std::string text = GetEngine().GetBackend().ClipboardText();
    if (text.empty()) return;
    // The field shows at most the first 4096 characters, but Receive gets the whole text. With a
    // notification the listener would read the shortened text instead.
    if (_refs.codeField != nullptr) _refs.codeField->SetTextWithoutNotify(InLines(text.substr(0, 4096)));
    Receive(text, "");
}

// The one way in for typed, pasted, dropped and handed-over text. The old level, its search and
// the save button are reset first, so after a refusal the previous level cannot be saved by
// mistake.
void PlayerLevelsScreen::Receive(const std::string& text, const std::string& fallbackTitle) {
    _received.reset();
    _pasteProof.reset();
    if (_refs.saveButton != nullptr) _refs.saveButton->SetInteractable(false);
    const auto blank =
        std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; });
    if (blank || !_refs.shelf) {
        if (_refs.pasteTitle != nullptr) _refs.pasteTitle->SetKey("paste_hint");
        if (_refs.pasteDetail != nullptr) _refs.pasteDetail->SetText("");
        if (_refs.pasteProof != nullptr) _refs.pasteProof->SetText("");
        return;
    }
    Framework::PlayerLevel level;
    std::string error;
    const std::string title = fallbackTitle.empty() ? Translate("paste_untitled") : fallbackTitle;
    if (!_refs.shelf->Receive(text, title, _preferredWorld, level, error)) {
        if (_refs.pasteTitle != nullptr) _refs.pasteTitle->SetKey("paste_refused");
        if (_refs.pasteDetail != nullptr) _refs.pasteDetail->SetText(error);
        if (_refs.pasteProof != nullptr) _refs.pasteProof->SetText("");
        return;
    }
    if (_refs.pasteTitle != nullptr) _refs.pasteTitle->SetText(level.title);
    if (_refs.pasteDetail != nullptr)
        _refs.pasteDetail->SetText(WorldName(level.world) + " · " + SizeText(level.level) + " · " +
                                   Counted("paste_cards", static_cast<int>(level.level.RuneCards.size())));
    const auto* gm = GameManager::Instance();
    const std::string key = Framework::PlayerLevelKey(level.world, level.level);
    // A level whose result is already recorded needs no search, and UpdatePasteProof then shows
    // the record. The search has to be created before the level is moved away on the next line.
    if (gm == nullptr || !gm->PlayerLevels().Proof(key)) _pasteProof = _refs.shelf->Prove(level);
    _received = std::move(level);
    if (_refs.saveButton != nullptr) _refs.saveButton->SetInteractable(true);
    UpdatePasteProof();
}

// True when the received level needs no search or its search has ended, giving up included. False
// while nothing is received.
bool PlayerLevelsScreen::ProofDone() const {
    return _received && (!_pasteProof || _pasteProof->Current() != LevelProof::State::Searching);
}

// Shows the running search's position count, or the outcome from the search if there is one and
// from the record otherwise. A search that ended in 3 cards sets known and cards = 3, giving the
// "solvable" text with 3 in it.
void PlayerLevelsScreen::UpdatePasteProof() {
    if (_refs.pasteProof == nullptr || !_received) return;
    const auto* gm = GameManager::Instance();
    const std::string key = Framework::PlayerLevelKey(_received->world, _received->level);
    // Plain values: g++ 12's release build takes an optional assigned in a switch for uninitialized.
    const std::optional<int> stored = gm != nullptr ? gm->PlayerLevels().Proof(key) : std::nullopt;
    bool known = stored.has_value();
    int cards = stored.value_or(0);
    if (_pasteProof) {
        switch (_pasteProof->Current()) {
            case LevelProof::State::Searching:
                _refs.pasteProof->SetText(Replace(Translate("paste_searching"), std::to_string(_pasteProof->States())));
                return;
            case LevelProof::State::GaveUp:
                _refs.pasteProof->SetKey("my_levels_not_proven");
                return;
            case LevelProof::State::Solvable:
                known = true;
                cards = _pasteProof->Cards();
                break;
            case LevelProof::State::NoSolution:
                known = true;
                cards = Framework::PlayerLevelRecord::NoSolution;
                break;
        }
    }
    if (known && cards > 0)
        _refs.pasteProof->SetText(Counted("my_levels_solvable", cards));
    else if (known)
        _refs.pasteProof->SetKey("my_levels_no_solution");
}

void PlayerLevelsScreen::SaveReceived() {
    if (!_received || !_refs.shelf) return;
    std::string path, error;
    // When storing fails the page stays open with its level, so the player can try again.
    if (!_refs.shelf->Store(*_received, path, error)) {
        if (_refs.pasteDetail != nullptr) _refs.pasteDetail->SetText(error);
        return;
    }
    // Keeps a finished result so the list need not search the same level again. An unfinished or
    // given-up search records nothing and leaves the level to the list's own search. This must
    // come before ClosePaste, which drops both the level and the search.
    if (auto* gm = GameManager::Instance(); gm != nullptr && _pasteProof) {
        const std::string key = Framework::PlayerLevelKey(_received->world, _received->level);
        if (_pasteProof->Current() == LevelProof::State::Solvable) gm->SetPlayerLevelProof(key, _pasteProof->Cards());
        if (_pasteProof->Current() == LevelProof::State::NoSolution)
            gm->SetPlayerLevelProof(key, Framework::PlayerLevelRecord::NoSolution);
    }
    ClosePaste();
    Refresh();
    ShowMessage("my_levels_saved");
}

// Goes through the menu when there is one, and opens the screen directly otherwise. The paste page
// is shown last because Open hides it.
void PlayerLevelsScreen::OpenFromOutside() {
    if (!IsOpen()) {
        if (auto* menu = GetEngine().Scenes().FindFirst<Menu>())
            menu->OpenPlayerLevels();
        else
            Open(_preferredWorld);
    }
    ShowMessageText("");
    SetShown(_refs.deletePage, false);
    SetShown(_refs.pastePage, true);
}

void PlayerLevelsScreen::Update() {
    // A level file dropped anywhere on the menu is received as a pasted code is.
    for (const std::string& path : GetEngine().GetInput().DroppedFiles()) {
        std::string error;
        // Files above the size limit are not taken. Several files dropped at once are handled in
        // turn, each replacing the one before, so the last one stays on the page.
        const auto text = GetEngine().GetStorage().ReadText(path, Level::MaxLevelTextBytes, error);
        OpenFromOutside();
        if (_refs.codeField != nullptr) _refs.codeField->SetTextWithoutNotify("");
        if (!text) {
            // Drops any earlier level and disables saving. It also sets the hint text, so the
            // refusal has to be written after it.
            Receive("", "");
            if (_refs.pasteTitle != nullptr) _refs.pasteTitle->SetKey("paste_refused");
            if (_refs.pasteDetail != nullptr)
                _refs.pasteDetail->SetText(path + ": " + (error.empty() ? "the file cannot be read" : error));
            continue;
        }
        // A title made from the path serves as the fallback title, while pasted codes pass none
        // and get the translated "untitled" text.
        Receive(*text, Level::AssetName(path));
    }
    // Once the menu is set up, so the first screen it shows does not cover the page.
    if (auto* game = GameManager::Instance(); game != nullptr && !game->IsLoading()) {
        if (auto received = game->TakeReceivedLevelText()) {
            OpenFromOutside();
            // Text that comes with a title is not shown in the field; text without one appears
            // there like a pasted code, cut to 4096 characters, while Receive reads it in full.
            if (_refs.codeField != nullptr)
                _refs.codeField->SetTextWithoutNotify(received->title.empty() ? InLines(received->text.substr(0, 4096))
                                                                              : std::string());
            Receive(received->text, received->title);
        }
    }
    // Redrawn after each step, so the position count moves and the step that ends the search also
    // shows its outcome.
    if (_pasteProof && _pasteProof->Current() == LevelProof::State::Searching) {
        _pasteProof->Step(PasteProofSeconds);
        UpdatePasteProof();
    }
    // Everything below is the list's own search, which advances only while the screen is open.
    if (!IsOpen() || !_refs.shelf) return;
    auto* gm = GameManager::Instance();
    if (!_listProof) {
        for (const Entry& entry : _entries) {
            // Skips unreadable files, levels with a recorded result and levels the solver gave up
            // on. The first one left is searched, and the choice is made again once that search
            // ends.
            if (!entry.file.problem.empty() || (gm != nullptr && gm->PlayerLevels().Proof(entry.key)) ||
                std::find(_notProven.begin(), _notProven.end(), entry.key) != _notProven.end())
                continue;
            _listProof = _refs.shelf->Prove(entry.file.level);
            _listProofKey = entry.key;
            break;
        }
        if (!_listProof) return;
    }
    const LevelProof::State state = _listProof->Step(ListProofSeconds);
    if (state == LevelProof::State::Searching) return;
    if (state == LevelProof::State::Solvable && gm != nullptr)
        gm->SetPlayerLevelProof(_listProofKey, _listProof->Cards());
    if (state == LevelProof::State::NoSolution && gm != nullptr)
        gm->SetPlayerLevelProof(_listProofKey, Framework::PlayerLevelRecord::NoSolution);
    // Giving up is remembered only in this screen, not recorded with the game manager, and it
    // keeps the loop above from choosing the same level every time.
    if (state == LevelProof::State::GaveUp) _notProven.push_back(_listProofKey);
    // Files with the same world and level share a key whatever their titles, so one search can
    // settle several rows. No early exit, or the duplicates would go on reading as being proved.
    for (const Entry& entry : _entries)
        if (entry.key == _listProofKey) UpdateEntryStatus(entry);
    _listProof.reset();
    _listProofKey.clear();
}

}  // namespace Fennick::Menu
