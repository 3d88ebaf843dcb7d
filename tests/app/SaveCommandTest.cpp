// `swarm save`: show reads without touching, set goes through the game's rules, reset clears.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/SaveCommand.h"
#include "core/save/CryptoUtil.h"
#include "tests/core/save/SaveTestSupport.h"

using namespace Swarm::App;

namespace {
// Runs the save commands in-process against a temporary folder and checks exit status, both output
// streams and the files left behind. Nothing but the disk carries over from one Run to the next,
// so a set followed by a show proves the value was stored and read back. Status 0 is success, 1 a
// refusal or no save, 2 a damaged value.
struct SaveCommandTest : ::testing::Test {
    SaveTest::TempDir dir;
    std::ostringstream out, err;
    // Empties both streams first, so a test sees the output of the latest command alone.
    int Run(std::string action, std::string key = {}, std::string value = {}) {
        out.str("");
        err.str("");
        Options o;
        o.dataDir = dir.Path().string();
        o.saveAction = std::move(action);
        o.saveKey = std::move(key);
        o.saveValue = std::move(value);
        return RunSaveCommand(o, out, err);
    }
    // A key's file is named by the SHA-256 hash of the key, which lets a test damage or look for a
    // single value.
    std::filesystem::path FileOf(std::string_view key) const {
        return dir.Path() / "serialize_data" / Zumbra::CryptoUtil::Hash(key, Zumbra::HashAlgorithm::SHA256);
    }
};
}  // namespace

TEST_F(SaveCommandTest, SetThenShow) {
    EXPECT_EQ(Run("show"), 0);
    EXPECT_EQ(out.str(), "{}\n");
    EXPECT_EQ(Run("set", "Level", "0"), 0);
    EXPECT_EQ(out.str(), "{\"Level\":1}\n") << "the write rule applies";
    EXPECT_EQ(Run("set", "SelectedSkin", "SKIN_GOLD"), 0);
    EXPECT_EQ(Run("set", "HapticEnabled", "false"), 0);
    EXPECT_EQ(Run("set", "FirstLaunch", "638700000000000000"), 0);
    EXPECT_EQ(Run("show"), 0);
    // The whole text is compared, so key order and value types count; FirstLaunch is far beyond 32
    // bits and must still print as an integer.
    EXPECT_EQ(out.str(),
              "{\"Level\":1,\"SelectedSkin\":\"SKIN_GOLD\",\"HapticEnabled\":false,\"FirstLaunch\":638700000000000000}\n");
}

TEST_F(SaveCommandTest, RefusedKeysAndValuesChangeNothing) {
    struct Case {
        const char* key;
        const char* value;
    };
    // In turn: an unknown key, a word and a fraction for an integer, a number above the 32-bit
    // limit of 2147483647, a non-boolean, a non-finite gauge and an unknown skin.
    for (Case c : {Case{"Levle", "3"}, Case{"Level", "three"}, Case{"Level", "3.5"}, Case{"Coin", "99999999999"},
                   Case{"HapticEnabled", "yes"}, Case{"SkinGauge", "nan"}, Case{"SelectedSkin", "SKIN_NOPE"}}) {
        EXPECT_EQ(Run("set", c.key, c.value), 1) << c.key << " " << c.value;
        EXPECT_FALSE(err.str().empty());
    }
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "serialize_data" / Zumbra::CryptoUtil::Hash("Level", Zumbra::HashAlgorithm::SHA256)));
}

TEST_F(SaveCommandTest, ShowReportsADamagedFileAndLeavesItAlone) {
    ASSERT_EQ(Run("set", "Coin", "5"), 0);
    { std::ofstream(FileOf("Coin"), std::ios::binary) << "rubbish"; }
    // The damaged key is listed as null, which keeps it distinct from a key never saved, which is
    // left out.
    EXPECT_EQ(Run("show"), 2);
    EXPECT_EQ(out.str(), "{\"Coin\":null}\n");
    EXPECT_NE(err.str().find("Coin"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(FileOf("Coin"))) << "show changes nothing on disk";

    // This folder sits beside serialize_data, so a reset that removed only the latter would leave
    // it.
    const auto kept = dir.Path() / "serialize_data.new";
    std::filesystem::create_directory(kept);
    { std::ofstream(kept / "old", std::ios::binary) << "old"; }
    EXPECT_EQ(Run("reset"), 0);
    EXPECT_FALSE(std::filesystem::exists(FileOf("Coin")));
    EXPECT_FALSE(std::filesystem::exists(kept)) << "nor the set a flush kept";
    EXPECT_EQ(Run("show"), 0);
    EXPECT_EQ(out.str(), "{}\n");
}

TEST_F(SaveCommandTest, ShowOnAFolderThatDoesNotExistSaysThereIsNoSave) {
    Options o;
    // Run always passes the existing temporary folder, where an empty save shows {} with status 0;
    // a missing folder needs its own options.
    o.dataDir = (dir.Path() / "nowhere").string();
    o.saveAction = "show";
    EXPECT_EQ(RunSaveCommand(o, out, err), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("no save"), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(o.dataDir)) << "show makes nothing";
}
