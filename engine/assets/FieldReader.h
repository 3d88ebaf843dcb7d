// FieldReader: reads typed fields out of one JSON object of a content file and logs each problem
// once, naming the address, the place in the file and the field ("Content: Stages/007:
// children[3].components[0] (BoxCollider): field "size": expected [x, y, z]"). Not a schema
// system: the code that knows an entry asks for its fields. A bad field leaves the caller's value
// as it was. Borrowed view: valid while the JSON it reads lives. Main thread only.
#pragma once

#include <climits>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Math.h"

namespace Engine {

class FieldReader {
public:
    // The sane maximum of a designer number (a size, a speed, a time, a position) unless its field
    // says otherwise: far past anything a level uses, far short of where float arithmetic breaks.
    static constexpr float MaxMagnitude = 100000.0f;
    // The longest string a field takes unless it says otherwise.
    static constexpr std::size_t MaxTextBytes = 4096;

    // Parses the text of a whole content file; on a syntax error or a top that is not an object,
    // logs why under `address` and returns null.
    static nlohmann::json ParseObject(const std::string& address, const std::string& text);

    // `path` says where `object` sits in the file ("children[3].components[0]"); empty at the top.
    // Problems are counted into `problems` when given (shared by the readers of one load).
    FieldReader(std::string address, std::string path, const nlohmann::json& object, int* problems = nullptr);
    FieldReader(const FieldReader&) = delete;
    FieldReader& operator=(const FieldReader&) = delete;

    // Each returns whether the field was present and valid; otherwise `out` is unchanged. A missing
    // field is a problem only when `required`. Every field asked for counts as read.
    bool Read(const char* field, bool& out, bool required = false);
    bool Read(const char* field, int& out, bool required = false, int min = INT_MIN, int max = INT_MAX);
    // A number from `min` to `max`; by default any within MaxMagnitude either way.
    bool Read(const char* field, float& out, bool required = false, float min = -MaxMagnitude,
              float max = MaxMagnitude);
    // A string of at most `maxBytes` bytes.
    bool Read(const char* field, std::string& out, bool required = false,
              std::size_t maxBytes = MaxTextBytes);
    // A list of integers, each from `min` to `max`, or a list of strings; all or nothing.
    bool Read(const char* field, std::vector<int>& out, bool required = false, int min = INT_MIN,
              int max = INT_MAX);
    bool Read(const char* field, std::vector<std::string>& out, bool required = false);
    // [x, y, z], each from `min` to `max`.
    bool Read(const char* field, Vector3& out, bool required = false, float min = -MaxMagnitude,
              float max = MaxMagnitude);
    // [r, g, b], [r, g, b, a], {"r": .., "g": .., "b": .., "a": ..} or "#rrggbb" / "#rrggbbaa";
    // channels 0 to 1, alpha 1 when left out.
    bool Read(const char* field, Color& out, bool required = false);
    // A float from `min` to MaxMagnitude.
    bool ReadAtLeast(const char* field, float& out, float min, bool required = false);
    // One of a fixed set of names, e.g. {{"linear", FogMode::Linear}, ...}.
    template <class E>
    bool ReadChoice(const char* field, E& out, std::initializer_list<std::pair<std::string_view, E>> choices,
                    bool required = false) {
        std::string name;
        if (!Read(field, name, required)) return false;
        for (const auto& [n, value] : choices)
            if (n == name) {
                out = value;
                return true;
            }
        std::string expected;
        for (const auto& choice : choices)
            expected += (expected.empty() ? "" : ", ") + std::string(choice.first);
        FieldProblem(field, "\"" + name + "\" is not one of " + expected);
        return false;
    }

    // The raw value of a field, or nullptr; marks it as read. For lists and nested objects.
    const nlohmann::json* Find(const char* field);
    bool Has(const char* field) const { return _object.contains(field); }
    // A reader for a nested object, sharing this reader's address and problem count; valid while
    // this reader lives.
    FieldReader Child(const std::string& pathPart, const nlohmann::json& object) const;

    // Logs a problem with a field, or with the object as a whole.
    void FieldProblem(std::string_view field, const std::string& problem);
    void Problem(const std::string& problem);
    // Logs every field of the object that nobody asked for, as a likely typo. Keys that start with
    // "_" are notes for people and are never reported; neither are the names in `ignored`.
    void ReportUnread(std::initializer_list<std::string_view> ignored = {});

    const std::string& Address() const { return _address; }
    const std::string& Path() const { return _path; }
    const nlohmann::json& Object() const { return _object; }
    // Problems logged through this reader (and, when shared, through the others of its load).
    int Problems() const { return _problems ? *_problems : _ownProblems; }

    // Shapes shared with code that reads JSON on its own; each fills `problem` when it says false.
    static bool ParseVector3(const nlohmann::json& value, Vector3& out, std::string& problem,
                             float min = -MaxMagnitude, float max = MaxMagnitude);
    // A JSON number from `min` to `max` (finite, and so one a float holds).
    static bool IsNumberIn(const nlohmann::json& value, float min = -MaxMagnitude, float max = MaxMagnitude);
    static bool ParseColor(const nlohmann::json& value, Color& out, std::string& problem);
    // "#rrggbb" or "#rrggbbaa" (hex digits of either case); false for any other text.
    static bool ParseHexColor(std::string_view text, Color& out);

private:
    const nlohmann::json* Lookup(const char* field, bool required);
    void Count();
    // The values of the fields asked for (a field that is not there needs no mark): the first few
    // in place, so that reading an entry allocates nothing.
    void MarkRead(const nlohmann::json* value);
    bool WasRead(const nlohmann::json* value) const;

    std::string _address;
    std::string _path;
    const nlohmann::json& _object;
    int* _problems;
    int _ownProblems = 0;
    static constexpr std::size_t MarksInPlace = 12;
    const nlohmann::json* _readInPlace[MarksInPlace];
    std::size_t _readCount = 0;
    std::vector<const nlohmann::json*> _readMore;
};

}  // namespace Engine
