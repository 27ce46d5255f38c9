/*
 * Keeps whole states in two stacks around a current one. A new change drops the redo stack, while
 * Undo and Redo pass states from one stack to the other through the current one.
 */
#include "editor/edit_history.h"

#include <utility>

namespace Fennick::Level::LevelEditor {

void EditHistory::Reset(EditState state) {
    _current = std::move(state);
    _undo.clear();
    _redo.clear();
}

bool EditHistory::Record(EditState state) {
    if (state == _current) return false;
    _undo.push_back(std::exchange(_current, std::move(state)));
    // A push adds one state, so removing the oldest is enough: 201 become 200.
    if (_undo.size() > Depth) _undo.erase(_undo.begin());
    _redo.clear();
    return true;
}

bool EditHistory::Amend(EditState state) {
    // With no earlier step to extend, the change becomes one.
    if (_undo.empty()) return Record(std::move(state));
    if (state == _current) return false;
    _current = std::move(state);
    _redo.clear();
    if (_current == _undo.back()) _undo.pop_back();
    return true;
}

std::optional<EditState> EditHistory::Undo() {
    if (_undo.empty()) return std::nullopt;
    _redo.push_back(std::exchange(_current, std::move(_undo.back())));
    _undo.pop_back();
    return _current;
}

std::optional<EditState> EditHistory::Redo() {
    if (_redo.empty()) return std::nullopt;
    _undo.push_back(std::exchange(_current, std::move(_redo.back())));
    _redo.pop_back();
    return _current;
}

}  // namespace Fennick::Level::LevelEditor
