// Sprites: where the picture of a sprite address is: "AreaIcons/001" is content/AreaIcons/001.png
// under the content root. Not a loader: the window decodes the file; headless only the address is
// kept. An address is outside input: one that could reach outside the content root is refused with
// a log line, as Addressables does. Main thread only.
#pragma once

#include <filesystem>
#include <string_view>

namespace Engine {

class Sprites {
public:
    // Whether the address is well formed and a PNG exists there. A refused address is logged.
    static bool Exists(std::string_view address);
    // The PNG's path, or empty for a refused (logged) or missing address.
    static std::filesystem::path PathOf(std::string_view address);
};

}  // namespace Engine
