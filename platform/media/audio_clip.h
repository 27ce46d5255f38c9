// AudioClip: a sound file known to the audio device, with its name and length.
#pragma once

#include <string>

#include "platform/devices.h"

namespace Fennick::Platform {

struct AudioClip {
    std::string path;  // relative to the content root
    std::string name;  // file name without folder and extension
    float length = 0;  // seconds; 0 when the device cannot tell
    AudioClipId id = NoAudioClip;
};

}  // namespace Fennick::Platform
