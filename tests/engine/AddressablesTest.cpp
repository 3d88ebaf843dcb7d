// Content by address: formatting addresses, refusing hostile ones, loading typed assets through
// the shared cache, handles that release, and failed loads that leave nothing behind. And reading
// a file's text: the tree FieldReader::ParseObject gives is the one nlohmann's parser gives, value
// for value and type for type (what FieldReader's checks look at), and text it cannot read is
// refused with nlohmann's message.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/assets/Addressables.h"
#include "engine/assets/FieldReader.h"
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

// Reading a file's text ------------------------------------------------------------------------

namespace {

using Engine::FieldReader;

// Equal values of the same JSON types all the way down; `where` names the first difference.
bool SameParsedTree(const nlohmann::json& a, const nlohmann::json& b, std::string& where, const std::string& at = "$") {
    if (a.type() != b.type() || a.size() != b.size()) {
        where = at + ": " + a.dump() + " vs " + b.dump();
        return false;
    }
    if (a.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it)
            if (!b.contains(it.key()) || !SameParsedTree(*it, b.at(it.key()), where, at + "." + it.key())) {
                if (where.empty()) where = at + "." + it.key() + ": missing";
                return false;
            }
        return true;
    }
    if (a.is_array()) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!SameParsedTree(a[i], b[i], where, at + "[" + std::to_string(i) + "]")) return false;
        return true;
    }
    if (a.is_number_float() && std::signbit(a.get<double>()) != std::signbit(b.get<double>())) {
        where = at + ": the sign of a zero";
        return false;
    }
    if (a != b) where = at + ": " + a.dump() + " vs " + b.dump();
    return a == b;
}

TEST(ContentParseTest, ReadsEveryValueAsNlohmannDoes) {
    const std::vector<std::string> texts = {
        R"({})",
        R"({"name": "Gate", "layer": 3, "active": false, "note": null, "list": [], "nested": {"deep": {"x": [1, [2, [3]]]}}})",
        // integers: unsigned without a minus, signed with one, the 64-bit ends, and floats
        R"({"a": 0, "b": -1, "c": 18446744073709551615, "d": -9223372036854775808, "e": 9223372036854775808})",
        R"({"f": 1.0, "g": -0.0, "h": 1E2, "i": 2.5e-3, "j": 0.1, "k": 1.5e-400, "l": -123456.789e3})",
        // past 64 bits an integer reads as a float
        R"({"big": 18446744073709551616, "small": -9223372036854775809})",
        // repeated keys: the last wins
        R"({"a": 1, "a": 2, "b": {"c": 1}, "b": {"d": 2}})",
        // escapes, UTF-8 and a NUL inside a string
        R"({"s": "tab\tquote\"slash\/back\\ \u00e9\u3042 \ud83d\ude00 \u0000 end", "jp": "ひらがな"})",
        "\xEF\xBB\xBF{\"bom\": true}",
        " \n\t{\"spaced\" :\r\n [ 1 , 2 ] } \n",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const nlohmann::json expected = nlohmann::json::parse(text);
        std::string where;
        EXPECT_TRUE(SameParsedTree(FieldReader::ParseObject("Test/file", text), expected, where)) << where;
    }
    // "-0" is the one value whose type may differ (a signed or an unsigned zero): the same value.
    EXPECT_EQ(FieldReader::ParseObject("Test/file", R"({"z": -0})")["z"].get<long long>(), 0);
}

TEST(ContentParseTest, RefusesWhatNlohmannRefusesWithItsMessage) {
    const std::vector<std::string> texts = {
        "",
        "{\"a\": 1,}",
        "{\"a\": 1}\n{\"b\": 2}",
        "{\"a\":\n  [1, 2}",
        "{\"n\": 1e400}",
        "{\"s\": \"\\ud800\"}",
        "{\"s\": \"\\udc00 alone\"}",
        "{\"s\": \"raw \x01 control\"}",
        "{\"s\": \"bad \xC3\x28 utf-8\"}",
        "{\"a\": tru}",
        "{\"a\": 01}",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        std::string expected = "Content: Test/file: not valid JSON: ";
        try {
            const nlohmann::json read = nlohmann::json::parse(text);
            FAIL() << "nlohmann reads it: " << read.dump();
        } catch (const nlohmann::json::exception& e) {
            const std::string what = e.what();
            expected += what.substr(what.find("] ") + 2);
        }
        SaveTest::LogCapture log;
        EXPECT_TRUE(FieldReader::ParseObject("Test/file", text).is_null());
        EXPECT_EQ(log.Text(), expected);
    }
    SaveTest::LogCapture log;
    EXPECT_TRUE(FieldReader::ParseObject("Test/file", "[1, 2]").is_null());
    EXPECT_EQ(log.Text(), "Content: Test/file: expected a JSON object at the top");
}

}  // namespace
