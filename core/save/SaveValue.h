// SaveValue: one saved value with its type: a 32-bit int, a bool, a 64-bit int, a float or a skin.
// Its type is what the file records and what a reader must ask for. Not the file format (see
// SaveFormatter). A plain value type, copied freely.
#pragma once

#include <cstdint>
#include <optional>
#include <type_traits>
#include <variant>

#include "core/ENUM_SKIN.h"

namespace Zumbra {

// The types a save file can hold. Exact types only: a double, a char* or an unsigned is refused at
// compile time rather than quietly converted.
template <class T>
concept SaveValueType = std::is_same_v<T, std::int32_t> || std::is_same_v<T, bool> ||
    std::is_same_v<T, std::int64_t> || std::is_same_v<T, float> || std::is_same_v<T, Skin::ENUM_SKIN>;

// In the order of the alternatives of SaveValue.
enum class SaveType : std::uint8_t { Int32, Boolean, Int64, Single, Skin };

class SaveValue {
public:
    SaveValue() = default;  // Int32 0
    template <SaveValueType T>
    SaveValue(T value) : _value(value) {}

    SaveType Type() const { return static_cast<SaveType>(_value.index()); }

    // The value as T when the stored type is T; a skin and a 32-bit int read as each other.
    // Any other type gives none.
    template <SaveValueType T>
    std::optional<T> As() const {
        if (const T* v = std::get_if<T>(&_value)) return *v;
        if constexpr (std::is_same_v<T, std::int32_t>) {
            if (const auto* s = std::get_if<Skin::ENUM_SKIN>(&_value)) return static_cast<std::int32_t>(*s);
        } else if constexpr (std::is_same_v<T, Skin::ENUM_SKIN>) {
            if (const auto* i = std::get_if<std::int32_t>(&_value)) return static_cast<Skin::ENUM_SKIN>(*i);
        }
        return std::nullopt;
    }

    // Same type and same bits (so 0.0f and -0.0f differ, and a NaN equals itself).
    bool operator==(const SaveValue& other) const;

    // The type that holds a T.
    template <SaveValueType T>
    static constexpr SaveType TypeOf() {
        if constexpr (std::is_same_v<T, std::int32_t>)
            return SaveType::Int32;
        else if constexpr (std::is_same_v<T, bool>)
            return SaveType::Boolean;
        else if constexpr (std::is_same_v<T, std::int64_t>)
            return SaveType::Int64;
        else if constexpr (std::is_same_v<T, float>)
            return SaveType::Single;
        else
            return SaveType::Skin;
    }
    // Whether a reader asking for `wanted` accepts a stored `stored`: the same type, or a skin and a
    // 32-bit int for each other.
    static constexpr bool Readable(SaveType stored, SaveType wanted) {
        const auto intLike = [](SaveType t) { return t == SaveType::Int32 || t == SaveType::Skin; };
        return stored == wanted || (intLike(stored) && intLike(wanted));
    }

    // "System.Int32" and the like: the type name the file records.
    static const char* TypeName(SaveType type);

private:
    std::variant<std::int32_t, bool, std::int64_t, float, Skin::ENUM_SKIN> _value;
};

}  // namespace Zumbra
