// PlayerLevelsScreen: the menu's "My levels": the levels of the player's level folders, each with
// its world's picture, its title, its world and size, whether the solver proved it solvable (and
// in how many cards) and whether the player won it; from it a level is played, edited, its code
// copied or the level deleted (asked first). "Paste code" receives a level: from the clipboard
// or typed, or a level file dropped on the window; it shows the level's title, world and size and
// the solver's search as it goes (a few milliseconds a frame) before it is saved into My levels.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "menu/player_level_shelf.h"
#include "platform/component.h"

namespace Fennick::Platform {
class CanvasGroup;
class GameObject;
class InputField;
class Button;
}  // namespace Fennick::Platform

namespace Fennick::Framework {
class LocalizeText;
}

namespace Fennick::Menu {

class PlayerLevelsScreen : public Platform::Component {
public:
    struct SceneRefs {
        Platform::CanvasGroup* group = nullptr;
        // Each level is a copy of entryTemplate (inactive) under listRoot. The template holds the
        // children "World" (an image), "Title" and "Status" (localized labels) and the buttons
        // "Play", "Edit", "Copy" and "Delete".
        Platform::GameObject* listRoot = nullptr;
        Platform::GameObject* entryTemplate = nullptr;
        Framework::LocalizeText* emptyText = nullptr;  // shown while there is no level
        Framework::LocalizeText* message = nullptr;    // what the last action did
        // The question before a delete: its page and the line naming the level.
        Platform::GameObject* deletePage = nullptr;
        Framework::LocalizeText* deleteQuestion = nullptr;
        // The paste page: the field the code is typed or pasted in, what the code holds, the
        // solver's word on it, and the button that saves it.
        Platform::GameObject* pastePage = nullptr;
        Platform::InputField* codeField = nullptr;
        Framework::LocalizeText* pasteTitle = nullptr;
        Framework::LocalizeText* pasteDetail = nullptr;
        Framework::LocalizeText* pasteProof = nullptr;
        Platform::Button* saveButton = nullptr;
        std::shared_ptr<PlayerLevelShelf> shelf;
    };

    // A level as the list shows it.
    struct Entry {
        PlayerLevelFile file;
        std::string key;
        Platform::GameObject* object = nullptr;
    };

    explicit PlayerLevelsScreen(SceneRefs refs) : _refs(std::move(refs)) {}
    const SceneRefs& Refs() const { return _refs; }

    // preferredWorld: the world a dropped level file is tried against first.
    void Open(int preferredWorld);
    void Close();
    bool IsOpen() const;
    // Reads the folders again.
    void Refresh();
    const std::vector<Entry>& Entries() const { return _entries; }

    void Play(std::size_t index);
    void Edit(std::size_t index);
    void CopyCode(std::size_t index);
    void AskDelete(std::size_t index);
    void ConfirmDelete();
    void CancelDelete();

    // The paste page, with the clipboard's text in the field when it holds any.
    void OpenPaste();
    void ClosePaste();
    void PasteFromClipboard();
    // Reads text as a code or a level file's text and shows what it holds.
    void Receive(const std::string& text, const std::string& fallbackTitle);
    void SaveReceived();
    bool HasReceived() const { return _received.has_value(); }
    bool ProofDone() const;

    // What the status line says of a level ("World 1 · 5 × 5 · solvable in 3 cards · won").
    std::string StatusOf(const Entry& entry) const;

protected:
    void Awake() override;
    void Update() override;

private:
    // My levels and its paste page, from whatever menu screen is up: a received text or file.
    void OpenFromOutside();
    void ShowMessage(const std::string& key);
    void ShowMessageText(const std::string& text);
    void UpdateEntryStatus(const Entry& entry);
    void UpdatePasteProof();
    std::string Translate(const std::string& key) const;
    std::string WorldName(int world) const;
    // The key's text with the count in it; key + "_one" for one.
    std::string Counted(const std::string& key, int count) const;

    SceneRefs _refs;
    std::vector<Entry> _entries;
    int _preferredWorld = 0;
    std::optional<std::size_t> _deleting;
    // The list's levels proved in the background, one at a time; gave up ones are not tried again.
    std::unique_ptr<LevelProof> _listProof;
    std::string _listProofKey;
    std::vector<std::string> _notProven;
    // The paste page's level and its search.
    std::optional<Framework::PlayerLevel> _received;
    std::unique_ptr<LevelProof> _pasteProof;
};

}  // namespace Fennick::Menu
