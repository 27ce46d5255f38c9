// Reading typed fields out of JSON content that comes from outside the program: missing keys keep
// their defaults, unknown keys are ignored, and the first value of a wrong type or range stops the
// read with a message naming the field by its path ("In Level._levels[2].Level._uid").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/color.h"
#include "core/int2.h"
#include "core/vec3.h"
#include "platform/json.h"

namespace Fennick::Level {

using Platform::Json;

// The first problem met while reading; empty while all is well.
class JsonProblem {
public:
    bool Ok() const { return !_set; }
    // Keeps the first problem only. field may be empty (the text as a whole).
    void Set(std::string field, std::string what) {
        if (_set) return;
        _set = true;
        _field = std::move(field);
        _what = std::move(what);
    }
    const std::string& Field() const { return _field; }
    const std::string& What() const { return _what; }
    // "field: what", or "what" alone for the text as a whole.
    std::string Message() const { return _field.empty() ? _what : _field + ": " + _what; }

private:
    bool _set = false;
    std::string _field;
    std::string _what;
};

std::string JsonKindName(const Json& value);
// The parser's message without its "[json.exception...] " tag.
std::string ParserMessage(std::string what);
std::string FieldPath(std::string_view parent, std::string_view key);
std::string IndexPath(std::string_view parent, std::size_t index);

// Each reads value (found at path) into out; on a wrong type it records the problem and leaves
// out unchanged. Integers must be whole JSON numbers within int's range.
bool ReadInt(const Json& value, const std::string& path, int& out, JsonProblem& problem);
bool ReadFloat(const Json& value, const std::string& path, float& out, JsonProblem& problem);
bool ReadBool(const Json& value, const std::string& path, bool& out, JsonProblem& problem);
bool ReadString(const Json& value, const std::string& path, std::string& out, JsonProblem& problem);
// {"x": int, "y": int}
bool ReadInt2(const Json& value, const std::string& path, Int2& out, JsonProblem& problem);
// {"x": float, "y": float, "z": float}
bool ReadVec3(const Json& value, const std::string& path, Vec3& out, JsonProblem& problem);
// {"r", "g", "b", "a"} floats, or "#rrggbb" / "#rrggbbaa".
bool ReadColor(const Json& value, const std::string& path, Color& out, JsonProblem& problem);
bool ReadIntList(const Json& value, const std::string& path, std::vector<int>& out, JsonProblem& problem);
bool ReadStringList(const Json& value, const std::string& path, std::vector<std::string>& out, JsonProblem& problem);

// An object's fields by key; the reads do nothing once a problem is recorded.
class JsonFields {
public:
    // value must be an object, else the problem is recorded and every read finds nothing.
    JsonFields(const Json& value, std::string path, JsonProblem& problem);

    bool Ok() const { return _problem.Ok(); }
    const std::string& Path() const { return _path; }
    std::string PathOf(std::string_view key) const { return FieldPath(_path, key); }
    // The value under key, or null when missing (or after a problem).
    const Json* Find(std::string_view key) const;

    void Int(std::string_view key, int& out) { Read(key, out, ReadInt); }
    void Float(std::string_view key, float& out) { Read(key, out, ReadFloat); }
    void Bool(std::string_view key, bool& out) { Read(key, out, ReadBool); }
    void String(std::string_view key, std::string& out) { Read(key, out, ReadString); }
    void Int2Value(std::string_view key, Fennick::Int2& out) { Read(key, out, ReadInt2); }
    void ColorValue(std::string_view key, Color& out) { Read(key, out, ReadColor); }
    void IntList(std::string_view key, std::vector<int>& out) { Read(key, out, ReadIntList); }
    void StringList(std::string_view key, std::vector<std::string>& out) { Read(key, out, ReadStringList); }
    // The array under key, or null when missing; records a problem when it is not an array.
    const Json* Array(std::string_view key);
    // The object under key, or null when missing; records a problem when it is not an object.
    const Json* Object(std::string_view key);

    JsonProblem& Problem() { return _problem; }

private:
    template <class T, class F>
    void Read(std::string_view key, T& out, F read) {
        if (const Json* v = Find(key)) read(*v, PathOf(key), out, _problem);
    }

    const Json* _object = nullptr;
    std::string _path;
    JsonProblem& _problem;
};

}  // namespace Fennick::Level
