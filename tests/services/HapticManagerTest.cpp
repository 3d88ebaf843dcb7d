// Haptics: the phone's throttle on real time, the saved switch in front of it, and the vibration
// each feedback kind plays through either generation of the vibrator interface.
#include <gtest/gtest.h>

#include "ServicesTestSupport.h"
#include "core/SaveData.h"
#include "engine/scene/GameObject.h"
#include "services/ActiveOnlyHapticSupported.h"
#include "services/HapticManager.h"
#include "services/NativeUtils.h"

namespace {

using Desktop::Vibrator;
using Vantrel::NativeUtilsPlugin_Android;
using Vantrel::Native::NativeUtils;
using Zumbra::HapticManager;
using Zumbra::SaveData;

// Looks at haptics at two depths, reading in both cases the vibrations the desktop Vibrator has
// recorded. Calls through HapticManager pass the saved switch and the half-second throttle; calls
// straight to NativeUtils meet neither, which lets one test play the seven kinds in a row. Frames
// have to be run between requests for the throttle's clock to move on.
class HapticManagerTest : public ServicesTest::ServicesFixture {
protected:
    const std::vector<Vibrator::Vibration>& Played() const { return Vibrator::Instance().Recorded(); }
};

TEST_F(HapticManagerTest, OneVibrationPerHalfSecondOfRealTime) {
    struct Case {
        int framesApart;  // of 1/60 s
        std::size_t vibrations;
    };
    // 29 frames are 0.483 s and 31 are 0.517 s, so the limit is tested closely on both sides; 30
    // would sit exactly on it, where rounding could decide.
    for (Case c : {Case{18, 1}, Case{29, 1}, Case{31, 2}, Case{36, 2}}) {
        NextRun();
        HapticManager::Initialize();
        // At this scale 31 frames are only 0.13 s of game time, so a throttle on scaled time would
        // swallow the second request.
        Engine::Time::SetTimeScale(0.25f);  // slow motion does not stretch the throttle
        HapticManager::ImpactMedium();
        rt().RunFrames(c.framesApart);
        HapticManager::ImpactMedium();
        EXPECT_EQ(Played().size(), c.vibrations) << c.framesApart << " frames apart";
        Engine::Time::SetTimeScale(1);
    }
    ASSERT_FALSE(Played().empty());
    EXPECT_EQ(Played()[0].timings, (std::vector<std::int64_t>{5}));
}

TEST_F(HapticManagerTest, RequestsWhileSwitchedOffNeitherPlayNorHoldBackLaterOnes) {
    HapticManager::Initialize();
    SaveData::SetHapticEnabled(false);
    HapticManager::ImpactMedium();
    HapticManager::NotificationSuccess();
    EXPECT_TRUE(Played().empty());
    // Well inside the half second, so a throttle started by either refused request would still
    // block the next one.
    rt().RunFrames(6);  // 0.1 s
    SaveData::SetHapticEnabled(true);
    HapticManager::NotificationSuccess();
    ASSERT_EQ(Played().size(), 1u) << "not throttled by the requests made while off";
    EXPECT_TRUE(Played()[0].pattern);
}

TEST_F(HapticManagerTest, EachKindPlaysItsPulseOrPatternOnBothInterfaces) {
    using T = NativeUtils::FeedbackType;
    struct Case {
        T type;
        std::vector<std::int64_t> timings;
        bool pattern;
    };
    // In a pattern the times are waits and pulses in turn, in milliseconds, beginning with a wait:
    // {0, 5, 100, 5} starts at once, buzzes 5, rests 100 and buzzes 5.
    const Case cases[] = {
        {T::ImpactLight, {1}, false},
        {T::ImpactMedium, {5}, false},
        {T::ImpactHeavy, {10}, false},
        {T::NotificationSuccess, {0, 5, 100, 5}, true},
        {T::NotificationWarning, {0, 5, 200, 5}, true},
        {T::NotificationError, {0, 5, 50, 5, 50, 5}, true},
        {T::Selection, {1}, false},
    };
    // 26 is the first level that uses VibrationEffect; 25 has to give the same timings through the
    // older call.
    for (int apiLevel : {25, 26}) {
        NativeUtilsPlugin_Android::SetApiLevel(apiLevel);
        for (const Case& c : cases) {
            Vibrator::Instance().ClearRecorded();
            NativeUtils::HapticFeedback(c.type);
            ASSERT_EQ(Played().size(), 1u) << static_cast<int>(c.type);
            const Vibrator::Vibration& v = Played()[0];
            EXPECT_EQ(v.timings, c.timings) << static_cast<int>(c.type);
            EXPECT_EQ(v.pattern, c.pattern);
            EXPECT_EQ(v.repeat, -1) << "played once";
            EXPECT_EQ(v.amplitude, Desktop::VibrationEffect::DefaultAmplitude);
            EXPECT_EQ(v.legacy, apiLevel < 26) << "api " << apiLevel;
        }
    }
    Vibrator::Instance().ClearRecorded();
    NativeUtils::HapticFeedback(static_cast<T>(7));
    EXPECT_TRUE(Played().empty()) << "an unknown kind does nothing";

    int rumbles = 0;
    Vibrator::Instance().SetRumbleHandler([&](const Vibrator::Vibration&) { ++rumbles; });
    NativeUtils::HapticFeedback(T::ImpactHeavy);
    // The handler runs within the call, as no frame passes before the count is read.
    EXPECT_EQ(rumbles, 1);
}

TEST_F(HapticManagerTest, HapticOnlyObjectsStayShownOnThisBuild) {
    Engine::GameObject& toggle = Engine::GameObject::Create("HapticToggle");
    toggle.AddComponent<Zumbra::ActiveOnlyHapticSupported>();
    EXPECT_TRUE(HapticManager::IsSupported());
    EXPECT_TRUE(toggle.ActiveSelf());
}

}  // namespace
