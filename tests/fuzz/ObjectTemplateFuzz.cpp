// An object template (a character, a background, a skin, a model, an effect): any text is parsed,
// read as a tree and built in the scene, every problem logged, never a crash. The quick reading
// straight from simdjson's tree must agree: whatever it takes, the full reading takes the same
// without a problem.
#include <cstdlib>

#include "engine/assets/ContentDom.h"
#include "engine/assets/FieldReader.h"
#include "tests/fuzz/ContentFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Runtime& runtime = SwarmFuzz::ContentRuntime("object-template");
    const std::string text = SwarmFuzz::Text(data, size);
    std::shared_ptr<Engine::ObjectTemplate> quick;
    if (simdjson::dom::element dom; Engine::ContentDom::Parse(text, dom) && dom.is_object())
        quick = Engine::ObjectTemplate::FromCleanContent("Characters/001", dom);
    const nlohmann::json root = Engine::FieldReader::ParseObject("Characters/001", text);
    if (root.is_null()) {
        if (quick) std::abort();  // taken quickly, refused in full
        return 0;
    }
    const auto tree = Engine::ObjectTemplate::FromContent("Characters/001", root);
    if (quick && (tree->LoadProblems() != 0 || !(quick->Root() == tree->Root()))) std::abort();
    if (tree) SwarmFuzz::BuildAndDestroy(runtime, *tree);
    return 0;
}
