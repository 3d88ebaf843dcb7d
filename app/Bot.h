// Bot: plays the game as a finger would, by moving the pointer before each frame. On the course,
// greedy steers into the gate that leaves the most units and around hazards, random wanders, and idle
// touches once to start and never steers. On the screens, every kind taps the title to start, and
// after a level presses Next on the level-clear screen, or on the game-over screen Skip (once, when
// an advert is ready) and otherwise Retry. With offers taken, on the title it first buys every
// upgrade it can afford (the cheaper first), and takes each advert offer once when an advert is
// ready: the extra units, an upgrade it cannot afford, the bonus level; without, it declines the
// bonus level and just starts. With offers taken it also opens the wardrobe when it can afford a
// coin skin, buys the cheapest (turning the grid's pages with the arrows to reach it), which wears
// it, and goes back. The game's review dialog it answers Yes with offers taken, else No. In the
// skin unlock scene it collects the skin for an advert when it takes offers
// and an advert is ready, and otherwise gives it up once "Lose it" answers. Not a cheat: it reads what a player sees (the gates'
// labels, the hazards ahead, the buttons shown) and acts only through the pointer. One per run; it
// notices scene loads itself.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "game/GimmickCalculator.h"
#include "game/PlayerLocomotion.h"
#include "ui/TopUI.h"
#include "ui/UiManager.h"

namespace Engine::Physics {
class BoxCollider;
}  // namespace Engine::Physics

namespace Zumbra::UI {
class SkinSelectSceneConductor;
class SkinUnlockSceneConductor;
}  // namespace Zumbra::UI

namespace Swarm::App {

class Bot {
public:
    enum class Kind { Greedy, Random, Idle };
    static Kind Parse(const std::string& name);

    // `takeOffers`: buy upgrades and take advert offers on the title.
    Bot(Kind kind, std::uint64_t seed, bool takeOffers = false)
        : _kind(kind), _random(seed), _takeOffers(takeOffers) {}

    // Called before every frame: reads the scene and reports the pointer to the input.
    void Drive();
    // A new level: the finger lifts and starts over (Drive also does it when it sees a scene load).
    void Reset();
    // The boss announced a spray on one side (-1 left, +1 right); the bot keeps to the other for a while.
    void OnBossAttack(int side);

    // Buttons pressed on the screens since the bot was made (tests, reports).
    int ScreenPresses() const { return _screenPresses; }
    // Advert offers taken on the title, and upgrades bought with coins, since the bot was made.
    int AdvertOffersTaken() const { return _advertOffers; }
    int UpgradesBought() const { return _upgradesBought; }
    // Coin skins bought in the wardrobe, and gauge skins collected for an advert, since the bot was made.
    int SkinsBought() const { return _skinsBought; }
    int SkinsCollected() const { return _skinsCollected; }
    // Review dialogs answered, and how many of them with Yes, since the bot was made.
    int ReviewsAnswered() const { return _reviewsAnswered; }
    int ReviewsAccepted() const { return _reviewsAccepted; }

private:
    // The level-clear or game-over screen, when one is up: presses its button and returns true.
    bool DriveResultScreen();
    // The game's review dialog, when it is up: Yes with offers taken, else No. Returns true while
    // it is up (it lies over the title and takes its touches).
    bool DriveReviewDialog();
    // The title, when it is up: an offer or an upgrade to press, an advert to wait for, or the
    // touch that starts the level. Returns true while the title is up.
    bool DriveTitle();
    // The next offer or upgrade of the title to press, or nullptr; marks an advert offer as tried.
    Engine::Button* ChooseTitleButton(Zumbra::UI::TopUI& title);
    // The wardrobe or the skin unlock scene, when one is open: acts in it and returns true.
    bool DriveSkinScenes();
    void DriveWardrobe(Zumbra::UI::SkinSelectSceneConductor& wardrobe);
    void DriveSkinUnlock(Zumbra::UI::SkinUnlockSceneConductor& unlock);
    // An advert the bot asked for is still playing (given up after AdvertWaitFrames).
    bool WaitingForAdvert();
    // A coin skin not owned whose price the saved coins cover, so the wardrobe is worth a visit.
    static bool CanAffordACoinSkin();
    // The finger goes down on the button's centre, if the button is up and can be pressed.
    void PressDown(Engine::Button* button);
    // The finger goes down on the centre of a widget's rect.
    void PressAt(const Engine::RectTransform* rect);
    float ChooseTarget(float swarmX, float swarmZ, float steering, float limit);

    struct Option {
        float x;     // metres from the swarm's course line
        int result;  // the unit count it would leave
    };

    Kind _kind;
    Engine::Handle<Zumbra::Game::PlayerLocomotion> _locomotion;
    Engine::Handle<Zumbra::UI::UiManager> _screens;
    struct Gimmick {
        Engine::Handle<Zumbra::Game::GimmickCalculator> calc;
        Engine::Handle<Engine::Physics::BoxCollider> box;  // its trigger, looked up again once gone
    };
    std::vector<Gimmick> _gimmicks;  // of the level, gathered at its start
    std::vector<Option> _options;  // reused every frame
    std::vector<float> _lanes;     // reused every frame
    Engine::Random _random;        // the bot's own draws, so that it does not change the game's sequence
    bool _pressed = false;
    bool _started = false;    // the run has started: from now on the finger stays down
    bool _skipTried = false;  // Skip was pressed on this game-over screen
    bool _takeOffers = false;
    // Advert offers tried on this title: extra units, bonus level, start units, earnings.
    bool _tempTried = false, _bonusTried = false, _startUnitTried = false, _earningTried = false;
    int _advertWait = 0;  // frames left to wait for the advert shown to end (0: none shown)
    // Wardrobe: a skin was bought on this visit; a visit ended with nothing bought (no more visits).
    bool _boughtThisVisit = false, _wardrobeGivenUp = false;
    bool _collectTried = false;    // Collect was pressed in this unlock scene
    bool _collectCounted = false;  // its reward view was seen
    int _skinsBought = 0, _skinsCollected = 0;
    int _advertOffers = 0;
    int _upgradesBought = 0;
    int _reviewsAnswered = 0, _reviewsAccepted = 0;
    int _sceneLoads = -1;  // the scene manager's load count when the bot last looked
    int _screenPresses = 0;
    Engine::Vector2 _pointer{540, 600};
    float _wanderTarget = 0;
    double _nextWander = 0;
    int _bossSide = 0;  // -1 left sprayed, +1 right sprayed
    double _bossUntil = 0;
};

}  // namespace Swarm::App
