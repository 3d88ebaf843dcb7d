// The text table: a text by key in the device's language, English when the language has no column
// or its text is empty, nothing for a missing key; the language fixed at the first lookup; labels
// taking their text once; malformed rows refused; and the shipped table holding all eight languages
// for every key that the code and the built screens ask for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "ScreensFixture.h"
#include "engine/assets/Resources.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldText.h"
#include "ui/LocalizeTextLabel.h"
#include "ui/MainScreens.h"
#include "ui/loading/LoadingScreen.h"

namespace {

using Zumbra::LocalizeTextLabel;
using Zumbra::LocalizeTextMaster;
using Row = LocalizeTextMaster::LocalizeTextData;

class LocalizeTextTest : public ScreensFixture {
protected:
    LocalizeTextTest() {
        //                    en       ja       zh-Hans zh-Hant de  fr         ko  ru
        LocalizeTextMaster::Set(
            {Row{"HELLO", {"Hello", "Konnichiwa", "Ni hao", "", "", "Bonjour", "", "Privet"}},
             Row{"TWICE", {"First", "", "", "", "", "", "", ""}},
             Row{"TWICE", {"Second", "", "", "", "", "", "", ""}}});
    }
};

TEST_F(LocalizeTextTest, TextsFallBackToEnglishAndAMissingKeyGivesNothing) {
    struct Case {
        const char* key;
        const char* lang;
        const char* text;
    };
    const Case cases[] = {
        {"HELLO", "fr", "Bonjour"},    {"HELLO", "zh-Hans", "Ni hao"},
        {"HELLO", "ja", "Konnichiwa"}, {"HELLO", "de", "Hello"},  // the German text is empty
        {"HELLO", "es", "Hello"},                                 // Spanish has no column
        {"HELLO", "zh", "Hello"},  // plain Chinese names no script: not a column
        {"HELLO", "", "Hello"},    // unknown
        {"TWICE", "en", "First"},  // the first row with the key wins
        {"hello", "en", ""},       // keys are case-sensitive
        {"MISSING", "fr", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocalizeTextMaster::Get(c.key, c.lang), c.text) << c.key << " " << c.lang;
    EXPECT_TRUE(LocalizeTextMaster::Has("HELLO"));
    EXPECT_FALSE(LocalizeTextMaster::Has("MISSING"));
    EXPECT_EQ(&LocalizeTextMaster::GetAllByKey("HELLO"), &LocalizeTextMaster::Instance().Rows()[0].m_Texts)
        << "the row's own texts";
    for (const std::string& text : LocalizeTextMaster::GetAllByKey("MISSING"))
        EXPECT_EQ(text, "");
}

TEST_F(LocalizeTextTest, TheDevicesLanguageIsReadOnceAtTheFirstLookup) {
    runtime.App().SetSystemLanguage("fr");
    EXPECT_EQ(LocalizeTextMaster::Instance().Language(), "") << "unknown until a text is asked for";
    EXPECT_EQ(LocalizeTextMaster::Get("HELLO"), "Bonjour");
    runtime.App().SetSystemLanguage("ru");  // changed while the game runs
    EXPECT_EQ(LocalizeTextMaster::Get("HELLO"), "Bonjour");
    EXPECT_EQ(LocalizeTextMaster::Instance().Language(), "fr");
}

TEST_F(LocalizeTextTest, ALabelTakesItsTextOnceAndAMissingKeyShowsItself) {
    runtime.App().SetSystemLanguage("ja");
    auto& ui = Engine::GameObject::Create("Ui");
    auto& text = ui.AddComponent<Engine::Text>("placeholder");
    ui.AddComponent<LocalizeTextLabel>("HELLO");
    EXPECT_EQ(text.GetText(), "Konnichiwa");
    LocalizeTextMaster::Set({Row{"HELLO", {"Changed", "Changed", "", "", "", "", "", ""}}});
    runtime.RunFrames(2);
    EXPECT_EQ(text.GetText(), "Konnichiwa") << "not a live binding";

    auto& world = Engine::GameObject::Create("World");
    auto& worldText = world.AddComponent<Engine::WorldText>("placeholder");
    world.AddComponent<LocalizeTextLabel>("NO_SUCH_KEY");
    EXPECT_EQ(worldText.text, "NO_SUCH_KEY");

    auto& bare = Engine::GameObject::Create("Bare");
    bare.AddComponent<LocalizeTextLabel>("HELLO");  // no text widget: nothing to do, nothing breaks
    runtime.RunFrames(1);
}

TEST_F(LocalizeTextTest, MalformedRowsAreSkippedAndTheRestIsKept) {
    std::vector<Row> rows;
    const std::string table = R"({"rows": [
        {"key": "GOOD", "texts": ["Good", "", "", "", "", "", "", ""]},
        {"key": "SHORT", "texts": ["Short", "", ""]},
        {"key": "NO_ENGLISH", "texts": ["", "a", "b", "c", "d", "e", "f", "g"]},
        {"key": "", "texts": ["Blank key", "", "", "", "", "", "", ""]},
        {"key": "NUMBER", "texts": ["One", 1, "", "", "", "", "", ""]},
        "not a row"
    ]})";
    EXPECT_EQ(LocalizeTextMaster::Parse("Test", table, rows), 5);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].m_Key, "GOOD");
    rows.clear();
    EXPECT_EQ(LocalizeTextMaster::Parse("Test", "{ not json", rows), 1);
    EXPECT_EQ(LocalizeTextMaster::Parse("Test", R"({"lines": []})", rows), 1);
    EXPECT_TRUE(rows.empty());
}

// Every key the game asks for: the keys the code names, those of the labels of every screen built,
// and those the other parts of the game will ask for.
std::set<std::string> KeysInUse(Engine::Runtime& runtime) {
    std::set<std::string> keys{"LEVEL", "LEVEL_SHORT", "NOTIFICATION_TITLE", "NOTIFICATION_MESSEGE"};
    const std::filesystem::path root = Engine::Resources::ContentRoot().parent_path();
    const std::regex asked(R"(LocalizeTextMaster::Get\(\s*"([^"]+)\")");
    for (const char* folder : {"core", "game", "finale", "ui", "skin", "services", "app"}) {
        if (!std::filesystem::exists(root / folder)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream source;
            source << in.rdbuf();
            const std::string text = source.str();
            for (std::sregex_iterator m(text.begin(), text.end(), asked), end; m != end; ++m)
                keys.insert((*m)[1]);
        }
    }
    auto& scenes = runtime.Scenes();
    scenes.RegisterScene("Loading", Zumbra::Loading::BuildLoadingScene);
    scenes.RegisterScene("Screens", [](Engine::Scene&) { Zumbra::UI::BuildMainScreens(); });
    for (const char* scene : {"Loading", "Screens"}) {
        scenes.LoadScene(scene);
        runtime.RunFrames(1);
        for (Engine::Component* c : scenes.Components())
            if (auto* label = dynamic_cast<LocalizeTextLabel*>(c)) keys.insert(label->Key());
    }
    return keys;
}

TEST(ShippedTextTableTest, EveryKeyInUseHasItsTextInAllEightLanguages) {
    Engine::Runtime runtime;
    const std::set<std::string> keys = KeysInUse(runtime);
    EXPECT_GT(keys.size(), 10u) << "the screens' labels were found";
    for (const std::string& key : keys) {
        ASSERT_TRUE(LocalizeTextMaster::Has(key)) << key;
        const auto& texts = LocalizeTextMaster::GetAllByKey(key);
        for (std::size_t i = 0; i < texts.size(); ++i)
            EXPECT_FALSE(texts[i].empty()) << key << " in " << LocalizeTextMaster::LanguageTable[i];
    }
    std::vector<Row> rows;
    EXPECT_EQ(LocalizeTextMaster::Parse("LocalizeTextMaster",
                                        *Engine::Resources::LoadText("LocalizeTextMaster"), rows),
              0);
}

}  // namespace
