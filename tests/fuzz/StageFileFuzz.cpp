// A stage file as the game loads it: written to the content folder, loaded by address through the
// asset cache, built in the scene with its course components and taken down again.
#include "engine/assets/Addressables.h"
#include "tests/fuzz/ContentFuzzSupport.h"

#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Runtime& runtime = SwarmFuzz::ContentRuntime("stage-file");
    const auto stages = Engine::Resources::ContentRoot() / "Stages";
    std::filesystem::create_directories(stages);
    {
        std::ofstream out(stages / "001.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Engine::AssetHandle handle = Engine::Addressables::Load<Engine::ObjectTemplate>("Stages/001");
    if (const auto tree = handle.Get<Engine::ObjectTemplate>()) SwarmFuzz::BuildAndDestroy(runtime, *tree);
    return 0;
}
