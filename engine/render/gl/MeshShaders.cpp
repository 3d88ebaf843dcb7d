// MeshShaders: sources. Colours are linear throughout; the last step writes sRGB.
#include "engine/render/gl/MeshShaders.h"

#include <cstring>

namespace Engine::Gfx::MeshShaders {

// Lighting and fog shared by the part and sky fragments.
#define SWARM_SHADING_COMMON                                                                                 \
    "uniform vec3 uEye;\n"                                                                                   \
    "uniform vec3 uSunDir;\n" /* towards the sun */                                                          \
    "uniform vec3 uSunColor;\n"                                                                              \
    "uniform int uAmbientMode;\n" /* 0 three colours, 1 flat, 2 harmonics */                                 \
    "uniform vec3 uAmbSky, uAmbEquator, uAmbGround;\n"                                                       \
    "uniform vec3 uSH[9];\n"                                                                                 \
    "uniform int uFogMode;\n" /* 0 none, 1 linear, 2 exponential, 3 exponential squared */                   \
    "uniform vec3 uFogColor;\n"                                                                              \
    "uniform vec3 uFogParams;\n" /* start, end, density */                                                   \
    "#ifdef FOLDED_LIGHT\n" /* one formula whatever the modes: the renderer folds them into its terms */    \
    "uniform vec3 uAmbientTerms[5];\n" /* constant, times y, times |y|, times x, times z */                  \
    "uniform vec4 uFogTerms;\n" /* clamp(x + y d) * exp2(-d (z + w d)) */                                   \
    "vec3 Ambient(vec3 n) {\n"                                                                               \
    "    return max(uAmbientTerms[0] + uAmbientTerms[1] * n.y + uAmbientTerms[2] * abs(n.y)\n"               \
    "               + uAmbientTerms[3] * n.x + uAmbientTerms[4] * n.z, vec3(0.0));\n"                       \
    "}\n"                                                                                                    \
    "float FogFactor(float d) {\n"                                                                           \
    "    return clamp(uFogTerms.x + uFogTerms.y * d, 0.0, 1.0) * exp2(-d * (uFogTerms.z + uFogTerms.w * d));\n" \
    "}\n"                                                                                                    \
    "#else\n"                                                                                                \
    "vec3 Ambient(vec3 n) {\n"                                                                               \
    "    if (uAmbientMode == 1) return uAmbSky * (0.85 + 0.15 * n.y);\n"                                     \
    "    if (uAmbientMode == 2) {\n"                                                                         \
    "        vec3 c = uSH[0] * 0.282095\n"                                                                   \
    "               + uSH[1] * 0.488603 * n.y + uSH[2] * 0.488603 * n.z + uSH[3] * 0.488603 * n.x\n"         \
    "               + uSH[4] * 1.092548 * n.x * n.y + uSH[5] * 1.092548 * n.y * n.z\n"                       \
    "               + uSH[6] * 0.315392 * (3.0 * n.z * n.z - 1.0)\n"                                         \
    "               + uSH[7] * 1.092548 * n.x * n.z + uSH[8] * 0.546274 * (n.x * n.x - n.y * n.y);\n"        \
    "        return max(c, vec3(0.0));\n"                                                                    \
    "    }\n"                                                                                                \
    "    float y = n.y;\n"                                                                                   \
    "    return y >= 0.0 ? mix(uAmbEquator, uAmbSky, y) : mix(uAmbEquator, uAmbGround, -y);\n"               \
    "}\n"                                                                                                    \
    "float FogFactor(float d) {\n" /* 1: clear, 0: all fog */                                                \
    "    if (uFogMode == 1) return clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, " \
    "1.0);\n"                                                                                                \
    "    if (uFogMode == 2) return exp(-uFogParams.z * d);\n"                                                \
    "    if (uFogMode == 3) { float k = uFogParams.z * d; return exp(-k * k); }\n"                           \
    "    return 1.0;\n"                                                                                      \
    "}\n"                                                                                                    \
    "#endif\n"                                                                                               \
    "uniform vec2 uScreen;\n" /* the picture, pixels */                                                     \
    "vec3 ToDisplay(vec3 c) {\n" /* the corners a little darker, a soft shoulder over 0.8, then sRGB */      \
    "#ifndef SRGB_FRAMEBUFFER\n"                                                                             \
    "    vec2 q = gl_FragCoord.xy / uScreen - 0.5;\n"                                                        \
    "    c *= 1.0 - 0.2 * smoothstep(0.3, 1.0, dot(q, q) * 2.0);\n"                                          \
    "#endif\n"                                                                                               \
    "    c = max(c, vec3(0.0));\n"                                                                           \
    "    vec3 over = max(c - 0.8, vec3(0.0));\n"                                                             \
    "    c = min(c, vec3(0.8)) + over / (1.0 + over * 2.5);\n"                                               \
    "#ifdef SRGB_FRAMEBUFFER\n" /* the framebuffer encodes what is written */                               \
    "    return c;\n"                                                                                        \
    "#else\n"                                                                                                \
    "    vec3 lo = c * 12.92, hi = 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055;\n"                               \
    "    return mix(lo, hi, step(vec3(0.0031308), c));\n"                                                    \
    "#endif\n"                                                                                               \
    "}\n"

// Places an instanced primitive. A capsule grows its caps apart from its body: with size (1, 2,
// 1), halfHeight is 1 and capY 0.5, so a vertex at y 0.5 with aCap 1 goes to 0.5 and is then
// shifted by 0.5, ending at y 1, the part's half height. At height 0.6, capY is held to 0.3 and
// the shift is 0, so the caps flatten rather than overrun the part. Normals are divided by the
// scale, not multiplied, so they stay square to a stretched surface; the rows then only rotate
// them. They leave here unnormalised, and PartFragment restores their length.
const char* const PartVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aCap;
layout(location = 3) in vec4 iRow0;
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
layout(location = 6) in vec4 iSize;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;
uniform mat4 uViewProjection;
uniform int uCapsule;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec3 vEmission;
flat out float vNoShadow;
void main() {
    vec3 s = iSize.xyz;
    vec3 local, n;
    if (uCapsule == 1) {
        // Round caps of radius half the smaller of x and z, whatever the height; the body between.
        float halfHeight = 0.5 * abs(s.y);
        float capY = min(0.5 * min(abs(s.x), abs(s.z)), halfHeight) * sign(s.y);
        vec3 radii = vec3(0.5 * s.x, capY, 0.5 * s.z);
        local = aPosition * 2.0 * radii + vec3(0.0, aCap * (s.y * 0.5 - capY), 0.0);
        n = aNormal / radii;
    } else {
        local = aPosition * s;
        n = aNormal / s;
    }
    vec4 p = vec4(local, 1.0);
    vWorld = vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
    vNormal = vec3(dot(iRow0.xyz, n), dot(iRow1.xyz, n), dot(iRow2.xyz, n));
    vColor = iColor;
    vEmission = iEmission.rgb;
    vNoShadow = iSize.w;
    gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
)";

// Feeds PartFragment from vertices already in world space, so there are no rows or size to apply
// and only the view projection remains. Its outputs must match PartVertex's in name, type and the
// flat qualifier, or the program will not link with that fragment. Colour and emission keep
// locations 7 and 8, but here they are read as the vertex's own values. With no iSize to carry it,
// the no-shadow flag travels in the emission's w; the fragment takes anything over 0.5 as set.
const char* const BoxVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aEmission;  // w: 1 when the box receives no shadows
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec3 vEmission;
flat out float vNoShadow;
void main() {
    vWorld = aPosition;
    vNormal = aNormal;
    vColor = aColor;
    vEmission = aEmission.rgb;
    vNoShadow = aEmission.w;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Order matters in main: grain tints the albedo before lighting, while rim and emission join
// before the fog, so fog hides them too. Wrap carries sunlight past the terminator: at 0.4, a face
// side-on to the sun gets 0.4 / 1.4, about 0.29, and light ends at a dot product of -0.4. Grain is
// centred on 1, so 0.16 scales the colour between 0.84 and 1.16. Fog resistance lifts the clear
// share: 0.2 with resistance 0.5 becomes 0.6. The single shadow tap is multiplied by 4 to fit the
// four-tap sum. The literals 256 and 64 must agree with NoiseSize and GrainCells.
const char* const PartFragment = "#version 330 core\n" SWARM_SHADING_COMMON R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec3 vEmission;
flat in float vNoShadow;
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;  // world to the map's [0, 1] cube
uniform vec4 uShadow;        // a texel of the map (1 / size), metres a texel, fade start and end (metres from the eye)
uniform float uShadowDarkness;  // 0 (no shadows) to 1 (no sunlight in shadow)
uniform int uLit;
uniform vec4 uMaterial;   // specular, shininess, wrap, fog resistance
uniform vec4 uMaterial2;  // unlit brightness, rim, glow, grain
out vec4 oColor;
// The material's switches: read per draw, or fixed in a program of the material's own (the low look:
// a software renderer works out both sides of a branch for every pixel, whichever is taken).
#ifndef LOOK_LIT
#define LOOK_LIT (uLit == 1)
#define LOOK_GRAIN (uMaterial2.w > 0.0)
#define LOOK_RIM (uMaterial2.y > 0.0)
#endif
// Value noise in [0, 1] over the plane, one cell a unit.
#ifdef BAKED_GRAIN
uniform sampler2D uGrain;  // the grain itself, repeating, filtered
#endif
#ifdef BAKED_NOISE
uniform sampler2D uNoise;  // a lattice value a texel, repeating, filtered
float Noise(vec2 p) { return texture(uNoise, p * (1.0 / 256.0)).r; }
#else
float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float Noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), f.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), f.x), f.y);
}
#endif
// How much of the sun reaches this point: 1 in the open, less in a caster's shadow. Four filtered
// taps soften the edge (one on the cheap look); the shadow fades out towards the edge of the mapped region.
float SunVisibility(vec3 n, float distance) {
    if (uShadowDarkness <= 0.0) return 1.0;
    // Pushed off the surface by about a texel, so that a face does not shadow itself.
    vec3 p = vWorld + (n * 1.5 + uSunDir * 0.5) * uShadow.y;
    vec3 s = (uShadowMatrix * vec4(p, 1.0)).xyz;
    if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
#ifdef ONE_SHADOW_TAP
    // The filtered comparison alone: a 2 x 2 blend, a harder edge.
    float lit = texture(uShadowMap, s) * 4.0;
#else
    float t = uShadow.x * 0.75;
    float lit = texture(uShadowMap, vec3(s.xy + vec2(-t, -t), s.z)) + texture(uShadowMap, vec3(s.xy + vec2(t, -t), s.z))
              + texture(uShadowMap, vec3(s.xy + vec2(-t, t), s.z)) + texture(uShadowMap, vec3(s.xy + vec2(t, t), s.z));
#endif
    float fade = 1.0 - smoothstep(uShadow.z, uShadow.w, distance);
    return 1.0 - uShadowDarkness * fade * (1.0 - lit * 0.25);
}
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toEye = uEye - vWorld;
    float distance = length(toEye);
    vec3 v = toEye / max(distance, 1e-4);
    vec3 albedo = vColor.rgb;
    if (LOOK_GRAIN) {
        // Ground grain: broad patches and a fine speckle, fixed to the world, so the road shows its speed.
#ifdef BAKED_GRAIN
        // Both, baked together: 64 broad cells a repeat, each seven fine ones across.
        float g = texture(uGrain, vWorld.xz * (0.45 / 64.0)).r;
#else
        float g = Noise(vWorld.xz * 0.45) * 0.6 + Noise(vWorld.xz * 3.1) * 0.4;
#endif
        albedo *= 1.0 + uMaterial2.w * (g - 0.5) * 2.0;
    }
    float alpha = vColor.a;
    vec3 c;
    if (LOOK_LIT) {
        float ndl = dot(n, uSunDir);
        float wrap = uMaterial.z;
        float diffuse = clamp((ndl + wrap) / (1.0 + wrap), 0.0, 1.0);
        vec3 h = normalize(uSunDir + v);
        float highlight = pow(max(dot(n, h), 0.0), uMaterial.y) * uMaterial.x * smoothstep(-0.05, 0.25, ndl);
        float sun = vNoShadow > 0.5 ? 1.0 : SunVisibility(n, distance);
        c = albedo * (Ambient(n) + uSunColor * diffuse * sun + uMaterial2.z) + uSunColor * highlight * sun;
    } else {
        c = albedo * uMaterial2.x;
    }
    if (LOOK_RIM) {
        float fresnel = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 3.0);
        c += fresnel * uMaterial2.y * (Ambient(n) + uSunColor * 0.25);
        alpha = clamp(alpha + fresnel * uMaterial2.y, 0.0, 1.0);
    }
    c += vEmission;
    float fog = mix(FogFactor(distance), 1.0, uMaterial.w);
    c = mix(uFogColor, c, fog);
    oColor = vec4(ToDisplay(c), alpha);
}
)";

// Depth only; the map's comparison does the rest.
const char* const ShadowFragment = R"(#version 330 core
void main() {}
)";

// One triangle over the whole screen, at the far plane.
const char* const SkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Turns each pixel into a view direction by unprojecting its point on the far plane, dividing by w
// and subtracting the eye, so uInverseViewProjection and uEye must describe the same camera.
// Directions below the horizon clamp to up 0 and show plain uHorizon. The 0.55 power brings the
// zenith in early: at up 0.1 the blend is already about 0.28. The glow adds up to 0.41 of the sun
// colour straight at the sun; where the cosine is 0.9 the tight 64th power is almost gone, and the
// 8th, about 0.43, still adds 0.026. Both branches compute the same powers, so change their
// exponents together.
const char* const SkyFragment = "#version 330 core\n" SWARM_SHADING_COMMON R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uHorizon;
uniform vec3 uZenith;
out vec4 oColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uEye);
    float up = clamp(dir.y, 0.0, 1.0);
    vec3 c = mix(uHorizon, uZenith, pow(up, 0.55));
    // A soft glow around the sun.
    float sun = max(dot(dir, uSunDir), 0.0);
#ifdef FOLDED_LIGHT
    // The same powers by squaring: two fewer exp2 and log2 a pixel.
    float s2 = sun * sun, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8, s32 = s16 * s16;
    c += uSunColor * (s32 * s32 * 0.35 + s8 * 0.06);
#else
    c += uSunColor * (pow(sun, 64.0) * 0.35 + pow(sun, 8.0) * 0.06);
#endif
    oColor = vec4(ToDisplay(c), 1.0);
}
)";

// Maps the triangle's -1 to 1 coordinates onto the texture's 0 to 1, so the centre of the target
// reads the centre of the scene whatever the two sizes are. The texel goes out as sampled, without
// ToDisplay, so the highlight shoulder and the darker corners are not applied here. Smoothing
// between texels is up to the filter set on the texture.
const char* const StretchFragment = R"(#version 330 core
in vec2 vNdc;
uniform sampler2D uScene;
out vec4 oColor;
void main() {
    oColor = texture(uScene, vNdc * 0.5 + 0.5);
}
)";

#undef SWARM_SHADING_COMMON

// Builds a variant by putting #define lines into the source text; the shader's own #ifdef blocks
// do the choosing, and a source that tests none of the names is unaffected by them. The result
// fixes which inputs the program reads: a Low build takes uAmbientTerms and uFogTerms in place of
// the mode uniforms, and leaves sRGB encoding to the framebuffer, so without GL_FRAMEBUFFER_SRGB
// and an sRGB target its picture comes out too dark. Preset, uniforms and target therefore have to
// change together. `look` counts for Low alone.
std::string ForQuality(const char* source, GraphicsQuality preset, unsigned look) {
    // Low defines BAKED_GRAIN but not BAKED_NOISE, because the grain texture replaces both calls
    // to Noise and the lattice would go unread. Medium still works out ambient light and fog by
    // mode and does its own sRGB step. Each entry ends in a newline because a preprocessor
    // directive takes up a whole line; a new one without it would swallow the next.
    std::string defines = preset == GraphicsQuality::Low
                              ? "#define BAKED_GRAIN\n#define ONE_SHADOW_TAP\n#define SRGB_FRAMEBUFFER\n#define FOLDED_LIGHT\n"
                          : preset == GraphicsQuality::Medium ? "#define BAKED_NOISE\n#define ONE_SHADOW_TAP\n"
                                                              : "";
    // All three switches must be set together. PartFragment supplies its per-draw versions only
    // when LOOK_LIT is undefined, so defining that one alone would leave LOOK_GRAIN and LOOK_RIM
    // unknown and the shader would not compile. The other presets define none and read uLit and
    // uMaterial2 for each draw.
    if (preset == GraphicsQuality::Low) {
        // This bit is the inverted one: set means not lit, so that look 0 is the plain lit surface
        // with neither grain nor rim. A look of 3, LookUnlit with LookGrain, gives false, true,
        // false.
        defines += look & LookUnlit ? "#define LOOK_LIT false\n" : "#define LOOK_LIT true\n";
        // Only the branch is fixed; the strength still comes from uMaterial2.w. Grain built in
        // with a strength of 0 multiplies the colour by 1 and merely wastes a texture read, but
        // grain built out ignores whatever strength is set.
        defines += look & LookGrain ? "#define LOOK_GRAIN true\n" : "#define LOOK_GRAIN false\n";
        // The same holds for the rim and uMaterial2.y. Three independent bits give looks 0 to 7,
        // the eight programs LookVariants counts; a further switch would double that and need its
        // define here and its fallback in PartFragment.
        defines += look & LookRim ? "#define LOOK_RIM true\n" : "#define LOOK_RIM false\n";
    }
    // After the #version line, which must come first.
    const char* body = std::strchr(source, '\n');
    // High ends up here with nothing to insert, whatever `look` says. A source without a newline
    // has no place after its first line, so it too comes back as it is.
    if (defines.empty() || !body) return source;
    // Steps past the newline so that it stays with the #version line; otherwise the first define
    // would land on that same line and break it.
    ++body;
    // The pointer pair copies the first line with its newline, then the defines and the rest
    // follow. Line numbers in a driver's compile log shift by the defines added: 7 for Low, 2 for
    // Medium.
    return std::string(source, body) + defines + body;
}

}  // namespace Engine::Gfx::MeshShaders
