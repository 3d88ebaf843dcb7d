// The skins' pictures: every skin of the catalogue has an icon that loads as a sprite, every gauge
// skin its silhouette and its coloured picture of the same shape, and each still matches its model
// as the renderer draws it today (a model changed without running scripts/make-skin-icons.py).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ModelPicture.h"
#include "app/Screenshot.h"
#include "core/SkinCatalogue.h"
#include "engine/Runtime.h"
#include "engine/assets/Sprites.h"
#include "engine/render/gl/SpriteTextures.h"
#include "tests/core/save/SaveTestSupport.h"

namespace {

using Zumbra::Skin::ENUM_CONDITION;

struct Picture {
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    // Pixels at least half covered.
    std::vector<bool> Mask() const {
        std::vector<bool> m;
        for (std::size_t i = 3; i < rgba.size(); i += 4) m.push_back(rgba[i] >= 128);
        return m;
    }
};

Picture Load(const std::string& file) {
    Picture p;
    std::string why;
    EXPECT_TRUE(Engine::Gfx::SpriteTextures::Decode(file, p.rgba, p.width, p.height, why)) << file << ": " << why;
    return p;
}

// The share of pixels where the two masks differ.
double Differ(const std::vector<bool>& a, const std::vector<bool>& b) {
    if (a.size() != b.size() || a.empty()) return 1;
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return static_cast<double>(n) / static_cast<double>(a.size());
}

struct Files {
    std::string name, icon, base, fill;  // base and fill empty for a skin without a gauge
};

std::vector<Files> ShippedPictures() {
    Engine::Runtime rt;
    std::vector<Files> out;
    for (const auto& skin : Zumbra::Skin::SkinCatalogue::ENTRIES) {
        const std::string name(skin.name);
        Files f{name, Engine::Sprites::PathOf("IconSkins/" + name).string(), {}, {}};
        EXPECT_FALSE(f.icon.empty()) << name << " has no icon";
        if (skin.condition == ENUM_CONDITION::CONDITION_PLAY) {
            f.base = Engine::Sprites::PathOf("SkinGauge/" + name + "_base").string();
            f.fill = Engine::Sprites::PathOf("SkinGauge/" + name + "_fill").string();
            EXPECT_FALSE(f.base.empty() || f.fill.empty()) << name << " lacks a gauge picture";
        }
        out.push_back(f);
    }
    return out;
}

}  // namespace

TEST(SkinPicturesTest, EverySkinHasAnIconAndEveryGaugeSkinItsTwoPicturesOfOneShape) {
    int gauges = 0;
    for (const Files& f : ShippedPictures()) {
        SCOPED_TRACE(f.name);
        if (f.icon.empty()) continue;
        const Picture icon = Load(f.icon);
        ASSERT_GT(icon.width, 0);
        EXPECT_EQ(icon.width, icon.height) << "an icon is square";
        const std::vector<bool> mask = icon.Mask();
        const auto covered = static_cast<double>(std::count(mask.begin(), mask.end(), true)) / mask.size();
        EXPECT_GT(covered, 0.05) << "the model hardly shows";
        EXPECT_LT(covered, 0.8) << "the background is not transparent";
        if (f.base.empty() || f.fill.empty()) continue;
        ++gauges;
        const Picture base = Load(f.base), fill = Load(f.fill);
        EXPECT_EQ(base.width, fill.width);
        EXPECT_EQ(base.height, fill.height);
        EXPECT_LT(Differ(base.Mask(), fill.Mask()), 0.002) << "the fill does not cover the silhouette";
        for (std::size_t i = 0; i + 3 < base.rgba.size(); i += 4)
            if (base.rgba[i] > 80 || base.rgba[i + 1] > 80 || base.rgba[i + 2] > 80) {
                ADD_FAILURE() << "the silhouette is not dark at pixel " << i / 4;
                break;
            }
    }
    EXPECT_EQ(gauges, static_cast<int>(Zumbra::Skin::SkinCatalogue::PLAY_SKINS.size()));
}

// Drawn again from the models, the icons keep their shapes: a changed model needs new pictures.
TEST(SkinPicturesTest, TheIconsAreTheModelsAsTheyAreNow) {
    {
        Swarm::App::OffscreenView probe;
        std::string error;
        if (!probe.Open(64, 64, error)) GTEST_SKIP() << "no offscreen GL context: " << error;
    }
    SaveTest::TempDir dir;
    for (const Files& f : ShippedPictures()) {
        SCOPED_TRACE(f.name);
        if (f.icon.empty()) continue;
        const Picture shipped = Load(f.icon);
        Swarm::App::Options o;
        o.renderModel = "Skins/" + f.name;
        o.out = (dir.Path() / (f.name + ".png")).string();
        o.width = shipped.width, o.height = shipped.height;
        std::ostringstream out, err;
        ASSERT_EQ(Swarm::App::RunModelPicture(o, out, err), 0) << err.str();
        EXPECT_LT(Differ(Load(o.out).Mask(), shipped.Mask()), 0.01)
            << "the model changed: run scripts/make-skin-icons.py";
    }
}
