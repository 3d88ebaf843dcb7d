// The low look's cull of whole models, offscreen: under an object of many models, the parts of a
// model out of view are left out by a sphere round its origin, a model that comes back into view is
// drawn at once, and a part that moved out of its model's kept reach while left out is drawn again
// within a few frames (at high at once). Skipped when no GL context can be made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Screenshot.h"
#include "engine/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshPart.h"

using namespace Engine;

TEST(ModelCullTest, ModelsOutOfViewAreLeftOutAndTheirPartsComeBack) {
    Swarm::App::OffscreenView view;
    std::string error;
    if (!view.Open(160, 160, error, 0)) GTEST_SKIP() << "no offscreen GL context: " << error;
    Runtime rt;
    GameObject& eye = GameObject::Create("Eye");
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>();
    // A crowd of models in a row ahead of the camera, each a box on a joint (as a unit's parts are).
    constexpr int Models = 20;
    GameObject& crowd = GameObject::Create("Crowd");
    std::vector<Transform*> models, parts;
    for (int i = 0; i < Models; ++i) {
        GameObject& model = GameObject::Create("Model", &crowd.GetTransform());
        model.GetTransform().SetPosition({static_cast<float>(i % 5) - 2.0f, static_cast<float>(i / 5) - 1.5f, 12});
        GameObject& joint = GameObject::Create("Joint", &model.GetTransform());
        GameObject& box = GameObject::Create("Box", &joint.GetTransform());
        box.GetTransform().SetLocalScale(Vector3(0.5f));
        box.AddComponent<MeshPart>().castShadows = false;
        models.push_back(&model.GetTransform());
        parts.push_back(&box.GetTransform());
    }
    rt.RunFrames(1);
    const auto drawn = [&] {
        view.Render();
        return view.GetRenderer().LastStats().instances;
    };
    for (GraphicsQuality quality : {GraphicsQuality::Low, GraphicsQuality::High}) {
        SCOPED_TRACE(NameOf(quality));
        view.GetRenderer().SetQuality(quality);
        models[0]->SetPosition({-2, -1.5f, 12});
        parts[0]->SetLocalPosition({0, 0, 0});
        EXPECT_EQ(drawn(), Models);
        // Out of view, and back: drawn again in the first frame.
        models[0]->SetPosition({400, 0, 12});
        for (int frame = 0; frame < 10; ++frame)
            EXPECT_EQ(drawn(), Models - 1);
        models[0]->SetPosition({-2, -1.5f, 12});
        EXPECT_EQ(drawn(), Models);
        // The model's origin out of view while its part is moved back into it, far from where the
        // model last saw it: drawn again within a few frames.
        models[0]->SetPosition({400, 0, 12});
        for (int frame = 0; frame < 3; ++frame)
            drawn();
        parts[0]->SetLocalPosition({-402, 0, 0});
        int frames = 1;
        while (drawn() < Models && frames < 20)
            ++frames;
        EXPECT_LE(frames, quality == GraphicsQuality::Low ? 8 : 1);
    }
}
