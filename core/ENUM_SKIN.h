// ENUM_SKIN: the skins a unit can wear. The value is also the skin's bit in the saved ownership set,
// so the values are fixed forever. Only the enumeration and its names; the catalogue and the unlock
// rules live beside it. Plain constants; may be used from anywhere at any time.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Zumbra::Skin {

enum class ENUM_SKIN : std::int32_t {
    SKIN_DEFAULT = 0,
    SKIN_GLASS = 1,
    SKIN_HAT = 2,
    SKIN_BAT = 3,
    SKIN_BEE = 4,
    SKIN_BUTTERFLY = 5,
    SKIN_MONSTER = 6,
    SKIN_SYRINGE = 7,
    SKIN_UFO = 8,
    SKIN_SWIM = 9,
    SKIN_RABBIT = 10,
    SKIN_RIBBON = 11,
    SKIN_FOOTBALL = 12,
    SKIN_WOODPECKER = 13,
    SKIN_AIRPLANE = 14,
    SKIN_SWORDFISH = 15,
    SKIN_FUNNY = 16,
    SKIN_REAPER = 17,
    SKIN_GOLD = 18,
};

// Number of enumerators; they run 0 ... SKIN_COUNT - 1 without gaps.
inline constexpr int SKIN_COUNT = 19;

namespace Detail {
inline constexpr std::array<std::string_view, SKIN_COUNT> SKIN_NAMES = {
    "SKIN_DEFAULT",   "SKIN_GLASS",   "SKIN_HAT",      "SKIN_BAT",        "SKIN_BEE",
    "SKIN_BUTTERFLY", "SKIN_MONSTER", "SKIN_SYRINGE",  "SKIN_UFO",        "SKIN_SWIM",
    "SKIN_RABBIT",    "SKIN_RIBBON",  "SKIN_FOOTBALL", "SKIN_WOODPECKER", "SKIN_AIRPLANE",
    "SKIN_SWORDFISH", "SKIN_FUNNY",   "SKIN_REAPER",   "SKIN_GOLD",
};
}  // namespace Detail

// The enumerator's own text ("SKIN_BAT"); empty for a value outside the enumeration (a saved value
// may hold any 32-bit number). The view points at static text.
constexpr std::string_view EnumSkinName(ENUM_SKIN pSkin) {
    const auto value = static_cast<std::int32_t>(pSkin);
    if (value < 0 || value >= SKIN_COUNT) return {};
    return Detail::SKIN_NAMES[static_cast<std::size_t>(value)];
}

// The enumerator named exactly `pName` ("SKIN_BAT"), or none.
constexpr std::optional<ENUM_SKIN> EnumSkinFromName(std::string_view pName) {
    for (int i = 0; i < SKIN_COUNT; ++i)
        if (Detail::SKIN_NAMES[static_cast<std::size_t>(i)] == pName) return static_cast<ENUM_SKIN>(i);
    return std::nullopt;
}

}  // namespace Zumbra::Skin
