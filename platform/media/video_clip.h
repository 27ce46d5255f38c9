// VideoClip: a video file of the content, opened by a video player when it plays.
#pragma once

#include <string>

namespace Fennick::Platform {

struct VideoClip {
    std::string path;      // relative to the content root
    std::string fullPath;  // what the video device opens
    std::string name;      // file name without folder and extension
};

}  // namespace Fennick::Platform
