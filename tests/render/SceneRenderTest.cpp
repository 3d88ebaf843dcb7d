// The renderer on a real level, offscreen (SDL's offscreen driver, Mesa): level 1 played by the bot
// until a row of gates is ahead, then one picture. It is not blank; the swarm's colour (set on every
// unit through a property block) shows where the units project and nowhere in the sky; each gate
// shows its positive or negative colour where its panel projects. Skipped when no GL context can be
// made.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/Program.h"
#include "app/Screenshot.h"
#include "core/SaveData.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshPart.h"
#include "game/GimmickCalculator.h"
#include "game/PlayerFlockManager.h"
#include "tests/core/save/SaveTestSupport.h"

using namespace Swarm::App;

namespace {

constexpr int Width = 540, Height = 960;  // the window's default size

struct Rgb {
    int r, g, b;
};

template <class T>
std::vector<T*> All() {
    return Engine::Runtime::Current().Scenes().FindObjectsOfType<T>();
}

struct SceneRenderTest : ::testing::Test {
    SaveTest::TempDir dir;
    OffscreenView view;
    std::vector<std::uint8_t> pixels;

    Rgb At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * Width + static_cast<std::size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // Where a world point lands in the picture (top-left origin); false when behind or outside.
    bool Project(const Engine::Vector3& world, int& x, int& y) const {
        const glm::vec4 clip = view.LastView().viewProjection * glm::vec4(world, 1);
        if (clip.w <= 0) return false;
        x = static_cast<int>(std::floor((clip.x / clip.w * 0.5f + 0.5f) * Width));
        y = static_cast<int>(std::floor((0.5f - clip.y / clip.w * 0.5f) * Height));
        return x >= 0 && x < Width && y >= 0 && y < Height;
    }
    // Whether a pixel within `radius` of (x, y) passes `test`.
    template <class Test>
    bool Near(int x, int y, int radius, Test test) const {
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                const int px = x + dx, py = y + dy;
                if (px >= 0 && px < Width && py >= 0 && py < Height && test(At(px, py))) return true;
            }
        return false;
    }
};

template <class F>
void ForEachPart(const Engine::Transform& t, F f) {
    if (auto* mesh = t.GetGameObject().GetComponent<Engine::MeshPart>()) f(*mesh);
    for (std::size_t i = 0; i < t.ChildCount(); ++i)
        ForEachPart(t.GetChild(i), f);
}

bool SwarmColoured(Rgb c) {
    return c.r > 150 && c.r > c.g + 60 && c.b < c.g;
}  // the orange below
bool Positive(Rgb c) {
    return c.b > c.r + 40 && c.b > c.g;
}
bool Negative(Rgb c) {
    return c.r > c.b + 40 && c.r > c.g + 30;
}

}  // namespace

TEST_F(SceneRenderTest, ALevelShowsTheSwarmAndTheGatesInTheirColours) {
    std::string error;
    if (!view.Open(Width, Height, error)) GTEST_SKIP() << "no offscreen GL context: " << error;
    Options options;
    options.dataDir = dir.Path().string();
    Program run(options);
    run.App().SetScreenSize({Width, Height});
    Zumbra::SaveData::SetLevel(1);
    run.UseBot(Bot::Kind::Greedy, 1);
    run.OpenFirstScene();
    Zumbra::Game::PlayerFlockManager* flock = nullptr;
    ASSERT_TRUE(run.FramesUntil(
        [&flock] {
            const auto found = All<Zumbra::Game::PlayerFlockManager>();
            flock = found.empty() ? nullptr : found[0];
            return flock != nullptr;
        },
        60 * 10))
        << "the level never loaded";

    // The bot starts the run from the title and flies through the first gates (the swarm grows
    // there), until a row of gates is 10 to 25 m ahead.
    std::vector<Zumbra::Game::GimmickCalculator*> ahead;
    for (int frame = 0; frame < 60 * 40 && ahead.empty(); ++frame) {
        run.Frame();
        if (flock->Units().size() < 10) continue;
        const float z = flock->GetTransform().Position().z;
        for (auto* gate : All<Zumbra::Game::GimmickCalculator>()) {
            const float dz = gate->GetTransform().Position().z - z;
            if (dz > 10 && dz < 25 && gate->GetTransform().Find("Panel")) ahead.push_back(gate);
        }
    }
    ASSERT_FALSE(ahead.empty()) << "no gates came into view";

    // The swarm's colour, on the solid parts of every unit (not the see-through wings) for this picture.
    Engine::MaterialPropertyBlock orange;
    orange.SetColor("_Color", {1.0f, 0.45f, 0.0f, 1});
    for (auto* unit : flock->Units())
        ForEachPart(unit->GetTransform(), [&orange](Engine::MeshPart& mesh) {
            if (mesh.color.a > 0.99f) mesh.SetPropertyBlock(orange);
        });
    view.Render();
    view.Read(pixels);
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(Width * Height * 4));

    std::set<int> colours;
    for (int y = 0; y < Height; y += 4)
        for (int x = 0; x < Width; x += 4) {
            const Rgb c = At(x, y);
            colours.insert((c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3));
        }
    EXPECT_GT(colours.size(), 40u) << "the picture is all but blank";

    int shown = 0, projected = 0;
    for (auto* unit : flock->Units()) {
        int x = 0, y = 0;
        if (!Project(unit->GetTransform().Position(), x, y)) continue;
        ++projected;
        shown += Near(x, y, 2, SwarmColoured) ? 1 : 0;
    }
    ASSERT_GT(projected, 3);
    EXPECT_GT(shown, projected * 8 / 10) << shown << " of " << projected << " units show the swarm's colour";
    // The sky, above the horizon, has none of it.
    int strays = 0;
    for (int y = 0; y < Height / 5; ++y)
        for (int x = 0; x < Width; ++x)
            strays += SwarmColoured(At(x, y)) ? 1 : 0;
    EXPECT_EQ(strays, 0);

    for (auto* gate : ahead) {
        if (!gate->IsPositive() && !gate->IsNegative()) continue;
        const Engine::Transform& panel = *gate->GetTransform().Find("Panel");
        // Low on the panel, left and right of its label.
        int hits = 0, samples = 0;
        for (float u : {-0.3f, 0.3f})
            for (float v : {-0.3f, -0.15f}) {
                const Engine::Vector3 size = panel.LossyScale();
                const Engine::Vector3 at =
                    panel.Position() + panel.Right() * (u * size.x) + panel.Up() * (v * size.y);
                int x = 0, y = 0;
                // A point that a unit hides (it shows the swarm's colour) says nothing of the gate.
                if (!Project(at, x, y) || Near(x, y, 1, SwarmColoured)) continue;
                ++samples;
                hits += Near(x, y, 1, gate->IsPositive() ? Positive : Negative) ? 1 : 0;
            }
        ASSERT_GT(samples, 0) << gate->GetGameObject().Name() << " is outside the picture";
        EXPECT_GE(hits, samples - 1) << gate->GetGameObject().Name()
                                     << (gate->IsPositive() ? ": positive" : ": negative") << " colour at "
                                     << hits << " of " << samples << " points";
    }

    // The same frame at low: far fewer triangles (small round parts as boxes, the units' shadows as
    // one blob each), nearly every part still drawn, and every unit still where it was.
    Engine::Gfx::Renderer& renderer = view.GetRenderer();
    const Engine::Gfx::Renderer::Stats high = renderer.LastStats();
    renderer.SetQuality(Engine::GraphicsQuality::Low);
    view.Render();
    view.Read(pixels);
    const Engine::Gfx::Renderer::Stats low = renderer.LastStats();
    EXPECT_LT(low.triangles, high.triangles * 6 / 10) << low.triangles << " at low, " << high.triangles << " at high";
    EXPECT_GT(low.instances, high.instances * 9 / 10) << low.instances << " parts at low, " << high.instances << " at high";
    int shownLow = 0;
    for (auto* unit : flock->Units()) {
        int x = 0, y = 0;
        if (Project(unit->GetTransform().Position(), x, y)) shownLow += Near(x, y, 2, SwarmColoured) ? 1 : 0;
    }
    EXPECT_GT(shownLow, projected * 8 / 10) << shownLow << " of " << projected << " units show at low";
    renderer.SetQuality(Engine::GraphicsQuality::High);
}

// The bonus level's road reads apart from an ordinary one: gold where the other is grey asphalt.
// The title is up; the road is sampled down the middle of the picture, below its buttons.
TEST_F(SceneRenderTest, ABonusLevelsRoadIsGoldAndAnOrdinaryOneIsNot) {
    std::string error;
    if (!view.Open(Width, Height, error)) GTEST_SKIP() << "no offscreen GL context: " << error;
    for (const int level : {1, 3}) {
        SCOPED_TRACE(level);
        SaveTest::TempDir data;
        Options options;
        options.dataDir = data.Path().string();
        Program run(options);
        run.App().SetScreenSize({Width, Height});
        Zumbra::SaveData::SetLevel(level);
        run.OpenFirstScene();
        ASSERT_TRUE(run.FramesUntil([] { return !All<Zumbra::Game::PlayerFlockManager>().empty(); }, 60 * 10));
        run.Frame();
        view.Render();
        view.Read(pixels);
        int gold = 0, samples = 0;
        for (int y = Height * 2 / 3; y < Height; y += 24)
            for (int x = Width / 2 - 120; x <= Width / 2 + 120; x += 40) {
                const Rgb c = At(x, y);
                ++samples;
                gold += c.r > c.b + 60 && c.g > c.b + 30 ? 1 : 0;
            }
        if (level == 3)
            EXPECT_GT(gold, samples * 8 / 10) << gold << " of " << samples;
        else
            EXPECT_LT(gold, samples / 10) << gold << " of " << samples;
    }
}
