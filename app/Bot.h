// Bot: plays a level as a finger would, by moving the pointer before each frame. Greedy steers into
// the gate that leaves the most units and around hazards; random wanders; idle touches once to start
// and never steers. Not a cheat: it reads what a player sees (the gates' labels, the hazards ahead)
// and acts only through the pointer. One per headless run.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "game/GimmickCalculator.h"
#include "game/PlayerLocomotion.h"

namespace Swarm::App {

class Bot {
public:
    enum class Kind { Greedy, Random, Idle };
    static Kind Parse(const std::string& name);

    Bot(Kind kind, std::uint64_t seed) : _kind(kind), _random(seed) {}

    // Called before every frame: reads the scene and reports the pointer to the input.
    void Drive();
    // A new level: the finger lifts and starts over.
    void Reset();
    // The boss announced a spray on one side (-1 left, +1 right); the bot keeps to the other for a while.
    void OnBossAttack(int side);

private:
    float ChooseTarget(float swarmX, float swarmZ, float steering, float limit);

    struct Option {
        float x;     // metres from the swarm's course line
        int result;  // the unit count it would leave
    };

    Kind _kind;
    Engine::Handle<Zumbra::Game::PlayerLocomotion> _locomotion;
    std::vector<Engine::Handle<Zumbra::Game::GimmickCalculator>> _gimmicks;  // of the level, gathered at its start
    std::vector<Option> _options;  // reused every frame
    Engine::Random _random;  // the bot's own draws, so that it does not change the game's sequence
    bool _pressed = false;
    bool _started = false;  // the run has started: from now on the finger stays down
    Engine::Vector2 _pointer{540, 600};
    float _wanderTarget = 0;
    double _nextWander = 0;
    int _bossSide = 0;  // -1 left sprayed, +1 right sprayed
    double _bossUntil = 0;
};

}  // namespace Swarm::App
