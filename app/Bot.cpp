// Bot: choosing a lane and moving the pointer there.
#include "app/Bot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

#include "core/PlayData.h"
#include "core/RemoteConfigManager.h"
#include "core/SaveData.h"
#include "core/SkinCatalogue.h"
#include "engine/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/RectTransform.h"
#include "game/BugZapper.h"
#include "game/GimmickCalculator.h"
#include "game/PlayerLocomotion.h"
#include "services/AdManager.h"
#include "skin/SkinConditionManager.h"
#include "ui/ConsentDialogView.h"
#include "ui/DialogManager.h"
#include "ui/EarningLevelUpButton.h"
#include "ui/GameClearUI.h"
#include "ui/GameOverUI.h"
#include "ui/PageIndicator.h"
#include "ui/PageScrollRect.h"
#include "ui/ReviewDialog.h"
#include "ui/SkinUnlockSceneConductor.h"
#include "ui/StartUnitLevelUpButton.h"
#include "ui/skins/SkinSelectSceneConductor.h"

namespace Swarm::App {

using Zumbra::Game::GimmickCalculator;
using Zumbra::Game::PlayerLocomotion;

namespace {
constexpr float LookAhead = 45;        // metres ahead that the bot reads
constexpr float RowDepth = 3;          // gates within this depth of each other are one choice
constexpr float FingerSpeed = 45;      // pixels a frame, at most
constexpr float LaneHalfWidth = 2.2f;  // metres either side of a gate's centre that pass through it
// Frames the bot waits at most for an advert it asked for to end (its length, the next load, a margin).
constexpr int AdvertWaitFrames = 60 * 30;

template <class T>
T* Find() {
    return Engine::Runtime::Current().Scenes().FindObjectOfType<T>(false);
}

// Find for a type that nothing derives from, by its exact type: the screens looked for every frame
// while a scene has none of them (a load, the loading scene) cost a type comparison a component,
// not a failed cast.
template <class T>
T* FindExact() {
    for (Engine::Component* c : Engine::Runtime::Current().Scenes().Components())
        if (typeid(*c) == typeid(T) && !c->IsDestroyed()) return static_cast<T*>(c);
    return nullptr;
}

// The screen when it is up, as its own type.
template <class T>
T* Shown(const Engine::Handle<Zumbra::UI::UiBase>& screen) {
    Zumbra::UI::UiBase* s = screen.Get();
    return s && s->GetGameObject().ActiveInHierarchy() ? dynamic_cast<T*>(s) : nullptr;
}

bool CanPress(const Engine::Button* button) {
    return button && button->GetGameObject().ActiveInHierarchy() && button->IsInteractable();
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
    _skipTried = false;
    _tempTried = _bonusTried = _startUnitTried = _earningTried = false;
    _advertWait = 0;
    _boughtThisVisit = false;
    _collectTried = _collectCounted = false;
    _sceneLoads = Engine::Runtime::Current().Scenes().LoadCount();
    _locomotion = nullptr;
    _screens = nullptr;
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
    for (Gimmick& gimmick : _gimmicks) {
        GimmickCalculator* calc = gimmick.calc.Get();
        if (!calc || !calc->GetGameObject().ActiveInHierarchy()) continue;
        Engine::Component* c = calc;
        Engine::Physics::BoxCollider* box = gimmick.box.Get();
        if (!box) {
            box = c->GetGameObject().GetComponent<Engine::Physics::BoxCollider>();
            gimmick.box = box;
        }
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
        std::vector<float>& lanes = _lanes;
        lanes.assign({-limit * 0.5f, 0, limit * 0.5f});
        for (const Option& o : options)
            lanes.push_back(o.x);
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

void Bot::PressDown(Engine::Button* button) {
    if (!CanPress(button)) return;
    PressAt(button->GetGameObject().GetComponent<Engine::RectTransform>());
}

void Bot::PressAt(const Engine::RectTransform* rect) {
    if (!rect) return;
    const Engine::Rect r = rect->ScreenRect();
    _pointer = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    _pressed = true;
    ++_screenPresses;
    Engine::Input::Current().SetPointer(true, _pointer);
}

bool Bot::DriveResultScreen() {
    Zumbra::UI::UiManager* screens = _screens.Get();
    if (!screens) return false;
    auto* clear = Shown<Zumbra::UI::GameClearUI>(screens->gameClear);
    auto* over = clear ? nullptr : Shown<Zumbra::UI::GameOverUI>(screens->gameOver);
    if (!clear && !over) return false;
    if (_pressed) {
        // The finger comes up: off the buttons after steering, or on the one it went down on (the click).
        _pressed = false;
        Engine::Input::Current().SetPointer(false, _pointer);
        return true;
    }
    Engine::Button* target = nullptr;
    if (clear) {
        // With offers taken, the multiply advert once (this scene has no game-over screen, so the
        // skip flag serves), pressed when the needle is in the top zone; otherwise, or after an
        // advert closed early, Next.
        Engine::Button* multiply = clear->multiplyButton.Get();
        const Zumbra::UI::MultiplyGaugeUI* gauge = clear->multiplyGauge.Get();
        const bool top =
            gauge && gauge->GetMultiplier() == Zumbra::RemoteConfigManager::coin_multiplier_max();
        if (_takeOffers && !_skipTried && Zumbra::AdManager::IsRewardedAdReady() && CanPress(multiply)) {
            if (top) {
                target = multiply;
                _skipTried = true;
                ++_advertOffers;
            }
        } else {
            target = clear->nextButton.Get();
        }
    } else {
        Engine::Button* skip = over->skipButton.Get();
        const bool advertReady = Zumbra::AdManager::IsRewardedAdReady();
        if (!_skipTried && advertReady && CanPress(skip)) {
            target = skip;
            _skipTried = true;
        } else if (!_skipTried || advertReady) {
            // After a skip the bot waits while the advert plays: the service is ready again once it
            // is over without the reward (a rewarded one reloads the scene before that).
            target = over->retryButton.Get();
        }
    }
    PressDown(target);  // nothing while the button is not up yet
    return true;
}

Engine::Button* Bot::ChooseTitleButton(Zumbra::UI::TopUI& title) {
    using Zumbra::UI::LevelUpButtonBase;
    const bool advertReady = Zumbra::AdManager::IsRewardedAdReady();
    // An advert offer, once: shown, its cover off, and an advert ready.
    auto offer = [&](Zumbra::UI::RVButton* rv, bool& tried) -> Engine::Button* {
        if (tried || !advertReady || !rv || !rv->GetGameObject().ActiveInHierarchy()) return nullptr;
        const Engine::GameObject* cover = rv->cover.Get();
        if ((cover && cover->ActiveSelf()) || !CanPress(rv->button.Get())) return nullptr;
        tried = true;
        return rv->button.Get();
    };
    const Engine::GameObject* bonus = title.bonusLevelRoot.Get();
    if (bonus && bonus->ActiveInHierarchy()) {
        if (_takeOffers && CanPress(title.bonusLevelFreePlayButton.Get()))
            return title.bonusLevelFreePlayButton.Get();
        if (_takeOffers)
            if (Engine::Button* b = offer(title.bonusLevelPlayButton.Get(), _bonusTried)) return b;
        return title.bonusLevelNoThanksButton.Get();  // nothing while it is not up yet
    }
    if (!_takeOffers) return nullptr;
    if (!_wardrobeGivenUp && CanAffordACoinSkin() && CanPress(title.skinSelectButton.Get()))
        return title.skinSelectButton.Get();
    if (Engine::Button* b = offer(title.tempLevelupButton.Get(), _tempTried)) return b;
    // Upgrades: for coins the cheaper first; for an advert, once each.
    LevelUpButtonBase* buttons[] = {Find<Zumbra::UI::StartUnitLevelUpButton>(),
                                    Find<Zumbra::UI::EarningLevelUpButton>()};
    bool* tried[] = {&_startUnitTried, &_earningTried};
    LevelUpButtonBase* cheapest = nullptr;
    for (LevelUpButtonBase* b : buttons)
        if (b && b->IsPurchaseByCoinEnabled() && CanPress(b->button.Get()) &&
            (!cheapest || b->Price() < cheapest->Price()))
            cheapest = b;
    if (cheapest) {
        ++_upgradesBought;
        return cheapest->button.Get();
    }
    for (int i = 0; i < 2; ++i)
        if (LevelUpButtonBase* b = buttons[i];
            b && !*tried[i] && b->IsPurchaseByRVEnabled() && CanPress(b->button.Get())) {
            *tried[i] = true;
            return b->button.Get();
        }
    return nullptr;
}

bool Bot::WaitingForAdvert() {
    if (_advertWait <= 0) return false;
    // The advert asked for is playing; the service is ready again once it is over.
    if (!Zumbra::AdManager::IsRewardedAdReady() && --_advertWait > 0) return true;
    _advertWait = 0;
    return false;
}

bool Bot::CanAffordACoinSkin() {
    using Zumbra::Skin::SkinConditionManager;
    for (Zumbra::Skin::ENUM_SKIN skin : Zumbra::Skin::SkinCatalogue::BLOOD_SKINS)
        if (!SkinConditionManager::HaveSkin(skin) &&
            SkinConditionManager::GetValueConditionBySkin(skin) <= Zumbra::SaveData::Coin())
            return true;
    return false;
}

bool Bot::DriveSkinScenes() {
    auto* wardrobe = FindExact<Zumbra::UI::SkinSelectSceneConductor>();
    auto* unlock = wardrobe ? nullptr : FindExact<Zumbra::UI::SkinUnlockSceneConductor>();
    if (!wardrobe && !unlock) return false;
    if (_pressed) {
        _pressed = false;
        Engine::Input::Current().SetPointer(false, _pointer);  // the click
        return true;
    }
    if (WaitingForAdvert()) return true;
    if (wardrobe) DriveWardrobe(*wardrobe);
    else DriveSkinUnlock(*unlock);
    return true;
}

void Bot::DriveWardrobe(Zumbra::UI::SkinSelectSceneConductor& wardrobe) {
    using State = Zumbra::UI::SkinSelectButton::ENUM_STATE;
    using Zumbra::Skin::SkinConditionManager;
    if (!wardrobe.Selected()) return;  // the wardrobe sets its buttons' states as it starts
    if (_boughtThisVisit || !_takeOffers) {
        PressDown(wardrobe.m_Back.Get());
        return;
    }
    // The cheapest skin on sale.
    Zumbra::UI::SkinSelectButton* cheapest = nullptr;
    for (const auto& handle : wardrobe.m_ListButton)
        if (Zumbra::UI::SkinSelectButton* b = handle.Get(); b && b->State() == State::STATE_BUYABLE &&
            (!cheapest || SkinConditionManager::GetValueConditionBySkin(b->Skin()) <
                              SkinConditionManager::GetValueConditionBySkin(cheapest->Skin())))
            cheapest = b;
    if (!cheapest) {
        _wardrobeGivenUp = true;  // nothing it can buy after all: no more visits this run
        PressDown(wardrobe.m_Back.Get());
        return;
    }
    // On another page of the grid: the arrow towards it, once the grid is still.
    auto* pages = Find<Zumbra::UI::PageScrollRect>();
    const auto* view = pages ? pages->GetGameObject().GetComponent<Engine::RectTransform>() : nullptr;
    const auto* tile = cheapest->GetGameObject().GetComponent<Engine::RectTransform>();
    if (view && tile) {
        if (pages->Moving()) return;
        const Engine::Rect v = view->ScreenRect(), t = tile->ScreenRect();
        const float x = t.x + t.width * 0.5f;
        if (x < v.x || x > v.x + v.width) {
            auto* indicator = Find<Zumbra::UI::PageIndicator>();
            Engine::Graphic* arrow =
                indicator ? (x < v.x ? indicator->leftArrow.Get() : indicator->rightArrow.Get()) : nullptr;
            if (!arrow || !arrow->GetGameObject().ActiveInHierarchy()) {
                _wardrobeGivenUp = true;
                PressDown(wardrobe.m_Back.Get());
                return;
            }
            PressAt(arrow->GetGameObject().GetComponent<Engine::RectTransform>());
            return;
        }
    }
    Engine::Button* button = cheapest->PushButton();
    if (!CanPress(button)) return;
    PressDown(button);
    // The purchase wears the skin at once; the bot leaves on its next turn.
    _boughtThisVisit = true;
    ++_skinsBought;
}

void Bot::DriveSkinUnlock(Zumbra::UI::SkinUnlockSceneConductor& unlock) {
    const Engine::GameObject* reward = unlock.m_ObjGet.Get();
    if (reward && reward->ActiveInHierarchy()) {
        if (Engine::Button* next = unlock.m_ButtonNext.Get(); CanPress(next)) {
            if (!_collectCounted) ++_skinsCollected;
            _collectCounted = true;
            PressDown(next);
        }
        return;
    }
    if (_takeOffers && !_collectTried && Zumbra::AdManager::IsRewardedAdReady() &&
        CanPress(unlock.m_ButtonCollect.Get())) {
        _collectTried = true;
        _advertWait = AdvertWaitFrames;
        ++_advertOffers;
        PressDown(unlock.m_ButtonCollect.Get());
        return;
    }
    // No advert to watch, or it was closed early: give the skin up once the button answers.
    PressDown(unlock.m_ButtonLoseIt.Get());
}

bool Bot::DriveReviewDialog() {
    // The dialog shown, when it is the review dialog: asked of the manager, never found by a scan.
    Zumbra::UI::DialogManager* dialogs = Zumbra::UI::DialogManager::Instance();
    auto* dialog = dialogs ? dynamic_cast<Zumbra::UI::ReviewDialog*>(dialogs->Current()) : nullptr;
    if (!dialog || !dialog->GetGameObject().ActiveInHierarchy()) return false;
    if (_pressed) {
        _pressed = false;
        Engine::Input::Current().SetPointer(false, _pointer);  // the click
        return true;
    }
    Engine::Button* answer = _takeOffers ? dialog->yesButton.Get() : dialog->noButton.Get();
    if (!CanPress(answer)) return true;  // waiting for its buttons
    PressDown(answer);
    ++_reviewsAnswered;
    if (_takeOffers) ++_reviewsAccepted;
    return true;
}

bool Bot::DriveTitle() {
    Zumbra::UI::UiManager* screens = _screens.Get();
    auto* title = screens ? Shown<Zumbra::UI::TopUI>(screens->top) : nullptr;
    if (!title) return false;
    Engine::Input& input = Engine::Input::Current();
    if (_pressed) {
        _pressed = false;
        input.SetPointer(false, _pointer);  // the click
        return true;
    }
    if (WaitingForAdvert()) return true;
    const int advertsBefore = _tempTried + _bonusTried + _startUnitTried + _earningTried;
    if (Engine::Button* button = ChooseTitleButton(*title)) {
        PressDown(button);
        if (_tempTried + _bonusTried + _startUnitTried + _earningTried > advertsBefore) {
            ++_advertOffers;
            _advertWait = AdvertWaitFrames;
        }
        return true;
    }
    const Engine::GameObject* bonus = title->bonusLevelRoot.Get();
    if (bonus && bonus->ActiveInHierarchy()) return true;  // waiting for the way out to show
    // Nothing more to take: the finger goes down in the middle, where the title leaves the course bare.
    _pointer = Engine::Application::Current().ScreenSize() * 0.5f;
    _pressed = true;
    input.SetPointer(true, _pointer);
    return true;
}

void Bot::Drive() {
    Engine::Input& input = Engine::Input::Current();
    if (Engine::Runtime::Current().Scenes().LoadCount() != _sceneLoads) Reset();
    // The screens are built with the scene, so they are looked for only until the run starts.
    if (!_screens && !_started) _screens = FindExact<Zumbra::UI::UiManager>();
    // The consent is the player's to give: in the window the bot waits while its dialog asks
    // (and never taps its privacy links).
    if (const auto* consent = Zumbra::UI::ConsentDialogView::Current(); consent && consent->IsShowing()) return;
    if (!_screens && DriveSkinScenes()) return;
    if (DriveReviewDialog() || DriveResultScreen() || DriveTitle()) return;
    if (!_locomotion) _locomotion = Find<PlayerLocomotion>();
    PlayerLocomotion* locomotion = _locomotion.Get();
    if (!locomotion) return;
    if (!_started) {
        // Tap until the run starts (the title waits for the tuning values before it takes a touch).
        if (locomotion->IsMovable()) {
            _started = true;
            // The course is loaded by now and makes no new gimmicks during the run.
            _gimmicks.clear();
            // By exact type (the class is final): a type comparison a component, not a failed cast.
            for (Engine::Component* c : Engine::Runtime::Current().Scenes().Components())
                if (typeid(*c) == typeid(GimmickCalculator) && !c->IsDestroyed())
                    _gimmicks.push_back({static_cast<GimmickCalculator*>(c), nullptr});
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
    const float pixels =
        std::clamp((target - steering) / std::max(locomotion->sensitivity, 1e-4f), -FingerSpeed, FingerSpeed);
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
