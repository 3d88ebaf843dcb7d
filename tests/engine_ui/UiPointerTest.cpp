// The finger on the UI: presses reach the top-most widget that catches touches, clicks need the
// press and the release on the same widget, drags follow the finger; buttons and sliders obey
// interactable, enabled and active. Everything goes through Engine::Input and the frame loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventTrigger.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine_ui/UiFixture.h"

using namespace Engine;
using UiTest::UiFixture;

namespace {

// A button with its image, centred at a canvas point, counting its clicks.
struct TestButton {
    TestButton(UiFixture& ui, const std::string& name, Vector2 center, Transform* parent = nullptr) {
        object = &ui.Widget(name, {0, 0}, {200, 100}, center, parent);
        object->GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
        object->GetComponent<RectTransform>()->SetAnchoredPosition(center);
        image = &object->AddComponent<Image>();
        button = &object->AddComponent<Button>();
        subscription = button->OnClickAsObservable().Subscribe([this] { ++clicks; });
    }
    GameObject* object;
    Image* image;
    Button* button;
    int clicks = 0;
    Rx::Subscription subscription;
};

struct DragRecorder : Component, IDragHandler {
    void OnBeginDrag(const PointerEventData& e) override { log.push_back("begin " + std::to_string(int(e.position.x))); }
    void OnDrag(const PointerEventData& e) override { log.push_back("drag " + std::to_string(int(e.delta.x))); }
    void OnEndDrag(const PointerEventData&) override { log.push_back("end"); }
    std::vector<std::string> log;
};

}  // namespace

// The tutorial: a tap on a button clicks it once, in the frame the finger comes up.
TEST(UiPointerTest, ATapClicksTheButtonUnderTheFinger) {
    UiFixture ui({1920, 1080});  // letterboxed: the finger's pixels are mapped into the canvas
    TestButton ok(ui, "Ok", {540, 300});
    ui.Down({540, 300});
    EXPECT_EQ(ok.clicks, 0);
    EXPECT_TRUE(ok.button->IsPressed());
    EXPECT_EQ(ok.image->Tint(), ok.button->pressedColor);
    EXPECT_TRUE(EventSystem::Current().IsPointerOverUi());
    ui.Up({545, 290});
    EXPECT_EQ(ok.clicks, 1);
    EXPECT_FALSE(ok.button->IsPressed());
    EXPECT_EQ(ok.image->Tint(), ok.button->normalColor);
    ui.Tap({540, 900});
    EXPECT_EQ(ok.clicks, 1) << "a tap beside the button";
    EXPECT_FALSE(EventSystem::Current().IsPointerOverUi());
}

TEST(UiPointerTest, TheTopMostGraphicThatCatchesTouchesWins) {
    UiFixture ui;
    TestButton under(ui, "Under", {540, 960});
    TestButton over(ui, "Over", {540, 960});  // a later sibling is drawn over the earlier one
    ui.Tap({540, 960});
    EXPECT_EQ(over.clicks, 1);
    EXPECT_EQ(under.clicks, 0);

    // A canvas of a higher sort order is on top, whatever the order canvases were made in.
    auto& popupObject = GameObject::Create("Popup");
    popupObject.AddComponent<Canvas>().sortOrder = 10;
    TestButton popup(ui, "PopupButton", {540, 960}, &popupObject.GetTransform());
    ui.canvas->sortOrder = 5;
    ui.Tap({540, 960});
    EXPECT_EQ(popup.clicks, 1);
    EXPECT_EQ(over.clicks, 1);

    // What does not catch touches lets them through to the widget below.
    struct Case {
        const char* what;
        std::function<void()> apply, undo;
    };
    Image* cover = &popupObject.AddComponent<Image>();  // a full-screen cover on the top canvas
    const std::vector<Case> cases = {
        {"not a raycast target", [&] { popup.image->raycastTarget = false; }, [&] { popup.image->raycastTarget = true; }},
        {"graphic disabled", [&] { popup.image->SetEnabled(false); }, [&] { popup.image->SetEnabled(true); }},
        {"object inactive", [&] { popup.object->SetActive(false); }, [&] { popup.object->SetActive(true); }},
        {"group passes touches", [&] { popupObject.AddComponent<CanvasGroup>().blocksRaycasts = false; },
         [&] { Destroy(*popupObject.GetComponent<CanvasGroup>()); }},
    };
    cover->raycastTarget = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = over.clicks;
        c.apply();
        ui.Tap({540, 960});
        EXPECT_EQ(over.clicks, before + 1);
        EXPECT_EQ(popup.clicks, 1);
        c.undo();
        ui.runtime.RunFrames(1);
    }
    // A graphic that catches touches but handles nothing still shields what is under it.
    cover->raycastTarget = true;
    popup.object->SetActive(false);
    const int before = over.clicks;
    ui.Tap({540, 960});
    EXPECT_EQ(over.clicks, before);
    EXPECT_TRUE(EventSystem::Current().IsPointerOverUi());
}

TEST(UiPointerTest, AClickNeedsAnInteractableButtonAndThePressAndReleaseOnIt) {
    UiFixture ui;
    TestButton a(ui, "A", {300, 500});
    TestButton b(ui, "B", {800, 500});

    ui.Down({300, 500});
    ui.MoveTo({800, 500});
    ui.Up({800, 500});
    EXPECT_EQ(a.clicks, 0) << "down on A, up on B";
    EXPECT_EQ(b.clicks, 0);

    a.button->SetInteractable(false);
    EXPECT_EQ(a.image->Tint(), a.button->disabledColor);
    ui.Tap({300, 500});
    EXPECT_EQ(a.clicks, 0);
    EXPECT_FALSE(a.button->Click()) << "code clicks obey the same rule";
    a.button->SetInteractable(true);

    a.button->SetEnabled(false);  // a switched-off button stays visible but does not respond
    ui.Tap({300, 500});
    EXPECT_EQ(a.clicks, 0);
    a.button->SetEnabled(true);

    auto& group = a.object->AddComponent<CanvasGroup>();
    group.interactable = false;
    ui.Tap({300, 500});
    EXPECT_EQ(a.clicks, 0);
    EXPECT_EQ(a.image->Tint(), a.button->disabledColor) << "the look follows the group";
    group.interactable = true;

    // A press on a child image reaches the button above it; a label never shields it.
    auto& icon = ui.Widget("Icon", {0.5f, 0.5f}, {50, 50}, {0, 0}, &a.object->GetTransform());
    icon.AddComponent<Image>();
    auto& label = ui.Widget("Label", {0.5f, 0.5f}, {200, 100}, {0, 0}, &a.object->GetTransform());
    label.AddComponent<Text>("OK");
    ui.Tap({300, 500});
    ui.Tap({370, 500});
    EXPECT_EQ(a.clicks, 2);

    // A button destroyed while pressed is simply gone at the release.
    ui.Down({800, 500});
    Destroy(*b.object);
    ui.Up({800, 500});
    EXPECT_EQ(b.clicks, 0);
}

TEST(UiPointerTest, DragsBeginPastTheThresholdAndEndAtTheRelease) {
    UiFixture ui;
    auto& pad = ui.Widget("Pad", {0.5f, 0.5f}, {600, 600});
    pad.AddComponent<Image>();
    auto& drag = pad.AddComponent<DragRecorder>();
    auto& trigger = pad.AddComponent<PointerEventTrigger>();
    int downs = 0, ups = 0;
    auto s1 = trigger.OnPointerDownAsObservable().Subscribe([&] { ++downs; });
    auto s2 = trigger.OnPointerUpAsObservable().Subscribe([&] { ++ups; });

    ui.Down({500, 960});
    ui.MoveTo({505, 960});  // under the threshold: no drag yet
    EXPECT_TRUE(drag.log.empty());
    ui.MoveTo({530, 960});
    ui.MoveTo({900, 960});  // outside the pad: the drag goes on
    ui.Up({900, 960});
    EXPECT_EQ(drag.log, (std::vector<std::string>{"begin 530", "drag 25", "drag 370", "end"}));
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1) << "the release goes to the pressed object, wherever the finger is";
}

TEST(UiPointerTest, SliderClampsItsValueAndFollowsTheFinger) {
    UiFixture ui;
    auto& track = ui.Widget("Slider", {0.5f, 0.5f}, {1000, 40});
    track.AddComponent<Image>();  // the track's background catches the finger along its length
    auto& slider = track.AddComponent<Slider>();
    auto& fill = GameObject::Create("Fill", &track.GetTransform());
    auto& fillRect = fill.AddComponent<RectTransform>();
    fillRect.StretchToParent();
    fill.AddComponent<Image>();
    slider.SetFillRect(&fillRect);
    std::vector<float> heard;
    auto s = slider.OnValueChangedAsObservable().Subscribe([&](float v) { heard.push_back(v); });

    for (auto [in, out] : {std::pair{0.25f, 0.25f}, {-2.0f, 0.0f}, {7.0f, 1.0f}, {std::nanf(""), 1.0f}}) {
        slider.SetValue(in);
        EXPECT_EQ(slider.Value(), out) << in;
    }
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.0f, 1.0f})) << "only changes are published";
    EXPECT_NEAR(fillRect.WorldRect().width, 1000, 1e-3f);
    slider.SetValue(0.5f);
    EXPECT_NEAR(fillRect.WorldRect().width, 500, 1e-3f);

    slider.SetRange(10, 0);  // upside down: put right way up, the value kept inside
    EXPECT_EQ(slider.MinValue(), 0);
    EXPECT_EQ(slider.MaxValue(), 10);
    EXPECT_EQ(slider.Value(), 0.5f);
    slider.wholeNumbers = true;
    slider.SetValue(3.4f);
    EXPECT_EQ(slider.Value(), 3);

    // The finger: a press jumps to it (the track runs from x = 40 to 1040), a drag follows at once.
    ui.Down({40 + 700, 960});
    EXPECT_EQ(slider.Value(), 7);
    ui.MoveTo({40 + 200, 960});
    EXPECT_EQ(slider.Value(), 2);
    ui.MoveTo({2000, 960});
    EXPECT_EQ(slider.Value(), 10);
    ui.Up({2000, 960});
    slider.SetInteractable(false);
    ui.Tap({40 + 100, 960});
    EXPECT_EQ(slider.Value(), 10);
}

// Cloned widgets (a list made from a template) point at their own parts and click on their own.
TEST(UiPointerTest, AClonedButtonTintsItsOwnGraphicAndClicksOnItsOwn) {
    UiFixture ui;
    TestButton source(ui, "Template", {540, 500});
    auto& face = ui.Widget("Face", {0.5f, 0.5f}, {100, 50}, {0, 0}, &source.object->GetTransform());
    source.button->SetTargetGraphic(&face.AddComponent<Image>());

    GameObject& copy = Instantiate(*source.object, &ui.canvasObject->GetTransform());
    copy.GetComponent<RectTransform>()->SetAnchoredPosition({540, 1500});
    auto* copyButton = copy.GetComponent<Button>();
    ASSERT_NE(copyButton, nullptr);
    int copyClicks = 0;
    auto s = copyButton->OnClickAsObservable().Subscribe([&] { ++copyClicks; });
    ASSERT_NE(copyButton->TargetGraphic(), nullptr);
    Transform* copyFace = copy.GetTransform().Find("Face");
    ASSERT_NE(copyFace, nullptr);
    EXPECT_EQ(copyButton->TargetGraphic(), copyFace->GetGameObject().GetComponent<Image>());

    ui.Down({540, 1500});
    EXPECT_EQ(copyButton->TargetGraphic()->Tint(), copyButton->pressedColor);
    EXPECT_EQ(face.GetComponent<Image>()->Tint(), source.button->normalColor);
    ui.Up({540, 1500});
    EXPECT_EQ(copyClicks, 1);
    EXPECT_EQ(source.clicks, 0);
}
