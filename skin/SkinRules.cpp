// The skin catalogue queries, ownership and the gauge.
#include <algorithm>

#include "core/SaveData.h"
#include "skin/SkinConditionManager.h"
#include "skin/SkinUnlockUtility.h"

namespace Zumbra::Skin {

// Answers questions about skins from SkinCatalogue, keeps ownership as bits of one saved integer,
// and runs the unlock gauge on top of both. IncreaseSkinGauge adds a step; once the gauge reaches
// 1, Unlock grants the target skin and Reset empties the gauge and picks the next target. Gauge,
// target and ownership live in SaveData, while the list of gauge skins is kept in the run's State.
// The step depends on how many gauge skins are owned, so a grant can change it.
int ListSkin::GetHaving() const {
    return static_cast<int>(std::count_if(begin(), end(), [](ENUM_SKIN s) { return SkinConditionManager::HaveSkin(s); }));
}

ListSkin SkinConditionManager::GetListSkinByCondition(ENUM_CONDITION pCondition) {
    ListSkin list(pCondition);
    for (ENUM_SKIN s : SkinCatalogue::SkinsOf(pCondition)) list.push_back(s);
    return list;
}

ENUM_CONDITION SkinConditionManager::GetConditionBySkin(ENUM_SKIN pSkin) {
    const auto* e = SkinCatalogue::Find(pSkin);
    return e ? e->condition : ENUM_CONDITION::CONDITION_NONE;
}

int SkinConditionManager::GetValueConditionBySkin(ENUM_SKIN pSkin) {
    const auto* e = SkinCatalogue::Find(pSkin);
    if (!e) return 0;
    if (e->condition != ENUM_CONDITION::CONDITION_PLAY) return e->value;
    const int owned = GetListSkinByCondition(ENUM_CONDITION::CONDITION_PLAY).GetHaving();
    const auto& table = SkinCatalogue::MustPlayCounts_PatternB;
    // With none owned this reads the first entry; once owned reaches the table's size, the last
    // entry keeps applying.
    return table[static_cast<std::size_t>(std::min(owned, static_cast<int>(table.size()) - 1))];
}

std::string SkinConditionManager::ConvertNameBySkin(ENUM_SKIN pSkin) {
    const auto* e = SkinCatalogue::Find(pSkin);
    return e ? std::string(e->name) : std::string();
}

bool SkinConditionManager::CheckBottomBiteSkin(ENUM_SKIN pSkin) {
    const auto* e = SkinCatalogue::Find(pSkin);
    return e && e->bottomBite;
}

bool SkinConditionManager::HaveSkin(ENUM_SKIN pSkin) {
    // The second modulo is for negative values, whose remainder is negative in C++: -1 becomes 31,
    // while 33 becomes 1. SaveSkin must fold in the same way.
    const int bit = ((static_cast<int>(pSkin) % 32) + 32) % 32;
    return (static_cast<unsigned>(SaveData::HaveSkin()) >> bit) & 1u;
}

void SkinConditionManager::SaveSkin(ENUM_SKIN pSkin) {
    const int bit = ((static_cast<int>(pSkin) % 32) + 32) % 32;
    SaveData::SetHaveSkin(static_cast<int>(static_cast<unsigned>(SaveData::HaveSkin()) | (1u << bit)));
}

// Gauge -------------------------------------------------------------------------------------------

const ListSkin& SkinUnlockUtility::PlayConditionSkins() {
    ListSkin& skins = S().playConditionSkins;
    if (skins.empty()) skins = SkinConditionManager::GetListSkinByCondition(ENUM_CONDITION::CONDITION_PLAY);
    return skins;
}

void SkinUnlockUtility::Initialize() {
    // The list is set first because both the check and Reset on the next line read it.
    S().playConditionSkins = SkinConditionManager::GetListSkinByCondition(ENUM_CONDITION::CONDITION_PLAY);
    if (IsSkinGaugeFull() && !IsAllUnlocked()) Reset();
}

bool SkinUnlockUtility::IsSkinGaugeFull() { return SaveData::SkinGauge() >= 1.0f; }

bool SkinUnlockUtility::IsAllUnlocked() {
    const ListSkin& list = PlayConditionSkins();
    return std::all_of(list.begin(), list.end(), [](ENUM_SKIN s) { return SkinConditionManager::HaveSkin(s); });
}

void SkinUnlockUtility::IncreaseSkinGauge() {
    const int steps = SkinConditionManager::GetValueConditionBySkin(SaveData::NextUnlockSkin());
    if (steps <= 0) return;  // not a gauge skin: nothing fills
    // Single precision: 3, 4, 5, 6 or 8 such steps from 0 reach exactly 1.
    SaveData::SetSkinGauge(SaveData::SkinGauge() + 1.0f / static_cast<float>(steps));
}

void SkinUnlockUtility::Unlock() {
    if (!IsSkinGaugeFull() || IsAllUnlocked()) return;
    // Read before Reset, which replaces the target. The grant also comes first, so that the search
    // for the next target skips this skin.
    const ENUM_SKIN skin = SaveData::NextUnlockSkin();
    SkinConditionManager::SaveSkin(skin);
    SaveData::SetSelectedSkin(skin);
    Reset();
    (void)SaveData::Flush();  // a granted skin is on disk at once
}

void SkinUnlockUtility::Reset() {
    // After the last gauge skin is granted this leaves the gauge and target as they are and skips
    // the flush below, which is why Unlock flushes for itself.
    if (IsAllUnlocked()) return;
    SaveData::SetSkinGauge(0);
    SaveData::SetNextUnlockSkin(GetNextUnlockSkin(SaveData::NextUnlockSkin()));
    (void)SaveData::Flush();
}

ENUM_SKIN SkinUnlockUtility::GetNextUnlockSkin(ENUM_SKIN prev) {
    const ListSkin& list = PlayConditionSkins();
    if (prev == ENUM_SKIN::SKIN_DEFAULT) return list.front();
    if (IsAllUnlocked()) return ENUM_SKIN::SKIN_DEFAULT;
    // Cyclically from just after prev, ending with prev itself (from the start if prev is not listed).
    const auto at = std::find(list.begin(), list.end(), prev);
    // With five skins and prev at index 3, start is 4 and the loop visits 4, 0, 1, 2, 3. If prev
    // is last, start equals the size and the modulo wraps it to 0.
    const std::size_t start = at == list.end() ? 0 : static_cast<std::size_t>(at - list.begin()) + 1;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const ENUM_SKIN s = list[(start + i) % list.size()];
        if (!SkinConditionManager::HaveSkin(s)) return s;
    }
    return ENUM_SKIN::SKIN_DEFAULT;
}

}  // namespace Zumbra::Skin
