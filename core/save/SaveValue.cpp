// SaveValue: comparison and type names.
#include "core/save/SaveValue.h"

#include <bit>

namespace Zumbra {

bool SaveValue::operator==(const SaveValue& other) const {
    // An int and a skin with the same number differ here, although As reads them as each other.
    // Equal indexes also mean the std::get below cannot throw.
    if (_value.index() != other._value.index()) return false;
    if (const float* f = std::get_if<float>(&_value))
        return std::bit_cast<std::uint32_t>(*f) ==
               std::bit_cast<std::uint32_t>(std::get<float>(other._value));
    return _value == other._value;
}

const char* SaveValue::TypeName(SaveType type) {
    switch (type) {
        case SaveType::Int32:
            return "System.Int32";
        case SaveType::Boolean:
            return "System.Boolean";
        case SaveType::Int64:
            return "System.Int64";
        case SaveType::Single:
            return "System.Single";
        case SaveType::Skin:
            return "Zumbra.Skin.ENUM_SKIN";
    }
    // Reached only by a number cast to SaveType that matches no enumerator.
    return "?";
}

}  // namespace Zumbra
