// The save folder as the game reads it: the input is the file of one key in serialize_data; the
// store reads it as each type it can be asked for. A file that does not read is moved aside, never
// trusted and never a crash.
#include "core/save/DataSerializerImpl.h"
#include "tests/fuzz/FuzzSupport.h"

#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Zumbra;
    SwarmFuzz::QuietLog();
    if (size == 0) return 0;
    const auto dir = SwarmFuzz::ScratchDir("save-datadir") / "serialize_data";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    DataSerializerImpl store(dir);
    if (data[0] & 1) store.EnableEncryption("secret-key", (data[0] & 2) ? std::optional<std::string>("vector")
                                                                        : std::nullopt);
    store.EnableCompression((data[0] & 4) != 0);
    {
        std::ofstream out(store.GetFilePath("Key"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    switch ((data[0] >> 3) % 5) {
        case 0: (void)store.GetData<std::int32_t>("Key"); break;
        case 1: (void)store.GetData<bool>("Key"); break;
        case 2: (void)store.GetData<std::int64_t>("Key"); break;
        case 3: (void)store.GetData<float>("Key"); break;
        default: (void)store.GetData<Skin::ENUM_SKIN>("Key"); break;
    }
    (void)store.ExistsData("Key");
    // A value that read is written back through the same store.
    (void)store.Apply();
    return 0;
}
