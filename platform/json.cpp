#include "platform/json.h"

namespace Fennick::Platform {

bool ParseJson(const std::string& text, Json& out, std::string& error, int maxDepth) {
    int depth = 0;
    bool tooDeep = false;
    Json::parser_callback_t limit = [&](int d, Json::parse_event_t event, Json&) {
        if (event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) {
            depth = d;
            if (d >= maxDepth) tooDeep = true;
        }
        return !tooDeep;
    };
    try {
        out = Json::parse(text, limit, true, false);
    } catch (const Json::exception& e) {  // parse errors, and numbers too large for their type
        error = tooDeep ? "nested too deeply" : e.what();
        return false;
    }
    if (tooDeep) {
        error = "nested too deeply";
        return false;
    }
    static_cast<void>(depth);
    return true;
}

}  // namespace Fennick::Platform
