// SkinConditionManager: the catalogue of skins as the game asks for it (lists by condition, prices
// and gauge lengths, names and asset addresses) and ownership (reading and granting skins).
// Not the gauge: see SkinUnlockUtility. Static; main thread only.
#pragma once

#include <string>

#include "skin/ListSkin.h"

namespace Zumbra::Skin {

class SkinConditionManager {
public:
    // A new list of that condition's skins; empty for a condition outside the enumeration.
    static ListSkin GetListSkinByCondition(ENUM_CONDITION pCondition);
    // The price of a coin skin, the levels that fill the gauge for a gauge skin (by how many gauge
    // skins are owned), 0 for the others and for values outside the enumeration.
    static int GetValueConditionBySkin(ENUM_SKIN pSkin);
    static ENUM_CONDITION GetConditionBySkin(ENUM_SKIN pSkin);
    // "Bat"; empty for a value outside the enumeration, so addresses built from it end at their prefix.
    static std::string ConvertNameBySkin(ENUM_SKIN pSkin);
    static std::string GetIconAddress(ENUM_SKIN pSkin) { return "IconSkins/" + ConvertNameBySkin(pSkin); }
    static std::string GetSkinAddress(ENUM_SKIN pSkin) { return "Skins/" + ConvertNameBySkin(pSkin); }
    static std::string GetGaugeBaseAddress(ENUM_SKIN pSkin) { return "SkinGauge/" + ConvertNameBySkin(pSkin) + "_base"; }
    static std::string GetGaugeFillAddress(ENUM_SKIN pSkin) { return "SkinGauge/" + ConvertNameBySkin(pSkin) + "_fill"; }
    // Turned forward-to-up when they bite.
    static bool CheckBottomBiteSkin(ENUM_SKIN pSkin);
    // Bit (pSkin mod 32) of the saved ownership set.
    static bool HaveSkin(ENUM_SKIN pSkin);
    // Grants a skin: every grant in the game goes through here.
    static void SaveSkin(ENUM_SKIN pSkin);
};

}  // namespace Zumbra::Skin
