// SkinUnlockUtility: the skin gauge that fills with every cleared level, and the order in which it
// offers the gauge skins. Not a screen: the skin unlock scene calls Unlock or Reset. Static; its one
// piece of state (the gauge skins' list) is built by Initialize at start-up. Main thread only.
#pragma once

#include "engine/Globals.h"
#include "skin/ListSkin.h"

namespace Zumbra::Skin {

class SkinUnlockUtility {
public:
    // Builds the list; a gauge left full by the last run (not collected) is given up.
    static void Initialize();
    static bool IsSkinGaugeFull();
    // Every gauge skin is owned: the cycle is over.
    static bool IsAllUnlocked();
    // One cleared level's step towards the target skin.
    static void IncreaseSkinGauge();
    // Collects the target skin (only with a full gauge) and wears it.
    static void Unlock();
    // Empties the gauge and moves the target on (nothing once every gauge skin is owned).
    static void Reset();
    static ENUM_SKIN GetNextUnlockSkin(ENUM_SKIN prev = ENUM_SKIN::SKIN_DEFAULT);

private:
    static const ListSkin& PlayConditionSkins();
    // What lives for one run: in the Runtime's globals, fresh in each Runtime.
    struct State {
        ListSkin playConditionSkins{ENUM_CONDITION::CONDITION_PLAY};
    };
    static State& S() { return Engine::Globals::Of<State>(); }
};

}  // namespace Zumbra::Skin
