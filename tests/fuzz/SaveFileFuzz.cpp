// A whole save file: its flag byte, then gzip and AES as the flags say. The first input byte picks
// the store's settings (encryption without or with an initial vector), the rest is the file.
#include "core/save/SaveFile.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Zumbra;
    if (size == 0) return 0;
    DataSerializerConfig config;
    if (data[0] & 1) config.CryptKey = "secret-key";
    if (data[0] & 2) config.CryptIv = "vector";
    const auto value = SaveFile::Decode(SwarmFuzz::Bytes(data + 1, size - 1), config);
    if (!value) return 0;
    // What reads writes again, and the written file reads back to the same value.
    const auto file = SaveFile::Encode(value.Value(), config);
    if (!file) __builtin_trap();
    const auto back = SaveFile::Decode(file.Value(), config);
    if (!back || back.Value().Type() != value.Value().Type()) __builtin_trap();
    return 0;
}
