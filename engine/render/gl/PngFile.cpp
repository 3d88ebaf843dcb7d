// PngFile: the one place stb_image_write is compiled.
#include "engine/render/gl/PngFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <cerrno>
#include <cstring>
#include <fstream>

namespace Engine::Gfx {

namespace {
// Turns RGBA8 pixels into a PNG in memory, then writes the finished bytes to disk. WritePng checks
// the size, passes Append to the encoder as its output callback so that each chunk lands at the
// end of one vector, and opens the file only once encoding has succeeded. A wrong size or a failed
// encode therefore leaves a file already at that path untouched.
void Append(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* p = static_cast<const std::uint8_t*>(data);
    bytes->insert(bytes->end(), p, p + size);
}
}  // namespace

bool WritePng(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
    // The sign tests come first because a negative int cast to size_t turns huge. The product is
    // taken in size_t so that a large picture does not overflow int; 2 x 3 pixels need exactly 24
    // bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        error = "the picture has no pixels or the wrong number of them";
        return false;
    }
    // Encoded in memory, then written with the standard library, so a failure can say why.
    std::vector<std::uint8_t> png;
    if (!stbi_write_png_to_func(Append, &png, width, height, 4, rgba.data(), width * 4)) {
        error = "the PNG encoder failed";
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!file) {
        error = "cannot write " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace Engine::Gfx
