// The designers' constants: the shipped asset loads cleanly and its level count has a stage for
// every level; bad fields are named and keep defaults.
#include <gtest/gtest.h>

#include "core/AppConst.h"
#include "engine/assets/Addressables.h"
#include "engine/assets/Resources.h"

using Zumbra::AppConst;

// Parses the constants from JSON and checks both the number of problems returned and the values
// left in the struct. The shipped text must give none, and its levelMax then decides how many
// stage addresses have to exist. Spoiled input must leave the affected fields as a fresh Values
// has them.
TEST(AppConstTest, ShippedAssetLoadsWithoutProblems) {
    const auto text = Engine::Resources::LoadText("AppConst");
    ASSERT_TRUE(text);
    AppConst::Values v;
    EXPECT_EQ(AppConst::Parse("AppConst", *text, v), 0);
    ASSERT_GE(v.levelMax, 1);
    for (int n = 1; n <= v.levelMax; ++n) {
        const std::string stage = Engine::Addressables::FormatAddress("Stages/{0:000}", n);
        EXPECT_TRUE(Engine::Addressables::Exists(stage)) << stage << " is missing for levelMax " << v.levelMax;
    }
    EXPECT_GE(v.areaMax, 1);
    EXPECT_FALSE(v.requestReviewLevels.empty());
}

TEST(AppConstTest, BadFieldsKeepTheirDefaults) {
    struct Case {
        const char* json;
        int problems;
    };
    // An object is checked field by field, so a bad areaMax counts 1 and the absent fields 13
    // more. Text that is not a JSON object counts once as a whole.
    const Case cases[] = {
        {R"({"areaMax": 0})", 1 + 13},  // below 1, and the 13 other fields missing
        {R"({"areaMax": "five"})", 1 + 13},
        {"not json", 1},
        {"[1, 2]", 1},
    };
    for (const Case& c : cases) {
        AppConst::Values v;
        EXPECT_EQ(AppConst::Parse("AppConst", c.json, v), c.problems) << c.json;
        EXPECT_EQ(v.areaMax, AppConst::Values{}.areaMax) << c.json;
    }
    AppConst::Values v;
    // All 14 fields are present, so the one problem is b = 2. The colour then falls back as a
    // whole, its valid r and g included.
    const char* partial = R"({"appleID": "", "levelMax": 12, "areaMax": 7, "backgroundMax": 2, "characterMax": 3,
        "startUnitLevelMax": 9, "earningLevelMax": 9, "earningRate": 0.2,
        "bloodSuckedColor": {"r": 1, "g": 0.5, "b": 2}, "requestReviewLevels": [3],
        "bloodSuckingDuration": 1, "bloodSuckingTapDuration": 1, "bloodSuckingGaugeIncrement": 1,
        "bloodSuckingGaugeDecrement": 1})";
    EXPECT_EQ(AppConst::Parse("AppConst", partial, v), 1) << "the colour channel above 1";
    EXPECT_EQ(v.areaMax, 7);
    EXPECT_EQ(v.bloodSuckedColor, AppConst::Values{}.bloodSuckedColor);
}
