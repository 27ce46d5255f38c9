// References from data to content files: paths relative to the content root, resolved by the
// engine's resource cache where they are used. Empty means no reference.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace Fennick::Level {

using ContentPath = std::string;

// An asset's name as the game shows or looks it up: the last path component without its extension
// ("levels/world1/1-2.txt" gives "1-2", "1.1.txt" gives "1.1").
inline std::string AssetName(std::string_view path) {
    const auto slash = path.find_last_of('/');
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const auto dot = file.rfind('.');
    return std::string(dot == std::string_view::npos ? file : file.substr(0, dot));
}

// A relative path that stays inside the content root: not absolute, no ".." component.
inline bool StaysInContent(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    std::size_t begin = 0;
    while (begin <= path.size()) {
        const auto end = std::min(path.find('/', begin), path.size());
        if (path.substr(begin, end - begin) == "..") return false;
        begin = end + 1;
    }
    return true;
}

}  // namespace Fennick::Level
