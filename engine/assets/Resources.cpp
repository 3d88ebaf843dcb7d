// Resources: where content lives and reading it.
#include "engine/assets/Resources.h"

#include <fstream>
#include <sstream>

#include <spdlog/spdlog.h>

namespace Engine {

namespace {
std::filesystem::path& Root() {
    static std::filesystem::path root;
    return root;
}
}  // namespace

const std::filesystem::path& Resources::ContentRoot() { return Root(); }
void Resources::SetContentRoot(std::filesystem::path root) { Root() = std::move(root); }

std::filesystem::path Resources::PathOf(std::string_view name) { return Root() / (std::string(name) + ".json"); }

std::optional<std::string> Resources::LoadText(std::string_view name) {
    const std::filesystem::path path = PathOf(name);
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        spdlog::error("Content: {}: cannot read {}: {}", name, path.string(), ec.message());
        return std::nullopt;
    }
    if (size > MaxAssetBytes) {
        spdlog::error("Content: {}: {} is too large ({} bytes)", name, path.string(), size);
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
        spdlog::error("Content: {}: cannot read {}", name, path.string());
        return std::nullopt;
    }
    return text.str();
}

}  // namespace Engine
