// SpriteTextures: the textures of UI sprites by address ("AreaIcons/001" is
// content/AreaIcons/001.png), decoded with stb_image on first use and kept for the run, with
// premultiplied alpha so filtered edges never show a dark or light fringe. Not the asset system:
// Engine::Sprites finds the file and refuses hostile addresses. A missing or undecodable picture
// is logged once and then draws nothing. Owns its textures; use with the GL context current, on
// the main thread.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Gfx {

class SpriteTextures {
public:
    struct Sprite {
        GLuint texture = 0;  // 0: nothing to draw
        int width = 0, height = 0;
    };

    SpriteTextures() = default;
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // The sprite, loaded now if it is new; nullptr when there is nothing to draw.
    const Sprite* Get(std::string_view address);

    // Decodes a PNG file into premultiplied RGBA8, top row first. False (with the reason in `why`)
    // when it is not a picture or is larger than MaxSide on a side. Needs no GL context.
    static constexpr int MaxSide = 4096;
    static bool Decode(const std::string& file, std::vector<std::uint8_t>& rgba, int& width, int& height,
                       std::string& why);

private:
    std::map<std::string, Sprite, std::less<>> _sprites;
};

}  // namespace Engine::Gfx
