// BoxOverlap: whether two oriented boxes touch, as Bullet's box-box contact test answers it, for
// the trigger pairs. Bullet's test works out the contact points only to be asked whether there were
// any; a separating-axis test gets the same answer at a fraction of the cost. Where its answer could
// differ from Bullet's (a pose within rounding of touching, of a tie between two axes, of a change of
// the reference face), it asks Bullet. Not public: the physics sources only. Pure functions.
#pragma once

namespace Engine::Physics {

// A box in the world: its centre, its rotation as Bullet stores it (rows of the basis), and its half
// extents with the collision margin included.
struct BoxPose {
    float origin[3];
    float basis[3][3];  // basis[row][column]; column k is the box's k-th axis in the world
    float half[3];
};

// The same box in double precision, as the separating-axis test reads it: worked out once per
// placement by callers that test a box against many others.
struct BoxFrame {
    double centre[3];
    double axis[3][3];  // axis[k] is the box's k-th axis in the world
    double half[3];
};
BoxFrame FrameOf(const BoxPose& pose);

enum class Overlap { No, Yes, Unsure };

// The separating-axis answer alone: Yes or No where it is sure to agree with Bullet, else Unsure.
Overlap QuickBoxOverlap(const BoxFrame& a, const BoxFrame& b);
inline Overlap QuickBoxOverlap(const BoxPose& a, const BoxPose& b) {
    return QuickBoxOverlap(FrameOf(a), FrameOf(b));
}
// Bullet's answer: its box-box test reports at least one contact point.
bool BulletBoxOverlap(const BoxPose& a, const BoxPose& b);
// Bullet's answer, found the quick way where that is sure.
inline bool BoxesOverlap(const BoxPose& a, const BoxPose& b) {
    const Overlap quick = QuickBoxOverlap(a, b);
    return quick == Overlap::Unsure ? BulletBoxOverlap(a, b) : quick == Overlap::Yes;
}

}  // namespace Engine::Physics
