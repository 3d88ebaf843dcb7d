// RenderTarget: framebuffer objects, resolve and read-back.
#include "engine/render/gl/RenderTarget.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstring>

namespace Engine::Gfx {

// Keeps one framebuffer to draw into and, when it is multisampled, a second with one sample per
// pixel for copying and reading. Create drops the old buffers, settles the sample count and makes
// the colour either a texture or a renderbuffer. BlitTo and ReadPixels both go through Resolve,
// which brings the second framebuffer up to date and says which one to read. These calls change
// the GL framebuffer bindings, so a caller binds what it needs afterwards.
RenderTarget::~RenderTarget() {
    Release();
}

// Zeroes each name after deleting it, so it can run again at no cost: before a new Create, after a
// failed one and in the destructor.
void RenderTarget::Release() {
    if (_drawFbo) glDeleteFramebuffers(1, &_drawFbo);
    if (_resolveFbo) glDeleteFramebuffers(1, &_resolveFbo);
    GLuint rbs[] = {_colorRb, _depthRb, _resolveRb};
    for (GLuint rb : rbs)
        if (rb) glDeleteRenderbuffers(1, &rb);
    if (_colorTexture) glDeleteTextures(1, &_colorTexture);
    _drawFbo = _resolveFbo = _colorRb = _depthRb = _resolveRb = _colorTexture = 0;
}

bool RenderTarget::Create(int width, int height, int samples, bool srgb, bool sampled) {
    Release();
    _width = width;
    _height = height;
    _srgb = srgb;
    const GLenum colorFormat = srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    _samples = std::clamp(samples, 0, static_cast<int>(maxSamples));
    // One sample is the same as none. Folding it into 0 lets the tests below choose the plain path
    // and spares a resolve.
    if (_samples == 1) _samples = 0;

    glGenFramebuffers(1, &_drawFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _drawFbo);
    // Multisampling wins over `sampled`: with samples left after the cap, the colour goes into a
    // renderbuffer and ColorTexture stays 0.
    if (sampled && _samples == 0) {
        glGenTextures(1, &_colorTexture);
        glBindTexture(GL_TEXTURE_2D, _colorTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, colorFormat, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter expects mipmaps; with only level 0 made here, the texture
        // would be incomplete and could not be sampled.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Read as stored: the picture already holds what the screen shows.
        if (srgb) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SRGB_DECODE_EXT, GL_SKIP_DECODE_EXT);
        glBindTexture(GL_TEXTURE_2D, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _colorTexture, 0);
    } else {
        glGenRenderbuffers(1, &_colorRb);
        glBindRenderbuffer(GL_RENDERBUFFER, _colorRb);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, colorFormat, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colorRb);
    }
    glGenRenderbuffers(1, &_depthRb);
    glBindRenderbuffer(GL_RENDERBUFFER, _depthRb);
    // Depth takes the same sample count as the colour, because a framebuffer with mixed counts is
    // incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depthRb);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // The resolve framebuffer needs no depth, as only colour is ever copied into it. It is skipped
    // when the first one has already failed.
    if (ok && _samples > 0) {
        glGenFramebuffers(1, &_resolveFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, _resolveFbo);
        glGenRenderbuffers(1, &_resolveRb);
        glBindRenderbuffer(GL_RENDERBUFFER, _resolveRb);
        glRenderbufferStorage(GL_RENDERBUFFER, colorFormat, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _resolveRb);
        ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (!ok) {
        spdlog::error("Render: an offscreen picture of {} x {} pixels is not supported by the driver", width,
                      height);
        Release();
    }
    return ok;
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _drawFbo);
}

GLuint RenderTarget::Resolve() {
    // Without a second framebuffer the drawn picture is already single-sampled and is read
    // directly.
    if (!_resolveFbo) return _drawFbo;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _drawFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFbo);
    // GL resolves samples only between rectangles of equal size, so any stretching is left to a
    // second blit in BlitTo.
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    return _resolveFbo;
}

void RenderTarget::BlitTo(GLuint target, int width, int height) {
    glDisable(GL_FRAMEBUFFER_SRGB);  // the bytes as they are: the picture already holds sRGB
    const GLuint source = Resolve();
    // Both bindings are set after Resolve, which may have pointed them at its own framebuffers.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    const bool same = width == _width && height == _height;
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}

void RenderTarget::ReadPixels(std::vector<std::uint8_t>& out) {
    const auto stride = static_cast<std::size_t>(_width) * 4;
    out.resize(stride * static_cast<std::size_t>(_height));
    // Without buffers the name is 0, which would read the window's framebuffer instead; `out` has
    // its size by now but receives no pixels.
    if (!_drawFbo) return;
    const GLuint source = Resolve();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL's rows run bottom to top; pictures run top to bottom.
    _row.resize(stride);
    // Swaps rows in place from the outside in, through the spare row. With 5 rows it swaps 0 with
    // 4 and 1 with 3, and the middle one stays.
    for (int y = 0; y < _height / 2; ++y) {
        std::uint8_t* a = out.data() + static_cast<std::size_t>(y) * stride;
        std::uint8_t* b = out.data() + static_cast<std::size_t>(_height - 1 - y) * stride;
        std::memcpy(_row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, _row.data(), stride);
    }
}

}  // namespace Engine::Gfx
