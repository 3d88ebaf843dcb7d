// SpriteTextures: PNG decoding and texture upload. stb_image is compiled here, private to this
// file, with only the PNG reader.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO_WARNINGS
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "engine/render/gl/SpriteTextures.h"

#include <spdlog/spdlog.h>

#include <filesystem>

#include "engine/assets/Addressables.h"
#include "engine/assets/Sprites.h"

namespace Engine::Gfx {

// Turns sprite addresses into GL textures on demand. Get looks the address up in _sprites; on a
// miss it adds an entry, resolves the path, has Decode produce premultiplied pixels and uploads
// them with mipmaps. The entry stays whatever the outcome, so a texture of 0 marks an address that
// was tried and gave nothing. The destructor deletes the textures that were created, so it needs
// the GL context as much as the upload does.
SpriteTextures::~SpriteTextures() {
    for (auto& [address, sprite] : _sprites)
        if (sprite.texture) glDeleteTextures(1, &sprite.texture);
}

bool SpriteTextures::Decode(const std::string& file, std::vector<std::uint8_t>& rgba, int& width, int& height,
                            std::string& why) {
    int w = 0, h = 0, channels = 0;
    if (!stbi_info(file.c_str(), &w, &h, &channels)) {
        why = stbi_failure_reason() ? stbi_failure_reason() : "not a PNG picture";
        return false;
    }
    // The size comes from the header alone, so an oversized picture is refused before its pixels
    // are decoded; the largest accepted one takes 4096 * 4096 * 4 bytes, 64 MiB.
    if (w <= 0 || h <= 0 || w > MaxSide || h > MaxSide) {
        why = std::to_string(w) + " x " + std::to_string(h) + " pixels is outside 1 to " +
              std::to_string(MaxSide);
        return false;
    }
    // Asking for 4 channels makes stb_image expand grey or RGB pictures to RGBA, so the copy below
    // can count 4 bytes per pixel whatever the file holds.
    stbi_uc* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!data) {
        why = stbi_failure_reason() ? stbi_failure_reason() : "cannot be decoded";
        return false;
    }
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    rgba.assign(data, data + count * 4);
    stbi_image_free(data);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t* p = &rgba[i * 4];
        const unsigned a = p[3];
        // Adding 127 rounds to nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100, and
        // alpha 255 leaves the colour unchanged.
        for (int c = 0; c < 3; ++c)
            p[c] = static_cast<std::uint8_t>((p[c] * a + 127) / 255);
    }
    width = w;
    height = h;
    return true;
}

const SpriteTextures::Sprite* SpriteTextures::Get(std::string_view address) {
    if (address.empty()) return nullptr;
    if (auto it = _sprites.find(address); it != _sprites.end())
        return it->second.texture ? &it->second : nullptr;

    // Added before anything can fail, so a second Get of a bad address ends at the lookup without
    // touching the disk or logging again. Map nodes do not move on insertion, so pointers returned
    // earlier stay valid.
    Sprite& sprite = _sprites[std::string(address)];
    const std::filesystem::path path = Sprites::PathOf(address);  // logs a refused address itself
    if (path.empty()) {
        if (Addressables::IsValidAddress(address))
            spdlog::error("Content: sprite {}: no picture at {}.png", address, address);
        return nullptr;
    }
    std::vector<std::uint8_t> rgba;
    std::string why;
    if (!Decode(path.string(), rgba, sprite.width, sprite.height, why)) {
        spdlog::error("Content: sprite {}: {}: {}; it is not drawn", address, path.string(), why);
        return nullptr;
    }
    glGenTextures(1, &sprite.texture);
    glBindTexture(GL_TEXTURE_2D, sprite.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sprite.width, sprite.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
    // Must follow the upload of level 0: the minifying filter reads the smaller levels, and
    // without them the texture would be incomplete.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return &sprite;
}

}  // namespace Engine::Gfx
