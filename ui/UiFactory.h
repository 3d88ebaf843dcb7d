// UiFactory: the few ways this game builds its widgets in code: placed rects, panels, labels (plain
// or from the text table) and big rounded buttons, in the house look (bold type with an outline,
// rounded corners). Not a layout system: each call places one object in its parent's rect, in
// canvas units of the 1080 x 1920 reference. Stateless; main thread only.
#pragma once

#include <string>
#include <string_view>

#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Zumbra::UI {

struct Palette {
    static constexpr Engine::Color White{1, 1, 1, 1};
    static constexpr Engine::Color Blood{0.86f, 0.11f, 0.16f, 1};
    static constexpr Engine::Color Gold{1, 0.80f, 0.22f, 1};
    static constexpr Engine::Color Go{0.20f, 0.74f, 0.33f, 1};
    static constexpr Engine::Color Calm{0.27f, 0.42f, 0.78f, 1};
    static constexpr Engine::Color Dim{0.03f, 0.02f, 0.06f, 0.72f};
    static constexpr Engine::Color Shade{0, 0, 0, 0.35f};
    static constexpr Engine::Color Outline{0.08f, 0.03f, 0.05f, 1};
};

class UiFactory {
public:
    // A root canvas object (drawn over the world; higher sort orders on top).
    static Engine::Canvas& MakeCanvas(std::string name, int sortOrder = 0);
    // A child rect anchored at one point of the parent (pivot there too), `size` and `offset` in
    // canvas units.
    static Engine::GameObject& Node(std::string name, Engine::Transform& parent,
                                    const Engine::Vector2& anchor, const Engine::Vector2& size,
                                    const Engine::Vector2& offset = {0, 0});
    // A child rect stretched over the whole parent.
    static Engine::GameObject& Fill(std::string name, Engine::Transform& parent);
    // A solid (or rounded) rect; it lets touches through unless `catchesTouches`.
    static Engine::Image& Panel(Engine::GameObject& object, const Engine::Color& color,
                                float cornerRadius = 0, bool catchesTouches = false);
    // A bold outlined label on `object`.
    static Engine::Text& Label(Engine::GameObject& object, std::string_view text, float fontSize,
                               const Engine::Color& color = Palette::White);
    // The same, its text taken from the text table by key.
    static Engine::Text& LocalizedLabel(Engine::GameObject& object, std::string key, float fontSize,
                                        const Engine::Color& color = Palette::White);
    // A rounded button with a darker lip under it and no caption: its children are the face's.
    static Engine::Button& RaisedButton(std::string name, Engine::Transform& parent,
                                        const Engine::Vector2& anchor, const Engine::Vector2& size,
                                        const Engine::Vector2& offset, const Engine::Color& color,
                                        float cornerRadius);
    // A big rounded button with a localized caption, a darker lip under it.
    static Engine::Button& RoundButton(std::string name, Engine::Transform& parent,
                                       const Engine::Vector2& anchor, const Engine::Vector2& size,
                                       const Engine::Vector2& offset, const Engine::Color& color,
                                       std::string key, float fontSize);
    // The gold "AD" tag on a corner of an advert button (`anchor` is the corner, {1, 1} top right).
    static Engine::GameObject& AdMark(Engine::Transform& button, const Engine::Vector2& anchor = {1, 1});
    // A gold coin of `size` canvas units across.
    static Engine::GameObject& Coin(Engine::Transform& parent, const Engine::Vector2& anchor, float size,
                                    const Engine::Vector2& offset = {0, 0});
};

}  // namespace Zumbra::UI
