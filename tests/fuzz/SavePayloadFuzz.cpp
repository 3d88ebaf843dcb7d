// The save payload reader: any bytes read as a value or as a clean error. A value that reads must
// write back to the very same bytes it was read from when the payload is canonical; at the least it
// must write and read back to itself.
#include "core/save/SaveFormatter.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Zumbra;
    const auto value = SaveFormatter::Deserialize(SwarmFuzz::Bytes(data, size));
    if (!value) return 0;
    const std::vector<std::uint8_t> again = SaveFormatter::Serialize(value.Value());
    const auto back = SaveFormatter::Deserialize(again);
    if (!back || SaveFormatter::Serialize(back.Value()) != again) __builtin_trap();
    return 0;
}
