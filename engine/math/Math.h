// Vector, quaternion and colour types of the engine, and the Euler-angle convention the game uses.
// Not a math library: glm does the work; this header fixes the names and the conventions.
// Euler angles are in degrees and compose as the game's content expects: roll about Z first, then
// pitch about X, then yaw about Y (rotation = Y * X * Z); angles read back lie in [0, 360).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

// Linear RGBA, each channel 0 to 1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

namespace Math {

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;

inline Quaternion Identity() { return Quaternion(1, 0, 0, 0); }

// The rotation of Euler angles (x, y, z) in degrees: about Z, then X, then Y.
inline Quaternion Euler(const Vector3& degrees) {
    const Vector3 r = degrees * Deg2Rad;
    const Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
    return qy * qx * qz;
}

inline float Repeat360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    // fmod of a value a hair below 0 can round back up to exactly 360.
    return d >= 360.0f ? 0.0f : d;
}

// The Euler angles (degrees, each in [0, 360)) of a rotation, inverse of Euler() away from gimbal lock.
inline Vector3 EulerAngles(const Quaternion& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));  // m[column][row]
    const float m02 = m[2][0], m12 = m[2][1], m22 = m[2][2];
    const float m10 = m[0][1], m11 = m[1][1], m00 = m[0][0], m20 = m[0][2];
    const float sx = std::clamp(-m12, -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    if (std::abs(sx) < 0.9999995f) {
        y = std::atan2(m02, m22);
        z = std::atan2(m10, m11);
    } else {  // gimbal lock: yaw and roll share an axis, put it all in yaw
        y = std::atan2(-m20, m00);
        z = 0;
    }
    return {Repeat360(x * Rad2Deg), Repeat360(y * Rad2Deg), Repeat360(z * Rad2Deg)};
}

inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace Math
}  // namespace Engine
