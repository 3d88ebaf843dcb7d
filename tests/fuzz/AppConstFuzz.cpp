// The designers' constants: any text reads as values and a count of problems, never a crash.
#include "core/AppConst.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SwarmFuzz::QuietLog();
    Zumbra::AppConst::Values values;
    (void)Zumbra::AppConst::Parse("AppConst", SwarmFuzz::Text(data, size), values);
    return 0;
}
