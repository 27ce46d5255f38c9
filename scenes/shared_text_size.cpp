#include "scenes/shared_text_size.h"

#include <algorithm>
#include <vector>

#include "framework/localize_text.h"
#include "platform/game_object.h"
#include "platform/ui/text.h"

namespace Fennick::Scenes {

void SharedTextSize::Update() {
    std::vector<Platform::Text*> labels = Owner().GetComponentsInChildren<Platform::Text>();
    // The translated labels only: a number beside them keeps its own size.
    std::erase_if(labels, [](const Platform::Text* t) {
        return t->Value().empty() || t->Owner().GetComponent<Framework::LocalizeText>() == nullptr;
    });
    std::string shown;
    for (const Platform::Text* label : labels) shown += label->Value() + '\n' + label->Font().family + '\n';
    if (shown != _shown) {
        // Drawn at the full size first, each finds its own fit.
        _shown = std::move(shown);
        _found = false;
        for (Platform::Text* label : labels) label->SetFontSize(_largest);
        return;
    }
    if (_found) return;
    // Not drawn yet (a page still faded out): their sizes are not known.
    if (!std::all_of(labels.begin(), labels.end(), [](const Platform::Text* t) { return t->DrawnAsSet(); })) return;
    int least = _largest;
    for (const Platform::Text* label : labels) least = std::min(least, label->DrawnFontSize());
    least = std::max(least, std::min(_floor, _largest));
    for (Platform::Text* label : labels) label->SetFontSize(least);
    _found = true;
}

}  // namespace Fennick::Scenes
