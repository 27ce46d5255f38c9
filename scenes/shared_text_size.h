// SharedTextSize: the shown translated labels under an object read as one set, drawn at one size: the
// largest, up to `largest`, at which every one of them fits its box, but not below `floor`; a
// label that needs less than the floor shrinks alone (its own best fit). Found again from the
// full size whenever a text changes.
#pragma once

#include <string>

#include "platform/component.h"

namespace Fennick::Scenes {

class SharedTextSize : public Platform::Cloneable<SharedTextSize> {
public:
    SharedTextSize(int largest, int floor) : _largest(largest), _floor(floor) {}

protected:
    void Update() override;

private:
    int _largest;
    int _floor;
    std::string _shown;   // the texts the size was found for
    bool _found = false;  // false until the labels were drawn once at the full size
};

}  // namespace Fennick::Scenes
