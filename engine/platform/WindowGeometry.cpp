// WindowGeometry: the fitting, the remembered text and its placement.
#include "engine/platform/WindowGeometry.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>

namespace Engine::Platform {

namespace {

// Coordinates beyond this are no desktop's (a damaged file, not a very large screen).
constexpr int GeometryLimit = 1 << 16;

long long OverlapArea(const WindowRect& a, const WindowRect& b) {
    // Widened because the product of two sides of 65536 no longer fits an int. Both spans must be
    // positive: for rects apart on both axes, two negative spans would multiply to a positive
    // area.
    const long long w = std::min<long long>(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const long long h = std::min<long long>(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

bool HoldsPoint(const WindowRect& r, long long x, long long y) {
    // The far edges are excluded, so a point at x = 1920 belongs to the display that starts there,
    // not to the one that ends there.
    return x >= r.x && y >= r.y && x < static_cast<long long>(r.x) + r.width &&
           y < static_cast<long long>(r.y) + r.height;
}

// `value` moved so that [value, value + size) lies in [low, low + span), or at `low` if it cannot.
int ClampSpan(int value, int size, int low, int span) {
    // The size test comes first because std::clamp needs its low bound not above its high one.
    // With low 0, span 1000 and size 300, a value of 900 becomes 700.
    return size >= span ? low : std::clamp(value, low, low + span - size);
}

}  // namespace

int WindowMargin(const WindowRect& usable) {
    return std::max(24, std::min(usable.width, usable.height) / 16);
}

// For a 1920 x 1080 area the margin is 67 and the room 1786 x 946, giving a 532 x 946 window at
// (694, 67). For 400 x 1000 the width is the tighter limit: 350 x 622.
WindowRect FitPortrait(const WindowRect& usable) {
    const int margin = WindowMargin(usable);
    const int roomW = usable.width - 2 * margin, roomH = usable.height - 2 * margin;
    // Height from the room, width from the height; then the width's limit if it is the tighter.
    int height = roomH, width = height * 9 / 16;
    if (width > roomW) {
        width = roomW;
        height = width * 16 / 9;
    }
    // Both sides are replaced together, which keeps 9:16. The minimum may exceed the room or even
    // the area, so ClampSpan then settles the position.
    if (width < MinWindowWidth || height < MinWindowHeight) width = MinWindowWidth, height = MinWindowHeight;
    return {ClampSpan(usable.x + (usable.width - width) / 2, width, usable.x, usable.width),
            ClampSpan(usable.y + (usable.height - height) / 2, height, usable.y, usable.height), width, height};
}

std::optional<WindowRect> ParseWindowGeometry(std::string_view text) {
    // With exceptions off, bad text yields a discarded value, which is not an object and so fails
    // the next test.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) return std::nullopt;
    int values[4];
    const char* keys[4] = {"x", "y", "width", "height"};
    for (int i = 0; i < 4; ++i) {
        const auto it = json.find(keys[i]);
        if (it == json.end() || !it->is_number_integer()) return std::nullopt;
        const long long v = it->get<long long>();
        // Checked before narrowing to int. The limit also keeps x + width of a parsed rect within
        // 131072, so the int sums made with it later cannot overflow.
        if (v < -GeometryLimit || v > GeometryLimit) return std::nullopt;
        values[i] = static_cast<int>(v);
    }
    if (values[2] < MinWindowWidth || values[3] < MinWindowHeight) return std::nullopt;
    return WindowRect{values[0], values[1], values[2], values[3]};
}

std::string FormatWindowGeometry(const WindowRect& rect) {
    return nlohmann::json{{"x", rect.x}, {"y", rect.y}, {"width", rect.width}, {"height", rect.height}}.dump() + "\n";
}

std::optional<WindowRect> PlaceRemembered(const WindowRect& saved, const std::vector<WindowRect>& usableAreas) {
    const WindowRect* home = nullptr;
    const long long cx = saved.x + saved.width / 2, cy = saved.y + saved.height / 2;
    for (const WindowRect& area : usableAreas)
        if (HoldsPoint(area, cx, cy)) {
            home = &area;
            break;
        }
    long long best = 0;
    // Reached only when no area holds the centre. As best starts at 0 and the comparison is
    // strict, an area that merely touches is not chosen, and on a tie the earlier one stays.
    if (!home)
        for (const WindowRect& area : usableAreas)
            if (const long long overlap = OverlapArea(saved, area); overlap > best) best = overlap, home = &area;
    if (!home) return std::nullopt;
    WindowRect placed = saved;
    // The lower bound shrinks with a display smaller than the minimum, keeping the clamp's bounds
    // in order. Width and height are limited separately, so the proportions may change.
    placed.width = std::clamp(saved.width, std::min(MinWindowWidth, home->width), std::max(home->width, 1));
    placed.height = std::clamp(saved.height, std::min(MinWindowHeight, home->height), std::max(home->height, 1));
    // Uses the size already shrunk, so it must follow the clamps: on an area 1920 wide from 0, a
    // saved x of 1500 with width 540 moves to 1380.
    placed.x = ClampSpan(saved.x, placed.width, home->x, home->width);
    placed.y = ClampSpan(saved.y, placed.height, home->y, home->height);
    return placed;
}

}  // namespace Engine::Platform
