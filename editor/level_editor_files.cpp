// The editor's files: saving and opening level files, and the recovery file kept while work is unsaved.
#include "editor/level_editor.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "editor/editor_parts.h"
#include "editor/level_name.h"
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

namespace {

constexpr const char* RecoveryFileName = "editor_recovery.txt";
constexpr const char* LevelExtension = ".txt";
constexpr const char* SolutionExtension = ".solution.txt";

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

std::string FileName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Stem(const std::string& path) {
    std::string name = FileName(path);
    if (EndsWith(name, LevelExtension)) name.resize(name.size() - std::string(LevelExtension).size());
    return name;
}

}  // namespace

void LevelEditor::CleanSaveFolder() {
    auto& storage = GetEngine().GetStorage();
    const std::string folder = SaveFolder();
    bool heldByAnother = false;
    _saveFolderLock = storage.LockFolder(folder, heldByAnother);
    // A save of another running copy may own what looks left over.
    if (heldByAnother) Log::Warn("editor: another copy of the game saves levels in {}; it is left as it is", folder);
    if (_saveFolderLock) storage.RemoveStaleTemporaries(folder);
}

std::string LevelEditor::RecoveryPath() const {
    return Storage::Join(GetEngine().GetStorage().PersistentDataPath(), RecoveryFileName);
}

void LevelEditor::WriteRecovery() const {
    if (_worldSetting == nullptr) return;
    if (!HasUnsavedChanges()) {
        RemoveRecovery();
        return;
    }
    LevelSave record;
    JsonProblem problem;
    if (!ReadLevelSave(_history.Current().level, record, problem)) return;
    Json recovery = Json::object();
    recovery["World"] = _worldSetting->WorldName();
    recovery["LevelName"] = TypedName();
    recovery["Level"] = LevelSaveToJson(record);
    std::string error;
    // Escaped: the level name is typed by the designer.
    const std::string text = recovery.dump(-1, ' ', true);
    if (!GetEngine().GetStorage().WriteTextAtomic(RecoveryPath(), text, &error))
        Log::Warn("editor: the recovery file {} was not written: {}", RecoveryPath(), error);
}

void LevelEditor::RemoveRecovery() const {
    auto& storage = GetEngine().GetStorage();
    const std::string path = RecoveryPath();
    if (storage.Exists(path)) storage.Files().RemoveFile(path);
}

void LevelEditor::OfferRecovery() {
    auto& storage = GetEngine().GetStorage();
    const std::string path = RecoveryPath();
    if (!storage.Exists(path)) return;
    const auto text = storage.ReadText(path);
    if (!text) return;
    const Json json = Json::parse(*text, nullptr, false);
    if (!json.is_object() || !json.contains("Level") ||
        json.value("World", std::string()) != _worldSetting->WorldName())
        return;
    LevelSave record;
    JsonProblem problem;
    if (!LevelSaveFromJson(json["Level"], record, problem) ||
        ValidateLevel(record, *_worldSetting, nullptr, LevelCheck::Draft).has_value() ||
        record.MapSize.x < _refs.mapSizeMin || record.MapSize.y < _refs.mapSizeMin ||
        record.MapSize.x > _refs.mapSizeMax || record.MapSize.y > _refs.mapSizeMax) {
        Log::Warn("editor: the recovery file {} does not hold a level of this world; it is not offered", path);
        return;
    }
    SetShown(_refs.recoveryQuestion, true);
}

bool LevelEditor::IsOfferingRecovery() const { return Shown(_refs.recoveryQuestion); }

void LevelEditor::RestoreRecovery() {
    SetShown(_refs.recoveryQuestion, false);
    const auto text = GetEngine().GetStorage().ReadText(RecoveryPath());
    if (!text) return;
    const Json json = Json::parse(*text, nullptr, false);
    LevelSave record;
    JsonProblem problem;
    if (!json.is_object() || !json.contains("Level") || !LevelSaveFromJson(json["Level"], record, problem)) return;
    if (_refs.levelName != nullptr) _refs.levelName->SetTextWithoutNotify(json.value("LevelName", std::string()));
    ApplyRecord(record);
    // The restored level was never saved: it stays unsaved, and undo goes back to the empty map.
    _history.Record(CurrentState());
    WriteRecovery();
    ShowMessage("Unsaved work restored", false);
}

void LevelEditor::DiscardRecovery() {
    SetShown(_refs.recoveryQuestion, false);
    RemoveRecovery();
}

std::string LevelEditor::SaveFolder() const {
    const auto& storage = GetEngine().GetStorage();
    const std::string folder = Storage::Join(storage.DataPath(), _worldSetting->LevelSavePath());
    if (GetEngine().GetStorage().Files().CanWriteIn(folder)) return folder;
    return Storage::Join(storage.PersistentDataPath(), _worldSetting->LevelSavePath());
}

std::string LevelEditor::SavePath(const std::string& levelName) const {
    return Storage::Join(SaveFolder(), levelName + LevelExtension);
}

bool LevelEditor::Save() {
    if (!_initialized) return false;
    CommitName();
    const std::string name = TypedName();
    if (auto problem = LevelNameProblem(name)) {
        ShowMessage("Not saved: \"" + PrintableName(name) + "\": " + *problem, true);
        return false;
    }
    const auto record = GetLevelSave();
    if (!record) {
        ShowMessage("No start point or end point", true, false);
        return false;
    }
    const std::string path = SavePath(name);
    Log::Info("editor: writing the level to {}", path);
    std::string error;
    if (!GetEngine().GetStorage().WriteTextAtomic(path, WriteLevelSave(*record), &error)) {
        ShowMessage("Not saved: " + path + ": " + error, true);
        return false;
    }
    MarkSaved();
    ShowMessage("Saved " + path, false);
    return true;
}

std::vector<LevelEditor::LevelFile> LevelEditor::LevelFiles() const {
    std::vector<LevelFile> files;
    std::set<std::string> seen;
    auto& storage = GetEngine().GetStorage();
    auto add = [&](const std::string& path) {
        if (seen.insert(path).second) files.push_back({Stem(path), path});
    };
    for (const auto& level : _worldSetting->Levels()) add(Storage::Join(storage.DataPath(), level.LevelText().path));
    for (const std::string& root : {storage.DataPath(), storage.PersistentDataPath()}) {
        const std::string folder = Storage::Join(root, _worldSetting->LevelSavePath());
        std::vector<std::string> names = storage.Files().List(folder);
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            const std::string path = Storage::Join(folder, name);
            if (!EndsWith(name, LevelExtension) || EndsWith(name, SolutionExtension)) continue;
            if (storage.Kind(path) == Platform::FileKind::Regular) add(path);
        }
    }
    return files;
}

void LevelEditor::ToggleOpenList() {
    if (_refs.openPanel == nullptr || _refs.openList == nullptr || _refs.openEntryPrefab == nullptr) return;
    if (Shown(_refs.openPanel)) {
        SetShown(_refs.openPanel, false);
        return;
    }
    std::vector<Platform::GameObject*> old;
    for (std::size_t i = 0; i < _refs.openList->ChildCount(); ++i) old.push_back(&_refs.openList->Child(i));
    for (Platform::GameObject* entry : old) Platform::GameObject::Destroy(*entry);
    for (const LevelFile& file : LevelFiles()) {
        Platform::GameObject& entry = Platform::GameObject::Instantiate(*_refs.openEntryPrefab, *_refs.openList);
        entry.SetActive(true);
        entry.SetName(file.name);
        if (Platform::GameObject* label = entry.Find("Label"))
            if (auto* text = label->GetComponent<Platform::Text>()) text->SetText(file.name);
        if (auto* button = entry.GetComponent<Platform::Button>()) {
            const std::string path = file.path;
            button->OnClick().AddListener([this, path] {
                SetShown(_refs.openPanel, false);
                Open(path);
            });
        }
    }
    SetShown(_refs.openPanel, true);
}

bool LevelEditor::Open(const std::string& path) {
    if (!_initialized || _isInTestPlay) return false;
    const auto text = GetEngine().GetStorage().ReadText(path);
    if (!text) {
        ShowMessage(path + ": the file cannot be read", true);
        return false;
    }
    LevelSave record;
    std::string error;
    if (!ReadValidLevel(*text, path, *_worldSetting, record, error)) {
        ShowMessage("Not opened: " + error, true);
        return false;
    }
    const Int2 size = record.MapSize;
    if (size.x < _refs.mapSizeMin || size.y < _refs.mapSizeMin || size.x > _refs.mapSizeMax ||
        size.y > _refs.mapSizeMax) {
        ShowMessage(fmt::format("Not opened: {}: MapSize: the editor makes maps of {} to {} cells a side", path,
                                _refs.mapSizeMin, _refs.mapSizeMax),
                    true);
        return false;
    }
    // A name typed before stays a step of its own, under the opened level's.
    CommitName();
    ApplyRecord(record);
    if (_refs.levelName != nullptr) _refs.levelName->SetTextWithoutNotify(Stem(path));
    // Opening is a change like any other: undo brings back the level edited before.
    _history.Record(CurrentState());
    MarkSaved();
    ShowMessage("Opened " + path, false);
    return true;
}

}  // namespace Fennick::Level::LevelEditor
