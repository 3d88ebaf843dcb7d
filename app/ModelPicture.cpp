// ModelPicture: the model, its framing, the lights and the PNG.
#include "app/ModelPicture.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include "app/ContentFolder.h"
#include "app/Program.h"
#include "app/Screenshot.h"
#include "engine/Runtime.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Addressables.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshPart.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/PngFile.h"
#include "finale/FinaleComponents.h"
#include "game/MainScene.h"

namespace Swarm::App {

namespace {

constexpr float FieldOfView = 30;  // degrees: a long lens, so near parts are not blown up
constexpr float FlyMoment = 0.3f;  // of the Fly loop: the wings near the top of their beat
// From the model's centre towards the eye: in front (+Z), to its right, a little above.
const Engine::Vector3 EyeDirection = glm::normalize(Engine::Vector3(-0.75f, 0.45f, 1.0f));
const Engine::Vector3 TowardsSun = glm::normalize(Engine::Vector3(-0.2f, 0.9f, 0.6f));
constexpr std::uint8_t SilhouetteGrey = 40;
constexpr float Margin = 1.08f;  // room round the model, as a share of the picture
constexpr int Supersample = 3;    // drawn this many times larger on each side, then averaged down

// The corners of every part's box: each shape fits in the unit cube round its part's origin.
void GatherCorners(const Engine::Transform& t, std::vector<Engine::Vector3>& corners) {
    if (t.GetGameObject().GetComponent<Engine::MeshPart>()) {
        const Engine::Matrix4 world = t.LocalToWorldMatrix();
        for (int corner = 0; corner < 8; ++corner)
            corners.emplace_back(world * glm::vec4(corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f,
                                                   corner & 4 ? 0.5f : -0.5f, 1));
    }
    for (std::size_t i = 0; i < t.ChildCount(); ++i)
        GatherCorners(t.GetChild(i), corners);
}

// The renderer leaves premultiplied colour over transparent black, Supersample times the size on
// each side: the mean of each block (smooth edges on any driver), then straight alpha for the PNG,
// or one dark colour wherever anything covers.
std::vector<std::uint8_t> FinishPixels(const std::vector<std::uint8_t>& big, int width, int height, bool silhouette) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    const int bigWidth = width * Supersample, n = Supersample * Supersample;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int sum[4] = {};
            for (int dy = 0; dy < Supersample; ++dy)
                for (int dx = 0; dx < Supersample; ++dx) {
                    const std::size_t i =
                        (static_cast<std::size_t>(y * Supersample + dy) * bigWidth + x * Supersample + dx) * 4;
                    for (int c = 0; c < 4; ++c) sum[c] += big[i + c];
                }
            std::uint8_t* px = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            const int a = (sum[3] + n / 2) / n;
            px[3] = static_cast<std::uint8_t>(a);
            for (int c = 0; c < 3; ++c)
                px[c] = a == 0 ? 0
                        : silhouette
                            ? SilhouetteGrey
                            : static_cast<std::uint8_t>(std::min(255, (sum[c] * 255 / n + a / 2) / a));
        }
    return rgba;
}

}  // namespace

int RunModelPicture(const Options& options, std::ostream& out, std::ostream& err) {
    const std::filesystem::path file = options.out;
    if (!CanWritePicture(file)) {
        err << "swarm: cannot write the picture to \"" << file.string()
            << "\": give a file name in a directory that exists\n";
        return 2;
    }
    OffscreenView view;
    std::string error;
    if (!view.Open(options.width * Supersample, options.height * Supersample, error, 0)) {
        err << "swarm: cannot render offscreen: " << error << "\n";
        return 1;
    }
    std::vector<std::uint8_t> pixels;
    {
        Engine::Runtime runtime({.seed = options.seed,
                                 .app = {.name = std::string(GameName),
                                         .dataFolder = std::string(DataFolderName),
                                         .contentDir = FindContentFolder(options.contentDir).dir}});
        Zumbra::Game::RegisterGameComponents();
        Zumbra::Game::RegisterFinaleComponents();
        const Engine::AssetHandle handle = Engine::Addressables::Load<Engine::ObjectTemplate>(options.renderModel);
        if (!handle) {
            err << "swarm: no model at \"" << options.renderModel << "\" (see the log)\n";
            return 2;
        }
        Engine::GameObject& model = handle.Get<Engine::ObjectTemplate>()->Instantiate();
        runtime.RunFrames(1);  // the animator starts in its first state
        if (auto* animator = model.GetComponent<Engine::Animator>(); animator && animator->HasState("Fly"))
            animator->Play("Fly", 0, FlyMoment);
        runtime.RunFrames(1);

        // Aimed at the middle of the parts' boxes, from as near as keeps every corner in the picture.
        std::vector<Engine::Vector3> corners;
        GatherCorners(model.GetTransform(), corners);
        Engine::Vector3 lo(0), hi(0);
        if (!corners.empty()) lo = hi = corners.front();
        for (const Engine::Vector3& p : corners)
            lo = glm::min(lo, p), hi = glm::max(hi, p);
        const Engine::Vector3 centre = (lo + hi) * 0.5f;
        const Engine::Vector3 right = glm::normalize(glm::cross(Engine::Vector3(0, 1, 0), EyeDirection));
        const Engine::Vector3 up = glm::cross(EyeDirection, right);
        const float tanHalf = std::tan(glm::radians(FieldOfView) * 0.5f) / Margin;
        float distance = 0.01f, depth = 0.01f;
        for (const Engine::Vector3& p : corners) {
            const Engine::Vector3 d = p - centre;
            const float towardsEye = glm::dot(d, EyeDirection);
            const float across = std::max(std::abs(glm::dot(d, right)), std::abs(glm::dot(d, up)));
            distance = std::max(distance, towardsEye + across / tanHalf);
            depth = std::max(depth, std::abs(towardsEye));
        }
        Engine::GameObject& eye = Engine::GameObject::Create("Main Camera");
        eye.SetTag("MainCamera");
        auto& camera = eye.AddComponent<Engine::Camera>();
        camera.fieldOfView = FieldOfView;
        camera.nearClip = std::max(distance - depth * 1.5f, 0.01f);
        camera.farClip = distance + depth * 1.5f;
        eye.GetTransform().SetPosition(centre + EyeDirection * distance);
        eye.GetTransform().LookAt(centre);

        Engine::RenderSettings::Active() = Engine::RenderSettings::Studio();
        view.GetRenderer().SetSkyDrawn(false);
        view.GetRenderer().SetSunDirection(TowardsSun);
        view.Render();
        view.Read(pixels);
    }
    const int width = view.Width() / Supersample, height = view.Height() / Supersample;
    if (!Engine::Gfx::WritePng(file, width, height, FinishPixels(pixels, width, height, options.silhouette),
                               error)) {
        err << "swarm: " << error << "\n";
        return 1;
    }
    out << "swarm: wrote " << file.string() << " (" << width << " x " << height << ", "
        << options.renderModel << (options.silhouette ? ", silhouette" : "") << ")\n";
    return 0;
}

}  // namespace Swarm::App
