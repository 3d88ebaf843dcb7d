// Benchmarks of text and UI drawing: rasterising a glyph into the atlas (Latin and CJK, which is
// paid once per glyph per run), laying out a label, and one frame of the UI pass for a busy
// screen (40 rects and 20 labels in four scripts) offscreen, drawn straight (kept:0) or kept between
// frames as the window does (kept:1, the screen still), with draw calls and allocations per frame as
// counters. The pass is skipped with a message when no GL context can be made.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/Runtime.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/gl/FontSet.h"
#include "engine/render/gl/GlyphAtlas.h"
#include "engine/render/gl/RenderTarget.h"
#include "engine/render/gl/TextLayout.h"
#include "engine/render/gl/UiPass.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace Engine;
using namespace Engine::Gfx;

const FontSet& Fonts() {
    static FontSet fonts = [] {
        FontSet f;
        f.LoadDefaults();
        return f;
    }();
    return fonts;
}

// Rasterising fresh glyphs: Latin capitals, or kanji and kana of the text table's Japanese.
void BM_GlyphRasterise(benchmark::State& state) {
    const std::u32string latin = U"ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                         cjk = U"日本語のレベルをスキップ再挑戦続行獲得";
    const std::u32string& chars = state.range(0) ? cjk : latin;
    std::int64_t glyphs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GlyphAtlas atlas(Fonts(), 1024, 1024);
        state.ResumeTiming();
        for (char32_t c : chars)
            benchmark::DoNotOptimize(atlas.Find(Fonts().Find(c, true)));
        glyphs += static_cast<std::int64_t>(chars.size());
    }
    state.SetItemsProcessed(glyphs);
    state.SetLabel(state.range(0) ? "CJK" : "Latin");
}
BENCHMARK(BM_GlyphRasterise)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_TextLayoutBestFit(benchmark::State& state) {
    TextLayout layout(Fonts());
    std::vector<LaidGlyph> glyphs;
    TextStyle style;
    style.bestFit = true;
    for (auto _ : state) {
        layout.Layout("Skip the level and keep your coins", style, {0, 0, 600, 160}, glyphs);
        benchmark::DoNotOptimize(glyphs.data());
    }
}
BENCHMARK(BM_TextLayoutBestFit)->Unit(benchmark::kMicrosecond);

void BM_UiPassBusyScreen(benchmark::State& state) {
    constexpr int W = 540, H = 960;
    Platform::SdlWindow window;
    Platform::SdlWindow::Options options;
    options.mode = Platform::SdlWindow::Mode::Offscreen;
    std::string error;
    RenderTarget target;
    if (!window.Open(options, error) || !target.Create(W, H, 0)) {
        state.SkipWithError(("no OpenGL: " + error).c_str());
        return;
    }
    {
        Runtime runtime;
        runtime.App().SetScreenSize({W, H});
        GameObject& root = GameObject::Create("Canvas");
        root.AddComponent<Canvas>();
        const char* captions[] = {"LEVEL 12", "Пропустить", "スキップ", "다시 시도"};
        for (int i = 0; i < 40; ++i) {
            GameObject& o = GameObject::Create("Rect", &root.GetTransform());
            o.AddComponent<RectTransform>().SetPoint({0, 0}, {200, 80},
                                                     {20.0f + (i % 4) * 260, 20.0f + (i / 4) * 180});
            auto& image = o.AddComponent<Image>(Color{0.2f, 0.6f, 1, 0.9f});
            image.cornerRadius = i % 2 ? 30 : 0;
            if (i % 2) {
                GameObject& label = GameObject::Create("Label", &o.GetTransform());
                label.AddComponent<RectTransform>().StretchToParent();
                auto& text = label.AddComponent<Text>(captions[i % 4]);
                text.fontSize = 40;
                text.bestFit = true;
                text.outlineWidth = 3;
            }
        }
        auto passes = MakeUiPasses();
        RenderPass& pass = *passes.back();
        if (!pass.Init()) {
            state.SkipWithError("the UI pass does not start");
            return;
        }
        FrameView view;
        view.width = W;
        view.height = H;
        view.keepBetweenFrames = state.range(0) != 0;  // the window's: a still screen is laid over
        target.Bind();
        pass.Draw(view);  // the glyphs are rasterised once, before timing
        glFinish();
        std::uint64_t allocations = 0;
        for (auto _ : state) {
            Bench::AllocationScope scope;
            pass.Draw(view);
            glFinish();
            allocations += scope.Count();
        }
        const auto& ui = dynamic_cast<const UiPass&>(pass);
        state.counters["draw_calls"] = ui.DrawCalls();
        state.counters["quads"] = static_cast<double>(ui.Quads());
        state.counters["allocs_per_frame"] =
            benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    }
}
BENCHMARK(BM_UiPassBusyScreen)->ArgName("kept")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
