// The finale's gauges as the screens build them: the goal gauge's rate at the borders of its steps
// and its tap, the tap gauge's fill and colour, both brought on screen in their phases, and the
// blood-gain display counting up to exactly the level's blood.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameEventManager.h"
#include "core/PlayData.h"
#include "engine/ui/Canvas.h"
#include "finale/BloodSuckingGauge.h"
#include "finale/GoalGauge.h"
#include "tests/ui/ScreensFixture.h"
#include "ui/GameClearUILayout.h"
#include "ui/GaugeLayout.h"
#include "ui/UiFactory.h"

namespace {

using Zumbra::GameEvent;
using Zumbra::GameEventManager;
using Zumbra::PlayData;
using namespace Zumbra::UI;

class FinaleGaugesTest : public ScreensFixture {
protected:
    FinaleGaugesTest() {
        runtime.Scenes().RegisterScene("Gauges", [this](Engine::Scene&) {
            Engine::Canvas& canvas = UiFactory::MakeCanvas("Canvas");
            GaugeLayout::BuildFinaleGauges(canvas.GetTransform());
            blood = &BuildGetBlood(canvas.GetTransform());
        });
        runtime.Scenes().LoadScene("Gauges");
        runtime.RunFrames(2);  // built at the end of the first, started in the second
        goal = Find<GoalGauge>();
        sucking = Find<BloodSuckingGauge>();
        GameEventManager::OnReceivedAsObservable(GameEvent::GoalGaugeEnd)
            .Subscribe([this] { ++ends; })
            .AddTo(bag);
    }
    template <class T>
    static T* Find() {
        return Engine::Runtime::Current().Scenes().FindObjectOfType<T>(false);
    }
    static bool Up(const Engine::Component* c) { return c && c->GetGameObject().ActiveInHierarchy(); }

    GoalGauge* goal = nullptr;
    BloodSuckingGauge* sucking = nullptr;
    GetBloodUI* blood = nullptr;
    int ends = 0;
    Engine::Rx::CompositeDisposable bag;
};

// Each step owns its upper border: exactly 35 degrees is still 0.4, exactly -5 still 0.8.
TEST_F(FinaleGaugesTest, TheGoalGaugeRatesEachStepUpToItsUpperBorder) {
    const std::vector<std::pair<float, float>> cases{
        {0, 1.0f},   {5, 1.0f},      {5.1f, 0.8f}, {-5, 0.8f},  {-4.9f, 1.0f}, {15, 0.8f},  {25, 0.6f},
        {35, 0.4f},  {35.1f, 0.2f},  {40, 0.2f},   {45, 0.2f},  {-40, 0.2f},   {-35, 0.2f}, {-25, 0.4f},
        {-15, 0.6f}, {-44.9f, 0.2f}, {-45, 0.2f},  {-90, 0.2f}, {135, 0.2f},   {170, 0.2f}};
    for (auto [degrees, rate] : cases)
        EXPECT_FLOAT_EQ(GoalGauge::RateForAngle(degrees), rate) << degrees << " degrees";
}

TEST_F(FinaleGaugesTest, ATapOnTheGoalGaugeFixesTheRateAtTheArrowAndEndsThePhase) {
    ASSERT_TRUE(goal && sucking);
    EXPECT_FALSE(Up(goal));
    GameEventManager::Notify(GameEvent::GoalGaugeStart);
    runtime.RunFrames(2);
    ASSERT_TRUE(Up(goal));
    EXPECT_TRUE(goal->arrow->Enabled()) << "the arrow swings";
    // Held at 40 degrees, where the scale gives 0.2.
    goal->arrow->SetEnabled(false);
    goal->arrow->GetTransform().SetLocalEulerAngles({0, 0, 40});
    Tap(*goal->background.Get());
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(PlayData::Instance().GoalGaugeRate, 0.2f);
    EXPECT_FALSE(Up(goal)) << "gone with its phase";

    // Every tap writes and publishes again; upright gives the full rate.
    GameEventManager::Notify(GameEvent::GoalGaugeStart);
    runtime.RunFrames(1);
    goal->arrow->GetTransform().SetLocalEulerAngles({0, 0, 0});
    Tap(*goal->background.Get());
    EXPECT_EQ(ends, 2);
    EXPECT_FLOAT_EQ(PlayData::Instance().GoalGaugeRate, 1.0f);
}

TEST_F(FinaleGaugesTest, TheTapGaugeShowsTheRateAsFillAndColourDuringItsPhase) {
    EXPECT_FALSE(Up(sucking));
    GameEventManager::Notify(GameEvent::BloodSucingTapStart);
    PlayData& play = PlayData::Instance();
    play.SetBloodSuckingRate(0);  // stored as 0.1
    runtime.RunFrames(1);
    ASSERT_TRUE(Up(sucking));
    Engine::Image& fill = *sucking->fillImage.Get();
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.1f);
    play.SetBloodSuckingRate(1);
    runtime.RunFrames(1);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 1);
    EXPECT_EQ(fill.color, sucking->fillGradient.back().color) << "the gradient's end at the top";
    play.SetBloodSuckingRate(0.5f);
    runtime.RunFrames(1);
    EXPECT_EQ(fill.color, sucking->Evaluate(0.5f));
    EXPECT_NE(fill.color, sucking->Evaluate(1));
    GameEventManager::Notify(GameEvent::BloodSuckingTapEnd);
    EXPECT_FALSE(Up(sucking));
}

// A blood near the end of a float's whole numbers: the last step must still show it exactly, not a
// product of single-precision steps. Without drops the drop label stays empty and its icon hidden.
TEST_F(FinaleGaugesTest, TheBloodLabelCountsUpAndEndsExactlyOnTheLevelsBlood) {
    for (auto [units, drops] : {std::pair{16'777'215, 0}, {1'001, 7}}) {
        PlayData& play = PlayData::Instance();
        play.GoalUnitCount = units;
        play.SetBloodDropCount(drops);
        runtime.Scenes().LoadScene("Gauges");
        runtime.RunFrames(1);
        blood->Show();
        runtime.RunFrames(1);
        const std::string shownDrops = blood->bloodDropLabel->GetText();
        EXPECT_EQ(shownDrops, drops > 0 ? "+ " + std::to_string(drops) : "");
        EXPECT_EQ(blood->bloodDrops->ActiveSelf(), drops > 0) << "a drop icon with no number";
        EXPECT_EQ(blood->card->SizeDelta().x, drops > 0 ? 720 : 720 - blood->dropsWidth) << "the pill fits what it shows";
        const int total = play.GetBlood();
        ASSERT_EQ(total, units);
        const int frames = static_cast<int>(Zumbra::AppConst::BloodSuckingDuration() * 60);
        long long last = -1;
        for (int i = 0; i < frames - 2; ++i) {
            runtime.RunFrames(1);
            const long long now = std::stoll(blood->getBloodLabel->GetText().substr(2));
            EXPECT_GE(now, last);
            last = now;
        }
        EXPECT_LT(last, total) << "still counting";
        runtime.RunFrames(4);
        EXPECT_EQ(blood->getBloodLabel->GetText(), "+ " + std::to_string(total));
    }
}

}  // namespace
