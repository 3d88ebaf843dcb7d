// What the main scene adds to a loaded stage: on a bonus level every piece of the road's ground takes
// the bonus material from the level's first frames, and the ordinary one again when the bonus is
// declined; other levels keep their ground. The goal nets' side is played whole in
// tests/finale/FinaleLevelsTest.
#include <gtest/gtest.h>

#include <vector>

#include "app/Program.h"
#include "core/PlayData.h"
#include "core/SaveData.h"
#include "core/StageLoader.h"
#include "engine/render/MeshRenderer.h"
#include "game/StageSetup.h"
#include "tests/core/save/SaveTestSupport.h"

using namespace Swarm::App;
using Zumbra::Game::StageSetup;

namespace {

// The materials of the stage's road: how many pieces show each of the two.
struct Road {
    int ground = 0, bonus = 0;
};
Road ReadRoad() {
    Road road;
    auto* stage = Engine::Runtime::Current().Scenes().FindObjectOfType<Zumbra::Game::StageLoader>();
    if (!stage) return road;
    std::vector<Engine::MeshRenderer*> renderers;
    stage->GetGameObject().GetComponentsInChildren<Engine::MeshRenderer>(renderers, true);
    for (const Engine::MeshRenderer* r : renderers) {
        road.ground += r->sharedMaterial == StageSetup::GroundMaterial ? 1 : 0;
        road.bonus += r->sharedMaterial == StageSetup::BonusMaterial ? 1 : 0;
    }
    return road;
}

}  // namespace

TEST(StageSetupTest, TheRoadOfABonusLevelLooksItsOwnUntilTheBonusIsDeclined) {
    for (const int level : {1, 3}) {
        SCOPED_TRACE(level);
        SaveTest::TempDir dir;
        Options options;
        options.dataDir = dir.Path().string();
        Program run(options);
        Zumbra::SaveData::SetLevel(level);
        run.OpenFirstScene();
        ASSERT_TRUE(run.FramesUntil([] { return ReadRoad().ground + ReadRoad().bonus > 0; }, 60 * 10))
            << "the stage never loaded";
        run.Frame();
        const bool bonus = Zumbra::PlayData::CheckBonusLevel(level);
        const Road road = ReadRoad();
        EXPECT_GT(road.ground + road.bonus, 50) << "the road is laid in pieces";
        EXPECT_EQ(road.bonus, bonus ? road.ground + road.bonus : 0);
        if (!bonus) continue;
        Zumbra::PlayData::Instance().IsBonusLevel = false;  // declined on the title
        run.Frame();
        EXPECT_EQ(ReadRoad().bonus, 0);
    }
}
