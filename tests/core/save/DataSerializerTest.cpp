// The save store: what reaches the disk and when, removal, damaged files and the atomic replace.
// Each test works in a temporary directory of its own through a fresh store (its own Runtime's).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <set>

#include "SaveTestSupport.h"
#include "core/save/DataSerializer.h"
#include "core/save/SaveFormatter.h"
#include "engine/Runtime.h"

using namespace Zumbra;
using SaveTest::Bytes;
using Zumbra::Skin::ENUM_SKIN;

namespace {

class DataSerializerTest : public ::testing::Test {
protected:
    void SetUp() override { DataSerializer::ResetForTests(dir.Path()); }

    // A process that dies without an apply, then starts again: the cache is gone, the files stay.
    void Restart() {
        DataSerializer::ResetForTests(dir.Path());
        CountWrites();
    }
    // Counts the files the store writes from now on, by key file name.
    void CountWrites() {
        writes.clear();
        DataSerializer::Instance().SetFaultHook(
            [this](SaveFile::Step step, const std::filesystem::path& file) {
                // One key replaced in place is written as "<hash>.tmp", a set as "<hash>".
                if (step == SaveFile::Step::WriteTemp) ++writes[file.stem().string()];
                if (step == SaveFile::Step::WriteFile) ++writes[file.filename().string()];
                return SaveFile::Fault::None;
            });
    }
    std::filesystem::path FileOf(std::string_view key) { return DataSerializer::GetFilePath(key); }
    std::filesystem::path WithSuffix(std::string_view key, const char* suffix) {
        auto path = FileOf(key);
        path += suffix;
        return path;
    }
    int WritesOf(std::string_view key) {
        const std::string name = FileOf(key).filename().string();
        return writes.count(name) ? writes[name] : 0;
    }
    static Bytes FileBytes(const SaveValue& v) {
        Bytes file = {0};
        const Bytes payload = SaveFormatter::Serialize(v);
        file.insert(file.end(), payload.begin(), payload.end());
        return file;
    }

    SaveTest::TempDir dir;
    std::map<std::string, int> writes;
    Engine::Runtime runtime;  // the store is the run's
};

}  // namespace

// The store in a few lines: values live in memory until Apply writes one small file per key.
TEST_F(DataSerializerTest, ApplyWritesOneFilePerKeyNamedBySha256) {
    EXPECT_FALSE(DataSerializer::ExistsData("Level"));
    DataSerializer::SetData("Level", std::int32_t{1});
    EXPECT_TRUE(DataSerializer::ExistsData("Level"));
    EXPECT_EQ(DataSerializer::GetData<std::int32_t>("Level"), 1);
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path())) << "nothing on disk before an apply";

    ASSERT_TRUE(DataSerializer::Apply());
    const auto file = dir.Path() / "1709305c9fa966d14f56f0da3c3614bbc10adcf53d72f90341bb96d24afcfca3";
    EXPECT_EQ(DataSerializer::GetFilePath("Level"), std::filesystem::weakly_canonical(file));
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(SaveTest::ReadBytes(file), FileBytes(std::int32_t{1})) << "flags byte 0, then the boxed Int32";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1) << "no .tmp left behind";

    Restart();
    EXPECT_EQ(DataSerializer::GetData<std::int32_t>("Level"), 1);
    EXPECT_EQ(DataSerializer::GetData<std::int32_t>("Coin", 7), 7)
        << "a missing key gives the caller's default";
    EXPECT_EQ(DataSerializer::GetData<std::int32_t>("Coin"), std::nullopt);
    EXPECT_FALSE(DataSerializer::ExistsData("Coin")) << "reading with a default stores nothing";
    EXPECT_EQ(DataSerializer::GetOrAddData<std::int32_t>("Coin", 7), 7);
    EXPECT_EQ(DataSerializer::GetData<std::int32_t>("Coin"), 7) << "now in the cache, for the next apply";
}

TEST_F(DataSerializerTest, WritesHappenOnceAtApplyForEveryChangedKeyAndOnlyThose) {
    CountWrites();
    const char* keys[] = {"Level",        "Coin",     "StartUnit",
                          "EarningLevel", "HaveSkin", "RewardedAdDisplayedCount"};
    for (const char* key : keys)
        DataSerializer::SetData(key, std::int32_t{1});
    DataSerializer::SetData("Coin", std::int32_t{250});  // twice before an apply
    ASSERT_TRUE(DataSerializer::Apply());
    for (const char* key : keys)
        EXPECT_EQ(WritesOf(key), 1) << key;

    CountWrites();
    ASSERT_TRUE(DataSerializer::Apply());
    EXPECT_TRUE(writes.empty()) << "an apply with nothing changed writes nothing";

    DataSerializer::SetData("Level", std::int32_t{1});  // the value it already holds
    DataSerializer::SetData("HaveSkin", std::int32_t{9});
    ASSERT_TRUE(DataSerializer::Apply());
    EXPECT_EQ(writes.size(), 2u);
    EXPECT_EQ(WritesOf("Level"), 1) << "an equal value is still rewritten";
    EXPECT_EQ(WritesOf("HaveSkin"), 1);

    Restart();
    EXPECT_EQ(DataSerializer::GetData<std::int32_t>("Coin"), 250) << "the second of two writes";
    EXPECT_EQ(DataSerializer::GetData<std::int32_t>("HaveSkin"), 9);
}

TEST_F(DataSerializerTest, AProcessKilledBeforeApplyKeepsTheOldFile) {
    DataSerializer::SetData("Coin", std::int32_t{100}, /*withApply=*/true);
    DataSerializer::SetData("Coin", std::int32_t{900});
    DataSerializer::SetData("Level", std::int32_t{4});
    EXPECT_EQ(DataSerializer::GetData<std::int32_t>("Coin"), 900) << "reads see the cache at once";
    Restart();
    EXPECT_EQ(DataSerializer::GetData<std::int32_t>("Coin"), 100);
    EXPECT_FALSE(DataSerializer::ExistsData("Level"));
}

TEST_F(DataSerializerTest, RemovedKeysExistUntilTheApplyDeletesTheirFile) {
    DataSerializer::SetData("Coin", std::int32_t{100}, true);
    Restart();
    DataSerializer::RemoveData("Coin");
    EXPECT_TRUE(DataSerializer::ExistsData("Coin"));
    EXPECT_EQ(DataSerializer::GetData<std::int32_t>("Coin"), std::nullopt);
    EXPECT_EQ(DataSerializer::GetData<std::int32_t>("Coin", 7), 0) << "removed, not missing: T's empty value";
    EXPECT_TRUE(std::filesystem::exists(FileOf("Coin")));
    ASSERT_TRUE(DataSerializer::Apply());
    EXPECT_FALSE(std::filesystem::exists(FileOf("Coin")));
    EXPECT_FALSE(DataSerializer::ExistsData("Coin"));
    EXPECT_EQ(DataSerializer::GetData<std::int32_t>("Coin", 7), 7);

    // A write after a remove brings the key back; removing a key that never existed does nothing.
    DataSerializer::SetData("Level", std::int32_t{3}, true);
    DataSerializer::RemoveData("Level");
    DataSerializer::SetData("Level", std::int32_t{5});
    DataSerializer::RemoveData("Nothing", true);
    ASSERT_TRUE(DataSerializer::Apply());
    EXPECT_FALSE(DataSerializer::ExistsData("Nothing"));
    Restart();
    EXPECT_EQ(DataSerializer::GetData<std::int32_t>("Level"), 5);
    DataSerializer::RemoveData("Level", /*withApply=*/true);
    EXPECT_FALSE(std::filesystem::exists(FileOf("Level")));
}

// The change count is what the per-frame watches of saved values trust: every change of a value
// moves it, a read of a cached or stored value does not, and a store opened anew never repeats it.
TEST_F(DataSerializerTest, TheChangeCountMovesOnEveryChangeAndOnlyThen) {
    DataSerializer::SetData("Coin", std::int32_t{100}, true);
    Restart();
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"a set", [] { DataSerializer::SetData("Coin", std::int32_t{5}); }},
        {"a default added", [] { (void)DataSerializer::GetOrAddData<std::int32_t>("Level", 1); }},
        {"a removal", [] { DataSerializer::RemoveData("Coin"); }},
        {"a clear", [] { (void)DataSerializer::ClearAllData(); }},
        {"a store opened anew", [this] { Restart(); }},
    };
    for (const auto& [what, step] : steps) {
        SCOPED_TRACE(what);
        (void)DataSerializer::GetData<std::int32_t>("Coin");  // loads the file, if any
        const std::uint64_t before = DataSerializerImpl::ChangeCount();
        (void)DataSerializer::GetData<std::int32_t>("Coin");
        (void)DataSerializer::ExistsData("Level");
        (void)DataSerializer::Apply();
        EXPECT_EQ(DataSerializerImpl::ChangeCount(), before) << "reads and applies change nothing";
        step();
        EXPECT_GT(DataSerializerImpl::ChangeCount(), before);
    }
}

TEST_F(DataSerializerTest, ReadsAskForTheStoredType) {
    DataSerializer::SetData("SelectedSkin", ENUM_SKIN::SKIN_BAT);
    DataSerializer::SetData("HaveSkin", std::int32_t{(1 << 18) | 1});
    DataSerializer::SetData("FirstLaunch", std::int64_t{638700000000000000});
    DataSerializer::SetData("SkinGauge", 1.0f / 3.0f);
    DataSerializer::SetData("HapticEnabled", false);
    ASSERT_TRUE(DataSerializer::Apply());
    Restart();
    EXPECT_EQ(DataSerializer::GetData<ENUM_SKIN>("SelectedSkin"), ENUM_SKIN::SKIN_BAT);
    EXPECT_EQ(DataSerializer::GetData<std::int32_t>("SelectedSkin"), 3) << "a skin reads as an int";
    EXPECT_EQ(DataSerializer::GetData<ENUM_SKIN>("HaveSkin"), static_cast<ENUM_SKIN>((1 << 18) | 1));
    EXPECT_EQ(DataSerializer::GetData<std::int64_t>("FirstLaunch"), 638700000000000000);
    EXPECT_EQ(DataSerializer::GetData<float>("SkinGauge"), 1.0f / 3.0f);
    EXPECT_EQ(DataSerializer::GetData<bool>("HapticEnabled", true), false);

    // A value set this run and read as another type is the caller's mistake: logged, no value, kept.
    SaveTest::LogCapture log;
    DataSerializer::SetData("Coin", true);
    EXPECT_EQ(DataSerializer::GetData<std::int32_t>("Coin", 5), 5);
    EXPECT_NE(log.Text().find("Save: key \"Coin\" holds a System.Boolean, read as a System.Int32"),
              std::string::npos)
        << log.Text();
    EXPECT_EQ(DataSerializer::GetData<bool>("Coin"), true);
}

TEST_F(DataSerializerTest, ALeftoverTmpFileIsIgnoredAndReplacedByTheNextWrite) {
    DataSerializer::SetData("Coin", std::int32_t{100}, true);
    SaveTest::WriteBytes(WithSuffix("Coin", ".tmp"), Bytes{0xde, 0xad});
    SaveTest::WriteBytes(WithSuffix("Level", ".tmp"), FileBytes(std::int32_t{8}));  // a tmp with no file
    Restart();
    EXPECT_EQ(DataSerializer::GetData<std::int32_t>("Coin"), 100);
    EXPECT_FALSE(DataSerializer::ExistsData("Level"));
    DataSerializer::SetData("Coin", std::int32_t{200}, true);
    EXPECT_FALSE(std::filesystem::exists(WithSuffix("Coin", ".tmp")));
    Restart();
    EXPECT_EQ(DataSerializer::GetData<std::int32_t>("Coin"), 200);
}

TEST_F(DataSerializerTest, CompressedAndEncryptedFilesReadWhateverTheOptions) {
    const auto vectors = SaveTest::LoadVectors();
    const auto gzipRow = std::find_if(vectors.begin(), vectors.end(), [](const auto& r) {
        return r.type == "file" && r.value.rfind("flags=2", 0) == 0;
    });
    ASSERT_NE(gzipRow, vectors.end());
    SaveTest::WriteBytes(FileOf("Coin"), gzipRow->bytes);
    EXPECT_FALSE(DataSerializer::Instance().Config().EnableCompression);
    EXPECT_EQ(DataSerializer::GetData<std::int32_t>("Coin"), 42) << "the flags byte decides, not the option";

    // Both transforms through the store; a store without the key cannot read the file.
    DataSerializer::EnableCompression();
    DataSerializer::EnableEncryption("secret-key");
    DataSerializer::SetData("Level", std::int32_t{12}, true);
    EXPECT_EQ(SaveTest::ReadBytes(FileOf("Level")).at(0), SaveFile::FlagCompress | SaveFile::FlagCrypt);
    Restart();
    DataSerializer::EnableEncryption("secret-key");
    EXPECT_EQ(DataSerializer::GetData<std::int32_t>("Level"), 12);
    Restart();
    SaveTest::LogCapture log;
    EXPECT_EQ(DataSerializer::GetData<std::int32_t>("Level", 1), 1);
    EXPECT_TRUE(std::filesystem::exists(WithSuffix("Level", ".corrupt")));
}

TEST_F(DataSerializerTest, ADamagedFileReadsAsMissingAndIsMovedAside) {
    const Bytes good = FileBytes(std::int32_t{57});
    struct Case {
        const char* what;
        Bytes bytes;
        bool decodes;  // a good file of a type the key is not read as
    };
    const Case cases[] = {
        {"empty", {}, false},
        {"flags only", {0}, false},
        {"truncated", Bytes(good.begin(), good.end() - 3), false},
        {"garbage", Bytes(80, 0x5a), false},
        {"wrong type", FileBytes(true), true},
        {"long where an int is read", FileBytes(std::int64_t{57}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        SaveTest::WriteBytes(FileOf("Coin"), c.bytes);
        SaveTest::WriteBytes(WithSuffix("Coin", ".corrupt"), Bytes{1, 2, 3});  // an older one is replaced
        SaveTest::LogCapture log;
        EXPECT_EQ(DataSerializer::ExistsData("Coin"), c.decodes) << "only the type is checked later";
        EXPECT_EQ(DataSerializer::GetOrAddData<std::int32_t>("Coin", 0), 0);
        EXPECT_FALSE(std::filesystem::exists(FileOf("Coin")));
        EXPECT_EQ(SaveTest::ReadBytes(WithSuffix("Coin", ".corrupt")), c.bytes) << "nothing is lost";
        ASSERT_EQ(log.Lines().size(), 1u);
        const std::string line = log.Lines()[0];
        EXPECT_EQ(line.rfind("Save: key \"Coin\"", 0), 0u) << line;
        EXPECT_NE(line.find(FileOf("Coin").string()), std::string::npos) << line;

        ASSERT_TRUE(DataSerializer::Apply());
        EXPECT_EQ(SaveTest::ReadBytes(FileOf("Coin")), FileBytes(std::int32_t{0}))
            << "the next apply repairs it";
    }
}

TEST_F(DataSerializerTest, AFailedWriteLeavesTheOldFileWhole) {
    DataSerializer::SetData("Coin", std::int32_t{100}, true);
    DataSerializer::SetData("Level", std::int32_t{3}, true);
    const Bytes old = SaveTest::ReadBytes(FileOf("Coin"));
    for (SaveFile::Step failing :
         {SaveFile::Step::WriteTemp, SaveFile::Step::SyncTemp, SaveFile::Step::Rename}) {
        SCOPED_TRACE(static_cast<int>(failing));
        DataSerializer::Instance().SetFaultHook(
            [failing](SaveFile::Step step, const std::filesystem::path&) {
                return step == failing ? SaveFile::Fault::Io : SaveFile::Fault::None;
            });
        DataSerializer::SetData("Coin", std::int32_t{999});
        SaveTest::LogCapture log;
        const SaveStatus status = DataSerializer::Apply();
        ASSERT_FALSE(status);
        EXPECT_EQ(status.Error().Code, SaveErrc::Io);
        EXPECT_EQ(SaveTest::ReadBytes(FileOf("Coin")), old);
        EXPECT_FALSE(std::filesystem::exists(WithSuffix("Coin", ".tmp")));
        ASSERT_EQ(log.Lines().size(), 2u);
        EXPECT_EQ(log.Lines()[0], "Filed to write file : filepath=" + FileOf("Coin").string());
        EXPECT_EQ(log.Lines()[1], status.Error().Message);
        EXPECT_FALSE(DataSerializer::Instance().PeekCacheData("Coin")->Saved) << "still to be written";
    }
    DataSerializer::Instance().SetFaultHook({});
    ASSERT_TRUE(DataSerializer::Apply()) << "the value left unsaved is written at the next apply";
    Restart();
    EXPECT_EQ(DataSerializer::GetData<std::int32_t>("Coin"), 999);
}

TEST_F(DataSerializerTest, AFullApplyWritesAllItsKeysOrNone) {
    // "B" fails, after "A" was written: neither reaches the disk, both wait for the next apply.
    DataSerializer::SetData("A", std::int32_t{1});
    DataSerializer::SetData("B", std::int32_t{2});
    const auto fileOfB = FileOf("B").filename();
    DataSerializer::Instance().SetFaultHook([&](SaveFile::Step step, const std::filesystem::path& file) {
        return step == SaveFile::Step::WriteFile && file.filename() == fileOfB ? SaveFile::Fault::Io
                                                                                : SaveFile::Fault::None;
    });
    SaveTest::LogCapture log;
    EXPECT_FALSE(DataSerializer::Apply());
    EXPECT_FALSE(std::filesystem::exists(FileOf("A")));
    EXPECT_FALSE(std::filesystem::exists(FileOf("B")));
    DataSerializer::Instance().SetFaultHook({});
    EXPECT_TRUE(DataSerializer::Apply());
    EXPECT_TRUE(std::filesystem::exists(FileOf("A")));
    EXPECT_TRUE(std::filesystem::exists(FileOf("B")));
}

// What a power cut may not undo: every new file of a set is flushed exactly once before the swap,
// and so is the folder that holds them; the folder the swap renamed is flushed after it.
TEST_F(DataSerializerTest, EveryFileOfASetIsFlushedOnceBeforeTheSwapAndTheSwapAfter) {
    using Step = SaveFile::Step;
    std::vector<std::pair<Step, std::string>> steps;
    DataSerializer::Instance().SetFaultHook([&](Step step, const std::filesystem::path& file) {
        steps.emplace_back(step, file.filename().string());
        return SaveFile::Fault::None;
    });
    const char* const keys[] = {"A", "B", "C", "D", "E"};
    for (int i = 0; i < 5; ++i)
        DataSerializer::SetData(keys[i], std::int32_t{i});
    ASSERT_TRUE(DataSerializer::Apply());
    const auto at = [&](Step step, const std::string& name = {}) {
        std::vector<std::size_t> found;
        for (std::size_t i = 0; i < steps.size(); ++i)
            if (steps[i].first == step && (name.empty() || steps[i].second == name)) found.push_back(i);
        return found;
    };
    ASSERT_EQ(at(Step::Exchange).size(), 1u);
    const std::size_t swap = at(Step::Exchange)[0];
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        const std::string name = FileOf(key).filename().string();
        ASSERT_EQ(at(Step::WriteFile, name).size(), 1u);
        ASSERT_EQ(at(Step::SyncFile, name).size(), 1u);
        EXPECT_LT(at(Step::WriteFile, name)[0], at(Step::SyncFile, name)[0]);
        EXPECT_LT(at(Step::SyncFile, name)[0], swap);
        EXPECT_EQ(DataSerializer::GetData<std::int32_t>(key, -1), key[0] - 'A');
    }
    ASSERT_EQ(at(Step::SyncSet).size(), 1u);
    EXPECT_LT(at(Step::SyncSet)[0], swap);
    ASSERT_EQ(at(Step::SyncParent).size(), 1u);
    EXPECT_GT(at(Step::SyncParent)[0], swap);
}

// A later flush of the same run builds its set in the one the swap before replaced: only the files
// that differ from the saves are written and flushed, and the folder is not flushed when no name
// came or went.
TEST_F(DataSerializerTest, ALaterFlushWritesAndFlushesOnlyItsChangedFiles) {
    using Step = SaveFile::Step;
    const char* const keys[] = {"A", "B", "C", "D", "E"};
    // The run's first flush builds a new set; the second builds in the (empty) folder it replaced.
    for (int flush = 0; flush < 2; ++flush) {
        for (int i = 0; i < (flush == 0 ? 5 : 2); ++i)
            DataSerializer::SetData(keys[i], std::int32_t{10 * flush + i});
        ASSERT_TRUE(DataSerializer::Apply());
    }
    std::vector<std::pair<Step, std::string>> steps;
    DataSerializer::Instance().SetFaultHook([&](Step step, const std::filesystem::path& file) {
        steps.emplace_back(step, file.filename().string());
        return SaveFile::Fault::None;
    });
    DataSerializer::SetData("A", std::int32_t{100});
    DataSerializer::SetData("B", std::int32_t{101});
    ASSERT_TRUE(DataSerializer::Apply());
    const std::string a = FileOf("A").filename().string(), b = FileOf("B").filename().string();
    const std::vector<std::pair<Step, std::string>> expected = {
        {Step::WriteFile, a}, {Step::WriteFile, b}, {Step::SyncFile, a},
        {Step::SyncFile, b},  {Step::Exchange, dir.Path().filename().string()},
        {Step::SyncParent, dir.Path().parent_path().filename().string()}};
    EXPECT_EQ(steps, expected);
    Restart();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(DataSerializer::GetData<std::int32_t>(keys[i], -1), i < 2 ? 100 + i : i) << keys[i];
}

// The set kept from the last swap, changed behind the store's back (or by a key written alone since):
// the next flush still leaves exactly the saves it should, and never writes a file of the saves
// through a second name of it.
TEST_F(DataSerializerTest, AKeptSetThatDiffersFromTheSavesIsBroughtBackToThem) {
    using Fault = SaveFile::Fault;
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path& kept, const std::filesystem::path& saves)> change;
        std::int32_t c;  // C after the flush
    };
    const auto fileOf = [](const char* key) { return DataSerializer::GetFilePath(key).filename(); };
    const Case cases[] = {
        {"an unchanged key's file damaged",
         [&](auto& kept, auto&) {
             std::filesystem::remove(kept / fileOf("C"));  // a second name of the saves' file
             SaveTest::WriteBytes(kept / fileOf("C"), Bytes{0, 1, 2});
         },
         1},
        {"an unchanged key's file missing", [&](auto& kept, auto&) { std::filesystem::remove(kept / fileOf("C")); }, 1},
        {"a changed key's file longer than its new bytes",
         [&](auto& kept, auto&) {
             Bytes longer = SaveTest::ReadBytes(kept / fileOf("A"));
             longer.resize(longer.size() + 40, 7);
             SaveTest::WriteBytes(kept / fileOf("A"), longer);
         },
         1},
        {"files and a folder that are not the saves'",
         [&](auto& kept, auto&) {
             SaveTest::WriteBytes(kept / "stray", Bytes{1});
             std::filesystem::create_directory(kept / "folder");
             SaveTest::WriteBytes(kept / "folder" / "inside", Bytes{2});
         },
         1},
        {"the kept set gone", [&](auto& kept, auto&) { std::filesystem::remove_all(kept); }, 1},
        {"a key written alone since", [&](auto&, auto&) { ASSERT_TRUE(DataSerializer::SetData("C", std::int32_t{7}, true)); }, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path saves = dir.Path() / std::to_string(&c - cases), kept = std::filesystem::path(saves) += ".new";
        DataSerializer::ResetForTests(saves);
        for (std::int32_t flush = 1; flush <= 2; ++flush) {
            DataSerializer::SetData("A", flush);
            DataSerializer::SetData("B", flush);
            if (flush == 1) DataSerializer::SetData("C", std::int32_t{1});
            ASSERT_TRUE(DataSerializer::Apply());
        }
        ASSERT_TRUE(std::filesystem::is_directory(kept));
        c.change(kept, DataSerializer::Instance().SaveDirectory());
        DataSerializer::SetData("A", std::int32_t{3});
        DataSerializer::SetData("B", std::int32_t{3});
        ASSERT_TRUE(DataSerializer::Apply());
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(DataSerializer::Instance().SaveDirectory()))
            names.insert(entry.path().filename().string());
        EXPECT_EQ(names, (std::set<std::string>{fileOf("A"), fileOf("B"), fileOf("C")}));
        EXPECT_EQ(SaveTest::ReadBytes(FileOf("A")), FileBytes(std::int32_t{3}));
        EXPECT_EQ(SaveTest::ReadBytes(FileOf("C")), FileBytes(c.c));
        DataSerializer::ResetForTests(saves);
        EXPECT_EQ(DataSerializer::GetData<std::int32_t>("B", -1), 3);
        EXPECT_EQ(DataSerializer::GetData<std::int32_t>("C", -1), c.c);
    }

    // The kept set's A and B made second names of the saves' own files (a hard link, a symbolic
    // one): written through, a flush stopped before its swap would leave the saves half new.
    const std::filesystem::path saves = dir.Path() / "linked", kept = std::filesystem::path(saves) += ".new";
    DataSerializer::ResetForTests(saves);
    for (std::int32_t flush = 1; flush <= 2; ++flush) {
        DataSerializer::SetData("A", flush);
        DataSerializer::SetData("B", flush);
        ASSERT_TRUE(DataSerializer::Apply());
    }
    std::filesystem::remove(kept / fileOf("A"));
    std::filesystem::create_hard_link(FileOf("A"), kept / fileOf("A"));
    std::filesystem::remove(kept / fileOf("B"));
    std::filesystem::create_symlink(FileOf("B"), kept / fileOf("B"));
    DataSerializer::SetData("A", std::int32_t{3});
    DataSerializer::SetData("B", std::int32_t{3});
    DataSerializer::Instance().SetFaultHook([](SaveFile::Step step, const std::filesystem::path&) {
        return step == SaveFile::Step::Exchange ? Fault::Kill : Fault::None;
    });
    EXPECT_FALSE(DataSerializer::Apply());
    DataSerializer::ResetForTests(saves);
    EXPECT_EQ(DataSerializer::GetData<std::int32_t>("A", -1), 2);
    EXPECT_EQ(DataSerializer::GetData<std::int32_t>("B", -1), 2);
}

// A file system that cannot exchange two folders' names (an old kernel, some network mounts): the
// flush falls back to replacing its files one by one, says so, and leaves no staging folder behind;
// the next flush does the same, and the saves read back as written.
TEST_F(DataSerializerTest, WithoutAFolderSwapTheFilesAreReplacedOneByOne) {
    const std::filesystem::path saves = DataSerializer::Instance().SaveDirectory();
    const std::filesystem::path staging = std::filesystem::path(saves) += ".new";
    int swaps = 0;
    DataSerializer::Instance().SetFaultHook([&](SaveFile::Step step, const std::filesystem::path&) {
        if (step != SaveFile::Step::Exchange) return SaveFile::Fault::None;
        ++swaps;
        return SaveFile::Fault::Unsupported;
    });
    SaveTest::LogCapture log;
    for (std::int32_t flush = 1; flush <= 2; ++flush) {
        SCOPED_TRACE(flush);
        DataSerializer::SetData("A", flush);
        DataSerializer::SetData("B", flush * 10);
        if (flush == 1)
            DataSerializer::SetData("Gone", std::int32_t{7});
        else
            DataSerializer::RemoveData("Gone");
        ASSERT_TRUE(DataSerializer::Apply());
        EXPECT_EQ(swaps, flush);
        EXPECT_FALSE(std::filesystem::exists(staging));
        EXPECT_TRUE(std::filesystem::exists(FileOf("A")));
    }
    EXPECT_FALSE(std::filesystem::exists(FileOf("Gone")));
    const std::vector<std::string> lines = log.Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "Save: " + saves.string() + " cannot swap folders; the files of this flush are replaced one by one"),
              2);
    DataSerializer::Instance().SetFaultHook({});
    DataSerializer::ResetForTests(saves);
    EXPECT_EQ(DataSerializer::GetData<std::int32_t>("A", -1), 2);
    EXPECT_EQ(DataSerializer::GetData<std::int32_t>("B", -1), 20);
    EXPECT_EQ(DataSerializer::GetData<std::int32_t>("Gone", -1), -1);
}

TEST_F(DataSerializerTest, AVanishedSaveDirectoryFailsTheWriteCleanly) {
    DataSerializer::SetData("Coin", std::int32_t{1});
    std::filesystem::remove_all(DataSerializer::Instance().SaveDirectory());
    SaveTest::LogCapture log;
    const SaveStatus status = DataSerializer::Apply();
    ASSERT_FALSE(status);
    EXPECT_NE(status.Error().Message.find("No such file or directory"), std::string::npos)
        << status.Error().Message;
    EXPECT_EQ(log.Lines().at(0), "Filed to write file : filepath=" + FileOf("Coin").string());
}

TEST_F(DataSerializerTest, ADirectorySyncFailureIsReportedAfterTheReplace) {
    DataSerializer::Instance().SetFaultHook([](SaveFile::Step step, const std::filesystem::path&) {
        return step == SaveFile::Step::SyncDirectory ? SaveFile::Fault::Io : SaveFile::Fault::None;
    });
    DataSerializer::SetData("Coin", std::int32_t{5});
    SaveTest::LogCapture log;
    EXPECT_FALSE(DataSerializer::Apply());
    EXPECT_EQ(SaveTest::ReadBytes(FileOf("Coin")), FileBytes(std::int32_t{5})) << "the new file is in place";
    EXPECT_FALSE(DataSerializer::Instance().PeekCacheData("Coin")->Saved)
        << "written again next time, to be safe";
}

TEST_F(DataSerializerTest, PreLoadReadsEachFileOnceAndClearAllDataEmptiesEverything) {
    DataSerializer::SetData("Level", std::int32_t{6}, true);
    DataSerializer::SetData("Coin", std::int32_t{70}, true);
    Restart();
    const std::string keys[] = {"Level", "Coin", "Never"};
    DataSerializer::PreLoad(keys);
    std::filesystem::remove(FileOf("Level"));
    EXPECT_EQ(DataSerializer::GetData<std::int32_t>("Level"), 6) << "served from the cache";
    EXPECT_EQ(DataSerializer::Instance().PeekCacheData("Never"), nullptr);

    SaveTest::WriteBytes(WithSuffix("Coin", ".corrupt"), Bytes{1});
    ASSERT_TRUE(DataSerializer::ClearAllData());
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
    EXPECT_FALSE(DataSerializer::ExistsData("Coin"));
    EXPECT_FALSE(DataSerializer::ExistsData("Level"));
}

TEST(DataSerializerDirectoryTest, TheDefaultDirectoryIsInTheApplicationsDataPath) {
    SaveTest::TempDir dir;
    Engine::Runtime runtime;
    Engine::Application::Current().SetPersistentDataPath(dir.Path() / "data");
    EXPECT_EQ(DataSerializer::Instance().SaveDirectory(),
              std::filesystem::weakly_canonical(dir.Path() / "data" / "serialize_data"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "data" / "serialize_data"))
        << "created at first use";
}

// Every step of a flush of several keys, failing as the disk would or stopped as by a kill: after
// the next start, Coin, Level and the removed key are all from the old flush or all from the new
// one, and the files that were there before are still there. Both where the set is built: in a new
// folder (a run's first flush) and in the set the flush before replaced (every later one).
TEST_F(DataSerializerTest, AFlushOfSeveralKeysIsAllOrNothingAtEveryStep) {
    using Step = SaveFile::Step;
    using Fault = SaveFile::Fault;
    DataSerializer::SetData("Coin", std::int32_t{100});
    DataSerializer::SetData("Level", std::int32_t{3});
    DataSerializer::SetData("Gone", true);
    ASSERT_TRUE(DataSerializer::Apply());
    const Bytes aside = {9, 9, 9};
    SaveTest::WriteBytes(WithSuffix("Other", ".corrupt"), aside);
    Restart();  // each round starts a run: its first flush builds a new set

    struct Case {
        Step step;
        bool kept;  // built in the set the flush before replaced
    };
    const Case cases[] = {
        {Step::MakeSet, false},  {Step::LinkFile, false},   {Step::WriteFile, false}, {Step::SyncSet, false},
        {Step::SyncFile, false}, {Step::Exchange, false},   {Step::SyncParent, false}, {Step::WriteFile, true},
        {Step::UnlinkFile, true}, {Step::SyncSet, true},    {Step::SyncFile, true},   {Step::Exchange, true},
        {Step::SyncParent, true},
    };
    int round = 0;
    for (const Case& c : cases) {
        const Step step = c.step;
        const bool kept = c.kept;
        for (Fault fault : {Fault::Io, Fault::NoSpace, Fault::Kill}) {
            SCOPED_TRACE(testing::Message() << "step " << static_cast<int>(step) << (kept ? " in the kept set" : "")
                                            << ", fault " << static_cast<int>(fault));
            const std::int32_t oldCoin = DataSerializer::GetData<std::int32_t>("Coin", -1);
            const std::int32_t oldLevel = DataSerializer::GetData<std::int32_t>("Level", -1);
            if (!DataSerializer::ExistsData("Gone")) {
                // Brought back after a round that removed it.
                DataSerializer::SetData("Gone", true);
                ASSERT_TRUE(DataSerializer::Apply("Gone"));
            }
            if (kept) {
                DataSerializer::SetData("Coin", oldCoin);
                DataSerializer::SetData("Level", oldLevel);
                ASSERT_TRUE(DataSerializer::Apply());
            }
            ++round;
            DataSerializer::SetData("Coin", std::int32_t{1000 + round});
            DataSerializer::SetData("Level", std::int32_t{10 + round});
            DataSerializer::RemoveData("Gone");
            bool hit = false;
            DataSerializer::Instance().SetFaultHook([&](Step at, const std::filesystem::path&) {
                if (at != step || hit) return Fault::None;
                hit = true;
                return fault;
            });
            SaveTest::LogCapture log;
            const SaveStatus status = DataSerializer::Apply();
            ASSERT_TRUE(hit);
            const bool committed = step > Step::Exchange;
            // A failure after the swap is reported too, so that the flush is made again.
            if (fault != Fault::Kill) {
                EXPECT_FALSE(status);
            }
            if (fault == Fault::NoSpace && !status) {
                EXPECT_NE(status.Error().Message.find(std::strerror(ENOSPC)), std::string::npos);
            }
            if (fault != Fault::Kill && !committed) {
                EXPECT_EQ(DataSerializer::GetData<std::int32_t>("Coin"), 1000 + round) << "kept to retry";
                EXPECT_EQ(DataSerializer::GetFilePath("Coin").parent_path(), dir.Path());
            }

            Restart();
            EXPECT_EQ(DataSerializer::GetData<std::int32_t>("Coin"), committed ? 1000 + round : oldCoin);
            EXPECT_EQ(DataSerializer::GetData<std::int32_t>("Level"), committed ? 10 + round : oldLevel);
            EXPECT_EQ(DataSerializer::ExistsData("Gone"), !committed);
            EXPECT_EQ(SaveTest::ReadBytes(WithSuffix("Other", ".corrupt")), aside) << "not ours, kept";
            auto staging = dir.Path();
            staging += ".new";
            EXPECT_FALSE(std::filesystem::exists(staging)) << "the leftover set is deleted at start";
        }
    }
    // A reset is a flush too: stopped before its swap, every key is still there.
    const std::int32_t coin = DataSerializer::GetData<std::int32_t>("Coin", -1);
    DataSerializer::Instance().SetFaultHook([](Step at, const std::filesystem::path&) {
        return at == Step::Exchange ? Fault::Kill : Fault::None;
    });
    EXPECT_FALSE(DataSerializer::ClearAllData());
    Restart();
    EXPECT_EQ(DataSerializer::GetData<std::int32_t>("Coin"), coin);
    EXPECT_EQ(SaveTest::ReadBytes(WithSuffix("Other", ".corrupt")), aside);
}

// One key replaced in place, stopped before each step: the old value or the new, and the .tmp a kill
// leaves behind is deleted at the next start.
TEST_F(DataSerializerTest, AKilledWriteOfOneKeyLeavesItsOldOrNewFileAndNoTmp) {
    using Step = SaveFile::Step;
    DataSerializer::SetData("Coin", std::int32_t{1}, true);
    for (Step step : {Step::WriteTemp, Step::SyncTemp, Step::Rename, Step::SyncDirectory}) {
        SCOPED_TRACE(static_cast<int>(step));
        const std::int32_t old = DataSerializer::GetData<std::int32_t>("Coin", -1);
        DataSerializer::Instance().SetFaultHook([step](Step at, const std::filesystem::path&) {
            return at == step ? SaveFile::Fault::Kill : SaveFile::Fault::None;
        });
        EXPECT_FALSE(DataSerializer::SetData("Coin", old + 1, true));
        Restart();
        EXPECT_EQ(DataSerializer::GetData<std::int32_t>("Coin"), step == Step::SyncDirectory ? old + 1 : old);
        EXPECT_FALSE(std::filesystem::exists(WithSuffix("Coin", ".tmp")));
    }
    SaveTest::WriteBytes(WithSuffix("Level", ".tmp"), Bytes{0, 1});
    Restart();
    EXPECT_FALSE(std::filesystem::exists(WithSuffix("Level", ".tmp"))) << "any stale .tmp goes";
}

// A FIFO where a save file should be: refused at once (it is opened without blocking), moved aside,
// and a flush of several keys goes on around it.
TEST_F(DataSerializerTest, AFifoInTheSaveFolderIsRefusedWithoutBlocking) {
    ASSERT_EQ(::mkfifo(FileOf("Coin").c_str(), 0644), 0);
    SaveTest::LogCapture log;
    EXPECT_EQ(DataSerializer::GetData<std::int32_t>("Coin"), std::nullopt);
    EXPECT_NE(log.Lines().at(0).find("not a regular file"), std::string::npos) << log.Lines().at(0);
    EXPECT_FALSE(std::filesystem::exists(FileOf("Coin")));
    ASSERT_EQ(::mkfifo(FileOf("Level").c_str(), 0644), 0);
    EXPECT_FALSE(SaveFile::Read(FileOf("Level"), DataSerializerConfig{}));
    DataSerializer::SetData("Coin", std::int32_t{5});
    DataSerializer::SetData("Level", std::int32_t{2});
    ASSERT_TRUE(DataSerializer::Apply());
    Restart();
    EXPECT_EQ(DataSerializer::GetData<std::int32_t>("Coin"), 5);
    EXPECT_EQ(DataSerializer::GetData<std::int32_t>("Level"), 2);
}
