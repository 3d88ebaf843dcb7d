// FieldReader: typed fields of a content object, one log line per problem.
#include "engine/assets/FieldReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <spdlog/fmt/fmt.h>
#include <spdlog/spdlog.h>

#include "engine/assets/ContentDom.h"

namespace Engine {

namespace {

// true and false do not count as numbers in nlohmann's tree, so they are refused here too.
bool IsFiniteNumber(const nlohmann::json& v) {
    return v.is_number() && std::isfinite(v.get<double>());
}

// Takes both cases, so 'f' and 'F' give 15. The -1 for other characters is what ParseHexColor
// tests for before it computes with the digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The problem with an integer, or empty when it is one from `min` to `max`.
std::string IntegerProblem(const nlohmann::json& v, int min, int max) {
    // Goes by how the number is stored: 3 is an integer, while 3.0 is a float and refused.
    if (!v.is_number_integer()) return "expected an integer";
    // Unsigned values beyond the signed range read as negative here and fail the range check.
    const long long value =
        v.is_number_unsigned() && v.get<unsigned long long>() > LLONG_MAX ? LLONG_MAX : v.get<long long>();
    // The limits are ints and the value a long long, so nothing is cut before the comparison. A
    // huge unsigned number stands here as LLONG_MAX, still above the limit, and dump() shows it as
    // it was written.
    if (value < min || value > max)
        return "expected an integer from " + std::to_string(min) + " to " + std::to_string(max) + ", not " +
               v.dump();
    return {};
}

// The fast reading of a content file's text, or false when it is left to nlohmann's parser: any
// text simdjson refuses (a syntax error, which nlohmann then names by line and column; a number
// past 64 bits, which nlohmann reads as a float; a byte order mark, which nlohmann skips).
bool ParseQuickly(const std::string& text, nlohmann::json& out) {
    // `root` only refers to the parser's tree, so it is converted before returning. `out` is left
    // alone when the parse fails.
    simdjson::dom::element root;
    if (!ContentDom::Parse(text, root)) return false;
    out = ContentDom::ToJson(root);
    return true;
}

}  // namespace

// Returns the object at the top, or a null json after one log line. Callers can tell the two apart
// with is_object(), and an empty object is a success.
nlohmann::json FieldReader::ParseObject(const std::string& address, const std::string& text) {
    nlohmann::json root;
    try {
        // The second parse either reads what simdjson would not take or throws the error that is
        // logged below.
        if (!ParseQuickly(text, root)) root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." without the prefix;
        // a number too large for a double ("1e400") comes as out_of_range.406.
        std::string what = e.what();
        // Cuts through the first "] ", both characters included. A message without it is logged
        // whole.
        if (auto close = what.find("] "); close != std::string::npos) what.erase(0, close + 2);
        spdlog::error("Content: {}: not valid JSON: {}", address, what);
        return nullptr;
    }
    // Text such as [1, 2] or 5 is valid JSON and parses, but has no fields to read.
    if (!root.is_object()) {
        spdlog::error("Content: {}: expected a JSON object at the top", address);
        return nullptr;
    }
    return root;
}

// With a null `problems` the reader counts in its own `_ownProblems`; otherwise it adds to the
// given counter.
FieldReader::FieldReader(std::string address, std::string path, const nlohmann::json& object, int* problems)
    : _address(std::move(address)), _path(std::move(path)), _object(object), _problems(problems) {}

// Joins the paths with a dot: "states[0]" and "clip" give "states[0].clip". At the top, where the
// path is empty, the part stands alone.
FieldReader FieldReader::Child(const std::string& pathPart, const nlohmann::json& object) const {
    std::string path = _path.empty() ? pathPart : _path + "." + pathPart;
    // All descendants share the counter of the topmost reader. When that is this reader's own
    // field, the child holds a pointer into this object, so this reader must outlive its children
    // and stay where it is. The cast is needed because Child is const while the child's problems
    // change the count.
    int* counter = _problems ? _problems : const_cast<int*>(&_ownProblems);
    return FieldReader(_address, std::move(path), object, counter);
}

void FieldReader::Count() {
    if (_problems)
        ++*_problems;
    else
        ++_ownProblems;
}

void FieldReader::Problem(const std::string& problem) {
    Count();
    if (_path.empty())
        spdlog::error("Content: {}: {}", _address, problem);
    else
        spdlog::error("Content: {}: {}: {}", _address, _path, problem);
}

void FieldReader::FieldProblem(std::string_view field, const std::string& problem) {
    Problem("field \"" + std::string(field) + "\": " + problem);
}

// Fields are remembered by the address of their value, not by name, so the json must not be
// changed or moved while it is being read. Reading a field twice stores one mark.
void FieldReader::MarkRead(const nlohmann::json* value) {
    if (WasRead(value)) return;
    // The first MarksInPlace marks sit inside the reader and need no allocation; later ones go to
    // the vector. `_readCount` counts only those in place.
    if (_readCount < MarksInPlace)
        _readInPlace[_readCount++] = value;
    else
        _readMore.push_back(value);
}

// Searches just the filled part of the array, as the slots after `_readCount` hold no marks yet.
bool FieldReader::WasRead(const nlohmann::json* value) const {
    return std::find(_readInPlace, _readInPlace + _readCount, value) != _readInPlace + _readCount ||
           std::find(_readMore.begin(), _readMore.end(), value) != _readMore.end();
}

const nlohmann::json* FieldReader::Lookup(const char* field, bool required) {
    // Silent even for a required field: code that goes through a list reports an item of the wrong
    // type itself, and a "missing" line for each field would only add noise.
    if (!_object.is_object()) return nullptr;
    auto it = _object.find(field);
    if (it == _object.end()) {
        if (required) FieldProblem(field, "missing");
        return nullptr;
    }
    // Marked before the caller looks at the type, so a field with a wrong value gives one problem
    // and is not also called unknown.
    MarkRead(&*it);
    return &*it;
}

const nlohmann::json* FieldReader::Find(const char* field) {
    return Lookup(field, false);
}

// Call it after the last read. Fields fetched later would already have been logged as unknown.
void FieldReader::ReportUnread(std::initializer_list<std::string_view> ignored) {
    if (!_object.is_object()) return;
    for (const auto& [key, value] : _object.items()) {
        // A key that begins with an underscore, such as "_note", may stand in any object without
        // being reported.
        if (!key.empty() && key[0] == '_') continue;
        if (std::find(ignored.begin(), ignored.end(), key) != ignored.end()) continue;
        // `value` refers to the element inside the object, so its address is the one Lookup
        // marked.
        if (WasRead(&value)) continue;
        FieldProblem(key, "unknown field (a typo?)");
    }
}

// The rule for the Read overloads here: `out` is written only when true is returned. False means
// missing or refused, and a missing field is logged only when it is required.
bool FieldReader::Read(const char* field, bool& out, bool required) {
    const nlohmann::json* v = Lookup(field, required);
    if (!v) return false;
    if (!v->is_boolean()) {
        FieldProblem(field, "expected true or false");
        return false;
    }
    out = v->get<bool>();
    return true;
}

bool FieldReader::Read(const char* field, int& out, bool required, int min, int max) {
    const nlohmann::json* v = Lookup(field, required);
    if (!v) return false;
    if (std::string problem = IntegerProblem(*v, min, max); !problem.empty()) {
        FieldProblem(field, problem);
        return false;
    }
    // The range check above has shown that the value fits an int.
    out = v->get<int>();
    return true;
}

bool FieldReader::Read(const char* field, std::vector<int>& out, bool required, int min, int max) {
    const nlohmann::json* v = Lookup(field, required);
    if (!v) return false;
    if (!v->is_array()) {
        FieldProblem(field, "expected a list of integers");
        return false;
    }
    // Collected apart from `out`, so a bad item in the middle leaves the caller's list whole. [1,
    // "x", 3] logs item 1 and changes nothing, while [] succeeds and empties the list.
    std::vector<int> values;
    for (std::size_t i = 0; i < v->size(); ++i) {
        if (std::string problem = IntegerProblem((*v)[i], min, max); !problem.empty()) {
            FieldProblem(field, "item " + std::to_string(i) + ": " + problem);
            return false;
        }
        values.push_back((*v)[i].get<int>());
    }
    out = std::move(values);
    return true;
}

bool FieldReader::Read(const char* field, std::vector<std::string>& out, bool required) {
    const nlohmann::json* v = Lookup(field, required);
    if (!v) return false;
    if (!v->is_array()) {
        FieldProblem(field, "expected a list of strings");
        return false;
    }
    std::vector<std::string> values;
    for (std::size_t i = 0; i < v->size(); ++i) {
        if (!(*v)[i].is_string()) {
            FieldProblem(field, "item " + std::to_string(i) + ": expected a string, not " + (*v)[i].dump());
            return false;
        }
        values.push_back((*v)[i].get<std::string>());
    }
    out = std::move(values);
    return true;
}

bool FieldReader::Read(const char* field, float& out, bool required, float min, float max) {
    const nlohmann::json* v = Lookup(field, required);
    if (!v) return false;
    if (!IsNumberIn(*v, min, max)) {
        FieldProblem(field, fmt::format("expected a number from {} to {}, not {}", min, max, v->dump()));
        return false;
    }
    out = v->get<float>();
    return true;
}

// Only the lower bound is the caller's; MaxMagnitude still limits the value from above.
bool FieldReader::ReadAtLeast(const char* field, float& out, float min, bool required) {
    return Read(field, out, required, min, MaxMagnitude);
}

bool FieldReader::Read(const char* field, std::string& out, bool required, std::size_t maxBytes) {
    const nlohmann::json* v = Lookup(field, required);
    if (!v) return false;
    if (!v->is_string()) {
        FieldProblem(field, "expected a string");
        return false;
    }
    // Counts bytes and not characters, so "é" in UTF-8 takes two. The reference lets the size be
    // checked before the string is copied.
    if (const std::size_t size = v->get_ref<const std::string&>().size(); size > maxBytes) {
        FieldProblem(field, fmt::format("expected a string of at most {} bytes, not {}", maxBytes, size));
        return false;
    }
    out = v->get<std::string>();
    return true;
}

bool FieldReader::Read(const char* field, Vector3& out, bool required, float min, float max) {
    const nlohmann::json* v = Lookup(field, required);
    if (!v) return false;
    std::string problem;
    if (!ParseVector3(*v, out, problem, min, max)) {
        FieldProblem(field, problem);
        return false;
    }
    return true;
}

bool FieldReader::Read(const char* field, Color& out, bool required) {
    const nlohmann::json* v = Lookup(field, required);
    if (!v) return false;
    std::string problem;
    if (!ParseColor(*v, out, problem)) {
        FieldProblem(field, problem);
        return false;
    }
    return true;
}

// Both ends are included. The comparison is made in double, so a value is judged before
// get<float>() rounds it.
bool FieldReader::IsNumberIn(const nlohmann::json& value, float min, float max) {
    return IsFiniteNumber(value) && value.get<double>() >= min && value.get<double>() <= max;
}

bool FieldReader::ParseVector3(const nlohmann::json& value, Vector3& out, std::string& problem, float min,
                               float max) {
    // The size is tested before the items, and `out` is set only after all three pass, so a
    // half-read vector cannot come out.
    if (!value.is_array() || value.size() != 3 ||
        !std::all_of(value.begin(), value.end(),
                     [&](const nlohmann::json& e) { return IsNumberIn(e, min, max); })) {
        problem = fmt::format("expected [x, y, z], three numbers from {} to {}", min, max);
        return false;
    }
    out = Vector3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
    return true;
}

bool FieldReader::ParseColor(const nlohmann::json& value, Color& out, std::string& problem) {
    // Channels are gathered here and copied to `out` at the end. Alpha starts at 1, so a colour
    // that leaves it out is opaque.
    float c[4] = {0, 0, 0, 1};
    auto channel = [&](const nlohmann::json& e, int i) {
        if (!IsFiniteNumber(e) || e.get<double>() < 0 || e.get<double>() > 1) {
            problem = std::string("colour channel ") + "rgba"[i] + " must be a number from 0 to 1";
            return false;
        }
        c[i] = e.get<float>();
        return true;
    };
    if (value.is_array()) {
        if (value.size() != 3 && value.size() != 4) {
            problem = "expected a colour [r, g, b] or [r, g, b, a]";
            return false;
        }
        for (std::size_t i = 0; i < value.size(); ++i)
            if (!channel(value[i], static_cast<int>(i))) return false;
    } else if (value.is_object()) {
        static constexpr const char* names[4] = {"r", "g", "b", "a"};
        for (int i = 0; i < 4; ++i) {
            auto it = value.find(names[i]);
            if (it == value.end()) {
                // Only alpha, the last of the four, may be left out.
                if (i == 3) continue;
                problem = std::string("colour without \"") + names[i] + "\"";
                return false;
            }
            if (!channel(*it, i)) return false;
        }
        // Catches a misspelt alpha, which the loop above would take for one left out: {"r": 1,
        // "g": 0, "b": 0, "alpha": 0.5} is refused.
        for (const auto& [key, unused] : value.items())
            if (key != "r" && key != "g" && key != "b" && key != "a") {
                problem = "colour with an unknown channel \"" + key + "\"";
                return false;
            }
    } else if (value.is_string()) {
        // ParseHexColor writes `out` itself, so this branch returns at once; the assignment at the
        // end would replace the colour with the untouched defaults.
        if (!ParseHexColor(value.get_ref<const std::string&>(), out)) {
            problem = "expected a colour \"#rrggbb\" or \"#rrggbbaa\"";
            return false;
        }
        return true;
    } else {
        problem = "expected a colour: [r, g, b], {\"r\", \"g\", \"b\"} or \"#rrggbb\"";
        return false;
    }
    out = Color{c[0], c[1], c[2], c[3]};
    return true;
}

bool FieldReader::ParseHexColor(std::string_view text, Color& out) {
    // The length is tested first, so text[0] is not read from an empty view. Seven characters are
    // the # with three pairs, nine are the # with four.
    const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                        std::all_of(text.begin() + 1, text.end(), [](char ch) { return HexDigit(ch) >= 0; });
    if (!shaped) return false;
    float c[4] = {0, 0, 0, 1};
    // Takes one pair of digits for each turn. "#ff8000" runs for i = 0, 1 and 2 and leaves alpha
    // at 1; its second pair, "80", gives 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i)
        c[i] = static_cast<float>(HexDigit(text[1 + i * 2]) * 16 + HexDigit(text[2 + i * 2])) / 255.0f;
    out = Color{c[0], c[1], c[2], c[3]};
    return true;
}

}  // namespace Engine
