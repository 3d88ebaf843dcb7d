// MaterialPropertyBlock: per-renderer overrides of named material properties ("_Color",
// "_AlbedoColor", "_EmissionColor", floats such as "_Glossiness"), so that one shared material can
// look different on each object without a copy of the material. Plain data with a fixed capacity:
// setting and reading never allocate after a name's first use. Copied into a MeshRenderer with
// SetPropertyBlock; the renderer reads the renderer's copy each frame. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/math/Math.h"

namespace Engine {

class MaterialPropertyBlock {
public:
    static constexpr int Capacity = 8;  // properties a block holds; more are dropped (assertion)

    // The process-wide id of a property name; the same name always gives the same id. The first
    // use of a name stores it (one allocation), later uses only look it up.
    static int PropertyToID(std::string_view name);

    void SetColor(int id, const Color& value) { Set(id, Kind::Color, {value.r, value.g, value.b, value.a}); }
    void SetColor(std::string_view name, const Color& value) { SetColor(PropertyToID(name), value); }
    void SetFloat(int id, float value) { Set(id, Kind::Float, {value, 0, 0, 0}); }
    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToID(name), value); }

    // False (and `out` untouched) when the block holds no colour, or no float, of that id.
    bool TryGetColor(int id, Color& out) const;
    bool TryGetFloat(int id, float& out) const;
    Color GetColor(std::string_view name, const Color& fallback = {0, 0, 0, 0}) const {
        Color c = fallback;
        TryGetColor(PropertyToID(name), c);
        return c;
    }
    float GetFloat(std::string_view name, float fallback = 0) const {
        float f = fallback;
        TryGetFloat(PropertyToID(name), f);
        return f;
    }

    bool IsEmpty() const { return _count == 0; }
    void Clear() { _count = 0; }

    // Ids of the properties the renderer reads.
    static int ColorId();          // "_Color": replaces the renderer's colour
    static int BaseColorId();      // "_BaseColor": the same, under its other common name
    static int AlbedoColorId();    // "_AlbedoColor": the same, under a third name
    static int EmissionColorId();  // "_EmissionColor": linear light added on top, unlit

private:
    enum class Kind : std::uint8_t { Color, Float };
    struct Entry {
        int id = -1;
        Kind kind = Kind::Color;
        Vector4 value{0};
    };
    void Set(int id, Kind kind, const Vector4& value);
    const Entry* Find(int id, Kind kind) const;

    std::array<Entry, Capacity> _entries{};
    int _count = 0;
};

}  // namespace Engine
