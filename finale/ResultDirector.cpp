// ResultDirector: the finale sequence and the tap phase.
#include "finale/ResultDirector.h"

#include "core/AppConst.h"
#include "core/GameEventManager.h"
#include "core/PlayData.h"
#include "core/RemoteConfigManager.h"
#include "engine/platform/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/task/TaskScheduler.h"
#include "engine/task/Waits.h"
#include "engine/time/Time.h"
#include "game/MultiplierNetManager.h"
#include "services/SoundManager.h"

namespace Zumbra::Game {

using Engine::Tasks::Delay;
using Engine::Tasks::Task;

namespace {
// Pauses of the sequence, seconds of game time.
constexpr float CameraToBite = 0.8f;
constexpr float TapLeadIn = 0.2f;
constexpr float BiteToResultCamera = 0.7f;
constexpr float ResultCameraToSucking = 1.5f;
// Time scales of the slowed phases.
constexpr float GoalGaugeTimeScale = 0.1f;
// Game time nearly stands still at this scale: a wait of 1 s of game time would last 100 s, so the
// tap phase has to be timed in real time.
constexpr float TapTimeScale = 0.01f;

Task<> WaitFor(GameEvent e) { (void)co_await Engine::Tasks::WaitFirst(GameEventManager::OnReceivedAsObservable(e)); }
}  // namespace

void ResultDirector::Start() {
    GameEventManager::OnReceivedAsObservable(GameEvent::Goal)
        .Subscribe([this] { Engine::Tasks::Start(*this, Play(GetCancellationTokenOnDestroy())); })
        .AddTo(Disposables());
}

// The map works on objects, so the manager's object is mapped and the component is looked up on
// the result. An unset camera handle stays unset.
void ResultDirector::RemapReferences(const Engine::CloneMap& map) {
    if (auto* manager = cameraMgr.GetUnchecked())
        cameraMgr = map.Map(&manager->GetGameObject())->GetComponent<VirtualCameraManager>();
}

// Without a manager the shot stays as it is, but the sequence goes on with the same events and
// pauses.
void ResultDirector::Switch(VirtualCameraManager::CameraType type) {
    if (VirtualCameraManager* manager = cameraMgr.Get()) manager->Switch(type);
}

// Two routes lead to Bite: through the goal nets, or through the bite shot with its optional gauge
// and tap phase. After Bite the net route cuts to the result camera at once; the other waits 0.7 s
// first, so without taps BloodSucking follows Bite after 0.7 + 1.5 = 2.2 s.
Task<> ResultDirector::Play(Engine::CancellationToken token) {
    (void)token;  // the task is bound to this object: its destruction ends the wait in progress
    const bool nets = MultiplierNetManager::IsStageEnabled();
    if (nets) {
        Switch(VirtualCameraManager::CameraType::Multiplier);
        co_await Delay(CameraToBite);
        GameEventManager::Notify(GameEvent::MultiplierStart);
        co_await WaitFor(GameEvent::MultiplierEnd);
        const MultiplierNetManager* netManager = MultiplierNetManager::Instance();
        // A missing net manager counts as nets left standing. The level then ends with GameClear
        // alone, and neither Bite nor BloodSucking is published; the same happens when no units
        // are left.
        const bool clashedAll = netManager && netManager->IsClashedAll();
        if (!clashedAll || PlayData::Instance().UnitCount() <= 0) {
            GameEventManager::Notify(GameEvent::GameClear);  // stopped inside the nets
            co_return;
        }
    } else {
        Switch(VirtualCameraManager::CameraType::Bite);
        co_await Delay(CameraToBite);
        if (RemoteConfigManager::IsGoalGaugeEnabled()) {
            // Time is slowed before the gauge starts and restored only after GoalGaugeEnd, so Bite
            // and the pauses after it run at full speed. The sequence goes no further until that
            // event comes.
            Engine::Time::SetTimeScale(GoalGaugeTimeScale);
            GameEventManager::Notify(GameEvent::GoalGaugeStart);
            co_await WaitFor(GameEvent::GoalGaugeEnd);
            Engine::Time::SetTimeScale(1);
        }
    }
    GameEventManager::Notify(GameEvent::Bite);
    if (!nets) {
        if (RemoteConfigManager::IsBloodSuckingTapEnabled()) {
            co_await Delay(TapLeadIn);
            co_await PlayBloodSuckingTap(token);
        }
        co_await Delay(BiteToResultCamera);
    }
    Switch(VirtualCameraManager::CameraType::Result);
    co_await Delay(ResultCameraToSucking);
    GameEventManager::Notify(GameEvent::BloodSucking);
    co_await Delay(AppConst::BloodSuckingDuration());
    GameEventManager::Notify(GameEvent::GameClear);
}

Task<> ResultDirector::PlayBloodSuckingTap(Engine::CancellationToken) {
    PlayData& play = PlayData::Instance();
    play.SetBloodSuckingRate(0);  // the clamp stores the floor
    // Read back rather than set to 0, so the peak starts from the value the gauge really holds and
    // no earlier peak survives.
    play.BloodSuckingRateMax = play.BloodSuckingRate();
    GameEventManager::Notify(GameEvent::BloodSucingTapStart);
    Engine::Time::SetTimeScale(TapTimeScale);
    const double start = Engine::Time::UnscaledElapsed();
    while (Engine::Time::UnscaledElapsed() - start < AppConst::BloodSuckingTapDuration()) {
        const float frame = Engine::Time::UnscaledDeltaTime();
        // The drain is per second of real time, so its speed does not depend on the frame rate. It
        // comes before the tap, so a tap adds to the already lowered value.
        play.SetBloodSuckingRate(play.BloodSuckingRate() - AppConst::BloodSuckingGaugeDecrement() * frame);
        if (Engine::Input::Current().GetMouseButtonDown(0)) {
            SoundManager::Play(Sfx::Tap);
            play.SetBloodSuckingRate(play.BloodSuckingRate() + AppConst::BloodSuckingGaugeIncrement() * frame);
            // Only a tap can raise the gauge in this loop, so the peak needs checking only here.
            play.BloodSuckingRateMax = std::max(play.BloodSuckingRateMax, play.BloodSuckingRate());
        }
        co_await Engine::Tasks::NextFrame();
    }
    // Restored before the event goes out, so its listeners and the caller's next pause run on
    // normal time.
    Engine::Time::SetTimeScale(1);
    GameEventManager::Notify(GameEvent::BloodSuckingTapEnd);
}

}  // namespace Zumbra::Game
