// Sprites: sprite addresses to PNG files under the content root.
#include "engine/assets/Sprites.h"

#include <spdlog/spdlog.h>

#include <string>
#include <system_error>

#include "engine/assets/Addressables.h"
#include "engine/assets/Resources.h"

namespace Engine {

std::filesystem::path Sprites::PathOf(std::string_view address) {
    std::string why;
    if (!Addressables::IsValidAddress(address, &why)) {
        // The address may hold anything; show only its length with the reason.
        spdlog::error("Content: refused sprite address ({} bytes): {}", address.size(), why);
        return {};
    }
    std::filesystem::path path = Resources::ContentRoot() / (std::string(address) + ".png");
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return {};
    return path;
}

bool Sprites::Exists(std::string_view address) { return !PathOf(address).empty(); }

}  // namespace Engine
