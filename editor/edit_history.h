// The editor's undo and redo: whole states of the level being edited (its file text and its name),
// the current one apart, so that any change, a resize or a rename included, comes back whole.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Fennick::Level::LevelEditor {

struct EditState {
    std::string level;  // the level file's text
    std::string name;   // the level's name, which is also its file name
    bool operator==(const EditState&) const = default;
};

class EditHistory {
public:
    // Starts over from this state, with nothing to undo or redo.
    void Reset(EditState state);
    // The state after a change; the same state as the current one is no change. True when recorded.
    bool Record(EditState state);
    // The current state replaced, as a change that goes on (a slider still dragged): no new step;
    // back where its step began, the step is gone. True when anything changed.
    bool Amend(EditState state);
    // The state to show, or none when there is nothing to undo or redo.
    std::optional<EditState> Undo();
    std::optional<EditState> Redo();

    const EditState& Current() const { return _current; }
    bool CanUndo() const { return !_undo.empty(); }
    bool CanRedo() const { return !_redo.empty(); }

    // Older states beyond this are forgotten.
    static constexpr std::size_t Depth = 200;

private:
    EditState _current;
    std::vector<EditState> _undo;
    std::vector<EditState> _redo;
};

}  // namespace Fennick::Level::LevelEditor
