// WindowGeometry: where the game's window goes on the desktop, as plain arithmetic: the largest
// portrait (9:16) window that fits a display's usable area with a margin, the remembered geometry
// as a small JSON text ({"x":..,"y":..,"width":..,"height":..}, window points) and its placement on
// the displays there are now. Not the window (SdlWindow) and no I/O. Pure functions.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Platform {

struct WindowRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// The smallest window the game opens or restores, points (a playable phone-sized picture).
inline constexpr int MinWindowWidth = 180, MinWindowHeight = 320;

// The margin kept free on each side of the usable area: room for a title bar above the window.
int WindowMargin(const WindowRect& usable);
// The largest 9:16 window inside `usable` less its margin, centred there; never below the minimum
// size nor (unless the area itself is smaller than that) out of the area.
WindowRect FitPortrait(const WindowRect& usable);

// The remembered geometry; nullopt for anything that is not such a JSON object with four integers
// in range (a damaged or hand-edited file).
std::optional<WindowRect> ParseWindowGeometry(std::string_view text);
std::string FormatWindowGeometry(const WindowRect& rect);

// The remembered rect on the displays of now (their usable areas): on the display that holds its
// centre (else the one it overlaps most), shrunk to fit it and moved wholly inside it. nullopt when
// it touches none of them, so the window opens fitted instead.
std::optional<WindowRect> PlaceRemembered(const WindowRect& saved, const std::vector<WindowRect>& usableAreas);

}  // namespace Engine::Platform
