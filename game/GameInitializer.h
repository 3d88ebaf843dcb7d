// GameInitializer: the component of the main scene that opens a level, notices when it has failed,
// and closes it: it loads the saved progress into the run state, keeps the start units in step with
// the upgrades until the run starts, publishes GameOver when the swarm runs out before the goal, and on
// the level's end saves the new level, the coins and the temporary upgrade before it publishes Result.
// Not the finale: the result director publishes GameClear. Lives for one level (the main scene is
// loaded afresh for each); it must be the first component of the scene, so that it hears each event
// first. Also holds the application's start-up settings (Initialize).
#pragma once

#include "engine/scene/Component.h"
#include "engine/task/Task.h"

namespace Zumbra::Game {

class GameInitializer : public Engine::Component {
public:
    // The start-up settings, once per application run: no vertical sync, 60 frames per second, and
    // room for 1500 tweens and 500 sequences.
    static void Initialize();

    // The saved level advances and the level is reported complete; the bonus advert is spent.
    static void CompleteLevel();
    // The level's coins (its blood plus the drops collected) join the saved coins.
    static void AddCoin();
    // The temporary start-unit offer flips for the next level; bought units last one level.
    static void UpdateTempLevelup();

protected:
    void OnCreate() override;

private:
    Engine::Tasks::Task<> ClearSequence();
    Engine::Tasks::Task<> FailureSequence();
};

}  // namespace Zumbra::Game
