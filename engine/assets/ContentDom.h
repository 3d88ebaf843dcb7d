// ContentDom: simdjson's parsed tree of a content file, for the readers that take their values
// straight from it (ObjectTemplate::FromCleanContent) and for FieldReader, which turns it into an
// nlohmann tree. Not a reader: it names no problem; text it refuses is left to nlohmann's parser,
// which names the line and column. Main thread only (one parser per thread).
#pragma once

#include <string>

#include <nlohmann/json.hpp>
#include <simdjson.h>

namespace Engine::ContentDom {

// Parses `text` into `root`, or false for text simdjson refuses (a syntax error, a number past
// 64 bits, a byte order mark). The tree lives until the next Parse on this thread.
bool Parse(const std::string& text, simdjson::dom::element& root);

// The tree as nlohmann's own parser gives it: an integer without a minus reads as unsigned, one
// with a minus as signed, but "-0" as an unsigned zero of the same value; one with a point or an
// exponent as a float; the last of repeated keys wins.
nlohmann::json ToJson(simdjson::dom::element e);

}  // namespace Engine::ContentDom
