// Renderer: the frame's walk over the parts, the instance buffer and the draws.
#include "engine/render/gl/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <thread>

#include <spdlog/spdlog.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/Runtime.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/MeshShaders.h"

namespace Engine::Gfx {

namespace {

// A processor-time clock (the process's or this thread's), milliseconds.
double ProcessorClockMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// The threads Mesa's llvmpipe draws on, for the driver named `renderer`: LP_NUM_THREADS, else one a
// core; 0 for any other driver (the others draw on the GPU or on the calling thread).
int RasterThreadsOf(const char* renderer) {
    if (!renderer || !std::strstr(renderer, "llvmpipe")) return 0;
    if (const char* asked = std::getenv("LP_NUM_THREADS")) return std::max(0, std::atoi(asked));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

constexpr PrimitiveShape Shapes[] = {PrimitiveShape::Box, PrimitiveShape::Sphere, PrimitiveShape::Capsule,
                                     PrimitiveShape::Cylinder, PrimitiveShape::Cone};

// Colours are authored as a colour picker shows them (sRGB); light adds up in linear space.
float ToLinear(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
glm::vec3 Rgb(const Color& c) {
    return {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)};
}

float Luma(const glm::vec3& c) {
    return 0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z;
}

void SetVec3(GLint location, const glm::vec3& v) {
    if (location >= 0) glUniform3f(location, v.x, v.y, v.z);
}

// The key light as the scene's ambient light suggests it: a full, warm sun by day; at dusk dimmer and
// tinted by the sky; at night a moon bright enough that the course still reads, in the sky's hue.
glm::vec3 SunColorFor(const RenderSettings& s) {
    const glm::vec3 sky = s.ambientMode == AmbientMode::Flat ? Rgb(s.ambientLight) : Rgb(s.ambientSkyColor);
    const float light = Luma(sky);
    const float intensity = std::clamp(0.6f + light * 1.2f, 0.6f, 1.15f);
    const glm::vec3 hue = light > 1e-4f ? sky / std::max({sky.x, sky.y, sky.z}) : glm::vec3(1);
    const glm::vec3 warmWhite(1.0f, 0.95f, 0.86f);
    return glm::mix(hue, warmWhite, std::clamp(light * 1.4f, 0.45f, 0.8f)) * intensity;
}

// Metres from the eye past which the fog of `s` leaves under `share` of a colour (as the part shader's
// fog factor has it); infinite without fog.
float FogHidesBeyond(const RenderSettings& s, float share) {
    constexpr float Never = std::numeric_limits<float>::infinity();
    if (!s.fog) return Never;
    switch (s.fogMode) {
        case FogMode::Linear:
            return s.fogEndDistance - share * std::max(s.fogEndDistance - s.fogStartDistance, 1e-4f);
        case FogMode::Exponential:
            return s.fogDensity > 0 ? -std::log(share) / s.fogDensity : Never;
        case FogMode::ExponentialSquared:
            return s.fogDensity > 0 ? std::sqrt(-std::log(share)) / s.fogDensity : Never;
    }
    return Never;
}

// A lattice value in [0, 1) for each texel of the baked noise: any well-mixed integer hash does.
std::uint8_t NoiseLatticeValue(std::uint32_t x, std::uint32_t y) {
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return static_cast<std::uint8_t>(h >> 24);
}

}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() {
    if (_instanceBuffer) glDeleteBuffers(1, &_instanceBuffer);
    if (_skyVao) glDeleteVertexArrays(1, &_skyVao);
    if (_shadowFbo) glDeleteFramebuffers(1, &_shadowFbo);
    if (_shadowTexture) glDeleteTextures(1, &_shadowTexture);
    if (_noiseTexture) glDeleteTextures(1, &_noiseTexture);
    if (_grainTexture) glDeleteTextures(1, &_grainTexture);
}

namespace {

// A repeating, mipmapped one-channel texture of `n` texels a side, filtered.
GLuint MakeNoiseTexture(int n, const std::vector<std::uint8_t>& texels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, n, n, 0, GL_RED, GL_UNSIGNED_BYTE, texels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    // Bilinear between lattice values (a close cousin of the smooth blend worked out per pixel),
    // mipmapped so that the far ground does not shimmer.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

}  // namespace

void Renderer::CreateNoiseTexture() {
    const int n = MeshShaders::NoiseSize;
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            texels[static_cast<std::size_t>(y * n + x)] =
                NoiseLatticeValue(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
    _noiseTexture = MakeNoiseTexture(n, texels);
    // The low look's grain in one lookup: the broad cells' smooth blend worked out here, a texel a
    // fine cell, with the fine lattice's values (of a lattice of their own) added as they are.
    const int cells = MeshShaders::GrainCells, fine = MeshShaders::GrainFine, size = MeshShaders::GrainSize;
    const auto broad = [](int x, int y) {
        return NoiseLatticeValue(static_cast<std::uint32_t>(x % cells), static_cast<std::uint32_t>(y % cells) + 4096u) /
               255.0f;
    };
    texels.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float cx = (static_cast<float>(x) + 0.5f) / static_cast<float>(fine),
                        cy = (static_cast<float>(y) + 0.5f) / static_cast<float>(fine);
            const int ix = static_cast<int>(cx), iy = static_cast<int>(cy);
            float fx = cx - static_cast<float>(ix), fy = cy - static_cast<float>(iy);
            fx = fx * fx * (3 - 2 * fx);
            fy = fy * fy * (3 - 2 * fy);
            const float low = broad(ix, iy) + (broad(ix + 1, iy) - broad(ix, iy)) * fx,
                        high = broad(ix, iy + 1) + (broad(ix + 1, iy + 1) - broad(ix, iy + 1)) * fx;
            const float speck = NoiseLatticeValue(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)) / 255.0f;
            const float grain = (low + (high - low) * fy) * 0.6f + speck * 0.4f;
            texels[static_cast<std::size_t>(y * size + x)] =
                static_cast<std::uint8_t>(std::lround(std::clamp(grain, 0.0f, 1.0f) * 255.0f));
        }
    _grainTexture = MakeNoiseTexture(size, texels);
}

bool Renderer::BuildShaders() {
    const std::string part = MeshShaders::ForQuality(MeshShaders::PartFragment, _preset),
                      sky = MeshShaders::ForQuality(MeshShaders::SkyFragment, _preset);
    const std::string name(NameOf(_preset));
    for (GlShader& shader : _lookParts)
        shader = GlShader{};
    for (GlShader& shader : _lookBoxes)
        shader = GlShader{};
    if (_preset == GraphicsQuality::Low) {
        // The low look draws its small boxes through BoxBatch, with the same lighting; the plain lit
        // look's programs are _partShader and _boxShader, every other look in use gets its own pair.
        if (!_boxShader.Build("boxes (low)", MeshShaders::BoxVertex, part)) return false;
        for (int m = 0; m < _materials.Count(); ++m) {
            const unsigned look = LookOf(_materials[m]);
            if (look == 0 || _lookParts[look]) continue;
            const std::string own = MeshShaders::ForQuality(MeshShaders::PartFragment, _preset, look);
            const std::string suffix = " (low, " + _materials[m].name + "'s look)";
            if (!_lookParts[look].Build("parts" + suffix, MeshShaders::PartVertex, own) ||
                !_lookBoxes[look].Build("boxes" + suffix, MeshShaders::BoxVertex, own))
                return false;
        }
    }
    return _partShader.Build("parts (" + name + ")", MeshShaders::PartVertex, part) &&
           _skyShader.Build("sky (" + name + ")", MeshShaders::SkyVertex, sky);
}

unsigned Renderer::LookOf(const MaterialLook& look) {
    return (look.lit ? 0u : MeshShaders::LookUnlit) | (look.grain > 0 ? MeshShaders::LookGrain : 0u) |
           (look.rim > 0 ? MeshShaders::LookRim : 0u);
}

GlShader& Renderer::PartProgram(int material, bool boxes) {
    const unsigned look = _preset == GraphicsQuality::Low ? LookOf(_materials[material]) : 0;
    if (look == 0) return boxes ? _boxShader : _partShader;
    return boxes ? _lookBoxes[look] : _lookParts[look];
}

void Renderer::SetQuality(GraphicsQuality quality) {
    _quality = quality;
    GraphicsQuality preset = quality;
    if (quality == GraphicsQuality::Auto) {
        const auto* name = _ready ? reinterpret_cast<const char*>(glGetString(GL_RENDERER)) : nullptr;
        preset = name ? StartingQualityFor(name) : GraphicsQuality::High;
        _resolution.Reset();
    }
    if (!_ready) {
        _preset = preset;  // Init builds it
        return;
    }
    if (preset == _preset) return;
    const GraphicsQuality before = _preset;
    _preset = preset;
    if (!BuildShaders()) {
        spdlog::warn("Render: the {} look does not build on this driver; staying at {}", NameOf(preset),
                     NameOf(before));
        _preset = before;
        BuildShaders();
    }
}

bool Renderer::CreateShadowMap() {
    if (!_shadowShader.Build("shadow", MeshShaders::PartVertex, MeshShaders::ShadowFragment)) return false;
    glGenTextures(1, &_shadowTexture);
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    _shadowMapSize = ShadowMapSize;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, _shadowMapSize, _shadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Linear filtering of a comparison: each tap is a 2 x 2 blend of lit and shadowed.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &_shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTexture, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

bool Renderer::Init() {
    if (_ready) return true;
    if (_quality == GraphicsQuality::Auto) {
        const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        _preset = StartingQualityFor(name ? name : "");
        spdlog::info("Render: automatic quality starts {} on {}", NameOf(_preset), name ? name : "an unnamed driver");
    }
    _rasterThreads = RasterThreadsOf(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    if (!BuildShaders()) return false;
    CreateNoiseTexture();
    glGenBuffers(1, &_instanceBuffer);
    for (std::size_t i = 0; i < ShapeCount; ++i) {
        _meshes[Cuts * i].Create(Shapes[i], FineDetail, _instanceBuffer);
        _meshes[Cuts * i + 1].Create(Shapes[i], CoarseDetail, _instanceBuffer);
        _meshes[Cuts * i + 2].Create(Shapes[i], TinyDetail, _instanceBuffer);
    }
    _boxes.Create();
    glGenVertexArrays(1, &_skyVao);
    if (epoxy_has_gl_extension("GL_EXT_texture_sRGB_decode"))
        _stretchShader.Build("stretch", MeshShaders::SkyVertex, MeshShaders::StretchFragment);
    _shadows = CreateShadowMap();
    if (!_shadows) spdlog::warn("Render: the driver refuses a shadow map; the sun casts no shadows");

    const std::size_t groups = static_cast<std::size_t>(_materials.Count()) * MeshCount;
    _groups.resize(groups);
    _firstOpaque.assign(groups, 0);
    _firstBatched.assign(groups, 0);
    _batchedCount.assign(groups, 0);
    _batchedGlassCount.assign(groups, 0);
    _firstTransparent.assign(groups, 0);
    _transparentOrder.reserve(groups);
    _ready = true;
    std::erase_if(_passes, [](const std::unique_ptr<RenderPass>& pass) { return !pass->Init(); });
    return true;
}

void Renderer::AddPass(std::unique_ptr<RenderPass> pass) {
    if (!pass) return;
    if (_ready && !pass->Init()) return;
    _passes.push_back(std::move(pass));
}

FrameView Renderer::ViewOf(const Camera& camera, int width, int height) {
    const Transform& t = camera.GetTransform();
    const glm::vec3 eye = t.Position();
    const glm::quat r = t.Rotation();
    const glm::vec3 right = r * glm::vec3(1, 0, 0), up = r * glm::vec3(0, 1, 0),
                    forward = r * glm::vec3(0, 0, 1);
    FrameView v;
    v.width = width;
    v.height = height;
    v.eye = eye;
    v.right = right;
    v.up = up;
    // GL looks down its -Z; the scene's forward is +Z, so the view's third axis is minus forward.
    glm::mat4 view(1);
    for (int i = 0; i < 3; ++i) {
        view[i][0] = right[i];
        view[i][1] = up[i];
        view[i][2] = -forward[i];
    }
    view[3][0] = -glm::dot(right, eye);
    view[3][1] = -glm::dot(up, eye);
    view[3][2] = glm::dot(forward, eye);
    v.view = view;
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    const float nearClip = std::max(camera.nearClip, 1e-3f);
    const float farClip = std::max(camera.farClip, nearClip * 2);
    v.projection = glm::perspective(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)), aspect,
                                    nearClip, farClip);
    v.viewProjection = v.projection * v.view;
    return v;
}

void Renderer::Render(int width, int height) {
    _stats = {};
    if (!_ready || width <= 0 || height <= 0) return;
    _pending = false;  // the scene's picture now holds this frame's
    _keptValid = false;
    const auto start = std::chrono::steady_clock::now();
    GLint target = 0, targetSamples = 0;  // whatever the caller bound: the window's framebuffer or a picture
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glGetIntegerv(GL_SAMPLES, &targetSamples);
    const SceneSize size = SizeScene(width, height, targetSamples, false);
    const bool own = BindSceneTarget(size, target);
    DrawScene(own ? size.width : width, own ? size.height : height, own && size.srgb);
    if (own) {
        ShowScene(size, static_cast<GLuint>(target), width, height);
        glViewport(0, 0, width, height);
    }
    DrawOverTheScene(width, height);
    _stats.sceneScale = own ? static_cast<float>(size.height) / static_cast<float>(height) : 1.0f;
    if (_quality == GraphicsQuality::Auto) {
        glFinish();  // the drawing's true time, not only its queueing
        _resolution.AddFrame(std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
}

void Renderer::PresentFrame(int width, int height) {
    _prepared = false;
    if (!_ready || width <= 0 || height <= 0) {
        _stats = {};
        return;
    }
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    // This frame's scene is worked out while the driver may still be drawing the last one.
    _stats = {};
    _preparedSize = SizeScene(width, height, 0, true);
    PrepareScene(_preparedSize.width, _preparedSize.height);
    _prepared = true;
    const bool ahead = _pending;
    if (!ahead) {
        // Nothing sent ahead (the first frame): this frame's scene now, and once more after the swap.
        SubmitFrame();
        if (!_pending) {
            Render(width, height);  // no picture of its own: straight into the target
            return;
        }
        _prepared = true;
    }
    if (_quality == GraphicsQuality::Auto && ahead && _sent && _rasterThreads == 0) {
        // The time to send the last scene and the wait for the driver to draw it.
        const auto waitStart = std::chrono::steady_clock::now();
        glFinish();
        _resolution.AddFrame(_submittedMs + std::chrono::duration<float, std::milli>(
                                                std::chrono::steady_clock::now() - waitStart).count());
    }
    ShowScene(_preparedSize, static_cast<GLuint>(target), width, height);
    glViewport(0, 0, width, height);
    DrawOverTheScene(width, height);
    _stats.sceneScale = static_cast<float>(_preparedSize.height) / static_cast<float>(height);
}

void Renderer::SubmitFrame() {
    if (!_prepared) return;
    _prepared = false;
    const auto start = std::chrono::steady_clock::now();
    const double processCpu = ProcessorClockMs(CLOCK_PROCESS_CPUTIME_ID),
                 threadCpu = ProcessorClockMs(CLOCK_THREAD_CPUTIME_ID);
    // A kept scene cost the driver nothing: it is not timed.
    if (_quality == GraphicsQuality::Auto && _pending && _sent && _rasterThreads > 0) {
        // A software rasteriser's threads drew the last frame while this thread sent its scene and
        // went on: the time to send it and their processor time since, shared among them.
        const double others = (processCpu - _processCpuMs) - (threadCpu - _threadCpuMs);
        _resolution.AddFrame(_submittedMs + static_cast<float>(std::max(0.0, others) / _rasterThreads));
    }
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    if (!BindSceneTarget(_preparedSize, target)) {
        _pending = false;  // no picture of its own: the next frame is drawn at once, straight
        return;
    }
    _view.width = _preparedSize.width;  // PresentFrame drew the UI over the whole picture since
    _view.height = _preparedSize.height;
    _pending = true;
    _sent = !(_sceneKept && SameAsKeptScene());
    _stats.sceneKept = !_sent;
    if (_sent) SubmitScene(_preparedSize.width, _preparedSize.height, _preparedSize.srgb);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    if (!_sent) return;
    glFlush();  // the driver's threads draw it while the game runs the next frame
    _submittedMs = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
    _processCpuMs = processCpu;
    _threadCpuMs = threadCpu;
}

Renderer::SceneSize Renderer::SizeScene(int width, int height, int targetSamples, bool ownPicture) const {
    // A multisampled target takes only a copy of its own size.
    const float scale = _quality == GraphicsQuality::Auto && targetSamples <= 1 ? _resolution.Scale() : 1.0f;
    SceneSize size;
    size.srgb = _preset == GraphicsQuality::Low;
    size.samples = _preset == GraphicsQuality::High ? _sceneSamples : 0;
    size.own = ownPicture || scale < 1 || size.srgb || size.samples > 1;
    size.width = size.own ? std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale))) : width;
    size.height = size.own ? std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale))) : height;
    return size;
}

bool Renderer::BindSceneTarget(const SceneSize& size, GLint target) {
    bool own = size.own;
    if (own && (_scene.Width() != size.width || _scene.Height() != size.height || _scene.Srgb() != size.srgb ||
                _sceneSamplesMade != size.samples)) {
        own = _scene.Create(size.width, size.height, size.samples, size.srgb, static_cast<bool>(_stretchShader));
        _sceneSamplesMade = size.samples;
        _keptValid = false;
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    }
    if (own) _scene.Bind();
    return own;
}

void Renderer::DrawOverTheScene(int width, int height) {
    // From here on the view is of the whole picture (the projection depends only on its shape).
    _view.width = width;
    _view.height = height;
    _view.cornerNote = _cornerNote;
    _view.keepBetweenFrames = _uiKept;
    for (const std::unique_ptr<RenderPass>& pass : _passes)
        if (pass->OverTheScene()) pass->Draw(_view);
    _view.cornerNote = {};
    _view.keepBetweenFrames = false;
}

void Renderer::DrawScene(int width, int height, bool srgb) {
    PrepareScene(width, height);
    SubmitScene(width, height, srgb);
}

void Renderer::PrepareScene(int width, int height) {
    // The swarm's shared poses wait for a frame that shows them.
    if (Runtime::Exists()) Runtime::Current().Animation().ApplyPendingPoses();
    if (Camera* camera = _camera.Get()) {
        _view = ViewOf(*camera, width, height);
    } else {
        // No camera: the sky from the origin, looking along the scene's forward.
        _view = FrameView{};
        _view.width = width;
        _view.height = height;
        _view.projection = glm::perspective(
            glm::radians(60.0f), static_cast<float>(width) / static_cast<float>(height), 0.3f, 1000.0f);
        _view.view = glm::scale(glm::mat4(1), glm::vec3(1, 1, -1));
        _view.viewProjection = _view.projection * _view.view;
    }
    // The low look picks the coarser cuts at twice the size.
    _pixelsPerRadian = _view.projection[1][1] * 0.5f * static_cast<float>(height) *
                       (_preset == GraphicsQuality::Low ? 0.5f : 1.0f);
    _fogHidesBeyond = FogHidesBeyond(RenderSettings::Active(), 0.3f);
    // The six planes of the view, pointing inwards (for culling spheres).
    const glm::mat4& m = _view.viewProjection;
    for (int i = 0; i < 3; ++i) {
        const glm::vec4 row(m[0][i], m[1][i], m[2][i], m[3][i]);
        const glm::vec4 w(m[0][3], m[1][3], m[2][3], m[3][3]);
        _frustum[2 * i] = w + row;
        _frustum[2 * i + 1] = w - row;
    }
    for (glm::vec4& plane : _frustum)
        plane /= glm::length(glm::vec3(plane));

    if (_shadows) {
        // The low look's map has a quarter of the texels (softer, cheaper shadows).
        const int size = _preset == GraphicsQuality::Low ? ShadowMapSize / 2 : ShadowMapSize;
        if (size != _shadowMapSize) {
            _shadowMapSize = size;
            glBindTexture(GL_TEXTURE_2D, _shadowTexture);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                         nullptr);
            glBindTexture(GL_TEXTURE_2D, 0);
        }
        PlaceShadowMap();
    }
    Gather();
    Stage();
}

void Renderer::SubmitScene(int width, int height, bool srgb) {
    Upload();
    GLint target = 0;  // the picture the scene goes into
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    if (_shadows) DrawShadowMap();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(0, 0, width, height);
    if (srgb) glEnable(GL_FRAMEBUFFER_SRGB);  // the meshes and the sky write linear light
    glDepthMask(GL_TRUE);
    glClearDepth(1.0);
    glClearColor(0, 0, 0, 0);
    // With the sky drawn every pixel gets its colour from a solid part or from the sky (drawn
    // wherever the depth is still clear, blending off): clearing the colour first would be a pass
    // over the picture for nothing.
    glClear(GL_DEPTH_BUFFER_BIT | (_skyDrawn ? 0 : GL_COLOR_BUFFER_BIT));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The scene is left-handed and the view mirrors it into GL's right-handed space: outside faces,
    // wound counter-clockwise in the scene, reach the screen clockwise.
    glFrontFace(GL_CW);
    if (_boxes.IndexCount() > 0) {
        _boxShader.Use();
        SetPartUniforms(_boxShader);
    }
    for (std::size_t look = 0; look < _lookParts.size(); ++look)
        if (_lookParts[look]) {
            _lookParts[look].Use();
            SetPartUniforms(_lookParts[look]);
            _lookBoxes[look].Use();
            SetPartUniforms(_lookBoxes[look]);
        }
    _partShader.Use();
    SetPartUniforms(_partShader);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    if (_preset != GraphicsQuality::High) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, _preset == GraphicsQuality::Low ? _grainTexture : _noiseTexture);
        glActiveTexture(GL_TEXTURE0);
    }
    glDisable(GL_BLEND);
    DrawGroups(false);
    glFlush();  // a software rasteriser's threads start on the solid parts while the rest is sent
    // The sky after the solid parts, only where none of them is: it costs no pixel twice.
    if (_skyDrawn) DrawSky();
    if (srgb) glDisable(GL_FRAMEBUFFER_SRGB);  // the passes write sRGB colours as they are
    DrawBehindTheWorld();
    if (srgb) glEnable(GL_FRAMEBUFFER_SRGB);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawGroups(true);
    if (srgb) glDisable(GL_FRAMEBUFFER_SRGB);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
    for (const std::unique_ptr<RenderPass>& pass : _passes)
        if (!pass->BehindTheWorld() && !pass->OverTheScene()) pass->Draw(_view);
}

bool Renderer::SameAsKeptScene() {
    const RenderSettings& s = RenderSettings::Active();
    SceneKey key;
    key.viewProjection = _view.viewProjection;
    key.shadowMatrix = _shadowMatrix;
    key.lightViewProjection = _lightViewProjection;
    key.eye = _view.eye;
    key.sun = _sunDirection;
    key.size = _preparedSize;
    key.preset = _preset;
    key.shadowMapSize = _shadowMapSize;
    key.sky = _skyDrawn;
    key.shadows = _shadows;
    key.fog = s.fog;
    key.fogMode = s.fogMode;
    key.fogColor = s.fogColor;
    key.fogStart = s.fogStartDistance;
    key.fogEnd = s.fogEndDistance;
    key.fogDensity = s.fogDensity;
    key.ambientMode = s.ambientMode;
    key.ambientSky = s.ambientSkyColor;
    key.ambientEquator = s.ambientEquatorColor;
    key.ambientGround = s.ambientGroundColor;
    key.ambientLight = s.ambientLight;
    key.ambientIntensity = s.ambientIntensity;
    key.ambientProbe = s.ambientProbe;
    if (!(key == _keptKey)) {
        // While the view or the light moves nothing else is compared, or copied: the parts are
        // remembered once it holds still (that frame is sent, the next one may be kept).
        _keptKey = key;
        _keptValid = false;
        return false;
    }
    _layout.clear();
    for (std::size_t gi = 0; gi < _groups.size(); ++gi) {
        const Group& g = _groups[gi];
        _layout.insert(_layout.end(), {_firstOpaque[gi], g.smallCasters.size() + g.opaque.size() + g.uncast.size(),
                                       _firstTransparent[gi], g.transparent.size(), _firstBatched[gi],
                                       _batchedCount[gi], _batchedGlassCount[gi]});
    }
    for (int gi : _transparentOrder)
        _layout.push_back(static_cast<std::size_t>(gi));
    _layout.insert(_layout.end(), _firstCaster.begin(), _firstCaster.end());
    _layout.insert(_layout.end(), _casterCount.begin(), _casterCount.end());
    // The instances and vertices are plain floats: the same bytes draw the same picture.
    const auto sameBytes = [](const auto& a, const auto& b) {
        return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0);
    };
    bool passesIdle = true;
    for (const std::unique_ptr<RenderPass>& pass : _passes)
        if (!pass->OverTheScene() && !pass->Unchanged(_view)) passesIdle = false;
    const bool same = _keptValid && passesIdle && _layout == _keptLayout && sameBytes(_staging, _keptInstances) &&
                      sameBytes(_boxes.Vertices(), _keptBoxes);
    if (same) return true;
    _keptLayout.assign(_layout.begin(), _layout.end());
    _keptInstances.assign(_staging.begin(), _staging.end());
    _keptBoxes.assign(_boxes.Vertices().begin(), _boxes.Vertices().end());
    _keptValid = passesIdle;
    return false;
}

void Renderer::SetPartUniforms(GlShader& shader) const {
    SetFrameUniforms(shader);
    glUniformMatrix4fv(shader.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(_view.viewProjection));
    glUniformMatrix4fv(shader.Uniform("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(_shadowMatrix));
    glUniform4f(shader.Uniform("uShadow"), 1.0f / static_cast<float>(_shadowMapSize), _shadowTexelMetres,
                ShadowDistance * 0.75f, ShadowDistance);
    glUniform1f(shader.Uniform("uShadowDarkness"), _shadows ? ShadowDarkness : 0.0f);
    glUniform1i(shader.Uniform("uShadowMap"), 0);
    if (_preset != GraphicsQuality::High) {
        glUniform1i(shader.Uniform("uNoise"), 1);
        glUniform1i(shader.Uniform("uGrain"), 1);
    }
}

void Renderer::DrawBehindTheWorld() {
    bool drawn = false;
    for (const std::unique_ptr<RenderPass>& pass : _passes)
        if (pass->BehindTheWorld()) {
            pass->Draw(_view);
            drawn = true;
        }
    if (!drawn) return;
    // Back to the state of the mesh passes: their shader, culling and the shadow map on unit 0.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    if (_preset != GraphicsQuality::High) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, _preset == GraphicsQuality::Low ? _grainTexture : _noiseTexture);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    _partShader.Use();
}

void Renderer::SetFrameUniforms(GlShader& shader) const {
    const RenderSettings& s = RenderSettings::Active();
    SetVec3(shader.Uniform("uEye"), _view.eye);
    glUniform2f(shader.Uniform("uScreen"), static_cast<float>(_view.width), static_cast<float>(_view.height));
    SetVec3(shader.Uniform("uSunDir"), _sunDirection);
    SetVec3(shader.Uniform("uSunColor"), SunColorFor(s));
    const float k = s.ambientIntensity;
    bool harmonics = s.ambientMode == AmbientMode::Skybox || s.ambientMode == AmbientMode::Custom;
    if (harmonics) {
        // An empty probe (nothing baked) falls back to the three colours.
        harmonics = false;
        for (const auto& channel : s.ambientProbe.coefficients)
            for (float c : channel)
                harmonics = harmonics || c != 0;
    }
    const int mode = s.ambientMode == AmbientMode::Flat ? 1 : harmonics ? 2 : 0;
    glUniform1i(shader.Uniform("uAmbientMode"), mode);
    SetVec3(shader.Uniform("uAmbSky"), (mode == 1 ? Rgb(s.ambientLight) : Rgb(s.ambientSkyColor)) * k);
    SetVec3(shader.Uniform("uAmbEquator"), Rgb(s.ambientEquatorColor) * k);
    SetVec3(shader.Uniform("uAmbGround"), Rgb(s.ambientGroundColor) * k);
    if (mode == 2) {
        float sh[9][3];
        for (int i = 0; i < 9; ++i)
            for (int c = 0; c < 3; ++c)
                sh[i][c] = s.ambientProbe.coefficients[c][i] * k;
        glUniform3fv(shader.Uniform("uSH"), 9, &sh[0][0]);
    }
    const int fog = !s.fog ? 0 : s.fogMode == FogMode::Linear ? 1 : s.fogMode == FogMode::Exponential ? 2 : 3;
    glUniform1i(shader.Uniform("uFogMode"), fog);
    SetVec3(shader.Uniform("uFogColor"), Rgb(s.fogColor));
    SetVec3(shader.Uniform("uFogParams"), {s.fogStartDistance, s.fogEndDistance, s.fogDensity});
    if (_preset == GraphicsQuality::Low) SetFoldedLight(shader, mode, fog);
}

Renderer::FoldedLight Renderer::FoldLight(const RenderSettings& s, int ambientMode, int fogMode) {
    // The ambient light as c + y * n.y + a * |n.y| + x * n.x + z * n.z. Three colours: the equator's
    // plus the sky's or the ground's share by the slope, which the two slopes' terms split.
    FoldedLight folded;
    const float k = s.ambientIntensity;
    std::array<glm::vec3, 5>& terms = folded.ambient;
    const glm::vec3 sky = (ambientMode == 1 ? Rgb(s.ambientLight) : Rgb(s.ambientSkyColor)) * k,
                    equator = Rgb(s.ambientEquatorColor) * k, ground = Rgb(s.ambientGroundColor) * k;
    if (ambientMode == 1) {
        terms[0] = sky * 0.85f;
        terms[1] = sky * 0.15f;
    } else if (ambientMode == 2) {
        // The probe's first two bands; the third (a few percent of a level's light) is left out.
        const auto band = [&s, k](int i, float weight) {
            const auto& c = s.ambientProbe.coefficients;
            return glm::vec3(c[0][i], c[1][i], c[2][i]) * (k * weight);
        };
        terms[0] = band(0, 0.282095f);
        terms[1] = band(1, 0.488603f);
        terms[4] = band(2, 0.488603f);
        terms[3] = band(3, 0.488603f);
    } else {
        terms[0] = equator;
        terms[1] = (sky - ground) * 0.5f;
        terms[2] = (sky + ground) * 0.5f - equator;
    }
    // The fog as clamp(x + y d) * exp2(-d (z + w d)): linear in the first factor, the exponential
    // ones in the second.
    constexpr float Log2E = 1.44269504f;
    glm::vec4& fog = folded.fog;
    if (fogMode == 1) {
        const float span = std::max(s.fogEndDistance - s.fogStartDistance, 1e-4f);
        fog.x = s.fogEndDistance / span;
        fog.y = -1.0f / span;
    } else if (fogMode == 2) {
        fog.z = s.fogDensity * Log2E;
    } else if (fogMode == 3) {
        fog.w = s.fogDensity * s.fogDensity * Log2E;
    }
    return folded;
}

void Renderer::SetFoldedLight(GlShader& shader, int ambientMode, int fogMode) const {
    const FoldedLight folded = FoldLight(RenderSettings::Active(), ambientMode, fogMode);
    glUniform3fv(shader.Uniform("uAmbientTerms"), 5, &folded.ambient[0].x);
    glUniform4f(shader.Uniform("uFogTerms"), folded.fog.x, folded.fog.y, folded.fog.z, folded.fog.w);
}

void Renderer::DrawSky() {
    const RenderSettings& s = RenderSettings::Active();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);  // on the far plane: where the depth buffer is still clear
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    _skyShader.Use();
    SetFrameUniforms(_skyShader);
    const glm::mat4 inverse = glm::inverse(_view.viewProjection);
    glUniformMatrix4fv(_skyShader.Uniform("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
    // Towards the horizon the sky takes the fog's colour, so far fogged parts melt into it.
    const glm::vec3 zenith =
        s.ambientMode == AmbientMode::Flat ? Rgb(s.ambientLight) : Rgb(s.ambientSkyColor);
    const glm::vec3 horizon = s.fog ? Rgb(s.fogColor) : glm::mix(Rgb(s.ambientEquatorColor), zenith, 0.5f);
    SetVec3(_skyShader.Uniform("uHorizon"), horizon);
    SetVec3(_skyShader.Uniform("uZenith"), glm::mix(horizon, zenith, 0.85f));
    glBindVertexArray(_skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    _partShader.Use();
}

void Renderer::ShowScene(const SceneSize& size, GLuint target, int width, int height) {
    // A copy of the same size is a plain copy; a stretch is cheaper drawn.
    if (_scene.ColorTexture() && (size.width != width || size.height != height))
        StretchScene(target, width, height);
    else
        _scene.BlitTo(target, width, height);
}

void Renderer::StretchScene(GLuint target, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    glDisable(GL_FRAMEBUFFER_SRGB);  // the bytes as they are: the picture already holds sRGB
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    _stretchShader.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _scene.ColorTexture());
    glUniform1i(_stretchShader.Uniform("uScene"), 0);
    glBindVertexArray(_skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void Renderer::PlaceShadowMap() {
    // The map covers a square round the stretch of the view within ShadowDistance, seen from the
    // sun. Its size stays the same and its centre moves in whole texels, so shadow edges hold still
    // while the camera moves.
    const float tanHalf = 1.0f / _view.projection[1][1],
                aspect = _view.projection[1][1] / _view.projection[0][0];
    const glm::vec3 forward = glm::cross(_view.right, _view.up);
    const float halfDepth = ShadowDistance * 0.5f;
    const float farHalfHeight = ShadowDistance * tanHalf, farHalfWidth = farHalfHeight * aspect;
    const glm::vec3 centre = _view.eye + forward * halfDepth;
    const float radius =
        std::sqrt(halfDepth * halfDepth + farHalfHeight * farHalfHeight + farHalfWidth * farHalfWidth);
    const glm::vec3 sunUp = std::abs(_sunDirection.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 lightView = glm::lookAt(centre + _sunDirection * 200.0f, centre, sunUp);
    const float texel = 2 * radius / static_cast<float>(_shadowMapSize);
    glm::vec4 origin = lightView * glm::vec4(centre, 1);
    lightView = glm::translate(glm::mat4(1), glm::vec3(std::round(origin.x / texel) * texel - origin.x,
                                                       std::round(origin.y / texel) * texel - origin.y, 0)) *
                lightView;
    const glm::mat4 lightProjection = glm::ortho(-radius, radius, -radius, radius, 1.0f, 400.0f);
    _lightViewProjection = lightProjection * lightView;
    _lightRadius = radius;
    const glm::mat4 toMap =
        glm::translate(glm::mat4(1), glm::vec3(0.5f)) * glm::scale(glm::mat4(1), glm::vec3(0.5f));
    _shadowMatrix = toMap * _lightViewProjection;
    _shadowTexelMetres = texel;
}

void Renderer::DrawShadowMap() {
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glViewport(0, 0, _shadowMapSize, _shadowMapSize);
    glDepthMask(GL_TRUE);
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);  // thin parts (wings, panels) cast from either side
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    _shadowShader.Use();
    glUniformMatrix4fv(_shadowShader.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(_lightViewProjection));
    const GLint capsule = _shadowShader.Uniform("uCapsule");
    for (std::size_t mesh = 0; mesh < MeshCount; ++mesh)
        if (_casterCount[mesh] > 0) DrawMesh(mesh, _firstCaster[mesh], _casterCount[mesh], capsule);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

bool Renderer::CastsIntoMap(const glm::vec3& centre, float radius) const {
    if (!_shadows) return false;
    // The map is an orthographic box: a part casts into it when its sphere reaches inside.
    const glm::vec4 p = _lightViewProjection * glm::vec4(centre, 1);
    const float across = radius / _lightRadius, deep = radius * std::abs(_lightViewProjection[2][2]);
    return std::abs(p.x) <= 1 + across && std::abs(p.y) <= 1 + across && std::abs(p.z) <= 1 + deep;
}

bool Renderer::SphereInView(const glm::vec3& centre, float radius) const {
    for (const glm::vec4& plane : _frustum)
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
    return true;
}

void Renderer::Gather() {
    ++_gatherCount;
    _blobs.clear();
    const bool low = _preset == GraphicsQuality::Low;
    for (Group& g : _groups) {
        g.opaque.clear();
        g.uncast.clear();
        g.smallCasters.clear();
        g.transparent.clear();
        g.depth.clear();
        g.batched.clear();
    }
    const glm::vec3 eye = _view.eye;
    const glm::vec3 forward = glm::cross(_view.right, _view.up);  // the camera's +Z (x cross y is z)
    const int colorId = MaterialPropertyBlock::ColorId(), baseId = MaterialPropertyBlock::BaseColorId(),
              albedoId = MaterialPropertyBlock::AlbedoColorId(),
              emissionId = MaterialPropertyBlock::EmissionColorId();
    // The parts lie all over the heap, and most are culled after a look at their transform: the
    // walk asks for the memory of the parts a little ahead, so that it waits on it less.
    const std::vector<MeshPart*>& parts = MeshPart::Active();
    constexpr std::size_t PartsAhead = 16, ObjectsAhead = 8;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i + PartsAhead < parts.size()) __builtin_prefetch(parts[i + PartsAhead]);
        if (i + ObjectsAhead < parts.size()) {
            const MeshPart& next = *parts[i + ObjectsAhead];
            const Transform& ahead = next.GetTransform();
            // The transform, with the object's active flags just before it, and the world matrix.
            __builtin_prefetch(reinterpret_cast<const char*>(&ahead) - 16);
            __builtin_prefetch(&ahead.LocalScale());
            __builtin_prefetch(reinterpret_cast<const char*>(&ahead) + 128);
        }
        MeshPart* part = parts[i];
        if (!part->IsActiveAndEnabled()) continue;
        const Transform& t = part->GetTransform();
        const glm::vec3 size = t.LocalScale();
        if (std::abs(size.x) < 1e-6f || std::abs(size.y) < 1e-6f || std::abs(size.z) < 1e-6f) continue;
        MeshPart::DrawCache& cache = part->Cache();
        // The low look: the origin and scale of the part's model (the highest of its ancestors
        // below the root that is one of a few siblings: a unit in the swarm, a tree on the course),
        // and a look at the reach kept from the last time the part was placed, before its own world
        // matrix is worked out.
        glm::vec3 modelOrigin(0);
        float modelScale = 0;
        if (low) {
            const Transform* model = &t;
            while (model->Parent() && model->Parent()->Parent() && model->Parent()->ChildCount() < CrowdedParent)
                model = model->Parent();
            if (model != &t) {
                const glm::mat4& mm = model->LocalToWorldMatrix();
                modelOrigin = glm::vec3(mm[3]);
                modelScale = std::sqrt(std::max({glm::dot(glm::vec3(mm[0]), glm::vec3(mm[0])),
                                                 glm::dot(glm::vec3(mm[1]), glm::vec3(mm[1])),
                                                 glm::dot(glm::vec3(mm[2]), glm::vec3(mm[2]))}));
                if (cache.reach > 0 && modelScale > 0 && (i + _gatherCount) % ReachRefreshFrames != 0 &&
                    !SphereInView(modelOrigin, cache.reach * modelScale * ReachSpare)) {
                    ++_stats.culled;
                    continue;
                }
            }
        }
        const glm::mat4& m = t.LocalToWorldMatrix();
        const glm::vec3 centre(m[3]);
        const float radius = 0.5f * std::sqrt(glm::dot(glm::vec3(m[0]), glm::vec3(m[0])) +
                                              glm::dot(glm::vec3(m[1]), glm::vec3(m[1])) +
                                              glm::dot(glm::vec3(m[2]), glm::vec3(m[2])));
        if (modelScale > 0) cache.reach = (glm::length(centre - modelOrigin) + radius) / modelScale;
        if (!SphereInView(centre, radius)) {
            ++_stats.culled;
            continue;
        }
        if (cache.material < 0 || cache.materialName != part->sharedMaterial) {
            cache.material = _materials.Find(part->sharedMaterial);
            cache.materialName = part->sharedMaterial;
        }
        Color color = part->color;
        Color emissionColor{0, 0, 0, 0};
        if (const MaterialPropertyBlock& props = part->PropertyBlock(); !props.IsEmpty()) {
            if (!props.TryGetColor(colorId, color) && !props.TryGetColor(baseId, color))
                props.TryGetColor(albedoId, color);
            props.TryGetColor(emissionId, emissionColor);
        }
        if (const MaterialLook& look = _materials[cache.material]; look.paintAmount > 0) {
            const float k = look.paintAmount;
            color.r += (look.paint[0] - color.r) * k;
            color.g += (look.paint[1] - color.g) * k;
            color.b += (look.paint[2] - color.b) * k;
        }
        // Decoding to linear costs a few powers; most parts keep their colours, so it is memoised.
        if (color != cache.color || emissionColor != cache.emission) {
            cache.color = color;
            cache.emission = emissionColor;
            cache.linearColor = Rgb(color);
            cache.linearEmission = Rgb(emissionColor);
        }
        const glm::vec3 linear = cache.linearColor, emission = cache.linearEmission;
        InstanceData d;
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col)
                d.rows[row][col] = m[col][row] / size[col];
            d.rows[row][3] = m[3][row];
        }
        d.size[0] = size.x;
        d.size[1] = size.y;
        d.size[2] = size.z;
        d.size[3] = part->receiveShadows ? 0.0f : 1.0f;
        d.color[0] = linear.x;
        d.color[1] = linear.y;
        d.color[2] = linear.z;
        d.color[3] = std::clamp(color.a, 0.0f, 1.0f);
        d.emission[0] = emission.x;
        d.emission[1] = emission.y;
        d.emission[2] = emission.z;
        d.emission[3] = 0;
        const float depth = glm::dot(centre - eye, forward);
        const float across = 2 * radius * _pixelsPerRadian;  // pixels across, times the depth
        const bool transparent = _materials[cache.material].transparent || color.a < 0.999f;
        // A cylinder or a capsule is round only across its axis: at the low look its cut, and whether
        // it is drawn as a box, follow its width there (as a sphere that wide would), not its length,
        // so that a unit's long thin legs and body take a box well before its round head does.
        const bool stick =
            low && (part->shape == PrimitiveShape::Cylinder || part->shape == PrimitiveShape::Capsule);
        const float round =
            stick ? std::min(across, 1.7320508f * _pixelsPerRadian *
                                         std::sqrt(std::max(glm::dot(glm::vec3(m[0]), glm::vec3(m[0])),
                                                            glm::dot(glm::vec3(m[2]), glm::vec3(m[2])))))
                  : across;
        // The low look leaves out what would cover less than a pixel (its cuts count half the pixels):
        // a part under that across, or a stick whose width times length is under its square (a far
        // unit's legs, a tenth of a pixel wide, would show as a dot here and there).
        if (low && depth > 0 &&
            (across * 2 < DropBelowPixels * depth ||
             (stick && 4 * round * across < 1.7320508f * DropBelowPixels * DropBelowPixels * depth * depth))) {
            ++_stats.culled;
            continue;
        }
        // Still copies among many (a landed unit's frozen pose) take the cuts and boxes of a part half
        // their size at the low look.
        const float coarse = low && part->coarserAtLow ? 0.5f : 1.0f;
        const float detailAcross = across * coarse, detailRound = round * coarse;
        // A box is the same mesh in every cut: its solid parts stay in one group. (Glass keeps its
        // groups by cut, which the blending order follows.)
        std::size_t cut = depth <= 0 || (part->shape == PrimitiveShape::Box && !transparent) ? 0
                          : detailRound < TinyBelowPixels * depth                            ? 2
                          : detailRound < CoarseBelowPixels * depth                          ? 1
                                                                                             : 0;
        // Far scenery the fog all but hides (the hills on the horizon) needs no finer outline.
        if (low && cut == 0 && part->shape != PrimitiveShape::Box &&
            _materials[cache.material].fogResistance <= 0 && glm::length(centre - eye) - radius > _fogHidesBeyond)
            cut = 1;
        PrimitiveShape shape = part->shape;
        const bool boxed = low && shape != PrimitiveShape::Box && shape != PrimitiveShape::Cone && depth > 0 &&
                           detailRound * 2 < BoxBelowPixels * depth;
        if (boxed) {
            // A square of side sqrt(pi)/2 covers what a disc of diameter 1 does. Along a cylinder the
            // side view is already a rectangle; a capsule's round ends take about (1 - pi/4) of its
            // width off its length.
            shape = PrimitiveShape::Box;
            d.size[0] *= 0.886f;
            d.size[2] *= 0.886f;
            if (part->shape == PrimitiveShape::Sphere)
                d.size[1] *= 0.886f;
            else if (part->shape == PrimitiveShape::Capsule)
                d.size[1] *= std::max(0.886f, 1 - 0.215f * std::min(std::abs(size.x), std::abs(size.z)) /
                                                      std::abs(size.y));
        }
        // A flattened ball that would take the tiny cut (a unit's wing) is, at the low look, the
        // hexagon of that cut's equator in the box batch: its outline from the flat side, and no
        // more than an edge from any other. (Not a caster the map draws as it is: there it would be
        // a box.)
        bool leaf = false;
        if (low && !boxed && shape == PrimitiveShape::Sphere && cut == 2 && depth > 0) {
            float axes[3];  // squared
            for (int axis = 0; axis < 3; ++axis)
                axes[axis] = glm::dot(glm::vec3(m[axis]), glm::vec3(m[axis]));
            std::sort(axes, axes + 3);
            leaf = axes[0] * 16 < axes[1] &&  // under a quarter as thick as it is wide
                   (transparent || !part->castShadows || !CastsIntoMap(centre, radius) ||
                    2 * radius < ShadowTinyBelowTexels * _shadowTexelMetres);
        }
        if (leaf) {
            shape = PrimitiveShape::Box;
            d.emission[3] = 2;
        }
        const std::size_t mesh = static_cast<std::size_t>(shape) * Cuts + (shape == part->shape ? cut : 0);
        Group& g = _groups[static_cast<std::size_t>(cache.material) * MeshCount + mesh];
        // The low look's small boxes that cast nothing go into one batch of triangles.
        std::vector<InstanceData>& uncast =
            low && shape == PrimitiveShape::Box && depth > 0 &&
                    (boxed || leaf || detailAcross * 2 < BoxBelowPixels * depth)
                ? g.batched
                : g.uncast;
        // Those that are small every way go in as one quad each (BoxBatch: flat), a third of the
        // vertices; glass too (a far unit's wings), one layer as its faces towards the eye would be.
        // A long stick keeps its faces: as one quad it would stand out of the parts it passes
        // through (a unit's stripes out of its body).
        if (low && !leaf && (transparent || &uncast == &g.batched) && shape == PrimitiveShape::Box &&
            depth > 0 && detailAcross * 2 < BoxBelowPixels * depth)
            d.emission[3] = 1;
        if (transparent) {
            g.transparent.push_back(d);
            g.depth.push_back(depth);
        } else {
            if (!part->castShadows || !CastsIntoMap(centre, radius))
                uncast.push_back(d);
            else if (2 * radius < ShadowTinyBelowTexels * _shadowTexelMetres) {
                if (low) {
                    // Cast as part of its model's blob, which would shade the model itself.
                    const Transform* model = &t;
                    while (model->Parent() && model->Parent()->Parent())
                        model = model->Parent();
                    AddShadowBlob(model, centre, radius);
                    d.size[3] = 1.0f;
                    uncast.push_back(d);
                } else {
                    g.smallCasters.push_back(d);
                }
            }
            else
                g.opaque.push_back(d);
        }
        ++_stats.instances;
    }
}

void Renderer::AddShadowBlob(const Transform* model, const glm::vec3& centre, float radius) {
    const glm::vec3 low = centre - radius, high = centre + radius;
    if (!_blobs.empty() && _blobs.back().model == model) {
        ShadowBlob& last = _blobs.back();
        const glm::vec3 joinedLow = glm::min(last.low, low), joinedHigh = glm::max(last.high, high);
        const glm::vec3 extent = joinedHigh - joinedLow;
        if (std::max({extent.x, extent.y, extent.z}) <= ShadowBlobTexels * _shadowTexelMetres) {
            last.low = joinedLow;
            last.high = joinedHigh;
            return;
        }
    }
    _blobs.push_back({model, low, high});
}

void Renderer::Stage() {
    _staging.clear();
    _transparentOrder.clear();
    _boxes.Clear();
    for (std::size_t gi = 0; gi < _groups.size(); ++gi) {
        Group& g = _groups[gi];
        _firstBatched[gi] = _boxes.Add(g.batched, _view.eye);
        _batchedCount[gi] = _boxes.IndexCount() - _firstBatched[gi];
        _firstOpaque[gi] = _staging.size();
        _staging.insert(_staging.end(), g.smallCasters.begin(), g.smallCasters.end());
        _staging.insert(_staging.end(), g.opaque.begin(), g.opaque.end());
        _staging.insert(_staging.end(), g.uncast.begin(), g.uncast.end());
        if (g.transparent.empty()) continue;
        g.order.resize(g.transparent.size());
        for (std::uint32_t i = 0; i < g.order.size(); ++i)
            g.order[i] = i;
        std::sort(g.order.begin(), g.order.end(),
                  [&g](std::uint32_t a, std::uint32_t b) { return g.depth[a] > g.depth[b]; });
        g.farthest = g.depth[g.order.front()];
        _transparentOrder.push_back(static_cast<int>(gi));
    }
    // Groups of glass far to near by their farthest part: a fair approximation of one sorted list.
    std::sort(_transparentOrder.begin(), _transparentOrder.end(), [this](int a, int b) {
        return _groups[static_cast<std::size_t>(a)].farthest > _groups[static_cast<std::size_t>(b)].farthest;
    });
    for (int gi : _transparentOrder) {
        Group& g = _groups[static_cast<std::size_t>(gi)];
        if (_preset == GraphicsQuality::Low && gi % MeshCount == 0) {
            // The low look's glass boxes (with the small round glass drawn as boxes) in one batch,
            // in the same order.
            _sortedBoxes.clear();
            for (std::uint32_t i : g.order)
                _sortedBoxes.push_back(g.transparent[i]);
            const std::size_t first = _boxes.Add(_sortedBoxes, _view.eye);
            _firstTransparent[static_cast<std::size_t>(gi)] = first;
            _batchedGlassCount[static_cast<std::size_t>(gi)] = _boxes.IndexCount() - first;
            continue;
        }
        _firstTransparent[static_cast<std::size_t>(gi)] = _staging.size();
        for (std::uint32_t i : g.order)
            _staging.push_back(g.transparent[i]);
    }
    // The casters once more, by the mesh the shadow map draws them with, whatever their material:
    // the tiny cut for those a few texels across, the coarse cut where the view takes the fine one
    // (boxes, one mesh in every cut, all in their group's). Glowing and unlit things (a sun, a moon)
    // cast nothing.
    _casterCount.fill(0);
    if (_shadows)
        for (std::size_t mesh = 0; mesh < MeshCount; ++mesh) {
            const std::size_t cut = mesh % Cuts, shapeFirst = mesh - cut;
            const bool box = Shapes[mesh / Cuts] == PrimitiveShape::Box;
            if (box ? cut != 0 : cut == 0) continue;
            _firstCaster[mesh] = _staging.size();
            for (int material = 0; material < _materials.Count(); ++material) {
                if (!_materials[material].lit) continue;
                const std::size_t first = static_cast<std::size_t>(material) * MeshCount + shapeFirst;
                for (std::size_t from = 0; from < Cuts; ++from) {
                    const Group& g = _groups[first + from];
                    if (cut == 2 || box) _staging.insert(_staging.end(), g.smallCasters.begin(), g.smallCasters.end());
                    if (box || from == cut || (cut == 1 && from == 0))
                        _staging.insert(_staging.end(), g.opaque.begin(), g.opaque.end());
                }
            }
            if (mesh == static_cast<std::size_t>(PrimitiveShape::Sphere) * Cuts + 2)
                for (const ShadowBlob& blob : _blobs) {
                    // An upright ellipsoid well inside the bounds (the parts' spheres are loose, and a
                    // unit's thin wings and legs shade little), flatter than it is wide.
                    InstanceData d{};
                    const glm::vec3 centre = 0.5f * (blob.low + blob.high),
                                    size = (blob.high - blob.low) * glm::vec3(0.45f, 0.3f, 0.45f);
                    for (int row = 0; row < 3; ++row) {
                        d.rows[row][row] = 1;
                        d.rows[row][3] = centre[row];
                        d.size[row] = size[row];
                    }
                    _staging.push_back(d);
                }
            _casterCount[mesh] = _staging.size() - _firstCaster[mesh];
        }
}

void Renderer::Upload() {
    _boxes.Upload();
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    if (_staging.size() > _instanceCapacity) {
        _instanceCapacity = std::max<std::size_t>(1024, _instanceCapacity);
        while (_instanceCapacity < _staging.size())
            _instanceCapacity *= 2;
    }
    // A fresh store each frame, so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity * sizeof(InstanceData)), nullptr,
                 GL_STREAM_DRAW);
    if (!_staging.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(_staging.size() * sizeof(InstanceData)),
                        _staging.data());
}

void Renderer::DrawGroups(bool transparent) {
    const GlShader* inUse = nullptr;
    GLint lit = -1, material = -1, material2 = -1, capsule = -1;
    auto draw = [&](std::size_t gi, std::size_t mesh, std::size_t first, std::size_t count) {
        if (count == 0) return;
        const int m = static_cast<int>(gi / MeshCount);
        const GlShader& shader = PartProgram(m, false);
        if (&shader != inUse) {
            inUse = &shader;
            shader.Use();
            lit = shader.Uniform("uLit");
            material = shader.Uniform("uMaterial");
            material2 = shader.Uniform("uMaterial2");
            capsule = shader.Uniform("uCapsule");
        }
        const MaterialLook& look = _materials[m];
        glUniform1i(lit, look.lit ? 1 : 0);
        glUniform4f(material, look.specular, look.shininess, look.wrap, look.fogResistance);
        glUniform4f(material2, look.brightness, look.rim, look.glow, look.grain);
        DrawMesh(mesh, first, count, capsule);
    };
    if (!transparent) {
        if (_boxes.IndexCount() > 0)
            for (std::size_t gi = 0; gi < _groups.size(); ++gi)
                DrawBatched(gi, _firstBatched[gi], _batchedCount[gi]);
        // The low look draws the ground (the grained looks) after the rest: what the swarm and the
        // scenery hide of it fails the depth test before it is shaded.
        const bool groundLast = _preset == GraphicsQuality::Low;
        for (int round = 0; round < (groundLast ? 2 : 1); ++round)
            for (std::size_t gi = 0; gi < _groups.size(); ++gi) {
                if (groundLast && (_materials[static_cast<int>(gi / MeshCount)].grain > 0) != (round == 1)) continue;
                const Group& g = _groups[gi];
                draw(gi, gi % MeshCount, _firstOpaque[gi], g.smallCasters.size() + g.opaque.size() + g.uncast.size());
            }
        return;
    }
    for (int gi : _transparentOrder) {
        const auto i = static_cast<std::size_t>(gi);
        if (_preset == GraphicsQuality::Low && i % MeshCount == 0) {
            DrawBatched(i, _firstTransparent[i], _batchedGlassCount[i]);
            inUse = nullptr;
            continue;
        }
        draw(i, i % MeshCount, _firstTransparent[i], _groups[i].transparent.size());
    }
}

void Renderer::DrawBatched(std::size_t group, std::size_t first, std::size_t count) {
    if (count == 0) return;
    const int m = static_cast<int>(group / MeshCount);
    const GlShader& shader = PartProgram(m, true);
    shader.Use();
    const MaterialLook& look = _materials[m];
    glUniform1i(shader.Uniform("uLit"), look.lit ? 1 : 0);
    glUniform4f(shader.Uniform("uMaterial"), look.specular, look.shininess, look.wrap, look.fogResistance);
    glUniform4f(shader.Uniform("uMaterial2"), look.brightness, look.rim, look.glow, look.grain);
    _boxes.Draw(first, count);
    ++_stats.drawCalls;
    _stats.triangles += static_cast<long long>(count) / 3;
}

void Renderer::DrawMesh(std::size_t mesh, std::size_t first, std::size_t count, GLint capsuleUniform) {
    glUniform1i(capsuleUniform, Shapes[mesh / Cuts] == PrimitiveShape::Capsule ? 1 : 0);
    _meshes[mesh].DrawInstanced(first, static_cast<GLsizei>(count));
    ++_stats.drawCalls;
    _stats.triangles += static_cast<long long>(count) * _meshes[mesh].IndexCount() / 3;
}

}  // namespace Engine::Gfx
