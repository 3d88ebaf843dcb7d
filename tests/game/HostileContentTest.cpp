// Content written to break the game: a number too large for a double in every shipped file, values
// that parse but break play, stages that cannot be played, and files that are not files at all.
// Each gives a clear line naming the file (and the field), never an abort, and the game goes on.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/AppConst.h"
#include "core/PlayData.h"
#include "core/RemoteConfigManager.h"
#include "core/RenderSettingsAsset.h"
#include "core/StageLoader.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/Addressables.h"
#include "engine/assets/FileText.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "game/MainScene.h"
#include "kit/ConsentDialog.h"
#include "kit/RemoteVariables.h"
#include "services/Links.h"
#include "services/PrivacyLinksPatch.h"
#include "services/integration/AdjustSettings.h"
#include "services/integration/AnalyticsSettings.h"
#include "tests/engine/AddressablesTestSupport.h"
#include "tests/support/GameFixture.h"
#include "ui/LocalizeTextMaster.h"

using Engine::Addressables;
using Engine::GameObject;
using Engine::ObjectTemplate;

namespace {

// The shipped content's addresses ("Stages/001", "AppConst"), in a stable order.
std::vector<std::string> ShippedAddresses(const std::filesystem::path& root) {
    std::vector<std::string> out;
    // The address is the path below the root without its extension, with forward slashes on every
    // platform: root/Stages/001.json becomes Stages/001.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            out.push_back(std::filesystem::relative(entry.path(), root).replace_extension().generic_string());
    // Directory iteration has no guaranteed order, so without the sort the failures would come in
    // a different sequence from one machine to the next.
    std::sort(out.begin(), out.end());
    return out;
}

// The text with its first number (in document order) made 1e400; a file without numbers gains one.
std::string WithHugeNumber(const std::string& text) {
    // The ordered type keeps the keys as the file has them. The plain json type sorts them by
    // name, and the first number found could then be another one.
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(text);
    // A JSON value in memory cannot hold 1e400, which is beyond the range of a double. A marker
    // string takes its place in the tree and is swapped for the digits once the tree is text
    // again.
    static constexpr const char* Marker = "@@huge@@";
    bool done = false;
    // A lambda cannot call itself by name, so it receives itself as an argument to go down through
    // nested objects and arrays.
    auto walk = [&](auto& self, nlohmann::ordered_json& v) -> void {
        // Ends the walk everywhere after the first hit, including the loops of the outer levels
        // that are still going round.
        if (done) return;
        if (v.is_number()) {
            v = Marker;
            done = true;
        } else if (v.is_structured()) {
            for (auto& item : v)
                self(self, item);
        }
    };
    walk(walk, j);
    // Adding a key needs an object at the root; a file without numbers whose root is an array
    // would make this throw.
    if (!done) j["_huge"] = Marker;
    std::string out = j.dump(2);
    // The two extra characters are the quotes around the marker. They go too, so the result is a
    // bare number and not the string "1e400".
    out.replace(out.find(std::string("\"") + Marker + "\""), std::string(Marker).size() + 2, "1e400");
    return out;
}

// Reads the file at `address` with the loader the game reads it with.
void LoadAsTheGameDoes(const std::string& address) {
    // Without a slash, find gives npos and the folder is the whole address, so AppConst stays
    // AppConst while Stages/001 gives Stages.
    const std::string folder = address.substr(0, address.find('/'));
    // The branches that call a Parse function work on this text. The Addressables branches ignore
    // it and load by address themselves.
    const std::string text = Engine::Resources::LoadText(address).value_or("");
    if (address == "AppConst") {
        Zumbra::AppConst::Values v;
        Zumbra::AppConst::Parse(address, text, v);
    } else if (address == "LocalizeTextMaster") {
        std::vector<Zumbra::LocalizeTextMaster::LocalizeTextData> rows;
        Zumbra::LocalizeTextMaster::Parse(address, text, rows);
    } else if (address == Vantrel::TovikKitIntegration::AnalyticsSettings::ResourcePath) {
        Vantrel::TovikKitIntegration::AnalyticsSettings s;
        Vantrel::TovikKitIntegration::AnalyticsSettings::Parse(address, text, s);
    } else if (address == Vantrel::TovikKitIntegration::AdjustSettings::ResourcePath) {
        Vantrel::TovikKitIntegration::AdjustSettings s;
        Vantrel::TovikKitIntegration::AdjustSettings::Parse(address, text, s);
    } else if (address == Zumbra::Links::ResourcePath) {
        Zumbra::Links::Values v;
        Zumbra::Links::Parse(address, text, v);
    } else if (address == Zumbra::PrivacyLinksPatch::ResourcePath) {
        // This parser has no output argument; an empty result is how a refusal shows.
        EXPECT_TRUE(Zumbra::PrivacyLinksPatch::Parse(address, text).empty());
    } else if (folder == "Lighting") {
        EXPECT_FALSE(Addressables::Load<Zumbra::RenderSettingsAsset>(address));
    } else if (folder == "Animations") {
        EXPECT_FALSE(Addressables::Load<Engine::AnimationClip>(address));
    } else {
        // Whatever matched no branch above is taken for an object template. A new kind of content
        // file needs its own branch, or it is tried here with the wrong loader.
        EXPECT_FALSE(Addressables::Load<ObjectTemplate>(address));
    }
}

struct HostileContentTest : GameFixture {
    // The content below names game components such as CoursePath, and templates can build them
    // only once their types are registered.
    HostileContentTest() { Zumbra::Game::RegisterGameComponents(); }
};

}  // namespace

TEST_F(HostileContentTest, EveryShippedFileWithANumberTooLargeForADoubleIsRefusedWithItsName) {
    // Taken before the temporary content exists. The originals are read from this folder, while
    // the loaders read the altered copies.
    const std::filesystem::path shipped = Engine::Resources::ContentRoot();
    const std::vector<std::string> addresses = ShippedAddresses(shipped);
    // Guards against a wrong or empty folder, where the loop would have little or nothing to check
    // and the test would still pass.
    ASSERT_GT(addresses.size(), 50u);
    ContentTest::TempContent content;
    for (const std::string& address : addresses) {
        SCOPED_TRACE(address);
        // The limit is 16 MB, given in bytes.
        const std::string text = Engine::FileText::Read(shipped / (address + ".json"), 1u << 24).text;
        content.Write(address, WithHugeNumber(text));
        // A new capture for each file, so the first line found belongs to this address and not to
        // one before it.
        SaveTest::LogCapture log;
        LoadAsTheGameDoes(address);
        const std::vector<std::string> lines = ContentTest::ContentLines(log);
        // Stops here when nothing was reported, since the first line is read below.
        ASSERT_FALSE(lines.empty());
        // The files read through the content reader say why; the privacy patch has its own line.
        const std::string expected =
            address == Zumbra::PrivacyLinksPatch::ResourcePath
                ? "Content: " + address + ": expected {\"removeLinks\""
                : "Content: " + address + ": not valid JSON: number overflow parsing '1e400'";
        // Only the start is compared, as the line may go on after it. A line shorter than the
        // expected text fails the comparison; substr does not throw for it.
        EXPECT_EQ(lines[0].substr(0, expected.size()), expected);
        content.Write(address, text);  // the others read it as shipped
    }
}

TEST_F(HostileContentTest, ValuesThatWouldBreakPlayAreNamedWithTheirRange) {
    struct Case {
        std::string entry;  // the content of Things/001
        std::string line;   // after "Content: Things/001: "
    };
    // 2 to the power 20 is 1048576 bytes, the length named at the end of the expected line and 256
    // times the limit.
    const std::string huge = std::string(1u << 20, 'x');
    // All of these are valid JSON. 1e30 still fits a float and is refused by the range alone,
    // while 1e39 fits a double but is larger than a float can hold (about 3.4e38). The last case
    // has values that are fine one by one and useless together.
    const Case cases[] = {
        {R"({"components": [{"type": "BoxCollider", "size": [1, -2, 1]}]})",
         R"(components[0] (BoxCollider): field "size": expected [x, y, z], three numbers from 0 to 100000)"},
        {R"({"components": [{"type": "BoxCollider", "size": [1e30, 1, 1]}]})",
         R"(components[0] (BoxCollider): field "size": expected [x, y, z], three numbers from 0 to 100000)"},
        {R"({"scale": 1e30})", R"(field "scale": expected a number from -100000 to 100000, not 1e+30)"},
        {R"({"components": [{"type": "WorldText", "text": ")" + huge + "\"}]}",
         R"(components[0] (WorldText): field "text": expected a string of at most 4096 bytes, not 1048576)"},
        {R"({"components": [{"type": "Rigidbody", "mass": 1e39}]})",
         R"(components[0] (Rigidbody): field "mass": expected a number from 1e-06 to 100000, not 1e+39)"},
        {R"({"components": [{"type": "CoursePath", "points": [[1, 0, 2], [1, 0, 2], [1, 0, 2], [1, 0, 2]]}]})",
         R"(components[0] (CoursePath): field "points": all points are the same; the course has no length)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ContentTest::TempContent content;
        content.Write("Things/001", c.entry);
        SaveTest::LogCapture log;
        Engine::AssetHandle h = Addressables::Load<ObjectTemplate>("Things/001");
        // The load succeeds in every case, because the file parses; one bad field costs a log line
        // and not the whole template.
        ASSERT_TRUE(h);
        int problems = 0;
        h.Get<ObjectTemplate>()->Instantiate(nullptr, &problems);
        const std::vector<std::string> lines = ContentTest::ContentLines(log);
        // Exactly one line: the bad field must not set off further complaints while the object is
        // built.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], "Content: Things/001: " + c.line);
    }

    // The designers' constants: each out of its range is named with it and keeps its default.
    const std::string shipped = Engine::Resources::LoadText("AppConst").value_or("");
    // The same value as 1e400 written out as an integer of 401 digits, to reach the parser's
    // overflow check by the other spelling.
    const std::string digits401 = "1" + std::string(400, '0');
    // Two kinds of failure. A value out of range loses its own field, while the levelMax rows are
    // numbers the JSON parser itself refuses, so the whole file is lost. 3000000000 is above the
    // largest 32-bit int, and "item 1" counts from zero, so it means the second entry.
    const struct {
        std::string field;
        std::string value;
        std::string line;
    } constants[] = {
        {"earningRate", "1e39", R"(field "earningRate": expected a number from 0 to 10, not 1e+39)"},
        {"earningRate", "-5", R"(field "earningRate": expected a number from 0 to 10, not -5)"},
        {"bloodSuckingDuration", "1e30",
         R"(field "bloodSuckingDuration": expected a number from 0.1 to 60, not 1e+30)"},
        {"bloodSuckingDuration", "-1",
         R"(field "bloodSuckingDuration": expected a number from 0.1 to 60, not -1)"},
        {"requestReviewLevels", "[5, 3000000000]",
         R"(field "requestReviewLevels": item 1: expected an integer from 1 to 1000000, not 3000000000)"},
        {"levelMax", "1e400", R"(not valid JSON: number overflow parsing '1e400')"},
        {"levelMax", digits401, "not valid JSON: number overflow parsing '" + digits401 + "'"},
    };
    for (const auto& c : constants) {
        SCOPED_TRACE(c.line);
        nlohmann::ordered_json j = nlohmann::ordered_json::parse(shipped);
        // A placeholder again, because assigning to the tree could not express 1e400 or the 401
        // digits. The replacement below covers the three characters of "@" with its quotes.
        j[c.field] = "@";
        std::string text = j.dump();
        text.replace(text.find("\"@\""), 3, c.value);
        SaveTest::LogCapture log;
        Zumbra::AppConst::Values v;
        // The return value is 1 both for a single bad field and for a file refused as a whole.
        EXPECT_EQ(Zumbra::AppConst::Parse("AppConst", text, v), 1);
        // The field out of range keeps its default; the others keep what the shipped file says
        // (the whole file is refused when it is not JSON at all).
        Zumbra::AppConst::Values kept;
        // For levelMax, kept is left at the defaults, so each comparison below then expects a
        // default, as nothing of the file was used.
        if (c.field != "levelMax") Zumbra::AppConst::Parse("AppConst", shipped, kept);
        const Zumbra::AppConst::Values defaults;
        EXPECT_EQ(v.earningRate, c.field == "earningRate" ? defaults.earningRate : kept.earningRate);
        EXPECT_EQ(v.bloodSuckingDuration,
                  c.field == "bloodSuckingDuration" ? defaults.bloodSuckingDuration : kept.bloodSuckingDuration);
        // The list is dropped as a whole: the valid 5 in front of the bad item is not kept.
        EXPECT_EQ(v.requestReviewLevels,
                  c.field == "requestReviewLevels" ? defaults.requestReviewLevels : kept.requestReviewLevels);
        const std::vector<std::string> lines = ContentTest::ContentLines(log);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], "Content: AppConst: " + c.line);
    }

    // Tuning values delivered from outside: the same, and the default stays.
    SaveTest::LogCapture log;
    // These values arrive as strings, so the number has to be parsed as well as checked.
    // 99999999999 is also too large for a 32-bit int and must not wrap into the allowed range.
    Zumbra::RemoteConfigManager::Load({{"player_speed", "-5"}, {"clear_unit_num", "99999999999"}});
    // Compared with a freshly made RemoteConfigData, whose values are the defaults; the log lines
    // below give them as 70 and 50.
    EXPECT_EQ(Zumbra::RemoteConfigManager::player_speed(), Zumbra::RemoteConfigData{}.player_speed);
    EXPECT_EQ(Zumbra::RemoteConfigManager::clear_unit_num(), Zumbra::RemoteConfigData{}.clear_unit_num);
    const std::vector<std::string> expected = {
        R"(RemoteConfig: "player_speed" = "-5" is not a number from 0.01 to 10000; keeping 70)",
        R"(RemoteConfig: "clear_unit_num" = "99999999999" is not an integer from 0 to 100000; keeping 50)",
    };
    // The whole log is compared, not just the content lines, so any additional message fails the
    // test.
    EXPECT_EQ(log.Lines(), expected);
}

TEST_F(HostileContentTest, AStageThatCannotBePlayedIsRefusedByNameAndTheFirstIsPlayedInstead) {
    // A straight course 30 long: the least a stage needs here to be accepted in place of the
    // refused one.
    const std::string good = R"({"name": "Good", "components": [{"type": "CoursePath",
        "points": [[0, 0, 0], [0, 0, 10], [0, 0, 20], [0, 0, 30]]}]})";
    // The first stage has no CoursePath; the second has one whose four points coincide, so it has
    // no length. Both must end in the same line.
    const struct {
        const char* stage;
        const char* line;
    } cases[] = {
        {R"({"name": "NoCourse"})", "Content: Stages/002: cannot be played: no usable CoursePath"},
        {R"({"name": "Flat", "components": [{"type": "CoursePath",
            "points": [[3, 0, 3], [3, 0, 3], [3, 0, 3], [3, 0, 3]]}]})",
         "Content: Stages/002: cannot be played: no usable CoursePath"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        ContentTest::TempContent content;
        content.Write("Stages/001", good);
        content.Write("Stages/002", c.stage);
        // Level 2 makes the loader ask for Stages/002, the broken one.
        Zumbra::PlayData::Instance().PlayingLevel = 2;
        SaveTest::LogCapture log;
        GameObject& stage = GameObject::Create("Stage");
        // The loader receives the check for a playable stage as an argument, so this test goes
        // through the same function the game provides.
        stage.AddComponent<Zumbra::Game::StageLoader>(Zumbra::Game::StageProblem);
        runtime.RunFrames(1);
        std::vector<std::string> lines = ContentTest::ContentLines(log);
        // The flat course is also reported by the component itself, and the stage without a course
        // is not. Removing that line leaves the same two in both cases. The refusal line stays, as
        // it has no parentheses around the name.
        std::erase_if(lines,
                      [](const std::string& l) { return l.find("(CoursePath)") != std::string::npos; });
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], c.line);
        EXPECT_EQ(lines[1], "Content: Stages/002: refused; playing Stages/001 in its place");
        std::vector<GameObject*> built;
        for (std::size_t i = 0; i < stage.GetTransform().ChildCount(); ++i) {
            GameObject& child = stage.GetTransform().GetChild(i).GetGameObject();
            // A refused stage may still be listed as a child after it was destroyed, so only live
            // children count as built.
            if (!child.IsDestroyed()) built.push_back(&child);
        }
        ASSERT_EQ(built.size(), 1u);
        EXPECT_EQ(built[0]->Name(), "Good");
        // Clears the stage before the next case makes another with the same name.
        Destroy(stage);
        runtime.RunFrames(1);
    }
}

TEST_F(HostileContentTest, AFileThatIsNotARegularFileOrIsTooLargeIsRefusedWithoutWaiting) {
    SaveTest::TempDir dir;
    const std::filesystem::path fifo = dir.Path() / "fifo.json";
    // 0600 lets the owner read and write, so a refusal comes from the kind of file and not from
    // its permissions.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path big = dir.Path() / "big.json";
    std::ofstream(big).close();
    // Sets the size without writing any data; 5000 bytes is just over the 4096 allowed below.
    std::filesystem::resize_file(big, 5000);

    // Opening the FIFO with no writer would block for ever; this returns at once.
    EXPECT_EQ(Engine::FileText::Read(fifo, 4096).error, "not a regular file");
    // A character device that never ends: reading it to the end would not return.
    EXPECT_EQ(Engine::FileText::Read("/dev/zero", 4096).error, "not a regular file");
    EXPECT_EQ(Engine::FileText::Read(big, 4096).error, "larger than 4 KB");
    // A missing file has its own status, so a caller can tell it from one that exists but is
    // refused.
    EXPECT_EQ(Engine::FileText::Read(dir.Path() / "none.json", 4096).status,
              Engine::FileText::Status::Missing);
    // The same file passes when the limit equals its size, so the limit itself is still allowed.
    EXPECT_EQ(Engine::FileText::Read(big, 5000).text.size(), 5000u);

    // The readers of the files the game keeps beside its save, and a content file.
    SaveTest::LogCapture log;
    Vantrel::TovikKit::ConsentDialog::LoadAnswer(fifo);
    // An unreadable answer counts as no answer, so the player is asked again and consent is never
    // assumed.
    EXPECT_FALSE(Vantrel::TovikKit::ConsentDialog::HasAnswer());
    Vantrel::TovikKit::RemoteVariables::Load(fifo);
    EXPECT_TRUE(Vantrel::TovikKit::RemoteVariables::All().empty());
    ContentTest::TempContent content;
    // The FIFO stands where the content file would be, so the ordinary lookup by address finds it.
    ASSERT_EQ(::mkfifo((content.Path() / "AppConst.json").c_str(), 0600), 0);
    EXPECT_FALSE(Engine::Resources::LoadText("AppConst"));
    const std::vector<std::string> lines = log.Lines();
    const std::vector<std::string> expected = {
        "TovikKit: Consent: " + fifo.string() + " cannot be read: not a regular file; asking again",
        "TovikKit: Remote variables: " + fifo.string() +
            " cannot be read: not a regular file; none delivered",
        "Content: AppConst: cannot read " + (content.Path() / "AppConst.json").string() +
            ": not a regular file",
    };
    EXPECT_EQ(lines, expected);
}
