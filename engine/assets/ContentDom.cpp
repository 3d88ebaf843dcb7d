// ContentDom: parsing with simdjson, and its tree as nlohmann's.
#include "engine/assets/ContentDom.h"

#include <cstdint>

namespace Engine::ContentDom {

bool Parse(const std::string& text, simdjson::dom::element& root) {
    thread_local simdjson::dom::parser parser;  // keeps its buffers from one file to the next
    // simdjson needs spare bytes after its input, so the text is first copied into a padded
    // string. That copy may go at the end of the line, because the DOM keeps its strings in the
    // parser's own buffers.
    return parser.parse(simdjson::padded_string(text)).get(root) == simdjson::SUCCESS;
}

nlohmann::json ToJson(simdjson::dom::element e) {
    switch (e.type()) {
        case simdjson::dom::element_type::OBJECT: {
            nlohmann::json object = nlohmann::json::object();
            // Assigning by key makes a repeated key overwrite the earlier one: {"a": 1, "a": 2}
            // ends as {"a": 2}.
            for (simdjson::dom::key_value_pair field : simdjson::dom::object(e))
                object[std::string(field.key)] = ToJson(field.value);
            return object;
        }
        case simdjson::dom::element_type::ARRAY: {
            nlohmann::json array = nlohmann::json::array();
            const simdjson::dom::array items(e);
            // The json type has no reserve of its own, hence the reference to the vector inside
            // it.
            array.get_ref<nlohmann::json::array_t&>().reserve(items.size());
            for (simdjson::dom::element item : items) array.push_back(ToJson(item));
            return array;
        }
        // The view points into the parser's buffers, which the next Parse reuses, so the
        // characters are copied.
        case simdjson::dom::element_type::STRING: return std::string(std::string_view(e));
        case simdjson::dom::element_type::INT64: {
            const std::int64_t value = std::int64_t(e);
            if (value >= 0) return static_cast<std::uint64_t>(value);
            return value;
        }
        case simdjson::dom::element_type::UINT64: return std::uint64_t(e);
        case simdjson::dom::element_type::DOUBLE: return double(e);
        case simdjson::dom::element_type::BOOL: return bool(e);
        case simdjson::dom::element_type::NULL_VALUE: return nullptr;
    }
    return nullptr;
}

}  // namespace Engine::ContentDom
