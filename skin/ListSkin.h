// ListSkin: a list of skins that remembers which condition it was made for.
// Not a live view: a copy, made by SkinConditionManager::GetListSkinByCondition.
#pragma once

#include <vector>

#include "core/SkinCatalogue.h"

namespace Zumbra::Skin {

class ListSkin : public std::vector<ENUM_SKIN> {
public:
    explicit ListSkin(ENUM_CONDITION pCondition) : m_Condition(pCondition) {}
    ENUM_CONDITION Condition() const { return m_Condition; }
    // How many skins of the list are owned (reads the saved ownership set).
    int GetHaving() const;

private:
    ENUM_CONDITION m_Condition;
};

}  // namespace Zumbra::Skin
