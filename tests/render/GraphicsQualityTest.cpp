// The graphics quality's names, its start on a driver, and the scene resolution that follows the
// drawing time: a stand-in renderer whose frame costs the square of the scale.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/GraphicsQuality.h"

using Engine::DynamicResolution;
using Engine::GraphicsQuality;

TEST(GraphicsQualityTest, NamesRoundTripAndOthersAreRefused) {
    for (GraphicsQuality q : {GraphicsQuality::Low, GraphicsQuality::Medium, GraphicsQuality::High, GraphicsQuality::Auto})
        EXPECT_EQ(Engine::ParseGraphicsQuality(Engine::NameOf(q)), q);
    for (const char* bad : {"", "LOW", "ultra", "auto ", "2"})
        EXPECT_FALSE(Engine::ParseGraphicsQuality(bad)) << bad;
}

TEST(GraphicsQualityTest, SoftwareRenderersStartLow) {
    struct Case {
        const char* renderer;
        GraphicsQuality expected;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", GraphicsQuality::Low},
        {"LLVMPIPE", GraphicsQuality::Low},
        {"softpipe", GraphicsQuality::Low},
        {"Software Rasterizer (swrast)", GraphicsQuality::Low},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", GraphicsQuality::High},
        {"", GraphicsQuality::High},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Engine::StartingQualityFor(c.renderer), c.expected) << c.renderer;
}

namespace {

// Frames of a renderer that takes `fullMs` at full size, each reported to `dr`; how often the
// scale changed over the last `tail` frames.
int Drive(DynamicResolution& dr, float fullMs, int frames, int tail) {
    int changes = 0;
    for (int i = 0; i < frames; ++i) {
        const float before = dr.Scale();
        dr.AddFrame(fullMs * before * before);
        if (i >= frames - tail && dr.Scale() != before) ++changes;
    }
    return changes;
}

}  // namespace

TEST(GraphicsQualityTest, TheSceneShrinksToTheBudgetAndHoldsStill) {
    // Full size costs twice the budget: about 0.7 of the size fits, and it stays there.
    DynamicResolution dr(8);
    EXPECT_EQ(Drive(dr, 16, 600, 400), 0) << "settled, the scale no longer moves";
    EXPECT_LT(dr.Scale(), 0.75f);
    EXPECT_GE(dr.Scale(), 0.625f);
    EXPECT_LE(16 * dr.Scale() * dr.Scale(), 8.0f) << "within the budget";
    // Far too slow: never below the floor, and still steady there.
    DynamicResolution slow(8);
    EXPECT_EQ(Drive(slow, 200, 600, 400), 0);
    EXPECT_EQ(slow.Scale(), DynamicResolution::MinScale);
    // Load goes away: back to full size.
    EXPECT_EQ(Drive(slow, 2, 600, 100), 0);
    EXPECT_EQ(slow.Scale(), DynamicResolution::MaxScale);
}

TEST(GraphicsQualityTest, OneSlowFrameOrANonsenseTimeDoesNotShrinkTheScene) {
    DynamicResolution dr(8);
    Drive(dr, 4, 100, 0);
    dr.AddFrame(40);  // a scene load
    dr.AddFrame(std::numeric_limits<float>::quiet_NaN());
    dr.AddFrame(-5);
    dr.AddFrame(std::numeric_limits<float>::infinity());
    EXPECT_EQ(dr.Scale(), 1.0f);
    EXPECT_TRUE(std::isfinite(dr.SmoothedMs()));
}
