/*
 * Turns JSON values into typed C++ values and reports the first one that does not fit. JsonFields
 * wraps one object and looks keys up with Find; its typed reads pass what is found, with its path,
 * to the free Read functions. Those for compound values build a JsonFields or an index path of
 * their own, so paths grow with the nesting. One JsonProblem is shared by reference through the
 * whole read: once it is set, Find returns null and later fields are skipped, so a caller can read
 * many fields and check Ok once at the end.
 */
#include "game_data/json_fields.h"

#include <cmath>
#include <limits>

namespace Fennick::Level {

// The phrases carry their article because they end messages such as "expected an array, found a
// string". Signed and unsigned integers read the same, as the difference is only how the parser
// stored them.
std::string JsonKindName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a fractional number";
        default:
            return "an unknown value";
    }
}

// "[json.exception.parse_error.101] parse error" becomes "parse error". Text without a leading
// bracket, or without "] " after it, comes back unchanged.
std::string ParserMessage(std::string what) {
    if (!what.empty() && what.front() == '[') {
        const auto end = what.find("] ");
        if (end != std::string::npos) what.erase(0, end + 2);
    }
    return what;
}

// An empty parent adds no dot: "" and "In Level" give "In Level", and with "_levels" below it "In
// Level._levels".
std::string FieldPath(std::string_view parent, std::string_view key) {
    if (parent.empty()) return std::string(key);
    std::string path(parent);
    path += '.';
    path += key;
    return path;
}

std::string IndexPath(std::string_view parent, std::size_t index) {
    return std::string(parent) + "[" + std::to_string(index) + "]";
}

bool ReadInt(const Json& value, const std::string& path, int& out, JsonProblem& problem) {
    constexpr auto lo = std::numeric_limits<int>::min();
    constexpr auto hi = std::numeric_limits<int>::max();
    // Unsigned has to be tested first, since is_number_integer is true for unsigned values too.
    // Read as a signed 64-bit number, 18446744073709551615 would turn into -1 and pass the range
    // check.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(hi)) {
            out = static_cast<int>(v);
            return true;
        }
    } else if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v >= lo && v <= hi) {
            out = static_cast<int>(v);
            return true;
        }
    } else if (value.is_number_float() && std::floor(value.get<float>()) == value.get<float>() &&
               std::fabs(value.get<float>()) > static_cast<float>(hi)) {
        // Whole numbers past 64 bits are read as floats: still an integer, only too large.
        problem.Set(path, "the integer is out of range");
        return false;
    } else {
        // A value written as 2.0 also ends here: it is stored as a float and is refused although
        // it is whole.
        problem.Set(path, "expected an integer, found " + JsonKindName(value));
        return false;
    }
    // Reached from both integer branches when the value does not fit: 2147483647 is accepted,
    // 2147483648 comes here.
    problem.Set(path, "the integer " + value.dump() + " is out of range");
    return false;
}

bool ReadFloat(const Json& value, const std::string& path, float& out, JsonProblem& problem) {
    if (!value.is_number()) {
        problem.Set(path, "expected a number, found " + JsonKindName(value));
        return false;
    }
    const float v = value.get<float>();
    // A number can be finite in JSON and still too large for float, whose limit is about 3.4e38;
    // infinity must not get into the settings.
    if (!std::isfinite(v)) {
        problem.Set(path, "the number is out of range");
        return false;
    }
    out = v;
    return true;
}

bool ReadBool(const Json& value, const std::string& path, bool& out, JsonProblem& problem) {
    if (!value.is_boolean()) {
        problem.Set(path, "expected true or false, found " + JsonKindName(value));
        return false;
    }
    out = value.get<bool>();
    return true;
}

bool ReadString(const Json& value, const std::string& path, std::string& out, JsonProblem& problem) {
    if (!value.is_string()) {
        problem.Set(path, "expected a string, found " + JsonKindName(value));
        return false;
    }
    out = value.get<std::string>();
    return true;
}

bool ReadInt2(const Json& value, const std::string& path, Int2& out, JsonProblem& problem) {
    JsonFields f(value, path, problem);
    // Starts from out, so a missing coordinate keeps its value: (4, 5) read with {"x":9} gives (9,
    // 5). Working on a copy keeps out whole when y fails after x was read.
    Int2 v = out;
    f.Int("x", v.x);
    f.Int("y", v.y);
    if (!f.Ok()) return false;
    out = v;
    return true;
}

bool ReadVec3(const Json& value, const std::string& path, Vec3& out, JsonProblem& problem) {
    JsonFields f(value, path, problem);
    Vec3 v = out;
    f.Float("x", v.x);
    f.Float("y", v.y);
    f.Float("z", v.z);
    if (!f.Ok()) return false;
    out = v;
    return true;
}

bool ReadColor(const Json& value, const std::string& path, Color& out, JsonProblem& problem) {
    if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        // The length is tested before s[0] is touched, and the digit search starts at 1 to skip
        // the '#'. "#ff8800" passes; "#f80" is refused for its length.
        const bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                         s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!hex) {
            problem.Set(path, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", found \"" + s + "\"");
            return false;
        }
        out = Color::FromHex(s.c_str());
        return true;
    }
    // Whatever is not a string must be an object; JsonFields records the problem for other kinds.
    // Missing channels keep the values out came with.
    JsonFields f(value, path, problem);
    Color c = out;
    f.Float("r", c.r);
    f.Float("g", c.g);
    f.Float("b", c.b);
    f.Float("a", c.a);
    if (!f.Ok()) return false;
    out = c;
    return true;
}

bool ReadIntList(const Json& value, const std::string& path, std::vector<int>& out, JsonProblem& problem) {
    if (!value.is_array()) {
        problem.Set(path, "expected an array, found " + JsonKindName(value));
        return false;
    }
    // Filled aside so that one bad entry leaves out untouched: [1,"a"] fails at index 1 and the 1
    // is dropped. An empty array is valid and empties out.
    std::vector<int> list;
    list.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        int v = 0;
        if (!ReadInt(value[i], IndexPath(path, i), v, problem)) return false;
        list.push_back(v);
    }
    out = std::move(list);
    return true;
}

bool ReadStringList(const Json& value, const std::string& path, std::vector<std::string>& out, JsonProblem& problem) {
    if (!value.is_array()) {
        problem.Set(path, "expected an array, found " + JsonKindName(value));
        return false;
    }
    std::vector<std::string> list;
    list.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        std::string v;
        if (!ReadString(value[i], IndexPath(path, i), v, problem)) return false;
        list.push_back(std::move(v));
    }
    out = std::move(list);
    return true;
}

// Keeps a pointer to value and a reference to problem, so both must outlive this object. For a
// value that is not an object _object stays null, which is what makes later lookups find nothing.
JsonFields::JsonFields(const Json& value, std::string path, JsonProblem& problem)
    : _path(std::move(path)), _problem(problem) {
    if (value.is_object()) {
        _object = &value;
    } else {
        _problem.Set(_path, "expected an object, found " + JsonKindName(value));
    }
}

// A key holding JSON null is not missing: the pointer to that null is returned, and a typed read
// then reports "found null". The result points into the wrapped object and is not owned by the
// caller.
const Json* JsonFields::Find(std::string_view key) const {
    if (_object == nullptr || !_problem.Ok()) return nullptr;
    auto it = _object->find(key);
    return it == _object->end() ? nullptr : &*it;
}

// Null means either a missing key or a problem; the caller tells them apart by Ok.
const Json* JsonFields::Array(std::string_view key) {
    const Json* v = Find(key);
    if (v != nullptr && !v->is_array()) {
        _problem.Set(PathOf(key), "expected an array, found " + JsonKindName(*v));
        return nullptr;
    }
    return v;
}

const Json* JsonFields::Object(std::string_view key) {
    const Json* v = Find(key);
    if (v != nullptr && !v->is_object()) {
        _problem.Set(PathOf(key), "expected an object, found " + JsonKindName(*v));
        return nullptr;
    }
    return v;
}

}  // namespace Fennick::Level
