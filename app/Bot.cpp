// Bot: choosing a lane and moving the pointer there.
#include "app/Bot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/PlayData.h"
#include "engine/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "game/BugZapper.h"
#include "game/GimmickCalculator.h"
#include "game/PlayerLocomotion.h"

namespace Swarm::App {

using Zumbra::Game::GimmickCalculator;
using Zumbra::Game::PlayerLocomotion;

namespace {
constexpr float LookAhead = 45;        // metres ahead that the bot reads
constexpr float RowDepth = 3;          // gates within this depth of each other are one choice
constexpr float FingerSpeed = 45;      // pixels a frame, at most
constexpr float LaneHalfWidth = 2.2f;  // metres either side of a gate's centre that pass through it

PlayerLocomotion* FindLocomotion() {
    for (Engine::Component* c : Engine::Runtime::Current().Scenes().Components())
        if (auto* l = dynamic_cast<PlayerLocomotion*>(c); l && !c->IsDestroyed()) return l;
    return nullptr;
}
}  // namespace

Bot::Kind Bot::Parse(const std::string& name) {
    if (name == "random") return Kind::Random;
    if (name == "idle") return Kind::Idle;
    return Kind::Greedy;
}

void Bot::Reset() {
    _pressed = false;
    _started = false;
    _locomotion = nullptr;
    _gimmicks.clear();
    _pointer = {540, 600};
    _bossSide = 0;
    Engine::Input::Current().SetPointer(false, _pointer);
}

void Bot::OnBossAttack(int side) {
    _bossSide = side;
    _bossUntil = Engine::Time::Elapsed() + 3.2;  // the announcement, the spray and a margin
}

float Bot::ChooseTarget(float swarmX, float swarmZ, float steering, float limit) {
    const int units = Zumbra::PlayData::Instance().UnitCount();
    // The nearest row of gimmicks ahead: each candidate lane with the count it would leave.
    float rowZ = std::numeric_limits<float>::infinity();
    std::vector<Option>& options = _options;
    options.clear();
    for (const auto& handle : _gimmicks) {
        GimmickCalculator* calc = handle.Get();
        if (!calc || !calc->GetGameObject().ActiveInHierarchy()) continue;
        Engine::Component* c = calc;
        auto* box = c->GetGameObject().GetComponent<Engine::Physics::BoxCollider>();
        if (box && !box->Enabled()) continue;
        const Engine::Vector3 p = c->GetTransform().Position();
        const float dz = p.z - swarmZ;
        if (dz < 0.5f || dz > LookAhead) continue;
        if (dz < rowZ - RowDepth) {
            rowZ = dz;
            options.clear();
        } else if (dz > rowZ + RowDepth) {
            continue;
        }
        options.push_back({p.x - swarmX, calc->Calc(units)});
    }
    float target = steering;
    if (!options.empty()) {
        // Candidate lanes: each option, and the gaps beside them; a lane's value is what it leaves.
        std::vector<float> lanes{-limit * 0.5f, 0, limit * 0.5f};
        for (const Option& o : options) lanes.push_back(o.x);
        float best = -std::numeric_limits<float>::infinity();
        for (float lane : lanes) {
            if (std::abs(lane) > limit * 0.5f) continue;
            int value = units;
            float nearest = std::numeric_limits<float>::infinity();
            for (const Option& o : options)
                if (std::abs(o.x - lane) < LaneHalfWidth && std::abs(o.x - lane) < nearest) {
                    nearest = std::abs(o.x - lane);
                    value = o.result;
                }
            const float score = static_cast<float>(value) - 0.01f * std::abs(lane - steering);
            if (score > best) {
                best = score;
                target = lane;
            }
        }
    }
    // Out of the boss's spray: the other side.
    if (_bossSide != 0 && Engine::Time::Elapsed() > _bossUntil) _bossSide = 0;
    if (_bossSide != 0) target = -0.3f * limit * static_cast<float>(_bossSide);
    return std::clamp(target, -limit * 0.5f, limit * 0.5f);
}

void Bot::Drive() {
    Engine::Input& input = Engine::Input::Current();
    if (!_locomotion) _locomotion = FindLocomotion();
    PlayerLocomotion* locomotion = _locomotion.Get();
    if (!locomotion) return;
    if (!_started) {
        // Tap until the run starts (the title waits for the tuning values before it takes a touch).
        if (locomotion->IsMovable()) {
            _started = true;
            // The course is loaded by now and makes no new gimmicks during the run.
            _gimmicks.clear();
            for (Engine::Component* c : Engine::Runtime::Current().Scenes().Components())
                if (auto* calc = dynamic_cast<GimmickCalculator*>(c); calc && !c->IsDestroyed()) _gimmicks.emplace_back(calc);
        } else {
            _pressed = !_pressed;
            input.SetPointer(_pressed, _pointer);
            return;
        }
    }
    if (_kind == Kind::Idle) {
        input.SetPointer(true, _pointer);
        return;
    }
    Engine::GameObject* steeringObject = locomotion->horizontalLocomotion.Get();
    if (!steeringObject) return;
    const float steering = steeringObject->GetTransform().LocalPosition().x;
    const Engine::Vector3 swarm = locomotion->GetTransform().Position();
    float target = 0;
    if (_kind == Kind::Random) {
        if (Engine::Time::UnscaledElapsed() >= _nextWander) {
            _wanderTarget = _random.Range(-locomotion->limit * 0.5f, locomotion->limit * 0.5f);
            _nextWander = Engine::Time::UnscaledElapsed() + _random.Range(0.4f, 1.5f);
        }
        target = _wanderTarget;
    } else {
        target = ChooseTarget(swarm.x, swarm.z, steering, locomotion->limit);
    }
    const float pixels = std::clamp((target - steering) / std::max(locomotion->sensitivity, 1e-4f), -FingerSpeed,
                                    FingerSpeed);
    _pointer.x = std::clamp(_pointer.x + pixels, 0.0f, Engine::Application::Current().ScreenSize().x);
    // A finger at the screen's edge lifts and comes back to the middle, as a thumb would.
    if (_pointer.x <= 0 || _pointer.x >= Engine::Application::Current().ScreenSize().x) {
        input.SetPointer(false, _pointer);
        _pointer.x = Engine::Application::Current().ScreenSize().x * 0.5f;
        _pressed = true;
        return;
    }
    input.SetPointer(true, _pointer);
}

}  // namespace Swarm::App
