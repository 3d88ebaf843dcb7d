// UiManager: switches the main scene's screens on the game events, and turns a finished screen into
// the next step: the title's hide starts the level (it publishes Start), a finished level-clear
// screen leads to the skin unlock scene or the next level, a finished game-over screen reloads the
// level. Not a screen itself, and it reads no input. Set up when the main scene starts (after the
// lifecycle's subscriptions, which are made at creation); lives for one level. Any screen may be
// left empty: it is then skipped. Main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "ui/UiBase.h"

namespace Zumbra::UI {

class UiManager : public Engine::Component {
public:
    Engine::Handle<UiBase> top;          // the title
    Engine::Handle<UiBase> inGame;       // the in-game screen
    Engine::Handle<UiBase> gameClear;    // the level-clear screen
    Engine::Handle<UiBase> gameOver;     // the game-over screen
    Engine::Handle<UiBase> getBlood;     // the blood-gain display
    Engine::Handle<UiBase> coinCounter;  // the coin counter

protected:
    void Start() override;

private:
    // The store review request, each time the title shows.
    static void RequestReviewIfNeed();
    // After the level-clear screen: the skin unlock scene when the gauge is full and a skin is left
    // to win, else the next level. A skin unlock scene that is not there yet plays the next level.
    static void AfterGameClear();

    bool _gameOverPublished = false;   // a GameOver was published in this scene
    bool _gameClearPublished = false;  // a GameClear was published in this scene
};

}  // namespace Zumbra::UI
