/*
 * Polls the menu button's active flag and changes the layout and title only when it flips, in both
 * directions, so a reused menu regains its built look.
 */
#include "scenes/win_menu_look.h"

#include "framework/localize_text.h"
#include "platform/ui/rect_transform.h"

namespace Fennick::Scenes {

void WinMenuLook::Update() {
    if (_refs.menuButton == nullptr) return;
    const bool complete = !_refs.menuButton->ActiveSelf();
    if (complete == _worldComplete) return;
    _worldComplete = complete;
    if (_refs.nextButton != nullptr)
        _refs.nextButton->SetAnchoredPosition(complete ? _refs.nextAlonePosition : _refs.nextPosition);
    if (_refs.title != nullptr) _refs.title->SetKey(complete ? WorldCompleteTitleKey : TitleKey);
}

}  // namespace Fennick::Scenes
