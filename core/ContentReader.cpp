// ContentReader: typed fields with one clear log line per problem.
#include "core/ContentReader.h"

#include <cmath>

#include <spdlog/spdlog.h>

namespace Zumbra {

// Reads typed values out of one JSON object, logging each problem. ParseObject comes first; the
// reader keeps only a reference to the object, which must outlive it. Each read goes through Find,
// checks the JSON type and assigns the output last, so the caller's default survives a bad field.
// ParseObject is static, so its failures are logged but not included in Errors().
nlohmann::json ContentReader::ParseObject(const std::string& assetName, const std::string& text) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) {
        spdlog::error("Content: {}: not valid JSON", assetName);
        return nullptr;
    }
    if (!j.is_object()) {
        spdlog::error("Content: {}: expected a JSON object at the top", assetName);
        return nullptr;
    }
    return j;
}

void ContentReader::Error(const char* field, const std::string& problem) {
    ++_errors;
    spdlog::error("Content: {}: field \"{}\": {}", _asset, field, problem);
}

// A field present with the JSON value null counts as found and then fails the caller's type check,
// even when it is optional.
const nlohmann::json* ContentReader::Find(const char* field, bool required) {
    auto it = _object.find(field);
    if (it == _object.end()) {
        if (required) Error(field, "missing");
        return nullptr;
    }
    return &*it;
}

bool ContentReader::Read(const char* field, int& out, bool required, int min, int max) {
    const nlohmann::json* v = Find(field, required);
    if (!v) return false;
    // The JSON library stores 2.0 as a float, so it is refused here although its value is whole.
    if (!v->is_number_integer()) {
        Error(field, "expected an integer");
        return false;
    }
    // Held in 64 bits so the range test runs before narrowing: 3000000000 is reported as above the
    // default maximum of 2147483647.
    const auto value = v->get<long long>();
    if (value < min || value > max) {
        Error(field, "expected an integer from " + std::to_string(min) + " to " + std::to_string(max) + ", not " +
                         std::to_string(value));
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

bool ContentReader::Read(const char* field, float& out, bool required) {
    const nlohmann::json* v = Find(field, required);
    if (!v) return false;
    // Integers pass too, so 3 is as good as 3.0.
    if (!v->is_number() || !std::isfinite(v->get<double>())) {
        Error(field, "expected a number");
        return false;
    }
    out = v->get<float>();
    return true;
}

bool ContentReader::Read(const char* field, bool& out, bool required) {
    const nlohmann::json* v = Find(field, required);
    if (!v) return false;
    if (!v->is_boolean()) {
        Error(field, "expected true or false");
        return false;
    }
    out = v->get<bool>();
    return true;
}

bool ContentReader::Read(const char* field, std::string& out, bool required) {
    const nlohmann::json* v = Find(field, required);
    if (!v) return false;
    if (!v->is_string()) {
        Error(field, "expected a string");
        return false;
    }
    out = v->get<std::string>();
    return true;
}

bool ContentReader::Read(const char* field, std::vector<int>& out, bool required) {
    const nlohmann::json* v = Find(field, required);
    if (!v) return false;
    if (!v->is_array()) {
        Error(field, "expected a list of integers");
        return false;
    }
    // Gathered in a local list so that a bad element, as in [5, "x"], leaves the output untouched.
    // An empty array is valid and empties the output.
    std::vector<int> values;
    for (const auto& e : *v) {
        if (!e.is_number_integer()) {
            Error(field, "expected a list of integers");
            return false;
        }
        values.push_back(e.get<int>());
    }
    out = std::move(values);
    return true;
}

bool ContentReader::ReadColor(const char* field, float (&rgba)[4], bool required) {
    const nlohmann::json* v = Find(field, required);
    if (!v) return false;
    // Alpha starts at 1 because it alone may be left out: r 1, g 0.5, b 0 gives 1, 0.5, 0, 1.
    float c[4] = {0, 0, 0, 1};
    const char* names[4] = {"r", "g", "b", "a"};
    if (!v->is_object()) {
        Error(field, "expected a colour {\"r\", \"g\", \"b\", \"a\"}");
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        auto it = v->find(names[i]);
        if (it == v->end()) {
            if (i == 3) continue;
            Error(field, std::string("colour without \"") + names[i] + "\"");
            return false;
        }
        // The type test must come first, since get<double> throws on a string.
        if (!it->is_number() || it->get<double>() < 0 || it->get<double>() > 1) {
            Error(field, std::string("colour channel \"") + names[i] + "\" must be a number from 0 to 1");
            return false;
        }
        c[i] = it->get<float>();
    }
    // Copied only after every channel has passed, so a bad blue cannot leave a new red behind.
    for (int i = 0; i < 4; ++i) rgba[i] = c[i];
    return true;
}

}  // namespace Zumbra
