// PngFile: writes a picture read back from the renderer (RGBA8, top row first) as a PNG file,
// through stb_image_write. Not a loader. Any thread; it touches no GL state.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine::Gfx {

// False with a one-line reason in `error` when the pixels do not match the size or the file cannot
// be written (the path is written as given; the caller chose it).
bool WritePng(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

}  // namespace Engine::Gfx
