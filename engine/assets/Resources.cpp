// Resources: where content lives and reading it.
#include "engine/assets/Resources.h"

#include "engine/assets/FileText.h"

#include <spdlog/spdlog.h>

namespace Engine {

namespace {
// The path is built on the first call and handed out by reference, so SetContentRoot changes what
// ContentRoot and PathOf give from then on.
std::filesystem::path& Root() {
    static std::filesystem::path root;
    return root;
}
}  // namespace

const std::filesystem::path& Resources::ContentRoot() { return Root(); }
void Resources::SetContentRoot(std::filesystem::path root) { Root() = std::move(root); }

// The ending is added to the name, not swapped in: "a.b" becomes a.b.json.
std::filesystem::path Resources::PathOf(std::string_view name) { return Root() / (std::string(name) + ".json"); }

std::optional<std::string> Resources::LoadText(std::string_view name) {
    const std::filesystem::path path = PathOf(name);
    FileText file = FileText::Read(path, MaxAssetBytes);
    if (!file) {
        spdlog::error("Content: {}: cannot read {}: {}", name, path.string(), file.error);
        return std::nullopt;
    }
    // The text is a member of the result, so without the move it would be copied.
    return std::move(file.text);
}

}  // namespace Engine
