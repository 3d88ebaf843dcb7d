// EventValue: one boxed parameter value of a kit event: a 32- or 64-bit integer, a single or double
// float, a bool or a text. Not a general variant: these are the kinds the analytics services tell
// apart. Plain value; copy freely.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace Vantrel::TovikKit {

class EventValue {
public:
    using Storage = std::variant<std::int32_t, std::int64_t, float, double, bool, std::string>;

    EventValue() : _value(std::string()) {}
    EventValue(int value) : _value(std::int32_t{value}) {}
    EventValue(long value) : _value(std::int64_t{value}) {}
    EventValue(long long value) : _value(static_cast<std::int64_t>(value)) {}
    EventValue(float value) : _value(value) {}
    EventValue(double value) : _value(value) {}
    EventValue(bool value) : _value(value) {}
    EventValue(std::string value) : _value(std::move(value)) {}
    EventValue(std::string_view value) : _value(std::string(value)) {}
    EventValue(const char* value) : _value(std::string(value)) {}

    const Storage& Value() const { return _value; }
    bool IsInteger() const {
        return std::holds_alternative<std::int32_t>(_value) || std::holds_alternative<std::int64_t>(_value);
    }
    bool IsFloating() const {
        return std::holds_alternative<float>(_value) || std::holds_alternative<double>(_value);
    }
    // Only for IsInteger() and IsFloating() values respectively.
    std::int64_t AsInteger() const;
    double AsFloating() const;

    // Decimal for numbers (the shortest text that reads back the same), "true"/"false", or the text.
    std::string ToString() const;

    friend bool operator==(const EventValue&, const EventValue&) = default;

private:
    Storage _value;
};

}  // namespace Vantrel::TovikKit
