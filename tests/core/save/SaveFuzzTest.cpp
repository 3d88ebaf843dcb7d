// Damaged save files, made at random from real ones: truncated and bit-flipped files never crash the
// reader; each reads either as a value of the asked type or as a clean "missing" with the file
// moved aside. Seeded, so a failure repeats.
#include <gtest/gtest.h>

#include <random>

#include "SaveTestSupport.h"
#include "core/save/DataSerializerImpl.h"
#include "core/save/SaveFormatter.h"

using namespace Zumbra;
using SaveTest::Bytes;

namespace {

struct Sample {
    Bytes file;
    DataSerializerConfig config;
};

std::vector<Sample> Samples() {
    std::vector<Sample> samples;
    for (const auto& row : SaveTest::LoadVectors()) {
        if (row.type != "file") continue;
        DataSerializerConfig config;
        if (row.value.find("key=\"secret-key\"") != std::string::npos) config.CryptKey = "secret-key";
        if (row.value.find("iv=\"vector\"") != std::string::npos) config.CryptIv = "vector";
        samples.push_back({row.bytes, config});
    }
    Bytes skin = {0};
    const Bytes payload = SaveFormatter::Serialize(Skin::ENUM_SKIN::SKIN_GOLD);
    skin.insert(skin.end(), payload.begin(), payload.end());
    samples.push_back({skin, {}});
    return samples;
}

// Reads the key from `file` through a fresh store; checks the answer is one of the two clean ones and
// tells whether a value came back.
bool ExpectCleanAnswer(const std::filesystem::path& dir, const Sample& sample, const Bytes& file,
                       bool mustFail) {
    DataSerializerImpl store(dir);
    store.EnableEncryption(sample.config.CryptKey.value_or(""), sample.config.CryptIv);
    const auto path = store.GetFilePath("Key");
    auto aside = path;
    aside += ".corrupt";
    std::filesystem::remove(aside);
    SaveTest::WriteBytes(path, file);

    const std::optional<std::int32_t> value = store.GetData<std::int32_t>("Key");
    if (value) {
        EXPECT_FALSE(mustFail) << SaveTest::ToHex(file);
        EXPECT_TRUE(std::filesystem::exists(path)) << "a readable file stays";
    } else {
        EXPECT_FALSE(store.ExistsData("Key")) << SaveTest::ToHex(file);
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_EQ(SaveTest::ReadBytes(aside), file);
    }
    return value.has_value();
}

}  // namespace

TEST(SaveFuzzTest, TruncatedAndBitFlippedFilesReadCleanly) {
    SaveTest::TempDir dir;
    const auto level = spdlog::get_level();
    spdlog::set_level(spdlog::level::off);  // thousands of "damaged" lines say nothing here
    std::mt19937 rng(20240611);
    int values = 0, missing = 0;
    for (const Sample& sample : Samples()) {
        SCOPED_TRACE(SaveTest::ToHex(sample.file));
        for (std::size_t n = 0; n < sample.file.size(); ++n)
            ExpectCleanAnswer(dir.Path(), sample, Bytes(sample.file.begin(), sample.file.begin() + n), true);
        for (int round = 0; round < 400; ++round) {
            Bytes file = sample.file;
            const int flips = 1 + static_cast<int>(rng() % 4);
            for (int f = 0; f < flips; ++f)
                file[rng() % file.size()] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
            if (rng() % 4 == 0) file.resize(rng() % (file.size() + 1));
            if (rng() % 8 == 0) file.insert(file.end(), rng() % 64, static_cast<std::uint8_t>(rng()));
            (ExpectCleanAnswer(dir.Path(), sample, file, false) ? values : missing) += 1;
        }
        if (HasFailure()) break;
    }
    spdlog::set_level(level);
    // Flips inside a plain file's value bytes still read; the rest do not. Both must have happened.
    EXPECT_GT(values, 0);
    EXPECT_GT(missing, 0);
}
