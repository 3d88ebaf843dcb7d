// How level 1 is framed, played headless by the greedy bot through the real scenes: every unit flies
// over the road the whole way (the formation's ring reaches well below its head), the contact box
// still reaches down to where the drops and the frogs' tongues are, and once the result shot has
// taken over at the goal the character and the swarm are both well inside the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/Program.h"
#include "core/SaveData.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/GoalAnchor.h"
#include "game/PlayerFlockManager.h"
#include "game/VirtualCameraManager.h"
#include "tests/core/save/SaveTestSupport.h"

using namespace Swarm::App;

namespace {

constexpr int Width = 540, Height = 960;  // the window's default size

template <class T>
T* First() {
    return Engine::Runtime::Current().Scenes().FindObjectOfType<T>();
}

// Where `world` lies in the camera's picture: x and y from -1 to 1 across it; false behind the camera.
bool InPicture(const Engine::Camera& camera, const Engine::Vector3& world, float& x, float& y) {
    const Engine::Vector3 p = camera.GetTransform().InverseTransformPoint(world);
    if (p.z <= camera.nearClip) return false;
    const float t = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    y = p.y / (p.z * t);
    x = p.x / (p.z * t * (static_cast<float>(Width) / Height));
    return true;
}

}  // namespace

TEST(RunFramingTest, UnitsFlyOverTheRoadAndTheFinaleFramesTheCharacterWithTheSwarm) {
    SaveTest::TempDir dir;
    Options options;
    options.dataDir = dir.Path().string();
    Program run(options);
    run.App().SetScreenSize({Width, Height});
    Zumbra::SaveData::SetLevel(1);
    run.UseBot(Bot::Kind::Greedy, 1);
    run.OpenFirstScene();

    Zumbra::Game::PlayerFlockManager* flock = nullptr;
    ASSERT_TRUE(run.FramesUntil(
        [&flock] { return (flock = First<Zumbra::Game::PlayerFlockManager>()) != nullptr; }, 60 * 10));
    auto* cameras = First<Zumbra::Game::VirtualCameraManager>();
    ASSERT_NE(cameras, nullptr);
    ASSERT_EQ(cameras->cameras.size(), 4u);
    const auto resultShotLive = [cameras] {
        const Engine::VirtualCamera* result = cameras->cameras[3].Get();
        return result && result->priority == Zumbra::Game::VirtualCameraManager::ActivePriority;
    };

    // The run, up to the result shot: the lowest unit and the box's lowest reach, frame by frame.
    float lowestUnit = 1e9f, boxBottomHighest = -1e9f;
    std::size_t mostUnits = 0;
    ASSERT_TRUE(run.FramesUntil(
        [&] {
            for (const auto* unit : flock->Units())
                lowestUnit = std::min(lowestUnit, unit->GetTransform().Position().y);
            mostUnits = std::max(mostUnits, flock->Units().size());
            for (Engine::Component* c : Engine::Runtime::Current().Scenes().Components()) {
                auto* box = dynamic_cast<Engine::Physics::BoxCollider*>(c);
                if (!box || !box->GetGameObject().CompareTag("Player")) continue;
                const float centre = box->GetTransform().TransformPoint(box->Center()).y;
                boxBottomHighest = std::max(boxBottomHighest, centre - box->Size().y * 0.5f);
            }
            return resultShotLive();
        },
        60 * 60))
        << "the result shot never came";
    ASSERT_GT(mostUnits, 100u) << "the bot should have grown the swarm";
    EXPECT_GE(lowestUnit, 0.25f) << "a unit flew into the road";
    // A frog's tongue strikes 0.65 to 1.45 m over the road; the drops reach 1.6 m.
    EXPECT_LE(boxBottomHighest, 1.3f) << "the contact box floats over the low hazards";

    // A second after the shot changed the blend is over: the character's chest and the swarm in frame.
    for (int frame = 0; frame < 70; ++frame)
        run.Frame();
    const auto* camera = First<Engine::Camera>();
    const auto* character = First<Zumbra::Game::GoalAnchor>();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(character, nullptr);
    float x = 0, y = 0;
    ASSERT_TRUE(InPicture(*camera, character->GetTransform().Position() + Engine::Vector3(0, 1.3f, 0), x, y));
    EXPECT_LT(std::abs(x), 0.5f) << "the character is off to the side of the picture";
    EXPECT_LT(std::abs(y), 0.6f);
    ASSERT_FALSE(flock->Units().empty());
    int shown = 0;
    for (const auto* unit : flock->Units())
        if (InPicture(*camera, unit->GetTransform().Position(), x, y) && std::abs(x) < 1 && std::abs(y) < 1)
            ++shown;
    EXPECT_GT(shown, static_cast<int>(flock->Units().size()) / 4) << shown << " units in the picture";
}
