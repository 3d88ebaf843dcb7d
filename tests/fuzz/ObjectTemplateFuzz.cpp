// An object template (a character, a background, a skin, a model, an effect): any text is parsed,
// read as a tree and built in the scene, every problem logged, never a crash.
#include "engine/assets/FieldReader.h"
#include "tests/fuzz/ContentFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Runtime& runtime = SwarmFuzz::ContentRuntime("object-template");
    const nlohmann::json root = Engine::FieldReader::ParseObject("Characters/001", SwarmFuzz::Text(data, size));
    if (root.is_null()) return 0;
    const auto tree = Engine::ObjectTemplate::FromContent("Characters/001", root);
    if (tree) SwarmFuzz::BuildAndDestroy(runtime, *tree);
    return 0;
}
