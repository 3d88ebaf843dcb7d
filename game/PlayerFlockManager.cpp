// PlayerFlockManager: the chain of units behind the head, its formation, its trigger box and the
// spread at the goal.
#include "game/PlayerFlockManager.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "core/GameEventManager.h"
#include "core/PlayData.h"
#include "engine/math/Random.h"
#include "engine/rx/Watch.h"
#include "engine/tween/Tweens.h"
#include "game/MultiplierNetManager.h"
#include "game/PlayerCollider.h"

namespace Zumbra::Game {

namespace {

constexpr float SpiralStep = 3;           // arc between spread units, and depth between layers
constexpr float SpiralRadiusRate = 0.1f;  // spiral radius per radian, per SpiralStep
constexpr float SpreadSeconds = 1;
// A spread candidate is drawn again while it lands too far from the axis; past this many draws
// for one unit (only a swarm narrower than the jitter gets there) the last one is taken.
constexpr int SpreadDrawsMax = 10000;

}  // namespace

bool PlayerFlockManager::UnitPositions::MoveNext() {
    if (!_started) {
        _started = true;
        _current = Engine::Vector3(0, 0, 0);
        return true;
    }
    if (_onRing && _radius > 0) _theta += _space / _radius;
    _onRing = true;
    Engine::Random& random = Engine::Random::Current();
    const float s = random.Range(0.5f, 1.0f);
    const float jx = random.Range(-0.5f, 0.5f);
    const float jy = random.Range(-0.5f, 0.5f);
    _current = Engine::Vector3(_radius * s * std::cos(_theta) + jx, _radius * s * std::sin(_theta) + jy, 0);
    return true;
}

void PlayerFlockManager::RemapReferences(const Engine::CloneMap& map) {
    collider.Remap(map);
    prefab.Remap(map);
    flockHead.Remap(map);
}

void PlayerFlockManager::OnCreate() {
    MakePool();
}

void PlayerFlockManager::MakePool() {
    if (_unitPool) return;
    PlayerUnitNode* unit = prefab.Get();
    PlayerUnitNode* head = flockHead.Get();
    if (!unit || !head) return;  // content may name nodes built after this one: try again at Start
    _unitPool = std::make_unique<PlayerUnitPool>(*unit, head->GetTransform().Parent());
}

void PlayerFlockManager::Start() {
    MakePool();
    // Without a unit template or a head (a content mistake, reported where it was read) there is
    // no swarm to show.
    if (!_unitPool) return;
    _units.reserve(static_cast<std::size_t>(std::max(stockMax, 0)));

    _positions = UnitPositionEnumerable();
    _positions.MoveNext();

    // Every unit is made now, in one batch; the chain fills when the preload signals.
    _unitPool->PreloadAsync(stockMax, std::max(stockMax, 1))
        .Subscribe([this] {
            _loaded = true;
            const int n = PlayData::Instance().UnitCount();
            UpdateFlock(n, n, _positions);
        })
        .AddTo(Disposables());

    // Several changes within one frame arrive as one. Before the preload the chain stays empty:
    // the preload's own call fills it from the count of that moment.
    Engine::Rx::ObserveEveryValueChanged(*this, [] { return PlayData::Instance().UnitCount(); })
        .Subscribe([this](int count) {
            const int previous = std::exchange(_seenCount, count);
            if (_loaded && previous != count) UpdateFlock(previous, count, _positions);
        })
        .AddTo(Disposables());

    const auto finish = GameEventManager::OnReceivedAsObservable({GameEvent::Goal, GameEvent::GameOver});
    Engine::Rx::EveryUpdate().TakeUntil(finish).Subscribe([this] { MoveUnits(); }).AddTo(Disposables());

    GameEventManager::OnReceivedAsObservable(GameEvent::Goal)
        .Subscribe([this] {
            if (!MultiplierNetManager::IsStageEnabled()) SpreadFlock();
        })
        .AddTo(Disposables());
}

void PlayerFlockManager::OnDestroy() {
    if (_unitPool) _unitPool->Clear();
}

void PlayerFlockManager::MoveUnits() {
    PlayerUnitNode* head = flockHead.Get();
    if (!head) return;
    for (PlayerUnitNode* node = head->Next(); node; node = node->Next())
        node->Move();
}

PlayerUnitNode& PlayerFlockManager::GetNodeTail() const {
    PlayerUnitNode* head = flockHead.Get();
    assert(head && "the swarm has no head");
    PlayerUnitNode* tail = head;
    while (PlayerUnitNode* next = tail->Next())
        tail = next;
    return *tail;
}

void PlayerFlockManager::UpdateFlock(int prevCount, int curCount, UnitPositions& positions) {
    PlayerUnitNode* head = flockHead.Get();
    if (!head || !_unitPool) return;

    // Removal, from the front: each survivor keeps its x and y, and the chain behind closes up by
    // one depth step per unit removed.
    for (int i = 0; i < prevCount - curCount; ++i) {
        if (_units.empty() || !head->Next()) break;
        PlayerUnitNode* u = head->Next();
        _unitPool->Return(*u);
        _units.erase(std::find(_units.begin(), _units.end(), u));
        PlayerUnitNode* front = u->Prev();
        PlayerUnitNode* w = u->Next();
        if (!w) {
            front->SetNext(nullptr);
            u->SetPrev(nullptr);
            break;
        }
        front->SetNext(w);
        w->SetPrev(front);
        u->SetPrev(nullptr);
        u->SetNext(nullptr);
        const Engine::Vector3 removed = u->Offset();
        Engine::Vector3 offset = w->Offset();
        offset.x += removed.x;
        offset.y += removed.y;
        w->SetOffset(offset);
    }

    // Addition, at the tail, while idle units are left; the second half of the condition catches
    // up on a count that the stock could not show before.
    const int need = curCount - prevCount;
    for (int added = 0;
         (added < need || static_cast<int>(_units.size()) < curCount) && _unitPool->Count() > 0; ++added) {
        PlayerUnitNode& u = _unitPool->Rent();
        PlayerUnitNode& tail = GetNodeTail();
        const Engine::Vector3 h = head->GetTransform().LocalPosition();
        const Engine::Vector3 p = positions.Current();
        positions.MoveNext();
        const Engine::Vector3 tailPosition = tail.GetTransform().LocalPosition();
        u.GetTransform().SetLocalPosition(Engine::Vector3(h.x + p.x, h.y + p.y, tailPosition.z - spaceZ));
        u.SetPrev(&tail);
        tail.SetNext(&u);
        u.SetOffset(tailPosition - u.GetTransform().LocalPosition());
        _units.push_back(&u);
    }

    // The trigger box spans the units' x, at least 1 and at most flockSizeMax wide; with no units
    // it keeps its last size.
    if (_units.empty()) return;
    float a = _units.front()->GetTransform().LocalPosition().x;
    float b = a;
    for (const PlayerUnitNode* u : _units) {
        const float x = u->GetTransform().LocalPosition().x;
        a = std::min(a, x);
        b = std::max(b, x);
    }
    const float hx = head->GetTransform().LocalPosition().x;
    if (PlayerCollider* box = collider.Get())
        box->Set((a + b) * 0.5f - hx, std::min(std::max(std::abs(b - a), 1.0f), flockSizeMax));
}

void PlayerFlockManager::SpreadFlock() {
    Engine::Random& random = Engine::Random::Current();
    float theta = Engine::Math::Pi;
    float depth = 0;
    const float halfWidth = flockSizeMax * 0.5f;
    int draws = 0;
    for (std::size_t i = 1; i < _units.size();) {
        PlayerUnitNode& u = *_units[i];
        const float r = theta * SpiralStep * SpiralRadiusRate;
        const float jx = random.Range(-0.5f, 0.5f);
        const float jy = random.Range(-0.5f, 0.5f);
        const float x = r * std::cos(theta) + jx;
        const float y = r * std::sin(theta) + jy;
        if (std::abs(y) > halfWidth && ++draws < SpreadDrawsMax) {
            const float reach = glm::length(u.GetTransform().LocalPosition());
            theta += SpiralStep / std::max(reach, 1e-3f);
            continue;
        }
        draws = 0;
        Engine::Tweens::LocalMove(u.GetTransform(), Engine::Vector3(x, y, depth), SpreadSeconds);
        const float m = glm::length(Engine::Vector2(x, y));
        if (m < flockSizeMax) {
            theta += SpiralStep / std::max(m, 1e-3f);
        } else {
            theta = Engine::Math::Pi;
            depth -= SpiralStep;
        }
        ++i;
    }
}

}  // namespace Zumbra::Game
