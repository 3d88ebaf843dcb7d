// Resources: the game's built-in named assets, read from the content folder ("AppConst" is
// content/AppConst.json). Not a cache or a parser: it hands back the text; the owner of the asset
// parses it and keeps it. Missing files are reported as empty, with one log line, never as a crash.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Resources {
public:
    // The content folder, as the program gives it at start (AppInfo); empty until then, when every
    // read fails with its log line.
    static const std::filesystem::path& ContentRoot();
    static void SetContentRoot(std::filesystem::path root);

    // content/<name>.json, or empty (logged as "Content: <name>: ...") when it cannot be read.
    static std::optional<std::string> LoadText(std::string_view name);
    static std::filesystem::path PathOf(std::string_view name);
    // Largest asset the game reads; anything bigger is treated as damaged.
    static constexpr std::uintmax_t MaxAssetBytes = 16u << 20;
};

}  // namespace Engine
