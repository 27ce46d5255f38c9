// The editor's files: the level folder's lock, saving (with the replace question and the stored
// solution) and opening level files, and the list of them.
#include "editor/level_editor.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include <fmt/format.h>

#include "editor/editor_parts.h"
#include "editor/level_name.h"
#include "framework/game_manager.h"
#include "game_data/world_setting.h"
#include "level_model/level_validation.h"
#include "platform/engine.h"
#include "platform/file_system.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/storage.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace Fennick::Level::LevelEditor {

namespace Log = Platform::Log;
using Platform::Storage;

using Parts::SetShown;
using Parts::Shown;
using Parts::ShownText;
using Parts::Tr;

namespace {

// Moves levels between the editor's layers and the disk. Save goes through its refusals, then
// either calls WriteLevel or puts up the replace question, whose answer continues in
// ReplaceAndSave or CancelReplace. WriteLevel also sees to the solution file beside the level,
// from a result already found or from a quiet search it starts. Opening runs from the list into
// Open, which finds the file's world and loads the level here, or passes it to OpenNow when it
// belongs to another world. LockFolders sets _cannotKeepWork, and Save refuses while that holds a
// reason.
constexpr const char* LevelExtension = ".txt";
constexpr const char* SolutionExtension = ".solution.txt";

std::string FileName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Cuts the extension only when it is there: "levels/03.txt" gives "03", and
// "levels/03.solution.txt" gives "03.solution".
std::string Stem(const std::string& path) {
    std::string name = FileName(path);
    if (name.ends_with(LevelExtension)) name.resize(name.size() - std::string(LevelExtension).size());
    return name;
}

// Compares the path texts after normalizing and never asks the disk, so "a/./b/3.txt" lies in
// "a/b" but a link to the same folder does not match. A slash at the end of folder makes the two
// differ.
bool SameFolder(const std::string& file, const std::string& folder) {
    const auto slash = file.find_last_of('/');
    if (slash == std::string::npos) return false;
    return std::filesystem::path(file.substr(0, slash)).lexically_normal() ==
           std::filesystem::path(folder).lexically_normal();
}

}  // namespace

void LevelEditor::LockFolders() {
    auto& storage = GetEngine().GetStorage();
    const std::string folder = SaveFolder();
    bool heldByAnother = false;
    // Two results come back: the lock, empty on failure, and whether another running copy is the
    // cause. The messages below need both.
    _saveFolderLock = storage.LockFolder(folder, heldByAnother);
    // A save of another running copy may own what looks left over.
    if (heldByAnother) Log::Warn("editor: another copy of the game saves levels in {}; it is left as it is", folder);
    if (_saveFolderLock) storage.RemoveStaleTemporaries(folder);
    // The recovery file lies in the save folder, whose lock the game took for the save.
    const auto* gm = Framework::GameManager::Instance();
    // Without a game manager there is no save lock to ask about, so it counts as held.
    const bool holdsSave = gm == nullptr || gm->HoldsSaveLock();
    _cannotKeepWork.clear();
    // Either lock missing is enough to refuse. The text blames another copy when one holds the
    // folder or the game lacks the save lock; otherwise the folder simply could not be locked.
    if (!_saveFolderLock || !holdsSave)
        _cannotKeepWork =
            heldByAnother || (gm != nullptr && !holdsSave) ? Tr("editor_cannot_keep") : Tr("editor_cannot_lock");
    if (!_cannotKeepWork.empty()) ShowMessage(_cannotKeepWork, true);
}

// Worked out anew at each call and needs _worldSetting. The content folder is chosen only when the
// game allows it and the folder can really be written; in all other cases the per-user folder is
// used.
std::string LevelEditor::SaveFolder() const {
    const auto& storage = GetEngine().GetStorage();
    const auto* gm = Framework::GameManager::Instance();
    const std::string content = Storage::Join(storage.DataPath(), _worldSetting->LevelSavePath());
    if (gm != nullptr && gm->ContentWritable() && GetEngine().GetStorage().Files().CanWriteIn(content)) return content;
    return Storage::Join(storage.PersistentDataPath(), _worldSetting->LevelSavePath());
}

std::string LevelEditor::SavePath(const std::string& levelName) const {
    return Storage::Join(SaveFolder(), levelName + LevelExtension);
}

// Checks run from the locks through the name to the level itself, and the first problem found is
// the one shown. Nothing on disk is touched until they have passed.
bool LevelEditor::Save() {
    if (!_initialized) return false;
    CommitName();
    if (!_cannotKeepWork.empty()) {
        ShowMessage(Tr("editor_not_saved", _cannotKeepWork), true);
        return false;
    }
    const std::string name = TypedName();
    if (auto problem = LevelNameProblem(name)) {
        ShowMessage(Tr("editor_not_saved_name", PrintableName(name), *problem), true);
        return false;
    }
    if (auto problem = LevelProblem()) {
        ShowMessage(Tr("editor_not_saved", *problem), true);
        return false;
    }
    // The path is what decides whether to ask: a second save under the same name goes straight
    // through, while a new name that meets an existing file asks.
    const std::string path = SavePath(name);
    // A file this editor did not write is replaced only when the designer says so.
    if (path != _writtenPath && GetEngine().GetStorage().Kind(path) == Platform::FileKind::Regular) {
        if (_refs.replaceQuestionText != nullptr)
            _refs.replaceQuestionText->SetText(Tr("editor_ask_replace", ShownText(name)));
        // False here means undecided, not failed: the write waits for the question's answer.
        SetShown(_refs.replaceQuestion, true);
        return false;
    }
    return WriteLevel(path);
}

// Expects a path ending in the level extension, as SavePath builds it, because the solution's name
// is made by cutting that many characters off the end.
bool LevelEditor::WriteLevel(const std::string& path) {
    const auto record = GetLevelSave();
    if (!record) return false;
    Log::Info("editor: writing the level to {}", ShownText(path));
    std::string error;
    auto& storage = GetEngine().GetStorage();
    // When the write fails, the written path and the saved mark stay as they were, so the level
    // still counts as not saved.
    if (!storage.WriteTextAtomic(path, WriteLevelSave(*record), &error)) {
        ShowMessage(Tr("editor_not_saved", ShownText(path) + ": " + error), true);
        return false;
    }
    _writtenPath = path;
    MarkSaved();
    ShowMessage(Tr("editor_saved", ShownText(path)), false);
    // A stored solution of the level replaced no longer fits it; the solver's is written instead.
    const std::string solution = path.substr(0, path.size() - std::string(LevelExtension).size()) + SolutionExtension;
    if (storage.Kind(solution) == Platform::FileKind::Regular) storage.Files().RemoveFile(solution);
    // A result that fits the level is used at once. One with an outcome other than Solved writes
    // no file and starts no new search.
    if (const SolveResult* result = SolveResultForLevel()) {
        if (result->outcome == SolveOutcome::Solved) WriteSolution(path, *result);
    } else {
        // A search still running is stopped so that the quiet one can take its place; that one's
        // end writes the solution beside the path noted here.
        if (IsSolving()) StopSolve("");
        _solutionFor = path;
        StartSolve(true);
    }
    // Still true when the solution could not be written: the level itself is on disk, and that is
    // what callers ask about.
    return true;
}

void LevelEditor::WriteSolution(const std::string& levelPath, const SolveResult& result) {
    const std::string path =
        levelPath.substr(0, levelPath.size() - std::string(LevelExtension).size()) + SolutionExtension;
    // One move a line, then a line starting with # for the counts: 3 moves found in 120 positions
    // give three lines and "3 cards, 120 positions searched".
    std::string text;
    for (const CardMove& move : result.moves) text += move.Text() + "\n";
    text += fmt::format("# the editor's solver: {} cards, {} positions searched\n", result.moves.size(), result.states);
    std::string error;
    if (!GetEngine().GetStorage().WriteTextAtomic(path, text, &error))
        ShowMessage(Tr("editor_solution_not_saved", ShownText(path), error), true);
    else
        Log::Info("editor: wrote the shortest solution to {}", ShownText(path));
}

bool LevelEditor::IsAskingToReplace() const { return Shown(_refs.replaceQuestion); }

// Builds the path again from the name as typed now. If the write fails, a pending exit is dropped,
// so the designer stays in the editor with the level.
void LevelEditor::ReplaceAndSave() {
    SetShown(_refs.replaceQuestion, false);
    if (!WriteLevel(SavePath(TypedName()))) {
        _pendingLeave = Exit::None;
        return;
    }
    // The save may have been started by the question about leaving; the exit it held up goes on
    // now that the level is written.
    if (_pendingLeave != Exit::None) LeaveNow(_pendingLeave);
}

// Forgets the pending exit and the file waiting to be opened as well, so that a later save does
// not suddenly leave the editor.
void LevelEditor::CancelReplace() {
    SetShown(_refs.replaceQuestion, false);
    _pendingLeave = Exit::None;
    _pendingOpen.clear();
    ShowMessage(Tr("editor_not_saved_plain"), false);
}

std::vector<LevelEditor::LevelFile> LevelEditor::LevelFiles() const {
    std::vector<LevelFile> files;
    std::set<std::string> seen;
    auto& storage = GetEngine().GetStorage();
    // The full path is the key and the first entry wins. Shipped levels are added first, so the
    // folder scan below cannot replace their titles.
    auto add = [&](const std::string& path, const std::string& title) {
        if (seen.insert(path).second) files.push_back({Stem(path), path, title});
    };
    // A shipped level shows its title; one of the user's folder says it is the designer's own.
    for (const auto& level : _worldSetting->Levels()) {
        const std::string path = Storage::Join(storage.DataPath(), level.LevelText().path);
        const std::string title = level.LevelNameNeedTranslate() ? Tr(level.LevelName()) : level.LevelName();
        add(path, title.empty() ? Stem(path) : Stem(path) + " " + title);
    }
    for (const std::string& root : {storage.DataPath(), storage.PersistentDataPath()}) {
        const bool mine = root == storage.PersistentDataPath();
        const std::string folder = Storage::Join(root, _worldSetting->LevelSavePath());
        std::vector<std::string> names = storage.Files().List(folder);
        // Sorted as plain text within each folder, so "10.txt" comes before "2.txt".
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            const std::string path = Storage::Join(folder, name);
            // Solution files end in .txt too, so the first test alone would list them as levels.
            if (!name.ends_with(LevelExtension) || name.ends_with(SolutionExtension)) continue;
            if (storage.Kind(path) == Platform::FileKind::Regular)
                add(path, mine ? Tr("editor_mine", ShownText(Stem(path))) : ShownText(Stem(path)));
        }
    }
    return files;
}

// The entries are built anew each time the panel opens, so files saved since the last time appear.
void LevelEditor::ToggleOpenList() {
    if (_refs.openPanel == nullptr || _refs.openList == nullptr || _refs.openEntryPrefab == nullptr) return;
    if (Shown(_refs.openPanel)) {
        SetShown(_refs.openPanel, false);
        return;
    }
    std::vector<Platform::GameObject*> old;
    // Collected before any is destroyed, so the loop does not index into a list of children that
    // may be changing.
    for (std::size_t i = 0; i < _refs.openList->ChildCount(); ++i) old.push_back(&_refs.openList->Child(i));
    for (Platform::GameObject* entry : old) Platform::GameObject::Destroy(*entry);
    for (const LevelFile& file : LevelFiles()) {
        Platform::GameObject& entry = Platform::GameObject::Instantiate(*_refs.openEntryPrefab, *_refs.openList);
        entry.SetActive(true);
        entry.SetName(file.name);
        if (Platform::GameObject* label = entry.Find("Label"))
            if (auto* text = label->GetComponent<Platform::Text>()) text->SetText(file.title);
        if (auto* button = entry.GetComponent<Platform::Button>()) {
            // A copy for the listener, which outlives both the loop's entry and the list it came
            // from.
            const std::string path = file.path;
            button->OnClick().AddListener([this, path] {
                SetShown(_refs.openPanel, false);
                Open(path);
            });
        }
    }
    SetShown(_refs.openPanel, true);
}

std::optional<int> LevelEditor::WorldOfFile(const std::string& path) const {
    const auto* gm = Framework::GameManager::Instance();
    if (gm == nullptr) return std::nullopt;
    const auto& storage = GetEngine().GetStorage();
    const auto& worlds = gm->WorldSettings().Settings();
    // This world first: a folder two worlds share is this one's.
    std::vector<int> order;
    // Puts the edited world at the front and keeps the others in order: with three worlds and
    // index 1 being edited, the order is 1, 0, 2.
    for (int i = 0; i < static_cast<int>(worlds.size()); ++i)
        if (&worlds[static_cast<std::size_t>(i)] == _worldSetting)
            order.insert(order.begin(), i);
        else
            order.push_back(i);
    for (const int i : order) {
        const Framework::WorldSetting& world = worlds[static_cast<std::size_t>(i)];
        for (const std::string& root : {storage.DataPath(), storage.PersistentDataPath()})
            if (SameFolder(path, Storage::Join(root, world.LevelSavePath()))) return i;
        for (const auto& level : world.Levels())
            if (SameFolder(path, Storage::Join(storage.DataPath(), level.LevelText().path)) &&
                Stem(path) == Stem(level.LevelText().path))
                return i;
    }
    return std::nullopt;
}

// False covers a refusal, a wait for the answer about unsaved work, and a hand-over to another
// world's editor; only true means the level is now in these layers.
bool LevelEditor::Open(const std::string& path) {
    if (!_initialized || _isInTestPlay || path.empty()) return false;
    CommitName();
    if (HasUnsavedChanges()) {
        _pendingOpen = path;
        AskBeforeLeaving(Exit::Open);
        return false;
    }
    const auto* gm = Framework::GameManager::Instance();
    const std::optional<int> world = WorldOfFile(path);
    if (!world) {
        ShowMessage(Tr("editor_no_world", ShownText(path)), true);
        return false;
    }
    // The manager cannot be null here, since WorldOfFile finds no world without one. Worlds are
    // compared by address, so _worldSetting must point into this same list.
    const auto& worlds = gm->WorldSettings().Settings();
    if (&worlds[static_cast<std::size_t>(*world)] != _worldSetting) {
        OpenNow(path, *world);
        return false;
    }
    std::string why;
    const auto text = GetEngine().GetStorage().ReadText(path, MaxLevelFileBytes, why);
    if (!text) {
        ShowMessage(Tr("editor_not_opened", ShownText(path) + ": " + (why.empty() ? "the file cannot be read" : why)),
                    true);
        return false;
    }
    // Read into a local record, so a file refused here or by the size check leaves the layers
    // untouched.
    LevelSave record;
    std::string error;
    if (!ReadValidLevel(*text, ShownText(path), *_worldSetting, record, error)) {
        ShowMessage(Tr("editor_not_opened", error), true);
        return false;
    }
    // A level can be valid for the game and still not fit the sliders. Each side is checked alone:
    // with limits 3 and 7, a map of 7 by 3 passes and one of 8 by 3 is refused.
    const Int2 size = record.MapSize;
    if (size.x < _refs.mapSizeMin || size.y < _refs.mapSizeMin || size.x > _refs.mapSizeMax ||
        size.y > _refs.mapSizeMax) {
        ShowMessage(Tr("editor_not_opened", fmt::format("{}: MapSize: the editor makes maps of {} to {} cells a side",
                                                        ShownText(path), _refs.mapSizeMin, _refs.mapSizeMax)),
                    true);
        return false;
    }
    ApplyRecord(record);
    // The name goes in before the state is recorded, because CurrentState takes in the name as
    // well as the layers.
    if (_refs.levelName != nullptr) _refs.levelName->SetTextWithoutNotify(Stem(path));
    // Opening is a change like any other: undo brings back the level edited before.
    _history.Record(CurrentState());
    MarkSaved();
    // This editor has not written the opened file, so the first save back over it asks.
    _writtenPath.clear();
    ShowMessage(Tr("editor_opened", ShownText(path)), false);
    return true;
}

void LevelEditor::OpenNow(const std::string& path, int world) {
    // The other world's editor opens it as it starts, and says which world that is.
    ShowMessage(Tr("editor_other_world", ShownText(path), world + 1), false);
    // The index counts from 0 and the message from 1: world 1 is shown as 2. Without a game
    // manager only the message appears.
    if (auto* gm = Framework::GameManager::Instance()) gm->LoadEditor(world, path);
}

}  // namespace Fennick::Level::LevelEditor
