// The save file format against files written by .NET's binary formatter: every payload and
// whole file is reproduced byte for byte and read back; hostile bytes are refused, not trusted.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <regex>

#include "SaveTestSupport.h"
#include "core/save/CryptoUtil.h"
#include "core/save/GZipUtil.h"
#include "core/save/SaveFile.h"
#include "core/save/SaveFormatter.h"

using namespace Zumbra;
using SaveTest::Bytes;
using Zumbra::Skin::ENUM_SKIN;

namespace {

SaveValue ParseValue(const SaveTest::VectorRow& row) {
    if (row.type == "System.Int32") return static_cast<std::int32_t>(std::stol(row.value));
    if (row.type == "System.Boolean") return row.value == "true";
    if (row.type == "System.Int64") return static_cast<std::int64_t>(std::stoll(row.value));
    if (row.type == "System.Single") return std::strtof(row.value.c_str(), nullptr);
    if (row.type == "Zumbra.Skin.ENUM_SKIN") {
        // "3 SKIN_BAT": the number and the enumerator's name, which must agree.
        const auto space = row.value.find(' ');
        const auto skin = static_cast<ENUM_SKIN>(std::stoi(row.value.substr(0, space)));
        EXPECT_EQ(Skin::EnumSkinName(skin), row.value.substr(space + 1));
        EXPECT_EQ(Skin::EnumSkinFromName(row.value.substr(space + 1)), skin);
        return skin;
    }
    ADD_FAILURE() << "unknown type in the vectors: " << row.type;
    return {};
}

// The options a file row names: flags=1 (aes-cbc key="secret-key" iv="vector"), flags=2 (gzip) ...
DataSerializerConfig ParseConfig(const std::string& text) {
    DataSerializerConfig config;
    std::smatch m;
    if (std::regex_search(text, m, std::regex("key=\"([^\"]*)\""))) config.CryptKey = m[1];
    if (std::regex_search(text, m, std::regex("iv=\"([^\"]*)\""))) config.CryptIv = m[1];
    config.EnableCompression = text.find("gzip") != std::string::npos;
    return config;
}

}  // namespace

TEST(SaveFormatTest, ReferenceVectorsAreWrittenAndReadBackExactly) {
    const auto rows = SaveTest::LoadVectors();
    int payloads = 0, files = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type + " " + row.value);
        if (row.type == "file") {
            ++files;
            const DataSerializerConfig config = ParseConfig(row.value);
            const auto decoded = SaveFile::Decode(row.bytes, config);
            ASSERT_TRUE(decoded) << decoded.Error().Message;
            EXPECT_EQ(decoded.Value(), SaveValue(std::int32_t{42}));
            const auto encoded = SaveFile::Encode(std::int32_t{42}, config);
            ASSERT_TRUE(encoded) << encoded.Error().Message;
            EXPECT_EQ(SaveTest::ToHex(encoded.Value()), SaveTest::ToHex(row.bytes));
            continue;
        }
        ++payloads;
        const SaveValue value = ParseValue(row);
        EXPECT_EQ(SaveValue::TypeName(value.Type()), row.type);
        EXPECT_EQ(SaveTest::ToHex(SaveFormatter::Serialize(value)), SaveTest::ToHex(row.bytes));
        const auto read = SaveFormatter::Deserialize(row.bytes);
        ASSERT_TRUE(read) << read.Error().Message;
        EXPECT_EQ(read.Value(), value);
    }
    EXPECT_EQ(payloads, 19);
    EXPECT_EQ(files, 5);
}

TEST(SaveFormatTest, ValuesRoundTripWithTheirExactBits) {
    const SaveValue values[] = {
        std::int32_t{INT32_MIN},
        true,
        std::int64_t{INT64_MIN},
        std::int64_t{638700000000000000},
        1.0f / 3.0f,
        -0.0f,
        std::nanf(""),
        std::numeric_limits<float>::infinity(),
        static_cast<ENUM_SKIN>(123456),  // any 32-bit value survives, in the enumeration or not
    };
    for (const SaveValue& v : values) {
        const auto read = SaveFormatter::Deserialize(SaveFormatter::Serialize(v));
        ASSERT_TRUE(read);
        EXPECT_EQ(read.Value(), v) << SaveValue::TypeName(v.Type());
    }
    EXPECT_FALSE(SaveValue(0.0f) == SaveValue(-0.0f)) << "the file keeps the sign of zero";
}

// A payload another writer laid out with other ids than ours (the root object's, the library's) is
// as valid: the reader follows the ids rather than expecting our bytes.
TEST(SaveFormatTest, PayloadsWithOtherObjectIdsRead) {
    auto withInt32At = [](Bytes bytes, std::size_t at, std::int32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
        return bytes;
    };
    // The root id is in the header (byte 1) and names the class record (byte 18, or after the
    // library record of a skin); a skin's library id is at byte 18 and before its value.
    const Bytes number = SaveFormatter::Serialize(std::int32_t{42});
    const Bytes otherRoot = withInt32At(withInt32At(number, 1, 7), 18, 7);
    Bytes skin = SaveFormatter::Serialize(ENUM_SKIN::SKIN_BAT);
    const std::size_t libraryRef = skin.size() - 9;
    const Bytes otherLibrary = withInt32At(withInt32At(skin, 18, 5), libraryRef, 5);
    const Bytes unknownLibrary = withInt32At(skin, libraryRef, 5);
    const Bytes rootMismatch = withInt32At(number, 1, 7);

    const auto read = [](const Bytes& b) { return SaveFormatter::Deserialize(b); };
    ASSERT_TRUE(read(otherRoot));
    EXPECT_EQ(read(otherRoot).Value(), SaveValue(std::int32_t{42}));
    ASSERT_TRUE(read(otherLibrary));
    EXPECT_EQ(read(otherLibrary).Value(), SaveValue(ENUM_SKIN::SKIN_BAT));
    EXPECT_FALSE(read(unknownLibrary)) << "the class names a library that is not there";
    EXPECT_FALSE(read(rootMismatch)) << "the root is not the class record";
}

TEST(SaveFormatTest, ReadersAcceptTheStoredTypeAndSkinIntInterchange) {
    const SaveValue skin = ENUM_SKIN::SKIN_BAT;
    EXPECT_EQ(skin.As<ENUM_SKIN>(), ENUM_SKIN::SKIN_BAT);
    EXPECT_EQ(skin.As<std::int32_t>(), 3);
    EXPECT_EQ(SaveValue(std::int32_t{18}).As<ENUM_SKIN>(), ENUM_SKIN::SKIN_GOLD);
    EXPECT_FALSE(SaveValue(std::int32_t{1}).As<std::int64_t>());
    EXPECT_FALSE(SaveValue(std::int64_t{1}).As<std::int32_t>());
    EXPECT_FALSE(SaveValue(true).As<std::int32_t>());
    EXPECT_FALSE(SaveValue(1.0f).As<bool>());
}

TEST(SaveFormatTest, DigestsAreLowerCaseHexOfTheUtf8Bytes) {
    EXPECT_EQ(CryptoUtil::Hash("Level", HashAlgorithm::SHA256),
              "1709305c9fa966d14f56f0da3c3614bbc10adcf53d72f90341bb96d24afcfca3");
    EXPECT_EQ(CryptoUtil::Hash("abc", HashAlgorithm::MD5), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(CryptoUtil::Hash("abc", HashAlgorithm::SHA1), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(CryptoUtil::Hash("", HashAlgorithm::SHA256),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(SaveFormatTest, CipherKeysArePaddedOrCutToTheirCharacterCount) {
    EXPECT_EQ(CryptoUtil::PadCut("secret-key", 16), "secret-key      ");
    EXPECT_EQ(CryptoUtil::PadCut("0123456789abcdefXYZ", 16), "0123456789abcdef");
    const Bytes data = {1, 2, 3};
    // A key longer than 32 characters uses its first 32 only.
    const std::string longKey = "0123456789abcdef0123456789abcdef-and-more";
    const auto sealed = CryptoUtil::Encrypt(data, longKey);
    ASSERT_TRUE(sealed);
    EXPECT_EQ(sealed.Value().size(), 16u) << "one padded block";
    EXPECT_EQ(CryptoUtil::Decrypt(sealed.Value(), longKey.substr(0, 32)).Value(), data);
    // Text that is not ASCII makes a key of more than 32 bytes: refused, never truncated mid-character.
    const auto refused = CryptoUtil::Encrypt(data, "schl\xc3\xbcssel");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.Error().Code, SaveErrc::Crypto);
    // A wrong key shows as bad padding (or, rarely, as garbage the payload reader refuses).
    const auto wrong = CryptoUtil::Decrypt(CryptoUtil::Encrypt(Bytes(40, 7), "right").Value(), "wrong");
    if (wrong) {
        EXPECT_NE(wrong.Value(), Bytes(40, 7));
    }
}

TEST(SaveFormatTest, HostileBytesAreRefusedWithinBounds) {
    const Bytes good = SaveFormatter::Serialize(std::int32_t{42});
    Bytes hugeName = good;
    // The class name's length prefix (at byte 22) claims 2^31 - 1 bytes.
    hugeName.erase(hugeName.begin() + 22);
    hugeName.insert(hugeName.begin() + 22, {0xff, 0xff, 0xff, 0xff, 0x07});
    Bytes sixGroups = good;
    sixGroups.insert(sixGroups.begin() + 22, {0x80, 0x80, 0x80, 0x80, 0x80});
    Bytes trailing = good;
    trailing.push_back(0);
    Bytes badBool = SaveFormatter::Serialize(true);
    badBool[badBool.size() - 2] = 2;
    Bytes twoMembers = good;
    twoMembers[35] = 2;  // member count
    Bytes otherClass = good;
    otherClass[23 + 7] = 'X';  // "System.Xnt32" is not a value the game saves
    for (const Bytes& bytes :
         {hugeName, sixGroups, trailing, badBool, twoMembers, otherClass, Bytes{}, Bytes{0}}) {
        const auto read = SaveFormatter::Deserialize(bytes);
        ASSERT_FALSE(read) << SaveTest::ToHex(bytes);
        EXPECT_EQ(read.Error().Code, SaveErrc::Damaged);
    }

    // A small gzip file that would inflate far past any save file is cut off.
    const auto bomb = GZipUtil::Compress(Bytes(1 << 20, 0));
    ASSERT_TRUE(bomb);
    EXPECT_LT(bomb.Value().size(), 2000u);
    const auto inflated = GZipUtil::Uncompress(bomb.Value(), SaveFile::MaxFileBytes);
    ASSERT_FALSE(inflated);
    EXPECT_EQ(inflated.Error().Code, SaveErrc::Damaged);
    Bytes bombFile = {SaveFile::FlagCompress};
    bombFile.insert(bombFile.end(), bomb.Value().begin(), bomb.Value().end());
    EXPECT_FALSE(SaveFile::Decode(bombFile, {}));
    // Unknown flag bits; and the crypt flag with no key configured.
    Bytes flagged = {0x04};
    flagged.insert(flagged.end(), good.begin(), good.end());
    EXPECT_FALSE(SaveFile::Decode(flagged, {}));
    flagged[0] = SaveFile::FlagCrypt;
    EXPECT_FALSE(SaveFile::Decode(flagged, {}));
}

TEST(SaveFormatTest, FilesLargerThanTheCapAreNotRead) {
    SaveTest::TempDir dir;
    const auto path = dir.Path() / "big";
    Bytes big = {0};
    big.resize(SaveFile::MaxFileBytes + 1, 0xab);
    SaveTest::WriteBytes(path, big);
    const auto read = SaveFile::Read(path, {});
    ASSERT_FALSE(read);
    EXPECT_EQ(read.Error().Code, SaveErrc::Damaged);
    EXPECT_EQ(SaveFile::Read(dir.Path() / "none", {}).Error().Code, SaveErrc::NotFound);
}
