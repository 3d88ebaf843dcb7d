// EventValue: reading a boxed value as a number or as text.
#include "kit/EventValue.h"

#include <cassert>

#include <fmt/format.h>

namespace Vantrel::TovikKit {

// Reads the boxed variant by trying the narrow type, then the wide one, so either width comes out
// wide. The kind is checked only by assert; with asserts off, a wrong kind makes std::get throw
// std::bad_variant_access.
std::int64_t EventValue::AsInteger() const {
    assert(IsInteger() && "not an integer value");
    if (const auto* v = std::get_if<std::int32_t>(&_value)) return *v;
    return std::get<std::int64_t>(_value);
}

double EventValue::AsFloating() const {
    assert(IsFloating() && "not a floating value");
    if (const auto* v = std::get_if<float>(&_value)) return *v;
    return std::get<double>(_value);
}

std::string EventValue::ToString() const {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            // Each alternative is formatted in its own type: 0.1f gives "0.1", where going through
            // AsFloating would give "0.10000000149011612".
            if constexpr (std::is_same_v<T, std::string>)
                return v;
            else if constexpr (std::is_same_v<T, bool>)
                return v ? "true" : "false";
            else
                return fmt::format("{}", v);
        },
        _value);
}

}  // namespace Vantrel::TovikKit
