// ContentReader: reads typed fields out of a JSON content object, and says clearly which file and
// which field is wrong ("Content: AppConst: field "areaMax": expected an integer"). Not a schema
// system: each asset lists its fields in code. A bad field keeps the asset's default.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Zumbra {

class ContentReader {
public:
    ContentReader(std::string assetName, const nlohmann::json& object) : _asset(std::move(assetName)), _object(object) {}

    // Parses `text` as a JSON object; logs and returns null on a syntax error or another type.
    static nlohmann::json ParseObject(const std::string& assetName, const std::string& text);

    // Each returns whether the field was present and valid; on false `out` is unchanged. A missing
    // field is logged only when `required`.
    bool Read(const char* field, int& out, bool required = true, int min = INT32_MIN, int max = INT32_MAX);
    bool Read(const char* field, float& out, bool required = true);
    bool Read(const char* field, bool& out, bool required = true);
    bool Read(const char* field, std::string& out, bool required = true);
    bool Read(const char* field, std::vector<int>& out, bool required = true);
    // An object {"r":…, "g":…, "b":…, "a":…} of floats 0 to 1 (a defaults to 1).
    bool ReadColor(const char* field, float (&rgba)[4], bool required = true);

    const std::string& Asset() const { return _asset; }
    int Errors() const { return _errors; }
    void Error(const char* field, const std::string& problem);

private:
    const nlohmann::json* Find(const char* field, bool required);

    std::string _asset;
    const nlohmann::json& _object;
    int _errors = 0;
};

}  // namespace Zumbra
