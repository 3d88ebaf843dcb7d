// Renderer: draws the active scene's mesh parts from the main camera: the opaque parts, the sky where
// none of them is, then the transparent ones (back to front); each group of one shape, one level of
// detail and one material goes in a single instanced draw, lit by one sun and the scene's ambient
// light (flat, three colours or spherical harmonics), fogged by the render settings, written as sRGB;
// then the render passes that were added (particles, world text, the UI), in order. At a quality
// other than High, or when the scene is drawn smaller than the picture (Auto's dynamic resolution),
// the scene and the passes in it go into the renderer's own picture, which is stretched over the
// target before the UI canvases draw on top at full size. Not a scene
// component and not the window: the runner owns it and calls Render once a frame after the frame's
// Tick, with its GL context current. Reads the scene, never changes it. A steady frame allocates
// nothing.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/render/MeshPart.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/BoxBatch.h"
#include "engine/render/gl/GlShader.h"
#include "engine/render/gl/InstanceData.h"
#include "engine/render/gl/MaterialTable.h"
#include "engine/render/gl/MeshShaders.h"
#include "engine/render/gl/PrimitiveMesh.h"
#include "engine/render/gl/RenderPass.h"
#include "engine/render/gl/RenderTarget.h"
#include "engine/scene/Object.h"

namespace Engine::Gfx {

class Renderer {
public:
    // Towards the sun: high, from behind the camera's usual side and a little to the left, so that
    // the faces turned to the player are lit.
    static constexpr Vector3 DefaultSunDirection{-0.35f, 0.82f, -0.45f};

    struct Stats {
        int drawCalls = 0;        // of the last frame, sky and passes' own calls not counted
        int instances = 0;        // parts drawn
        int culled = 0;           // parts outside the view
        long long triangles = 0;  // submitted by the meshes' draws
        float sceneScale = 1;     // of the picture's width and height the scene was drawn at
        bool sceneKept = false;   // the scene was not sent again: its picture already held it
    };

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Once, with the context current: meshes, shaders, buffers; then Init of the passes added so far.
    // False (after logging why) when the shaders do not build; Render then draws nothing.
    bool Init();
    // Passes run in the order added, after the meshes; one added after Init is initialised at once.
    // The game's passes are added in one place: AddFramePasses (FramePasses.h).
    void AddPass(std::unique_ptr<RenderPass> pass);
    int PassCount() const { return static_cast<int>(_passes.size()); }
    // The pass at `index` in the order added (for its counters), or nullptr.
    const RenderPass* GetPass(int index) const {
        return index >= 0 && index < PassCount() ? _passes[static_cast<std::size_t>(index)].get() : nullptr;
    }

    // Draws a frame into the bound framebuffer, `width` x `height` pixels.
    void Render(int width, int height);
    // The window's frame in two halves, so that the software rasteriser's threads draw one frame's
    // scene while the game runs the next. PresentFrame works out this frame's scene (no drawing),
    // then puts the scene sent at the last SubmitFrame (waiting for it) with this frame's UI over it
    // into the bound framebuffer; after the picture is shown, SubmitFrame sends the scene worked
    // out to the driver and returns without waiting for it. So the world on screen is a frame behind
    // the UI. The first frame (nothing sent yet) is drawn at once, as Render does. Auto times a
    // frame's drawing as the time taken to send its scene and then, on a software rasteriser, its
    // threads' processor time until the next is sent, shared among them (they draw while the game
    // goes on), else the wait for the driver to end.
    void PresentFrame(int width, int height);
    void SubmitFrame();
    // The scene sent at the last SubmitFrame is never shown: the next PresentFrame draws its own
    // frame's scene at once, as at the first frame. For a change of scene, so that the first picture
    // of the new one does not put its UI over the last one's world.
    void DropSentScene() { _pending = false; }

    // The look (High by default). Auto starts at what GraphicsQuality says for this driver and then
    // scales the scene to hold the drawing time (it finishes each frame to measure it); the scene
    // is never scaled into a multisampled target. Changing it takes effect at the next frame.
    void SetQuality(GraphicsQuality quality);
    GraphicsQuality Quality() const { return _quality; }
    // The look in use: Low, Medium or High (Auto resolved).
    GraphicsQuality Preset() const { return _preset; }
    // Multisampling of the scene's own picture at High, for a target that has none (the window).
    void SetSceneSamples(int samples) { _sceneSamples = samples; }
    // Whether the UI over the scene is kept drawn between frames and drawn again only where it
    // changed (the window; off by default, as a picture is drawn once).
    void SetUiKept(bool kept) { _uiKept = kept; }
    // Whether SubmitFrame keeps the scene's picture of the last frame, sending nothing, when the
    // frame would draw it again exactly: the same view and lights, the same parts where they were,
    // and nothing for the passes in the scene to draw (the window; off by default).
    void SetSceneKept(bool kept) {
        _sceneKept = kept;
        _keptValid = false;
    }
    // A line of text in the top-left corner, over everything (the frame rate); empty for none.
    void SetCornerNote(std::string note) { _cornerNote = std::move(note); }
    // The drawing time Auto holds a frame to, milliseconds (DynamicResolution::DefaultBudgetMs unless
    // set: about half a 60 Hz frame).
    void SetFrameBudget(float ms) { _resolution = DynamicResolution(ms); }
    const DynamicResolution& Resolution() const { return _resolution; }

    // The camera of the last frame (also what the passes were given).
    const FrameView& LastView() const { return _view; }
    const Stats& LastStats() const { return _stats; }
    void SetSunDirection(const Vector3& towardsSun) { _sunDirection = glm::normalize(towardsSun); }
    // Whether the sky fills what no part covers (on by default). Without it those pixels stay clear,
    // transparent black, and the picture's alpha is the parts' coverage (premultiplied colour).
    void SetSkyDrawn(bool drawn) { _skyDrawn = drawn; }

    // The frame as `camera` sees it in a `width` x `height` picture. The world's +Z is the camera's
    // forward and +X its right (left-handed), as the scene's transforms are.
    static FrameView ViewOf(const Camera& camera, int width, int height);
    // The low look's ambient light and fog of `settings` as the terms of one formula each (the part
    // shader's uAmbientTerms and uFogTerms), for the ambient mode (0 three colours, 1 flat, 2
    // harmonics) and fog mode (0 none, 1 linear, 2 exponential, 3 exponential squared) in use.
    struct FoldedLight {
        std::array<Vector3, 5> ambient{};
        Vector4 fog{1, 0, 0, 0};
    };
    static FoldedLight FoldLight(const RenderSettings& settings, int ambientMode, int fogMode);

private:
    struct Group {
        // The opaque instances, in this order in the instance buffer: casters into the shadow map a
        // few texels across, the other casters, and those outside the map's reach.
        std::vector<InstanceData> smallCasters, opaque, uncast;
        std::vector<InstanceData> transparent;
        // The low look's small boxes that cast nothing: drawn as one batch of triangles (BoxBatch).
        std::vector<InstanceData> batched;
        std::vector<float> depth;          // of each transparent instance, metres along the view
        std::vector<std::uint32_t> order;  // transparent instances, far to near
        float farthest = 0;
    };
    static constexpr int ShapeCount = 5;
    // Each shape comes in three cuts, fine, coarse and tiny: mesh index = shape * Cuts + cut.
    static constexpr int Cuts = 3;
    static constexpr int MeshCount = ShapeCount * Cuts;
    // Parts that cover fewer pixels across than these are drawn with the coarse and the tiny meshes.
    static constexpr float CoarseBelowPixels = 40;
    static constexpr float TinyBelowPixels = 14;
    // The sun's shadow map: texels a side, and the stretch of the view it covers (metres from the
    // eye; shadows fade out over its last quarter).
    static constexpr int ShadowMapSize = 1024;
    static constexpr float ShadowDistance = 48;
    static constexpr float ShadowDarkness = 0.85f;  // share of the sunlight a shadow takes away
    // Casters fewer texels across than this go into the map with the tiny meshes.
    static constexpr float ShadowTinyBelowTexels = 8;
    // The low look: those small casters go into the map merged, one blob for the parts of a model
    // (a unit) that fit in a box this many texels across, and parts under this share of a pixel
    // across are not drawn at all.
    static constexpr float ShadowBlobTexels = 8;
    static constexpr float DropBelowPixels = 0.6f;
    // The low look also draws opaque spheres, capsules and cylinders under this many pixels across
    // as boxes of the same area seen face on: a quarter of the tiny cut's triangles, in the boxes' draw.
    static constexpr float BoxBelowPixels = 8;
    // The low look culls a part by a sphere round its model's origin that reaches as far as the part
    // did when it was last placed, with this much to spare for the model's own motion (a flapping
    // wing), so that the parts of a unit out of view cost no world matrix; each part is placed in
    // full once every this many frames all the same, which keeps its reach up to date.
    static constexpr float ReachSpare = 1.25f;
    static constexpr unsigned ReachRefreshFrames = 8;
    // An object with this many children or more holds many models (the swarm, a course's scenery):
    // a part's model is the highest of its ancestors below one.
    static constexpr std::size_t CrowdedParent = 16;

    // Whether a sphere reaches into this frame's view.
    bool SphereInView(const glm::vec3& centre, float radius) const;
    // Whether a part's bounding sphere reaches into this frame's shadow map.
    bool CastsIntoMap(const glm::vec3& centre, float radius) const;
    // The size of this frame's scene and whether it goes into the renderer's own picture.
    struct SceneSize {
        int width = 0, height = 0, samples = 0;
        bool own = false, srgb = false;
        bool operator==(const SceneSize&) const = default;
    };
    SceneSize SizeScene(int width, int height, int targetSamples, bool ownPicture) const;
    // Makes the scene's picture as `size` says and binds it; false when the scene goes straight into
    // `target` (not its own, or the picture cannot be made).
    bool BindSceneTarget(const SceneSize& size, GLint target);
    // The passes over the finished scene (the UI) at the picture's full size.
    void DrawOverTheScene(int width, int height);
    // The scene, its sky and the passes that belong in it, into the bound framebuffer: worked out
    // (the view, the shadow map's place, the parts gathered; no GL), then sent.
    void DrawScene(int width, int height, bool srgb);
    void PrepareScene(int width, int height);
    void SubmitScene(int width, int height, bool srgb);
    // The part and sky shaders of `_preset`; false when they do not build.
    bool BuildShaders();
    // The switches of `look` that the low look builds into a program (MeshShaders::LookBits).
    static unsigned LookOf(const MaterialLook& look);
    // The program that draws `material`'s parts (instanced, or BoxBatch's `boxes`) at `_preset`.
    GlShader& PartProgram(int material, bool boxes);
    void CreateNoiseTexture();
    void Gather();
    // The low look's blob in the map for a small caster under `model` (the object just below its
    // root), merged with the last one when that is of the same model and stays small.
    void AddShadowBlob(const Transform* model, const glm::vec3& centre, float radius);
    // The instance list and the boxes' triangles of the gathered parts (no GL), then sent to GL.
    void Stage();
    void Upload();
    // With the scene kept: whether the staged frame draws what the scene's picture holds; if not,
    // it is remembered as what the picture will hold.
    bool SameAsKeptScene();
    void SetFrameUniforms(GlShader& shader) const;
    // The low look's ambient light and fog, folded into the terms of one formula each.
    void SetFoldedLight(GlShader& shader, int ambientMode, int fogMode) const;
    // The frame's uniforms of a shader with the part fragment: the lights, the view, the shadow map.
    void SetPartUniforms(GlShader& shader) const;
    void DrawSky();
    // The passes behind the world (after the sky, where no solid part is), then the mesh state again.
    void DrawBehindTheWorld();
    // The opaque groups, or the transparent ones far to near, with `shader` and each material's
    // uniforms.
    void DrawGroups(bool transparent);
    // One instanced draw of `count` instances from `first` with mesh `mesh`, counted in the stats.
    void DrawMesh(std::size_t mesh, std::size_t first, std::size_t count, GLint capsuleUniform);
    // `count` indices of _boxes from `first` with the box shader and the material of `group` (the
    // shader is left in use).
    void DrawBatched(std::size_t group, std::size_t first, std::size_t count);
    bool CreateShadowMap();
    // Places the shadow map for this frame's view (before Gather, which leaves out of it what lies
    // outside), then draws it.
    void PlaceShadowMap();
    void DrawShadowMap();
    // The scene's own picture over the whole of `target`, which is left bound.
    // Puts the scene's picture over `target`, copied or stretched.
    void ShowScene(const SceneSize& size, GLuint target, int width, int height);
    void StretchScene(GLuint target, int width, int height);

    MaterialTable _materials;
    std::vector<Group> _groups;          // material * MeshCount + mesh
    std::vector<int> _transparentOrder;  // group indices, far to near
    std::vector<InstanceData> _staging;
    // The shadow pass's casters, copied after the view's instances so that one draw takes every
    // caster of a mesh whatever its material: first instance and count per mesh.
    std::array<std::size_t, MeshCount> _firstCaster{}, _casterCount{};
    struct ShadowBlob {
        const Transform* model = nullptr;
        glm::vec3 low{0}, high{0};  // world bounds of its parts' spheres
    };
    std::vector<ShadowBlob> _blobs;  // of this frame, the low look only
    std::vector<std::size_t> _firstOpaque, _firstTransparent;      // per group, in the instance buffer
    // Per group, indices in _boxes: its opaque batched boxes; at the low look a box group's glass
    // (far to near) starts at its _firstTransparent there and counts _batchedGlassCount indices.
    std::vector<std::size_t> _firstBatched, _batchedCount, _batchedGlassCount;
    std::vector<InstanceData> _sortedBoxes;  // a glass group's boxes far to near, for the batch
    BoxBatch _boxes;
    std::array<PrimitiveMesh, MeshCount> _meshes;
    unsigned _gatherCount = 0;   // frames gathered, for the low look's staggered refresh of reaches
    float _pixelsPerRadian = 1;  // of the last frame: pixels across per metre at one metre
    // Of the last frame: metres from the eye past which the fog leaves under 30% of a colour (the low
    // look draws what lies wholly beyond with the coarse cut at most: its outline hardly shows).
    float _fogHidesBeyond = 0;
    GlShader _partShader, _skyShader, _shadowShader;
    // Stretches the scene's own picture over the target (a draw, cheaper than a scaled blit on a
    // software renderer); not built when the driver cannot read an sRGB picture as stored.
    GlShader _stretchShader;
    GlShader _boxShader;  // the low look's, for _boxes
    // The low look's programs for the other looks in use, by their switches (empty otherwise).
    std::array<GlShader, MeshShaders::LookVariants> _lookParts, _lookBoxes;
    GLuint _shadowFbo = 0, _shadowTexture = 0;
    glm::mat4 _shadowMatrix{1};         // world to the map's [0, 1] cube, of the last frame
    glm::mat4 _lightViewProjection{1};  // world to the map's clip cube
    float _lightRadius = 1;             // metres from the map's centre to its edge
    float _shadowTexelMetres = 0;
    int _shadowMapSize = ShadowMapSize;  // texels a side, as the map is now
    bool _shadows = false;
    GLuint _instanceBuffer = 0, _skyVao = 0;
    GLuint _noiseTexture = 0;  // the ground's value noise, for the cheaper looks
    GLuint _grainTexture = 0;  // the ground's grain as the low look reads it
    GraphicsQuality _quality = GraphicsQuality::High, _preset = GraphicsQuality::High;
    int _sceneSamples = 0, _sceneSamplesMade = 0;
    RenderTarget _scene;  // the scene's own picture, when it is not drawn into the target directly
    DynamicResolution _resolution;
    std::string _cornerNote;
    std::size_t _instanceCapacity = 0;
    bool _ready = false;
    std::vector<std::unique_ptr<RenderPass>> _passes;
    FrameView _view;
    Vector4 _frustum[6];
    Stats _stats;
    Vector3 _sunDirection = glm::normalize(DefaultSunDirection);
    bool _skyDrawn = true;
    bool _uiKept = false;
    // PresentFrame and SubmitFrame: the scene worked out and not yet sent, and a scene sent and not
    // yet shown.
    SceneSize _preparedSize;
    bool _prepared = false, _pending = false;
    float _submittedMs = 0;
    // The process's and this thread's processor time, ms, when the pending scene began to be sent; the
    // software rasteriser's threads (0: not one that draws on threads of its own).
    double _processCpuMs = 0, _threadCpuMs = 0;
    int _rasterThreads = 0;
    MainCameraCache _camera;
    // What the scene's picture holds, with the scene kept: everything the drawing of a frame reads.
    struct SceneKey {
        glm::mat4 viewProjection{1}, shadowMatrix{1}, lightViewProjection{1};
        glm::vec3 eye{0}, sun{0};
        SceneSize size;
        GraphicsQuality preset = GraphicsQuality::High;
        int shadowMapSize = 0;
        bool sky = false, shadows = false;
        bool fog = false;
        FogMode fogMode = FogMode::Linear;
        Color fogColor, ambientSky, ambientEquator, ambientGround, ambientLight;
        float fogStart = 0, fogEnd = 0, fogDensity = 0, ambientIntensity = 0;
        AmbientMode ambientMode = AmbientMode::Flat;
        SphericalHarmonicsL2 ambientProbe;
        bool operator==(const SceneKey&) const = default;
    };
    bool _sceneKept = false;
    bool _keptValid = false;  // the picture holds the kept frame
    bool _sent = false;       // the pending scene was sent at the last SubmitFrame, not kept
    SceneKey _keptKey;
    std::vector<InstanceData> _keptInstances;
    std::vector<BoxBatch::Vertex> _keptBoxes;
    std::vector<std::size_t> _layout, _keptLayout;  // where each group's draws start and what they count
};

}  // namespace Engine::Gfx
