// The editor's "Copy code": the level as a share code, for My levels' Paste code or a friend.
#include "editor/editor_parts.h"
#include "editor/level_editor.h"
#include "level_model/level_code.h"
#include "platform/backend.h"
#include "platform/engine.h"

namespace Fennick::Level::LevelEditor {

using namespace Parts;

namespace {

// What a code's title holds: text without control characters, whole characters up to the limit.
std::string CodeTitle(const std::string& name) {
    std::string title;
    for (const char ch : ShownText(name)) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c != 0x7f) title += ch;
    }
    if (title.size() > MaxLevelTitleBytes) {
        std::size_t cut = MaxLevelTitleBytes;
        while (cut > 0 && (static_cast<unsigned char>(title[cut]) & 0xc0) == 0x80) --cut;
        title.resize(cut);
    }
    return title;
}

}  // namespace

void LevelEditor::CopyCode() {
    if (!_initialized || _isInTestPlay) return;
    CommitName();
    if (auto problem = LevelProblem()) {
        ShowMessage(Tr("editor_code_not_copied", *problem), true);
        return;
    }
    const auto record = GetLevelSave();
    if (!record) return;
    GetEngine().GetBackend().SetClipboardText(EncodeLevelCode(WorldIndex(), CodeTitle(TypedName()), *record));
    ShowMessage(Tr("editor_code_copied"), false, false);
}

}  // namespace Fennick::Level::LevelEditor
