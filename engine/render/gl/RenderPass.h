// RenderPass: one stage of drawing a frame after the scene's meshes (particles, world-space text,
// the UI canvases). Not a scene component: the renderer owns the list of passes and calls them in
// the order they were added, on the main thread, with the GL context current. A pass reads the
// scene's components itself; it never changes game state.
#pragma once

#include <string_view>

#include <glm/glm.hpp>

namespace Engine::Gfx {

// What a pass needs to know about the frame being drawn. Valid during one Draw call.
struct FrameView {
    int width = 0, height = 0;  // the framebuffer, pixels
    glm::mat4 view{1}, projection{1}, viewProjection{1};
    glm::vec3 eye{0};                // the camera's world position, metres
    glm::vec3 right{1, 0, 0}, up{0, 1, 0};  // the camera's axes in world space (for billboards)
    std::string_view cornerNote;  // a line for the top-left corner over everything; empty for none
    // The passes over the scene may keep what they drew between frames and draw only what changed
    // (the window); off for pictures, which are drawn once.
    bool keepBetweenFrames = false;
};

class RenderPass {
public:
    virtual ~RenderPass() = default;
    // Once, after the GL context exists; false (after logging why) leaves the pass out.
    virtual bool Init() = 0;
    // Every frame, after the opaque and transparent meshes, depth buffer still bound.
    virtual void Draw(const FrameView& view) = 0;
    // True: drawn instead right after the opaque meshes and the sky, before anything transparent,
    // for what lies behind the world (it must leave the depth buffer as it found it).
    virtual bool BehindTheWorld() const { return false; }
    // True: drawn over the finished scene at the target's full size, when the scene itself is drawn
    // smaller (the UI canvases).
    virtual bool OverTheScene() const { return false; }
    // True when a Draw now would leave the picture as the last one did (here: it had nothing to
    // draw then and has nothing now), so that a scene kept between frames need not be drawn again.
    virtual bool Unchanged(const FrameView& view) const {
        (void)view;
        return false;
    }
};

}  // namespace Engine::Gfx
