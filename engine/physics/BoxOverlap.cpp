// BoxOverlap: the separating-axis answer and Bullet's own.
//
// Bullet's box-box test (btBoxBoxDetector) reports contacts for two boxes when none of the fifteen
// axes (three face normals of each box, nine cross products of their edges) separates them; the
// edge axes are tested with the boxes' projections widened a little, and a pair within float
// epsilon along an edge axis counts as touching. It then picks the axis of least penetration (the
// deepest face axis, an edge axis in its place only when clearly shallower) and builds contact
// points on it: one for an edge axis, and for a face axis the incident face clipped to the
// reference face, keeping the points below it. We follow the same steps in double precision,
// allowing for how far Bullet's float figures may lie from ours:
//   - an axis that separates by more than that is a sure No; one within it, Unsure;
//   - an edge axis always gives a point, so the answer rests on the face axes that could be the
//     deepest: each must surely give a point, which it does when the incident face, seen on the
//     reference face, overlaps it in a patch wider than the rounding holding a point below it
//     (for either normal, and every incident face, where those are too close to call).
//     Anything else is Unsure, and Bullet answers.
#include "engine/physics/BoxOverlap.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "engine/physics/BoxContacts.h"

namespace Engine::Physics {

namespace {

constexpr double BulletEpsilon = FLT_EPSILON;            // SIMD_EPSILON for float builds
constexpr double EdgeWidening = static_cast<float>(1e-5);  // added to |cos| on the edge axes
// How far Bullet's float figures may stand from our double ones: relative to the size of the
// problem (the distance of the centres and the boxes' extents), with a floor for tiny boxes.
constexpr double RelativeSlack = 2e-5;
constexpr double AbsoluteSlack = 8 * FLT_EPSILON;
// Bullet's cosines between the boxes' axes (float dot products of float bases) stand within a few
// float epsilons of ours.
constexpr double CosineSlack = 1e-6;

using Box3 = BoxFrame;

double Dot(const double* x, const double* y) {
    return x[0] * y[0] + x[1] * y[1] + x[2] * y[2];
}


// The incident face, relative to the reference box's centre: its centre and half edges.
struct IncidentFace {
    double centre[3], edge1[3], edge2[3];
};

// Whether the incident face, seen on the reference face, overlaps it in a patch wider than the
// rounding that holds a point below the reference face: then Bullet's clipped polygon holds that
// patch, and its deepest corner lies at least as deep. The points tried: the reference face's
// centre and corners and the incident face's centre and corners, each pulled inside both.
bool FaceReachesBelow(const Box3& ref, int k, int side1, int side2, const double* normal, const IncidentFace& face,
                      double slack) {
    const double cx = Dot(face.centre, ref.axis[side1]), cy = Dot(face.centre, ref.axis[side2]);
    const double e1x = Dot(face.edge1, ref.axis[side1]), e1y = Dot(face.edge1, ref.axis[side2]);
    const double e2x = Dot(face.edge2, ref.axis[side1]), e2y = Dot(face.edge2, ref.axis[side2]);
    const double det = e1x * e2y - e1y * e2x;
    const double length1 = std::sqrt(e1x * e1x + e1y * e1y), length2 = std::sqrt(e2x * e2x + e2y * e2y);
    if (!(std::abs(det) > slack * std::max(length1, length2))) return false;  // seen edge on
    const double w = ref.half[side1] - 2 * slack, h = ref.half[side2] - 2 * slack;
    if (!(w > 0 && h > 0)) return false;
    const double depthAtCentre = ref.half[k] - Dot(normal, face.centre);
    const double depth1 = Dot(normal, face.edge1), depth2 = Dot(normal, face.edge2);
    const auto tryPoint = [&](double x, double y) {
        x = std::clamp(x, -w, w);
        y = std::clamp(y, -h, h);
        const double dx = x - cx, dy = y - cy;
        const double k1 = (dx * e2y - dy * e2x) / det, k2 = (e1x * dy - e1y * dx) / det;
        if (!((1 - std::abs(k1)) * std::abs(det) > 2 * slack * length2)) return false;
        if (!((1 - std::abs(k2)) * std::abs(det) > 2 * slack * length1)) return false;
        return depthAtCentre - k1 * depth1 - k2 * depth2 > slack;
    };
    if (tryPoint(cx, cy) || tryPoint(0, 0)) return true;
    // Else the overlap itself: the incident face clipped to the (narrowed) reference face, and
    // points a little inside its corners, where the deepest one is.
    double xs[12] = {cx - e1x - e2x, cx + e1x - e2x, cx + e1x + e2x, cx - e1x + e2x};
    double ys[12] = {cy - e1y - e2y, cy + e1y - e2y, cy + e1y + e2y, cy - e1y + e2y};
    int count = 4;
    for (int edge = 0; edge < 4 && count > 0; ++edge) {
        // Keep the side where along <= limit, along being x or y, either way round.
        const bool onX = edge < 2;
        const double sign = edge % 2 == 0 ? 1.0 : -1.0;
        const double limit = onX ? w : h;
        double nx[12], ny[12];
        int kept = 0;
        for (int i = 0; i < count && kept < 11; ++i) {
            const int j = (i + 1) % count;
            const double di = sign * (onX ? xs[i] : ys[i]) - limit, dj = sign * (onX ? xs[j] : ys[j]) - limit;
            if (di <= 0) nx[kept] = xs[i], ny[kept++] = ys[i];
            if ((di < 0) != (dj < 0) && di != dj) {
                const double t = di / (di - dj);
                nx[kept] = xs[i] + t * (xs[j] - xs[i]), ny[kept++] = ys[i] + t * (ys[j] - ys[i]);
            }
        }
        count = kept;
        std::copy(nx, nx + kept, xs);
        std::copy(ny, ny + kept, ys);
    }
    if (count < 3) return false;
    double mx = 0, my = 0;
    for (int i = 0; i < count; ++i) mx += xs[i], my += ys[i];
    mx /= count;
    my /= count;
    for (const double t : {0.05, 0.5})
        for (int i = 0; i < count; ++i)
            if (tryPoint(xs[i] + t * (mx - xs[i]), ys[i] + t * (my - ys[i]))) return true;
    return false;
}

// Whether Bullet's face axis `code` (1-3 the first box's, 4-6 the second's) surely yields a contact
// point: for either sign of the normal where the centres' offset along it is too small to tell, and
// for every incident face that could be the most opposed one.
bool FaceSurelyTouches(const Box3& first, const Box3& second, const double* offset, int code, double slack) {
    const bool own = code <= 3;
    const Box3& ref = own ? first : second;
    const Box3& inc = own ? second : first;
    const int k = (code - 1) % 3;
    // The offset from the reference box's centre to the incident box's.
    double toIncident[3];
    for (int i = 0; i < 3; ++i) toIncident[i] = own ? offset[i] : -offset[i];
    const double along = Dot(ref.axis[k], toIncident);
    const int side1 = k == 0 ? 1 : 0;
    const int side2 = k == 2 ? 1 : 2;

    for (int sign = -1; sign <= 1; sign += 2) {
        // Bullet's normal points from the reference box to the incident one; where the offset along
        // the axis is too small to tell, either way.
        if (sign < 0 && along > slack) continue;
        if (sign > 0 && along < -slack) continue;
        double normal[3];
        for (int i = 0; i < 3; ++i) normal[i] = sign * ref.axis[k][i];
        double nr[3], largest = 0;
        for (int m = 0; m < 3; ++m) {
            nr[m] = Dot(inc.axis[m], normal);
            largest = std::max(largest, std::abs(nr[m]));
        }
        for (int m = 0; m < 3; ++m) {
            if (std::abs(nr[m]) < largest - 2 * CosineSlack) continue;
            const double out = nr[m] < 0 ? 1.0 : -1.0;
            IncidentFace face;
            for (int i = 0; i < 3; ++i) face.centre[i] = toIncident[i] + out * inc.half[m] * inc.axis[m][i];
            const int a1 = m == 0 ? 1 : 0;
            const int a2 = m == 2 ? 1 : 2;
            for (int i = 0; i < 3; ++i) {
                face.edge1[i] = inc.half[a1] * inc.axis[a1][i];
                face.edge2[i] = inc.half[a2] * inc.axis[a2][i];
            }
            if (!FaceReachesBelow(ref, k, side1, side2, normal, face, slack)) return false;
        }
    }
    return true;
}

}  // namespace

BoxFrame FrameOf(const BoxPose& pose) {
    BoxFrame out;
    for (int i = 0; i < 3; ++i) {
        out.centre[i] = pose.origin[i];
        out.half[i] = pose.half[i];
        for (int k = 0; k < 3; ++k) out.axis[k][i] = pose.basis[i][k];
    }
    return out;
}

Overlap QuickBoxOverlap(const BoxFrame& a, const BoxFrame& b) {
    double p[3];
    for (int i = 0; i < 3; ++i) p[i] = b.centre[i] - a.centre[i];
    double pa[3], pb[3], r[3][3], q[3][3];
    for (int i = 0; i < 3; ++i) {
        pa[i] = Dot(a.axis[i], p);
        pb[i] = Dot(b.axis[i], p);
        for (int j = 0; j < 3; ++j) {
            r[i][j] = Dot(a.axis[i], b.axis[j]);
            q[i][j] = std::abs(r[i][j]);
        }
    }
    double size = std::abs(p[0]) + std::abs(p[1]) + std::abs(p[2]);
    for (int i = 0; i < 3; ++i) size += std::abs(a.half[i]) + std::abs(b.half[i]);
    // Anything not finite (a box scaled to infinity, a rotation gone bad) is Bullet's to answer.
    double sum = size;
    for (int i = 0; i < 3; ++i) sum += q[i][0] + q[i][1] + q[i][2];
    if (!std::isfinite(sum)) return Overlap::Unsure;
    const double slack = RelativeSlack * size + AbsoluteSlack;

    // The face axes, codes 1 to 6 as Bullet numbers them: any that separates is a sure No.
    double face[7];
    bool unsure = false;
    for (int i = 0; i < 3; ++i) {
        face[1 + i] = std::abs(pa[i]) - (a.half[i] + b.half[0] * q[i][0] + b.half[1] * q[i][1] + b.half[2] * q[i][2]);
        face[4 + i] = std::abs(pb[i]) - (a.half[0] * q[0][i] + a.half[1] * q[1][i] + a.half[2] * q[2][i] + b.half[i]);
        if (face[1 + i] > slack || face[4 + i] > slack) return Overlap::No;
        unsure = unsure || face[1 + i] > -slack || face[4 + i] > -slack;
    }
    // The edge axes a_i x b_j, with Bullet's widened projections and its epsilon.
    double widened[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) widened[i][j] = q[i][j] + EdgeWidening;
    double cosineWeight = 0;
    for (int i = 0; i < 3; ++i) cosineWeight += 2 * std::abs(pa[i]) + std::abs(a.half[i]) + std::abs(b.half[i]);
    for (int i = 0; i < 3; ++i) {
        const int i1 = i == 0 ? 1 : 0;
        const int i2 = i == 2 ? 1 : 2;
        // pa . (e_i x r[.][j]), the offset along the axis in the first box's frame.
        const double sign = i == 1 ? -1.0 : 1.0;
        for (int j = 0; j < 3; ++j) {
            const int j1 = j == 0 ? 1 : 0;
            const int j2 = j == 2 ? 1 : 2;
            const double along = sign * (pa[i2] * r[i1][j] - pa[i1] * r[i2][j]);
            const double reach = a.half[i1] * widened[i2][j] + a.half[i2] * widened[i1][j] +
                                 b.half[j1] * widened[i][j2] + b.half[j2] * widened[i][j1];
            const double s = std::abs(along) - reach;
            // Near parallel edges the figures are small: the slack follows them, and the error of
            // Bullet's float cosines.
            const double edgeSlack = RelativeSlack * (std::abs(along) + reach) + CosineSlack * cosineWeight;
            if (s > BulletEpsilon + edgeSlack) return Overlap::No;
            unsure = unsure || s > BulletEpsilon - edgeSlack;
        }
    }
    if (unsure) return Overlap::Unsure;
    // No axis separates. Bullet takes the deepest face axis (the first of equals), and an edge axis
    // in its place only when clearly shallower; an edge axis always gives a point, so the answer
    // rests on the face axes that could be the deepest.
    double deepest = face[1];
    for (int code = 2; code <= 6; ++code) deepest = std::max(deepest, face[code]);
    for (int code = 1; code <= 6; ++code)
        if (face[code] >= deepest - 2 * slack && !FaceSurelyTouches(a, b, p, code, slack)) return Overlap::Unsure;
    return Overlap::Yes;
}

bool BulletBoxOverlap(const BoxPose& a, const BoxPose& b) {
    const auto shape = [](const BoxPose& pose) {
        btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
        box.setMargin(0);
        box.setImplicitShapeDimensions(btVector3(pose.half[0], pose.half[1], pose.half[2]));
        return box;
    };
    const auto place = [](const BoxPose& pose) {
        const float(&m)[3][3] = pose.basis;
        return btTransform(btMatrix3x3(m[0][0], m[0][1], m[0][2], m[1][0], m[1][1], m[1][2], m[2][0], m[2][1], m[2][2]),
                           btVector3(pose.origin[0], pose.origin[1], pose.origin[2]));
    };
    return BulletBoxesTouch(shape(a), place(a), shape(b), place(b));
}

}  // namespace Engine::Physics
