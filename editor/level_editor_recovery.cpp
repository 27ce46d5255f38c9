// The editor's recovery file: one per world in the save folder, kept while work is unsaved and
// offered back after a crash; written only by the copy holding the save folder's lock.
#include "editor/level_editor.h"

#include <cctype>

#include "editor/editor_parts.h"
#include "editor/level_name.h"
#include "editor/level_recovery.h"
#include "framework/game_manager.h"
#include "game_data/world_setting.h"
#include "level_model/level_validation.h"
#include "platform/engine.h"
#include "platform/file_system.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/storage.h"
#include "platform/ui/input_field.h"

namespace Fennick::Level::LevelEditor {

namespace Log = Platform::Log;
using Platform::Storage;

using Parts::SetShown;
using Parts::Shown;
using Parts::Tr;

namespace {

constexpr const char* RecoveryFilePrefix = "editor_recovery_";
constexpr const char* SharedRecoveryFileName = "editor_recovery.txt";
constexpr const char* LevelExtension = ".txt";

// A world's name as a part of a file name: letters, digits, '-' and '_' kept, the rest '_'.
std::string FileNamePart(const std::string& name) {
    // One character out for each byte in, so "Lava & Ice" becomes "Lava___Ice", and a letter of
    // two UTF-8 bytes becomes two underscores.
    std::string out;
    for (const char ch : name) {
        // std::isalnum is undefined for negative values, which a plain char may have for bytes
        // from 0x80 up.
        const auto c = static_cast<unsigned char>(ch);
        // The test against 0x80 keeps the result the same in any locale, as some count higher
        // bytes as letters.
        out += (std::isalnum(c) != 0 && c < 0x80) || ch == '-' || ch == '_' ? ch : '_';
    }
    return out;
}

}  // namespace

// Reads _worldSetting without a check, so the world must be set before a call; WriteRecovery and
// RemoveRecovery return first when it is null.
std::string LevelEditor::RecoveryPath() const {
    return Storage::Join(GetEngine().GetStorage().PersistentDataPath(),
                         RecoveryFilePrefix + FileNamePart(_worldSetting->WorldName()) + LevelExtension);
}

void LevelEditor::WriteRecovery() {
    // While the question is open the file on disk is the only copy of the earlier work and must
    // not be overwritten. A text in _cannotKeepWork means this copy of the editor may not touch
    // the file at all.
    if (_worldSetting == nullptr || _recoveryPending || !_cannotKeepWork.empty()) return;
    if (!HasUnsavedChanges()) {
        // With everything saved a leftover file would offer old work at the next start, so it
        // goes.
        RemoveRecovery();
        return;
    }
    LevelSave record;
    JsonProblem problem;
    // The level is taken from the history's current text. If that cannot be read, the file already
    // on disk stays as it was.
    if (!ReadLevelSave(_history.Current().level, record, problem)) return;
    Json recovery = Json::object();
    recovery["World"] = _worldSetting->WorldName();
    // A name of bytes that are not UTF-8 (a file's, or typed) is kept escaped.
    recovery["LevelName"] = StoredName(TypedName());
    recovery["Level"] = LevelSaveToJson(record);
    std::string error;
    // Written on one line, with characters outside ASCII escaped.
    const std::string text = recovery.dump(-1, ' ', true);
    // A failed write is only logged, and editing goes on.
    if (!GetEngine().GetStorage().WriteTextAtomic(RecoveryPath(), text, &error))
        Log::Warn("editor: the recovery file {} was not written: {}", RecoveryPath(), error);
}

void LevelEditor::RemoveRecovery() {
    // The same conditions as for writing. DiscardRecovery therefore has to clear _recoveryPending
    // before it calls this, or the file would stay.
    if (_worldSetting == nullptr || _recoveryPending || !_cannotKeepWork.empty()) return;
    auto& storage = GetEngine().GetStorage();
    const std::string path = RecoveryPath();
    if (storage.Exists(path)) storage.Files().RemoveFile(path);
}

void LevelEditor::KeepRecoveryAside(const std::string& why) {
    const std::string path = RecoveryPath();
    const std::string aside = GetEngine().GetStorage().KeepAside(path, path + ".unreadable");
    // An empty path means the file could not be moved, so the message names where it still lies;
    // otherwise it names the new place.
    if (aside.empty())
        ShowMessage(Tr("editor_recovery_damaged_in_place", path, why), true);
    else
        ShowMessage(Tr("editor_recovery_damaged", why, aside), true);
}

// Checks from the outside in: the text's shape, the world, the name, the level, then its size. The
// first failure fills why and returns nothing, so a caller never gets a half-read level. It
// changes no editor state, so OfferRecovery can use it purely as a test.
std::optional<Recovered> ReadRecovery(const std::string& text, const Framework::WorldSetting& world, Int2 sizeMin,
                                      Int2 sizeMax, std::string& why) {
    // The game's own reader: nesting bounded, and a NUL byte is not taken for the end of the text.
    Json json;
    std::string parseError;
    if (!Platform::ParseJson(text, json, parseError) || !json.is_object()) {
        why = "not a JSON object";
        return std::nullopt;
    }
    const auto world_ = json.find("World");
    const auto name = json.find("LevelName");
    const auto level = json.find("Level");
    // The type is checked before get, which throws on a value that is not a string.
    if (world_ == json.end() || !world_->is_string() || world_->get<std::string>() != world.WorldName()) {
        why = "World: not this world's name";
        return std::nullopt;
    }
    if (name == json.end() || !name->is_string()) {
        why = "LevelName: not a text";
        return std::nullopt;
    }
    if (level == json.end() || !level->is_object()) {
        why = "Level: not an object";
        return std::nullopt;
    }
    Recovered out;
    JsonProblem problem;
    if (!LevelSaveFromJson(*level, out.level, problem)) {
        why = "Level: " + problem.Message();
        return std::nullopt;
    }
    // ValidateLevel returns the problem it found, so a value here means refusal.
    if (auto p = ValidateLevel(out.level, world, nullptr, LevelCheck::Draft)) {
        why = "Level: " + p->Message();
        return std::nullopt;
    }
    const Int2 size = out.level.MapSize;
    // Both limits are allowed: with sizes 5 to 25, a side of 25 passes and 26 does not. A level
    // can be valid and still be too large for the sliders to show.
    if (size.x < sizeMin.x || size.y < sizeMin.y || size.x > sizeMax.x || size.y > sizeMax.y) {
        why = "Level: MapSize: outside the editor's sizes";
        return std::nullopt;
    }
    // The counterpart of StoredName in WriteRecovery, which escaped the name.
    out.name = ReadStoredName(name->get<std::string>());
    return out;
}

void LevelEditor::OfferRecovery() {
    if (!_cannotKeepWork.empty()) return;
    auto& storage = GetEngine().GetStorage();
    const std::string path = RecoveryPath();
    // Earlier builds kept one recovery file for every world: this world's work in it becomes its own.
    const std::string shared = Storage::Join(storage.PersistentDataPath(), SharedRecoveryFileName);
    // Looked at only while this world has no file of its own, so the shared file never replaces
    // newer work.
    if (storage.Kind(path) == Platform::FileKind::Missing && storage.Kind(shared) == Platform::FileKind::Regular) {
        std::string error;
        const auto old = storage.ReadText(shared, MaxLevelFileBytes, error);
        // With the last argument false a broken text gives a discarded value instead of an
        // exception, and that is not an object, so it fails the test below.
        const Json json = old ? Json::parse(*old, nullptr, false) : Json();
        const auto world = json.is_object() ? json.find("World") : json.end();
        // Another world's work stays in the shared file until that world is opened. If the rename
        // fails, the own file is still missing and the next check ends the offer.
        if (old && json.is_object() && world != json.end() && world->is_string() &&
            world->get<std::string>() == _worldSetting->WorldName())
            storage.Rename(shared, path);
    }
    if (storage.Kind(path) == Platform::FileKind::Missing) return;
    std::string why;
    const auto text = storage.ReadText(path, MaxLevelFileBytes, why);
    const Int2 sizeMin{_refs.mapSizeMin, _refs.mapSizeMin}, sizeMax{_refs.mapSizeMax, _refs.mapSizeMax};
    // The level read here is thrown away; the point is to ask only about a file that can be
    // restored. One that cannot is set aside, out of the way of the next write.
    if (!text || !ReadRecovery(*text, *_worldSetting, sizeMin, sizeMax, why)) {
        KeepRecoveryAside(why.empty() ? "it cannot be read" : why);
        return;
    }
    // From here until the answer, WriteRecovery and RemoveRecovery leave the file alone.
    _recoveryPending = true;
    SetShown(_refs.recoveryQuestion, true);
}

bool LevelEditor::IsOfferingRecovery() const { return Shown(_refs.recoveryQuestion); }

void LevelEditor::RestoreRecovery() {
    SetShown(_refs.recoveryQuestion, false);
    // Cleared before the rest, since WriteRecovery at the end would otherwise return without
    // writing.
    _recoveryPending = false;
    std::string why;
    // Read and checked again, because the file may have changed or gone while the question stood
    // open.
    const auto text = GetEngine().GetStorage().ReadText(RecoveryPath(), MaxLevelFileBytes, why);
    const Int2 sizeMin{_refs.mapSizeMin, _refs.mapSizeMin}, sizeMax{_refs.mapSizeMax, _refs.mapSizeMax};
    const auto recovered = text ? ReadRecovery(*text, *_worldSetting, sizeMin, sizeMax, why) : std::nullopt;
    if (!recovered) {
        KeepRecoveryAside(why.empty() ? "it cannot be read" : why);
        return;
    }
    // Set before WriteRecovery, which stores the typed name along with the level.
    if (_refs.levelName != nullptr) _refs.levelName->SetTextWithoutNotify(recovered->name);
    ApplyRecord(recovered->level);
    // The restored level was never saved: it stays unsaved, and undo goes back to the empty map.
    _history.Record(CurrentState());
    WriteRecovery();
    ShowMessage(Tr("editor_restored"), false);
}

void LevelEditor::DiscardRecovery() {
    SetShown(_refs.recoveryQuestion, false);
    _recoveryPending = false;
    RemoveRecovery();
}

}  // namespace Fennick::Level::LevelEditor
