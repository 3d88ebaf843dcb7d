// Parts drawn coarser at the low look, offscreen: a posed model's still copy (BakePose) keeps the
// mark through copies of it, and at low its round parts take the coarser meshes (fewer triangles)
// while the same parts unmarked, and every part at high, are drawn as before. Skipped when no GL
// context can be made.
#include <gtest/gtest.h>

#include <string>

#include "app/Screenshot.h"
#include "engine/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshPart.h"
#include "engine/render/PoseBake.h"

using namespace Engine;

TEST(CoarserAtLowTest, StillCopiesTakeCoarserMeshesAtLowOnly) {
    Swarm::App::OffscreenView view;
    std::string error;
    if (!view.Open(160, 160, error, 0)) GTEST_SKIP() << "no offscreen GL context: " << error;
    Runtime rt;
    GameObject& eye = GameObject::Create("Eye");
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>();
    // A model of round parts a few pixels across, and its still copy beside it.
    GameObject& model = GameObject::Create("Model");
    model.GetTransform().SetPosition({0, 0, 12});
    for (int i = 0; i < 4; ++i) {
        GameObject& o = GameObject::Create("Ball", &model.GetTransform());
        o.GetTransform().SetLocalPosition({static_cast<float>(i) - 1.5f, 0, 0});
        o.GetTransform().SetLocalScale(Vector3(0.6f));
        auto& part = o.AddComponent<MeshPart>();
        part.shape = i % 2 ? PrimitiveShape::Sphere : PrimitiveShape::Cylinder;
        part.castShadows = false;  // as the copy: the shadow map's triangles count too
    }
    GameObject& holder = GameObject::Create("Holder");
    GameObject& baked = Instantiate(BakePose(model, holder.GetTransform()));
    Destroy(holder);
    baked.GetTransform().SetPosition({0, 2, 12});
    std::vector<MeshPart*> copies;
    baked.GetComponentsInChildren<MeshPart>(copies);
    ASSERT_EQ(copies.size(), 4u);
    for (const MeshPart* part : copies)
        EXPECT_TRUE(part->coarserAtLow) << "an instantiated still copy keeps the mark";
    rt.RunFrames(1);

    const auto triangles = [&](GraphicsQuality quality, bool copyShown) {
        view.GetRenderer().SetQuality(quality);
        model.SetActive(!copyShown);
        baked.SetActive(copyShown);
        view.Render();
        return view.GetRenderer().LastStats().triangles;
    };
    using enum GraphicsQuality;
    EXPECT_LT(triangles(Low, true), triangles(Low, false)) << "coarser at low";
    EXPECT_EQ(triangles(Medium, true), triangles(Medium, false)) << "as before at medium";
    EXPECT_EQ(triangles(High, true), triangles(High, false)) << "and at high";
}
