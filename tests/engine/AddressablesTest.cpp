// Content by address: formatting addresses, refusing hostile ones, loading typed assets through
// the shared cache, handles that release, and failed loads that leave nothing behind.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/Runtime.h"
#include "engine/assets/Addressables.h"
#include "engine/assets/ObjectTemplate.h"
#include "tests/engine/AddressablesTestSupport.h"

using Engine::Addressables;
using Engine::AssetHandle;
using Engine::ObjectTemplate;

namespace {

// A second asset type: just the name in the file.
struct Note {
    std::string text;
    static std::shared_ptr<Note> FromContent(const std::string&, const nlohmann::json& root) {
        auto n = std::make_shared<Note>();
        n->text = root.value("name", "");
        return n;
    }
};

struct AddressablesTest : ::testing::Test {
    ContentTest::TempContent content;
    SaveTest::LogCapture log;
    std::vector<std::string> Lines() const { return ContentTest::ContentLines(log); }
};

}  // namespace

TEST(AddressablesFormatTest, NumbersAreZeroPaddedToTheWidthAndNoFurther) {
    const struct {
        const char* pattern;
        long long number;
        const char* expected;
    } cases[] = {
        {"Stages/{0:000}", 7, "Stages/007"},     {"Stages/{0:000}", 123, "Stages/123"},
        {"Stages/{0:000}", 1234, "Stages/1234"}, {"Stages/{0:000}", 0, "Stages/000"},
        {"Stages/{0:000}", -7, "Stages/-007"},   {"AreaIcons/{0:00000}", 12, "AreaIcons/00012"},
        {"rv_watched_{0}", 3, "rv_watched_3"},   {"{0}", LLONG_MIN, "-9223372036854775808"},
        {"Skins/Bat", 5, "Skins/Bat"},           {"A/{0:000}/{0}", 9, "A/009/9"},
        {"open {0:000", 1, "open {0:000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Addressables::FormatAddress(c.pattern, c.number), c.expected) << c.pattern;
}

TEST_F(AddressablesTest, AddressesThatCouldLeaveTheContentRootAreRefusedWithOneLine) {
    // A real file just outside the root: nothing may reach it.
    std::ofstream(content.Path().parent_path() / "outside.json") << R"({"name": "secret"})";
    content.Write("Notes/001", R"({"name": "inside"})");
    const std::string hostile[] = {
        "",
        "/etc/passwd",
        "../outside",
        "Notes/../../outside",
        "Notes\\001",
        std::string("Notes/001\0.txt", 14),
        "C:/Windows/win",
        "Notes//001",
        "Notes/",
        ".hidden",
        "Notes/.001",
        "Notes/00 1",
        "Notes/001?x=1",
        std::string(300, 'a'),
    };
    for (const std::string& address : hostile) {
        SaveTest::LogCapture one;
        EXPECT_FALSE(Addressables::IsValidAddress(address)) << address;
        EXPECT_FALSE(Addressables::Exists(address)) << address;
        EXPECT_FALSE(Addressables::Load<Note>(address).IsValid()) << address;
        const auto lines = ContentTest::ContentLines(one);
        ASSERT_EQ(lines.size(), 2u) << address;  // one for Exists, one for Load
        EXPECT_NE(lines[0].find("Content: refused address"), std::string::npos) << lines[0];
        EXPECT_EQ(lines[0].find('\0'), std::string::npos) << "control bytes are escaped in the log";
    }
    EXPECT_EQ(Addressables::CachedCount(), 0u);
    SaveTest::LogCapture quiet;
    for (const char* fine : {"Notes/001", "Skins/SKIN_BAT", "a.b/c-d_e/f"})
        EXPECT_TRUE(Addressables::IsValidAddress(fine)) << fine;
    EXPECT_TRUE(Addressables::Exists("Notes/001"));
    EXPECT_FALSE(Addressables::Exists("Notes/002"));
    EXPECT_FALSE(Addressables::Exists("Notes")) << "a folder is not content";
    EXPECT_TRUE(ContentTest::ContentLines(quiet).empty())
        << "content that is merely absent is no problem to Exists";
}

TEST_F(AddressablesTest, LoadsOfOneAddressShareTheAssetUntilTheLastHandleIsReleased) {
    content.Write("Notes/001", R"({"name": "first"})");
    AssetHandle a = Addressables::Load<Note>("Notes/001");
    AssetHandle b = Addressables::Load<Note>("Notes/001");
    ASSERT_TRUE(a.IsValid() && b.IsValid());
    EXPECT_EQ(a.Address(), "Notes/001");
    EXPECT_EQ(a.Get<Note>(), b.Get<Note>()) << "one parse, shared";
    EXPECT_EQ(a.Get<Note>()->text, "first");
    EXPECT_EQ(a.Get<ObjectTemplate>(), nullptr) << "a handle hands out only the type it loaded";
    EXPECT_EQ(Addressables::HandleCount("Notes/001"), 2);

    // The cache serves what it holds; a change on disk shows once every handle is gone.
    content.Write("Notes/001", R"({"name": "second"})");
    std::shared_ptr<const Note> kept = a.Get<Note>();
    a.Release();
    a.Release();  // a second release does nothing
    EXPECT_FALSE(a.IsValid());
    EXPECT_EQ(Addressables::HandleCount("Notes/001"), 1);
    EXPECT_EQ(Addressables::Load<Note>("Notes/001").Get<Note>()->text, "first");  // a temporary handle
    AssetHandle moved = std::move(b);
    EXPECT_FALSE(b.IsValid());
    EXPECT_EQ(Addressables::HandleCount("Notes/001"), 1);
    moved = AssetHandle();  // assigning over a handle releases it
    EXPECT_EQ(Addressables::HandleCount("Notes/001"), 0);
    EXPECT_EQ(Addressables::CachedCount(), 0u);
    EXPECT_EQ(kept->text, "first") << "an asset taken from a handle outlives the handle";
    EXPECT_EQ(Addressables::Load<Note>("Notes/001").Get<Note>()->text, "second");

    // Two types at one address are two assets; two content roots never share one.
    AssetHandle note = Addressables::Load<Note>("Notes/001");
    AssetHandle tree = Addressables::Load<ObjectTemplate>("Notes/001");
    EXPECT_EQ(Addressables::HandleCount("Notes/001"), 2);
    {
        ContentTest::TempContent other;
        other.Write("Notes/001", R"({"name": "elsewhere"})");
        EXPECT_EQ(Addressables::HandleCount("Notes/001"), 0);
        EXPECT_EQ(Addressables::Load<Note>("Notes/001").Get<Note>()->text, "elsewhere");
    }
    EXPECT_TRUE(Lines().empty());
}

TEST_F(AddressablesTest, FailedLoadsLogOneLineAndKeepNothing) {
    content.Write("Bad/syntax", "{\"text\": \n  \"unterminated}");
    content.Write("Bad/array", "[1, 2, 3]");
    content.Write("Bad/empty", "");
    const struct {
        const char* address;
        const char* says;
    } cases[] = {
        {"Bad/missing", "Content: Bad/missing: not found"},
        {"Bad/syntax", "Content: Bad/syntax: not valid JSON: parse error at line 2"},
        {"Bad/array", "Content: Bad/array: expected a JSON object at the top"},
        {"Bad/empty", "Content: Bad/empty: not valid JSON"},
    };
    for (const auto& c : cases) {
        SaveTest::LogCapture one;
        EXPECT_FALSE(Addressables::Load<Note>(c.address).IsValid()) << c.address;
        const auto lines = ContentTest::ContentLines(one);
        ASSERT_EQ(lines.size(), 1u) << c.address;
        EXPECT_EQ(lines[0].rfind(c.says, 0), 0u) << lines[0];
    }
    EXPECT_EQ(Addressables::CachedCount(), 0u);
}

TEST(AddressablesSceneLoadTest, WhatTheNextSceneLoadsAgainIsParsedOnceAndWhatNoSceneWantsGoesAFewLoadsLater) {
    Engine::Runtime rt;
    ContentTest::TempContent content;
    content.Write("Notes/001", R"({"name": "first"})");
    content.Write("Notes/Clip", R"({"name": "clip 1"})");
    struct Holder : Engine::Component {
        AssetHandle note;
    };
    bool holdNote = true;
    std::vector<std::string> clips;  // what each build read, taken and let go at once as a model's clip is
    rt.Scenes().RegisterScene("Level", [&](Engine::Scene&) {
        if (holdNote)
            Engine::GameObject::Create("holder").AddComponent<Holder>().note = Addressables::Load<Note>("Notes/001");
        clips.push_back(Addressables::Load<Note>("Notes/Clip").Get<Note>()->text);
    });
    auto load = [&] {
        rt.Scenes().LoadScene("Level");
        rt.RunFrames(1);
    };
    auto held = [&] { return rt.Scenes().FindObjectOfType<Holder>()->note.Get<Note>()->text; };
    load();
    content.Write("Notes/001", R"({"name": "second"})");
    content.Write("Notes/Clip", R"({"name": "clip 2"})");
    load();
    EXPECT_EQ(held(), "first") << "the reload takes the parsed note again";
    EXPECT_EQ(clips, (std::vector<std::string>{"clip 1", "clip 1"}));

    holdNote = false;
    load();  // the note is let go, and parked for a few loads
    EXPECT_EQ(Addressables::CachedCount(), 0u) << "nothing parked counts as held";
    for (int more = 1; more < Addressables::ParkedHolds; ++more) load();
    rt.RunFrames(1);  // a load's hold lasts to the end of the new scene's first frame
    EXPECT_EQ(Addressables::Load<Note>("Notes/001").Get<Note>()->text, "second") << "dropped, read again";
}
