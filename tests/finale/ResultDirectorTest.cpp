// The finale director on a small scene of its own (the director, a camera manager and four shots),
// through the real frame loop: the finale as shipped (every optional phase off), the shot switching,
// the end of the finale with the director's object, and the tap phase driven through the input.
#include <algorithm>
#include <array>
#include <vector>

#include "core/GameEventManager.h"
#include "engine/render/VirtualCamera.h"
#include "engine/task/TaskScheduler.h"
#include "finale/ResultDirector.h"
#include "game/VirtualCameraManager.h"
#include "tests/support/CaseNames.h"
#include "tests/support/GameFixture.h"

using namespace Zumbra;
using Camera = Game::VirtualCameraManager::CameraType;
using enum GameEvent;

namespace {

constexpr float Frame = Engine::Runtime::HeadlessFrameSeconds;
// Not the shipped 3 s, so that a finale which ignores the designer's value shows.
constexpr float SuckingSeconds = 2.5f;

struct ResultDirectorTest : GameFixture {
    Game::ResultDirector* director = nullptr;
    std::array<Engine::VirtualCamera*, 4> cameras{};
    std::vector<GameEvent> events;
    std::vector<std::int64_t> frames;
    Engine::Rx::CompositeDisposable bag;

    ResultDirectorTest() {
        AppConst::Values values = Constants();
        values.bloodSuckingDuration = SuckingSeconds;
        AppConst::Set(values);

        Engine::GameObject& rig = Engine::GameObject::Create("Cameras");
        auto& manager = rig.AddComponent<Game::VirtualCameraManager>();
        for (int i = 0; i < 4; ++i) {
            auto& camera = Engine::GameObject::Create("Shot", &rig.GetTransform()).AddComponent<Engine::VirtualCamera>();
            camera.priority = i == 0 ? 10 : 0;  // the run's shot, as the main scene starts
            cameras[static_cast<std::size_t>(i)] = &camera;
            manager.cameras.push_back(&camera);
        }
        director = &Engine::GameObject::Create("ResultDirector").AddComponent<Game::ResultDirector>();
        director->cameraMgr = &manager;

        Engine::Rx::MessageBroker::Default()
            .Receive<GameEvent>()
            .Subscribe([this](GameEvent e) {
                events.push_back(e);
                frames.push_back(Engine::Time::FrameCount());
            })
            .AddTo(bag);
        runtime.RunFrames(1);  // the director starts and listens for Goal
    }

    // The shot at the top priority; -1 unless exactly one is at 99 and every other one at 0.
    int ActiveShot() const {
        int active = -1;
        for (std::size_t i = 0; i < cameras.size(); ++i) {
            const int p = cameras[i]->priority;
            if (p == Game::VirtualCameraManager::ActivePriority) {
                if (active >= 0) return -1;
                active = static_cast<int>(i);
            } else if (p != Game::VirtualCameraManager::IdlePriority) {
                return -1;
            }
        }
        return active;
    }
    // Seconds of game time from Goal (published between frames) to the frame of the first `e`.
    double SecondsAfterGoal(GameEvent e) const {
        const auto goal = std::find(events.begin(), events.end(), Goal);
        const auto it = std::find(goal, events.end(), e);
        if (goal == events.end() || it == events.end()) return -1;
        return static_cast<double>(frames[static_cast<std::size_t>(it - events.begin())] -
                                   frames[static_cast<std::size_t>(goal - events.begin())]) *
               Frame;
    }
    std::vector<GameEvent> EventsAfterGoal() const {
        const auto goal = std::find(events.begin(), events.end(), Goal);
        return goal == events.end() ? std::vector<GameEvent>{} : std::vector<GameEvent>(goal + 1, events.end());
    }
};

// Each wait ends in the first frame at or after its time; at 60 frames a second every pause of the
// finale is a whole number of frames, so a late or early frame anywhere in the chain shows.
void ExpectAt(double seconds, double nominal, const char* what) { EXPECT_NEAR(seconds, nominal, Frame / 2) << what; }

}  // namespace

TEST_F(ResultDirectorTest, TheShippedFinaleRunsBiteResultShotBloodSuckingAndClearOnTime) {
    PlayData::Instance().BloodSuckingRateMax = 0.37f;  // left by an earlier phase; the finale must keep it
    GameEventManager::Notify(Goal);
    EXPECT_EQ(ActiveShot(), static_cast<int>(Camera::Bite)) << "the bite shot at once";

    double resultShotAt = -1;
    std::vector<int> shots;
    for (int i = 0; i < 60 * 8; ++i) {
        runtime.RunFrames(1);
        const int shot = ActiveShot();
        ASSERT_GE(shot, 0) << "exactly one shot at the top priority, frame " << i;
        if (shots.empty() || shots.back() != shot) shots.push_back(shot);
        if (shot == static_cast<int>(Camera::Result) && resultShotAt < 0) resultShotAt = (i + 1) * Frame;
    }

    EXPECT_EQ(EventsAfterGoal(), (std::vector<GameEvent>{Bite, BloodSucking, GameClear}));
    EXPECT_EQ(shots, (std::vector<int>{static_cast<int>(Camera::Bite), static_cast<int>(Camera::Result)}));
    ExpectAt(SecondsAfterGoal(Bite), 0.8, "Bite");
    ExpectAt(resultShotAt, 1.5, "the result shot");
    ExpectAt(SecondsAfterGoal(BloodSucking), 3.0, "BloodSucking");
    ExpectAt(SecondsAfterGoal(GameClear), 3.0 + SuckingSeconds, "GameClear");
    EXPECT_FLOAT_EQ(PlayData::Instance().BloodSuckingRateMax, 0.37f);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1);
}

TEST_F(ResultDirectorTest, SwitchLeavesOneShotOnTopWhateverCameBefore) {
    Game::VirtualCameraManager& manager = *director->cameraMgr.Get();
    cameras[2]->priority = 99;  // a stale top shot besides the run's
    for (Camera type : {Camera::Result, Camera::Game, Camera::Multiplier, Camera::Bite}) {
        manager.Switch(type);
        EXPECT_EQ(ActiveShot(), static_cast<int>(type));
    }
}

// One scene per case: a fixture makes the scene, so the table runs through a parameterised suite.
struct DestroyCase {
    const char* name;
    float destroyAfter;  // seconds of game time from Goal
    std::vector<GameEvent> published;
    Camera shot;
    friend void PrintTo(const DestroyCase& c, std::ostream* os) { *os << c.name; }
};
struct ResultDirectorDestroyTest : ResultDirectorTest, ::testing::WithParamInterface<DestroyCase> {};

TEST_P(ResultDirectorDestroyTest, NothingMoreIsPublishedOrSwitched) {
    const DestroyCase& c = GetParam();
    GameEventManager::Notify(Goal);
    runtime.RunFrames(static_cast<int>(c.destroyAfter / Frame));
    Engine::Destroy(director->GetGameObject());
    runtime.RunFrames(60 * 8);
    EXPECT_EQ(EventsAfterGoal(), c.published);
    EXPECT_EQ(ActiveShot(), static_cast<int>(c.shot));
}

INSTANTIATE_TEST_SUITE_P(ResultDirector, ResultDirectorDestroyTest,
                         ::testing::Values(DestroyCase{"BeforeTheBite", 0.4f, {}, Camera::Bite},
                                           DestroyCase{"AfterTheBite", 1.0f, {Bite}, Camera::Bite},
                                           DestroyCase{"WhileSucking", 3.5f, {Bite, BloodSucking},
                                                       Camera::Result}),
                         TestCases::ByName);

namespace {

// The tap phase on its own, with the finger driven frame by frame.
struct ResultDirectorTapTest : ResultDirectorTest {
    static constexpr float TapSeconds = 2.0f;  // real time

    void SetGauge(float increment, float decrement) {
        AppConst::Values values = Constants();
        values.bloodSuckingTapDuration = TapSeconds;
        values.bloodSuckingGaugeIncrement = increment;
        values.bloodSuckingGaugeDecrement = decrement;
        AppConst::Set(values);
    }
    // Runs the phase with the finger down in the frames `held` says; returns the frames it took.
    template <class Held>
    int RunTap(Held held) {
        Engine::Tasks::TaskHandle tap =
            Engine::Tasks::Start(*director, director->PlayBloodSuckingTap(director->GetCancellationTokenOnDestroy()));
        int frame = 0;
        for (; !tap.IsDone() && frame < 60 * 10; ++frame) {
            EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.01f) << "slow motion through the phase, frame " << frame;
            Engine::Input::Current().SetPointer(held(frame), {100, 100});
            runtime.RunFrames(1);
            const float rate = PlayData::Instance().BloodSuckingRate();
            EXPECT_GE(rate, 0.1f);
            EXPECT_LE(rate, 1.0f);
        }
        EXPECT_TRUE(tap.IsDone());
        return frame;
    }
};

}  // namespace

TEST_F(ResultDirectorTapTest, NeverTappingEndsAtTheFloorAfterTheRealTimeOfThePhase) {
    SetGauge(0.5f, 0.3f);
    PlayData::Instance().SetBloodSuckingRate(0.8f);
    PlayData::Instance().BloodSuckingRateMax = 0.8f;
    const int took = RunTap([](int) { return false; });
    EXPECT_NEAR(took * Frame, TapSeconds, 1.5 * Frame) << "real time, though game time ran at 0.01";
    EXPECT_FLOAT_EQ(PlayData::Instance().BloodSuckingRateMax, 0.1f);
    EXPECT_FLOAT_EQ(PlayData::Instance().BloodSuckingRate(), 0.1f);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), BloodSucingTapStart), 1);
    EXPECT_EQ(events.back(), BloodSuckingTapEnd);
}

TEST_F(ResultDirectorTapTest, OnlyTheFrameThePointerGoesDownRaisesTheGauge) {
    struct Case {
        const char* name;
        float increment, decrement;  // per second
        int downFrom, downTo;        // the finger is held in these frames of the phase
        float max;
    };
    const float rise = 0.6f * Frame;
    for (const Case& c : {
             // At the floor: the fall is clamped first, then the whole rise counts.
             Case{"a tap at the floor", 0.6f, 0.3f, 5, 6, 0.1f + rise},
             // Holding adds nothing after the first frame.
             Case{"a held finger", 0.6f, 0.3f, 5, 40, 0.1f + rise},
             // A rise beyond the ceiling stops at 1.
             Case{"a rise past the top", 120.0f, 0.3f, 5, 6, 1.0f},
         }) {
        SCOPED_TRACE(c.name);
        SetGauge(c.increment, c.decrement);
        RunTap([&c](int frame) { return frame >= c.downFrom && frame < c.downTo; });
        EXPECT_FLOAT_EQ(PlayData::Instance().BloodSuckingRateMax, c.max);
        EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1);
        Engine::Input::Current().SetPointer(false, {100, 100});
        runtime.RunFrames(1);
    }
}

TEST_F(ResultDirectorTapTest, RepeatedTapsClimbAndTheMaximumKeepsThePeak) {
    // Fifteen taps, one every other frame, then nothing: after the first (from the floor) each tap
    // adds the rise less two frames of fall; the gauge then falls back and the maximum keeps the peak.
    SetGauge(3.0f, 0.6f);
    RunTap([](int frame) { return frame < 30 && frame % 2 == 0; });
    const float rise = 3.0f * Frame, fall = 0.6f * Frame;
    EXPECT_NEAR(PlayData::Instance().BloodSuckingRateMax, 0.1f + rise + 14 * (rise - 2 * fall), 1e-4f);
    EXPECT_FLOAT_EQ(PlayData::Instance().BloodSuckingRate(), 0.1f) << "fell back to the floor by the end";
}

// Space, Enter or a controller's A tap as the finger does; while the pause menu holds the game time
// the phase's real time waits, and the gauge neither falls nor rises.
TEST_F(ResultDirectorTapTest, AKeyTapsAndThePauseMenuHoldsThePhase) {
    SetGauge(3.0f, 0.6f);
    Engine::Tasks::TaskHandle tap =
        Engine::Tasks::Start(*director, director->PlayBloodSuckingTap(director->GetCancellationTokenOnDestroy()));
    Engine::Input& input = Engine::Input::Current();
    input.Press(Engine::Input::Command::Submit);
    runtime.RunFrames(1);
    const float tapped = PlayData::Instance().BloodSuckingRate();
    EXPECT_NEAR(tapped, 0.1f + 3.0f * Frame, 1e-4f) << "a key's tap from the floor";
    Engine::Time::SetTimeScale(0);  // paused, as GamePause holds it
    input.Press(Engine::Input::Command::Submit);
    runtime.RunFrames(60);
    EXPECT_FLOAT_EQ(PlayData::Instance().BloodSuckingRate(), tapped) << "nothing moves under the menu";
    Engine::Time::SetTimeScale(0.01f);
    int frames = 1;
    for (; !tap.IsDone() && frames < 60 * 10; ++frames)
        runtime.RunFrames(1);
    EXPECT_NEAR(frames * Frame, TapSeconds, 1.5 * Frame) << "the paused second was not counted";
}
