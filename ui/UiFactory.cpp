// UiFactory: widget construction in the house look.
#include "ui/UiFactory.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "ui/LocalizeTextLabel.h"
#include "ui/LocalizeTextMaster.h"

namespace Zumbra::UI {

using Engine::GameObject;
using Engine::Vector2;

Engine::Canvas& UiFactory::MakeCanvas(std::string name, int sortOrder) {
    auto& canvas = GameObject::Create(std::move(name)).AddComponent<Engine::Canvas>();
    canvas.sortOrder = sortOrder;
    return canvas;
}

// The anchor also serves as the pivot, so `offset` moves the rect away from that point of the
// parent. An anchor of {1, 1} with a zero offset puts the rect's top right corner exactly on the
// parent's.
GameObject& UiFactory::Node(std::string name, Engine::Transform& parent, const Vector2& anchor,
                            const Vector2& size, const Vector2& offset) {
    GameObject& object = GameObject::Create(std::move(name), &parent);
    object.AddComponent<Engine::RectTransform>().SetPoint(anchor, size, offset);
    return object;
}

GameObject& UiFactory::Fill(std::string name, Engine::Transform& parent) {
    GameObject& object = GameObject::Create(std::move(name), &parent);
    object.AddComponent<Engine::RectTransform>().StretchToParent();
    return object;
}

Engine::Image& UiFactory::Panel(GameObject& object, const Engine::Color& color, float cornerRadius,
                                bool catchesTouches) {
    // Radius and touch flag are always written, and the image is returned so that callers can add
    // a gradient to it afterwards.
    auto& image = object.AddComponent<Engine::Image>(color);
    image.cornerRadius = cornerRadius;
    image.raycastTarget = catchesTouches;
    return image;
}

Engine::Text& UiFactory::Label(GameObject& object, std::string_view text, float fontSize,
                               const Engine::Color& color) {
    auto& label = object.AddComponent<Engine::Text>(text);
    label.fontSize = fontSize;
    label.fontStyle = Engine::FontStyle::Bold;
    label.color = color;
    label.outlineColor = Palette::Outline;
    // The outline grows with the type: size 60 gets about 4.3 units, size 230 about 16.4. Callers
    // that want plain type set it back to 0 afterwards, as AdMark and Coin do.
    label.outlineWidth = fontSize / 14;
    label.wrap = false;  // captions are one line; best fit shrinks a long translation instead
    label.bestFit = true;
    label.maxFontSize = fontSize;
    // Best fit may go down to 40 % of the asked size, so a 60 unit caption can shrink to 24.
    label.minFontSize = fontSize * 0.4f;
    return label;
}

Engine::Text& UiFactory::LocalizedLabel(GameObject& object, std::string key, float fontSize,
                                        const Engine::Color& color) {
    // The label starts out empty; the key goes to the LocalizeTextLabel added to the same object.
    Engine::Text& label = Label(object, "", fontSize, color);
    object.AddComponent<LocalizeTextLabel>(std::move(key));
    return label;
}

Engine::Button& UiFactory::RaisedButton(std::string name, Engine::Transform& parent, const Vector2& anchor,
                                        const Vector2& size, const Vector2& offset,
                                        const Engine::Color& color, float cornerRadius) {
    // The button's own object carries no image. Lip and face are separate children of it, and a
    // caption is added beside them as a third child.
    GameObject& button = Node(std::move(name), parent, anchor, size, offset);
    // The lip: the same shape a little lower and darker, so the button reads as raised.
    GameObject& lip = Node("Lip", button.GetTransform(), {0.5f, 0.5f}, size, {0, -12});
    // Each channel drops to 60 %, so Palette::Go (0.20, 0.74, 0.33) gives a lip of about (0.12,
    // 0.44, 0.20). Alpha is fixed at 1, whatever the button's colour has.
    Panel(lip, {color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, 1}, cornerRadius);
    GameObject& face = Fill("Face", button.GetTransform());
    // Only the face catches touches; the 12 units of lip showing below it let them through.
    Engine::Image& faceImage = Panel(face, color, cornerRadius, /*catchesTouches=*/true);
    faceImage.useGradient = true;
    faceImage.gradientTop = {1, 1, 1, 1};
    faceImage.gradientBottom = {0.8f, 0.8f, 0.8f, 1};
    auto& widget = button.AddComponent<Engine::Button>();
    widget.SetTargetGraphic(&faceImage);
    return widget;
}

Engine::Button& UiFactory::RoundButton(std::string name, Engine::Transform& parent, const Vector2& anchor,
                                       const Vector2& size, const Vector2& offset, const Engine::Color& color,
                                       std::string key, float fontSize) {
    // A corner radius of half the height makes the short ends full half circles: a button 200 high
    // gets 100.
    Engine::Button& button =
        RaisedButton(std::move(name), parent, anchor, size, offset, color, size.y * 0.5f);
    LocalizedLabel(Fill("Caption", button.GetTransform()), std::move(key), fontSize);
    return button;
}

GameObject& UiFactory::AdMark(Engine::Transform& button, const Vector2& anchor) {
    // The inset points from the chosen corner into the button: {1, 1} gives {-10, -10}, {0, 1}
    // gives {10, -10}. An anchor of exactly 0.5 counts as left or bottom.
    const Vector2 inset{anchor.x > 0.5f ? -10.0f : 10.0f, anchor.y > 0.5f ? -10.0f : 10.0f};
    // A longer word than "AD" (German "Werbung") gets a wider badge and a smaller size that fits
    // inside its margins.
    const std::string& word = LocalizeTextMaster::Get("AD");
    // Counts characters, not bytes: in UTF-8 every byte after a character's first has 10 as its
    // top two bits and is skipped. A two-byte "é" therefore counts once.
    const auto letters = static_cast<float>(
        std::count_if(word.begin(), word.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    // Up to three letters keep the 130 minimum, and each further one adds 18: "AD" works out at
    // 112 and is raised to 130, four letters give 148, "Werbung" gives 202 and is cut to 200. The
    // offset below relies on the minimum being exactly 130 to tell a wide badge from a normal one.
    const float width = std::clamp(130 + (letters - 3) * 18, 130.0f, 200.0f);
    // A wide badge at a top corner rides on the button's edge, clear of its caption.
    const Vector2 offset{inset.x, width > 130 && anchor.y > 0.5f ? 24.0f : inset.y};
    GameObject& mark = Node("AdMark", button, anchor, {width, 80}, offset);
    Panel(mark, Palette::Gold, 26);
    // Taking 28 off the width leaves 14 units on each side, so the text has 102 units in the
    // narrowest badge and 172 in the widest.
    GameObject& text = Node("Text", mark.GetTransform(), {0.5f, 0.5f}, {width - 28, 70});
    Engine::Text& label = LocalizedLabel(text, "AD", 44, Palette::Outline);
    label.outlineWidth = 0;
    label.wrap = false;
    label.bestFit = true;
    // Replaces the 17.6 that Label derived from size 44, so the word never shrinks below 24.
    label.minFontSize = 24;
    label.maxFontSize = 44;
    return mark;
}

GameObject& UiFactory::Coin(Engine::Transform& parent, const Vector2& anchor, float size,
                            const Vector2& offset) {
    // The coin's own object is the rim and the face is its child, 80 % as wide. At size 100 the
    // face is 80 across and a ring of 10 shows all round. Each radius is half its rect's width,
    // which makes both circles.
    GameObject& coin = Node("Coin", parent, anchor, {size, size}, offset);
    Panel(coin, {0.72f, 0.46f, 0.05f, 1}, size * 0.5f);  // the rim
    GameObject& face = Node("Face", coin.GetTransform(), {0.5f, 0.5f}, {size * 0.8f, size * 0.8f});
    Engine::Image& faceImage = Panel(face, Palette::Gold, size * 0.4f);
    faceImage.useGradient = true;
    faceImage.gradientTop = {1, 1, 0.85f, 1};
    faceImage.gradientBottom = {0.9f, 0.75f, 0.6f, 1};
    Engine::Text& mark = Label(Fill("Mark", face.GetTransform()), "$", size * 0.6f, {0.8f, 0.52f, 0.06f, 1});
    mark.outlineWidth = 0;
    return coin;
}

}  // namespace Zumbra::UI
