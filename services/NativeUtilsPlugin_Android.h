// NativeUtilsPlugin_Android: the Android side of NativeUtils' haptics: each feedback kind as a
// pulse or a pattern on the activity's vibrator, through the old calls below API level 26 and as
// vibration effects from 26 on. Not called by the game directly (go through NativeUtils). The
// desktop plays on Desktop::Vibrator and reports the API level it is set to. Static; main thread.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Globals.h"

namespace Vantrel {

class NativeUtilsPlugin_Android {
public:
    static constexpr int EffectApiLevel = 26;  // the first level with vibration effects
    static constexpr int DefaultApiLevel = 33;

    // The kind's value, as NativeUtils::FeedbackType; an unknown value does nothing.
    static void HapticFeedback(int type);
    static bool IsHapticFeedbackSupported() { return true; }

    static int ApiLevel() { return S().apiLevel; }
    static void SetApiLevel(int level) { S().apiLevel = level; }

private:
    static void Pulse(std::int64_t milliseconds);
    static void Pattern(const std::vector<std::int64_t>& pattern);

    // What lives for one run: in the Runtime's globals, fresh in each Runtime.
    struct State {
        int apiLevel = DefaultApiLevel;
    };
    static State& S() { return Engine::Globals::Of<State>(); }
};

}  // namespace Vantrel
