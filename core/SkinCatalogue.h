// SkinCatalogue: the fixed facts of every skin: its name, how it is obtained, the value of that
// condition, whether it bites bottom first, and the order of each condition's list.
// Not ownership or the gauge (SkinConditionManager and SkinUnlockUtility read the saves). Plain
// constant data, so that the save layer can name the first gauge skin without depending on rules.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/ENUM_SKIN.h"

namespace Zumbra::Skin {

enum class ENUM_CONDITION : std::int32_t {
    CONDITION_NONE = 0,   // owned from the start
    CONDITION_BLOOD = 1,  // bought with coins; the value is the price
    CONDITION_PLAY = 2,   // unlocked by the skin gauge; the value is cleared levels to fill it
    CONDITION_RV = 3,     // unlocked by one rewarded advert
    CONDITION_SHOP = 4,   // owned from the start
};
inline constexpr int CONDITION_COUNT = 5;

namespace SkinCatalogue {

struct Entry {
    std::string_view name;
    ENUM_CONDITION condition;
    int value;  // the price for CONDITION_BLOOD; 0 otherwise (gauge skins use the play table)
    bool bottomBite;
};

using enum ENUM_SKIN;
using enum ENUM_CONDITION;

inline constexpr std::array<Entry, SKIN_COUNT> ENTRIES = {{
    {"Default", CONDITION_NONE, 0, false},      {"Glass", CONDITION_BLOOD, 1000, false},
    {"Hat", CONDITION_BLOOD, 2000, false},      {"Bat", CONDITION_PLAY, 0, true},
    {"Bee", CONDITION_PLAY, 0, true},           {"Butterfly", CONDITION_PLAY, 0, false},
    {"Monster", CONDITION_PLAY, 0, false},      {"Syringe", CONDITION_RV, 0, true},
    {"Ufo", CONDITION_RV, 0, false},            {"Swim", CONDITION_BLOOD, 3000, false},
    {"Rabbit", CONDITION_BLOOD, 4000, false},   {"Ribbon", CONDITION_BLOOD, 5000, false},
    {"Football", CONDITION_BLOOD, 6000, false}, {"Woodpecker", CONDITION_RV, 0, true},
    {"Airplane", CONDITION_RV, 0, true},        {"Swordfish", CONDITION_PLAY, 0, true},
    {"Funny", CONDITION_PLAY, 0, false},        {"Reaper", CONDITION_PLAY, 0, false},
    {"Gold", CONDITION_SHOP, 0, false},
}};

// Each condition's skins, in list order; the gauge unlocks CONDITION_PLAY in this order.
inline constexpr std::array<ENUM_SKIN, 1> NONE_SKINS = {SKIN_DEFAULT};
inline constexpr std::array<ENUM_SKIN, 6> BLOOD_SKINS = {SKIN_GLASS, SKIN_HAT,    SKIN_SWIM,
                                                         SKIN_RABBIT, SKIN_RIBBON, SKIN_FOOTBALL};
inline constexpr std::array<ENUM_SKIN, 7> PLAY_SKINS = {SKIN_BAT,     SKIN_BEE,   SKIN_SWORDFISH, SKIN_BUTTERFLY,
                                                        SKIN_MONSTER, SKIN_FUNNY, SKIN_REAPER};
inline constexpr std::array<ENUM_SKIN, 4> RV_SKINS = {SKIN_SYRINGE, SKIN_UFO, SKIN_WOODPECKER, SKIN_AIRPLANE};
inline constexpr std::array<ENUM_SKIN, 1> SHOP_SKINS = {SKIN_GOLD};

// Cleared levels that fill the gauge, by how many gauge skins are owned already (capped at the end).
inline constexpr std::array<int, 6> MustPlayCounts_PatternB = {3, 4, 5, 6, 6, 8};

constexpr std::span<const ENUM_SKIN> SkinsOf(ENUM_CONDITION pCondition) {
    switch (pCondition) {
        case CONDITION_NONE: return NONE_SKINS;
        case CONDITION_BLOOD: return BLOOD_SKINS;
        case CONDITION_PLAY: return PLAY_SKINS;
        case CONDITION_RV: return RV_SKINS;
        case CONDITION_SHOP: return SHOP_SKINS;
    }
    return {};
}

// The skin a fresh gauge fills for.
inline constexpr ENUM_SKIN FIRST_GAUGE_SKIN = PLAY_SKINS[0];

constexpr const Entry* Find(ENUM_SKIN pSkin) {
    const auto v = static_cast<std::int32_t>(pSkin);
    return v >= 0 && v < SKIN_COUNT ? &ENTRIES[static_cast<std::size_t>(v)] : nullptr;
}

}  // namespace SkinCatalogue
}  // namespace Zumbra::Skin
