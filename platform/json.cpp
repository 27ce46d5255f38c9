#include "platform/json.h"

namespace Fennick::Platform {

namespace {

// The byte at which the nesting first goes past maxDepth, or npos. Stops there, so hostile
// nesting costs no more than the bytes up to the limit; what is not JSON is left to the parser.
std::size_t TooDeepAt(const std::string& text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string::npos;
}

}  // namespace

bool ParseJson(const std::string& text, Json& out, std::string& error, int maxDepth) {
    if (const std::size_t at = TooDeepAt(text, maxDepth); at != std::string::npos) {
        error = "nested too deeply at byte " + std::to_string(at);
        return false;
    }
    // The parser takes a NUL byte for the end of the text: what follows would be read as if it
    // were not there.
    if (const std::size_t nul = text.find('\0'); nul != std::string::npos) {
        error = "a NUL byte at byte " + std::to_string(nul);
        return false;
    }
    try {
        out = Json::parse(text, nullptr, true, false);
    } catch (const Json::exception& e) {  // parse errors, and numbers too large for their type
        error = e.what();
        return false;
    }
    return true;
}

}  // namespace Fennick::Platform
