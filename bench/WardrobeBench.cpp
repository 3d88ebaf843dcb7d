// Benchmarks of the wardrobe: one frame of the scene (its 19 skin buttons with their icons, the
// swinging preview, the spinners of the advert skins), simulated alone with its heap allocations,
// and simulated and drawn offscreen at 540 x 960 with the draw calls of the world and the UI; and
// the switch from the title to the wardrobe and back, each way timed from the request to the end of
// the new scene's first frame, with the longest frame of the round trip. The drawn one is skipped with a
// message when no GL context can be made.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "AllocationCounter.h"
#include "BenchProgram.h"
#include "app/Program.h"
#include "app/Screenshot.h"
#include "core/SaveData.h"
#include "core/SceneManager.h"
#include "engine/render/gl/UiPass.h"
#include "ui/TopUI.h"
#include "ui/skins/SkinSelectSceneConductor.h"

namespace {

constexpr int Width = 540, Height = 960;

template <class T>
T* FindComponent() {
    return Engine::Runtime::Current().Scenes().FindObjectOfType<T>(false);
}

// A run on the title of level 3, with a save that owns a few skins and has coins for one more.
struct Wardrobe : Bench::BenchProgram {
    explicit Wardrobe(bool drawn) {
        if (drawn && !view.Open(Width, Height, error, 0)) return;
        StartRun(Width, Height);
        Zumbra::SaveData::SetLevel(3);
        Zumbra::SaveData::SetHaveSkin(1063);
        Zumbra::SaveData::SetCoin(2500);
        run->OpenFirstScene();
        if (!run->FramesUntil([] { return FindComponent<Zumbra::UI::TopUI>() != nullptr; }, 60 * 10))
            error = "the title did not open";
    }
    // Asks for a scene and runs frames until `T` exists in it and it has run its first frame; the
    // seconds taken and the longest frame.
    template <class T>
    bool SwitchTo(bool (*request)(), double& seconds, double& longestFrame) {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        request();
        auto last = start;
        auto lap = [&longestFrame, &last] {
            const auto now = Clock::now();
            longestFrame = std::max(longestFrame, std::chrono::duration<double>(now - last).count());
            last = now;
        };
        const bool built = run->FramesUntil(
            [&lap] {
                lap();
                return FindComponent<T>() != nullptr;
            },
            60);
        run->Frame();  // the new scene's first frame: its Start, where the main scene loads its level
        lap();
        seconds = std::chrono::duration<double>(last - start).count();
        return built;
    }
    bool Open(benchmark::State& state) {
        double seconds = 0, longest = 0;
        if (!SwitchTo<Zumbra::UI::SkinSelectSceneConductor>(Zumbra::SceneManager::GoToSkinSelect, seconds, longest)) {
            state.SkipWithError("the wardrobe did not open");
            return false;
        }
        run->GetRuntime().RunFrames(120);  // started, icons set, spinners and swing running
        return true;
    }
};

// The simulation of one wardrobe frame, nothing drawn.
void BM_WardrobeFrame(benchmark::State& state) {
    Wardrobe wardrobe(false);
    if (!wardrobe.Ready(state) || !wardrobe.Open(state)) return;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        wardrobe.run->Frame();
        allocations += scope.Count();
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WardrobeFrame)->Unit(benchmark::kMicrosecond);

// One wardrobe frame simulated and drawn (world and UI), finished.
void BM_WardrobeDrawnFrame(benchmark::State& state) {
    Wardrobe wardrobe(true);
    if (!wardrobe.Ready(state) || !wardrobe.Open(state)) return;
    wardrobe.view.Render();  // the icons and glyphs are loaded once, before timing
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        wardrobe.run->Frame();
        wardrobe.view.Render();
        allocations += scope.Count();
    }
    const Engine::Gfx::Renderer& renderer = wardrobe.view.GetRenderer();
    state.counters["world_draw_calls"] = renderer.LastStats().drawCalls;
    for (int i = 0; i < renderer.PassCount(); ++i)
        if (const auto* ui = dynamic_cast<const Engine::Gfx::UiPass*>(renderer.GetPass(i)))
            state.counters["ui_draw_calls"] = ui->DrawCalls();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WardrobeDrawnFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Title -> wardrobe -> title, simulated (the main scene rebuilds its level on the way back).
void BM_WardrobeSwitchRoundTrip(benchmark::State& state) {
    Wardrobe wardrobe(false);
    if (!wardrobe.Ready(state)) return;
    double toWardrobe = 0, toMain = 0, longest = 0, sumWardrobe = 0, sumMain = 0;
    int trips = 0;
    for (auto _ : state) {
        double seconds = 0;
        if (!wardrobe.SwitchTo<Zumbra::UI::SkinSelectSceneConductor>(Zumbra::SceneManager::GoToSkinSelect, seconds,
                                                                       longest)) {
            state.SkipWithError("the wardrobe did not open");
            return;
        }
        toWardrobe = std::max(toWardrobe, seconds);
        sumWardrobe += seconds;
        if (!wardrobe.SwitchTo<Zumbra::UI::TopUI>(Zumbra::SceneManager::GoToMain, seconds, longest)) {
            state.SkipWithError("the title did not open again");
            return;
        }
        toMain = std::max(toMain, seconds);
        sumMain += seconds;
        ++trips;
    }
    if (trips == 0) return;
    state.counters["to_wardrobe_ms"] = sumWardrobe * 1000 / trips;
    state.counters["to_main_ms"] = sumMain * 1000 / trips;
    state.counters["to_wardrobe_ms_max"] = toWardrobe * 1000;
    state.counters["to_main_ms_max"] = toMain * 1000;
    state.counters["longest_frame_ms"] = longest * 1000;
}
BENCHMARK(BM_WardrobeSwitchRoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace
