// The low look's flat boxes: one quad each, wound and lit towards the eye, covering what the box
// would. Plain arithmetic: no GL context is needed to fill the batch.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/gl/BoxBatch.h"

using Engine::Gfx::BoxBatch;
using Engine::Gfx::InstanceData;

namespace {

InstanceData FlatBox(const glm::mat3& rotation, const glm::vec3& size, const glm::vec3& at) {
    InstanceData d{};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) d.rows[row][col] = rotation[col][row];
        d.rows[row][3] = at[row];
    }
    d.size[0] = size.x;
    d.size[1] = size.y;
    d.size[2] = size.z;
    d.color[3] = 1;
    d.emission[3] = 1;  // flat
    return d;
}

glm::vec3 At(const BoxBatch::Vertex& v) { return {v.position[0], v.position[1], v.position[2]}; }

TEST(BoxBatchTest, AFlatBoxIsOneQuadFacingTheEyeThatShowsWhatTheBoxWould) {
    const struct {
        glm::vec3 axis;
        float degrees;
        glm::vec3 size, eye;
    } cases[] = {
        {{0, 1, 0}, 0, {1, 1, 1}, {0, 0, 10}},              // face on
        {{0, 1, 0}, 0, {1, 2, 1}, {0.5f, 0, -10}},          // from behind
        {{0, 1, 0}, 30, {0.1f, 0.3f, 0.09f}, {4, 6, -9}},   // a thin part from above and behind
        {{1, 1, 0}, 70, {0.4f, 0.05f, 0.2f}, {-3, -2, 5}},  // a flat one from below
        {{0, 0, 1}, 45, {-0.2f, 0.1f, 0.3f}, {7, 1, 2}},    // mirrored
    };
    const glm::vec3 centre(1, 2, 3);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size.x << "," << c.size.y << "," << c.size.z);
        const glm::mat3 rotation(glm::rotate(glm::mat4(1), glm::radians(c.degrees), glm::normalize(c.axis)));
        BoxBatch batch;
        batch.Add({FlatBox(rotation, c.size, centre)}, centre + c.eye);
        ASSERT_EQ(batch.IndexCount(), 6u);
        ASSERT_EQ(batch.Vertices().size(), 4u);
        const auto& v = batch.Vertices();
        const glm::vec3 toEye = glm::normalize(c.eye);
        // Wound counter-clockwise as the eye sees it (or culling would drop it), lit from its side.
        const glm::vec3 p0 = At(v[0]), p1 = At(v[1]), p2 = At(v[2]), p3 = At(v[3]);
        EXPECT_GT(glm::dot(glm::cross(p1 - p0, p2 - p0), centre + c.eye - p0), 0);
        EXPECT_GT(glm::dot(glm::vec3(v[0].normal[0], v[0].normal[1], v[0].normal[2]), toEye), 0);
        // The area it shows the eye is the box's: the three faces towards it, seen along the view.
        float boxShows = 0;
        for (int axis = 0; axis < 3; ++axis) {
            const glm::vec3 a = rotation[(axis + 1) % 3] * c.size[(axis + 1) % 3],
                            b = rotation[(axis + 2) % 3] * c.size[(axis + 2) % 3];
            boxShows += std::abs(glm::dot(glm::cross(a, b), toEye));
        }
        const float quadShows = std::abs(glm::dot(glm::cross(p1 - p0, p3 - p0), toEye));
        EXPECT_NEAR(quadShows, boxShows, 1e-3f * boxShows);
        // And it stays on the box: its middle within the box's reach of the centre.
        EXPECT_LT(glm::length(0.25f * (p0 + p1 + p2 + p3) - centre), glm::length(c.size));
    }
}

// A leaf (a flattened ball, a unit's wing): the hexagon of the tiny ball's equator across its two
// longer axes, wound towards the eye from either side, its corners on the ball's outline.
TEST(BoxBatchTest, ALeafIsAHexagonOnItsOutlineFacingTheEye) {
    const struct {
        glm::vec3 axis;
        float degrees;
        glm::vec3 size, eye;
    } cases[] = {
        {{0, 1, 0}, 12, {0.32f, 0.008f, 0.1f}, {0.5f, 6, -9}},  // a wing from above and behind
        {{0, 1, 0}, 12, {0.32f, 0.008f, 0.1f}, {0.5f, -6, 2}},  // and from below
        {{1, 0, 1}, 50, {0.02f, 0.4f, 0.3f}, {3, 1, 4}},        // flat across x, tilted
        {{0, 0, 1}, 30, {0.3f, 0.2f, -0.01f}, {-2, 1, -5}},     // flat across z, mirrored
    };
    const glm::vec3 centre(1, 2, 3);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size.x << "," << c.size.y << "," << c.size.z);
        const glm::mat3 rotation(glm::rotate(glm::mat4(1), glm::radians(c.degrees), glm::normalize(c.axis)));
        InstanceData d = FlatBox(rotation, c.size, centre);
        d.emission[3] = 2;
        BoxBatch batch;
        batch.Add({d}, centre + c.eye);
        ASSERT_EQ(batch.IndexCount(), 12u);
        ASSERT_EQ(batch.Vertices().size(), 6u);
        const auto& v = batch.Vertices();
        const glm::vec3 eye = centre + c.eye;
        for (std::size_t k = 1; k + 1 < 6; ++k)
            EXPECT_GT(glm::dot(glm::cross(At(v[k]) - At(v[0]), At(v[k + 1]) - At(v[0])), eye - At(v[0])), 0)
                << "triangle " << k;
        EXPECT_GT(glm::dot(glm::vec3(v[0].normal[0], v[0].normal[1], v[0].normal[2]), c.eye), 0);
        int thin = 0;
        for (int axis = 1; axis < 3; ++axis)
            if (std::abs(c.size[axis]) < std::abs(c.size[thin])) thin = axis;
        for (const auto& vertex : v) {
            // In the ball's own axes: on its middle plane, and on the ellipse of the other two.
            const glm::vec3 local = glm::transpose(rotation) * (At(vertex) - centre) / c.size;
            EXPECT_NEAR(local[thin], 0, 1e-4f);
            EXPECT_NEAR(glm::length(local), 0.5f, 1e-4f);
        }
    }
}

}  // namespace
