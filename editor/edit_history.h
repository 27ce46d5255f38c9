// The editor's undo and redo: whole states of the level being edited (its file text), the
// current one apart, so that any change, a resize included, comes back whole.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Fennick::Level::LevelEditor {

class EditHistory {
public:
    // Starts over from this state, with nothing to undo or redo.
    void Reset(std::string state);
    // The state after a change; the same text as the current one is no change. True when recorded.
    bool Record(std::string state);
    // The state to show, or none when there is nothing to undo or redo.
    std::optional<std::string> Undo();
    std::optional<std::string> Redo();

    const std::string& Current() const { return _current; }
    bool CanUndo() const { return !_undo.empty(); }
    bool CanRedo() const { return !_redo.empty(); }

    // Older states beyond this are forgotten.
    static constexpr std::size_t Depth = 200;

private:
    std::string _current;
    std::vector<std::string> _undo;
    std::vector<std::string> _redo;
};

}  // namespace Fennick::Level::LevelEditor
