// CoursePath: the line the swarm flies along, carried by the stage template as a component so that
// the swarm can find it in the scene when its run starts. Not a mover: PlayerLocomotion walks it.
// Owned by its game object; the path is immutable once set and may be read at any time. Main thread.
#pragma once

#include <utility>
#include <vector>

#include "engine/math/Math.h"
#include "engine/path/BezierPath.h"
#include "engine/scene/Component.h"

namespace Zumbra::Game {

class CoursePath : public Engine::Component {
public:
    CoursePath() = default;
    // 3n+1 control points in world units (see BezierPath); fewer gives a path of no length.
    explicit CoursePath(std::vector<Engine::Vector3> points) : _path(std::move(points)) {}
    CoursePath(const CoursePath&) = default;

    const Engine::BezierPath& Path() const { return _path; }
    void SetPoints(std::vector<Engine::Vector3> points) { _path = Engine::BezierPath(std::move(points)); }

private:
    Engine::BezierPath _path;
};

}  // namespace Zumbra::Game
