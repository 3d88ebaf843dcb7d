// RenderTarget: an offscreen picture to draw into: colour and depth with 4x multisampling when the
// driver has it, resolved into a plain colour buffer that can be read back as pixels. For
// screenshots, tests and benchmarks; the window draws into its own framebuffer. Not the renderer.
// Owns its GL objects; create, use and destroy it with the context current, on the main thread.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace Engine::Gfx {

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // (Re)makes the buffers for `width` x `height` pixels; false (after logging why) when the
    // driver refuses them. `samples` is capped at what the driver offers; 0 or 1 is none. `srgb`:
    // the colour is stored sRGB-encoded, so that GL_FRAMEBUFFER_SRGB encodes what is written.
    // `sampled` (without multisampling): the colour is a texture that shaders can read, as stored
    // (ColorTexture).
    bool Create(int width, int height, int samples = 4, bool srgb = false, bool sampled = false);
    // Binds it for drawing (the renderer draws into whatever is bound).
    void Bind() const;
    // Resolves the multisampled picture and reads it as RGBA8, top row first (the order of an image
    // file); `out` is resized to width * height * 4 bytes.
    void ReadPixels(std::vector<std::uint8_t>& out);

    // Resolves the picture and copies it, stretched with linear filtering, over the whole of the
    // framebuffer `target` (`width` x `height`), as stored (no sRGB conversion); leaves `target` bound.
    void BlitTo(GLuint target, int width, int height);

    // The colour as a texture (bytes as stored, no sRGB decoding) when made `sampled`, else 0.
    GLuint ColorTexture() const { return _colorTexture; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    int Samples() const { return _samples; }
    bool Srgb() const { return _srgb; }

private:
    void Release();
    // The framebuffer holding the single-sampled picture, resolving into it when multisampled.
    GLuint Resolve();

    GLuint _drawFbo = 0, _colorRb = 0, _depthRb = 0;  // what the renderer draws into
    GLuint _colorTexture = 0;                         // the colour instead of _colorRb, when sampled
    GLuint _resolveFbo = 0, _resolveRb = 0;           // single-sampled copy, when multisampled
    int _width = 0, _height = 0, _samples = 0;
    bool _srgb = false;
    std::vector<std::uint8_t> _row;  // one row, for flipping
};

}  // namespace Engine::Gfx
