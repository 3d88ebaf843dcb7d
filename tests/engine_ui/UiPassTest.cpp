// The UI and world labels on a real picture: an offscreen OpenGL context (SDL's offscreen driver,
// Mesa) draws a canvas letterboxed into a wide picture, and the pixels are checked where the
// background, a rounded panel, a half-filled bar, a sprite with transparent pixels, a faded group
// and a label are. Skipped where no GL context can be made.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "engine/assets/Resources.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/RenderTarget.h"
#include "engine/render/gl/Renderer.h"
#include "engine/render/gl/UiPass.h"
#include "engine/render/gl/WorldTextPass.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldText.h"
#include "tests/engine_ui/UiFixture.h"

using namespace Engine;
using UiTest::UiFixture;

namespace {

// Alpha is dropped here, so the checks compare final colours and say nothing of what a pass leaves
// in the alpha channel.
struct Rgb {
    int r, g, b;
};

// A GL context and a picture of `width` x `height` pixels to draw into.
class Picture {
public:
    // A failure does not throw: it leaves _ready false and a reason in _error, and the tests turn
    // that into a skip. The window must open first, since the render target needs its GL context.
    // Its 64 x 64 size does not limit the picture, which is drawn into the target at its own size.
    Picture(int width, int height) : _width(width), _height(height) {
        Platform::SdlWindow::Options options;
        options.mode = Platform::SdlWindow::Mode::Offscreen;
        options.width = options.height = 64;
        if (!_window.Open(options, _error)) return;
        _target = std::make_unique<Gfx::RenderTarget>();
        if (!_target->Create(width, height, 0)) {
            _error = "no offscreen framebuffer";
            return;
        }
        _ready = true;
    }
    ~Picture() { _target.reset(); }  // before the context goes
    bool Ready() const { return _ready; }
    const std::string& Error() const { return _error; }

    // Clears to black, runs `before` (what the scene would have drawn) and `pass`, and reads the
    // picture back.
    void Draw(Gfx::RenderPass& pass, const Gfx::FrameView& view, const std::function<void()>& before = {}) {
        // The order matters. Both buffers are cleared before the scene callback, so depth written
        // by an earlier Draw cannot hide anything now, and whatever the callback puts down is
        // still there when the pass blends over it or tests against it.
        _target->Bind();
        glViewport(0, 0, _width, _height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Calling an empty std::function throws, and the default argument is an empty one.
        if (before) before();
        pass.Draw(view);
        // The pixels replace those of the last Draw, so At and Count speak of the latest picture
        // alone. A test that compares two pictures has to copy the first one out.
        _target->ReadPixels(_pixels);
    }
    // A frame of the picture's size.
    Gfx::FrameView View() const {
        Gfx::FrameView view;
        view.width = _width;
        view.height = _height;
        return view;
    }
    // The pixel at (x, y) from the bottom-left corner.
    Rgb At(int x, int y) const {
        // The rows are stored from the top down, four bytes a pixel, so y is turned over. In a
        // 1080 x 960 picture the bottom-left pixel (0, 0) is in row 959 and starts at byte 959 *
        // 1080 * 4 = 4142880. The point must lie inside the picture, and a Draw must have filled
        // the pixels before.
        const std::size_t i =
            (static_cast<std::size_t>(_height - 1 - y) * static_cast<std::size_t>(_width) + x) * 4;
        return {_pixels[i], _pixels[i + 1], _pixels[i + 2]};
    }
    // Pixels inside [x0, x1) x [y0, y1) for which `test` holds.
    template <class Test>
    int Count(int x0, int y0, int x1, int y1, Test&& test) const {
        // The upper bounds are left out, so neighbouring regions share no pixel and a region with
        // x0 == x1 counts 0.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += test(At(x, y)) ? 1 : 0;
        return n;
    }

private:
    // Declared before the target on purpose of order: members are destroyed in reverse, so the
    // context outlives the GL objects made in it. Keep the window first.
    Platform::SdlWindow _window;
    std::unique_ptr<Gfx::RenderTarget> _target;
    std::vector<std::uint8_t> _pixels;
    int _width, _height;
    bool _ready = false;
    std::string _error;
};

// Each channel is judged by itself and the limit is included: with the default of 12, a red of 243
// still passes for 255 and 242 does not.
bool Near(Rgb p, Rgb q, int tolerance = 12) {
    return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance &&
           std::abs(p.b - q.b) <= tolerance;
}

constexpr Rgb Red{255, 0, 0}, Blue{0, 0, 255}, Green{0, 255, 0}, White{255, 255, 255}, Black{0, 0, 0};

// Content with sprites: 8 x 8 pixels, the left half opaque green, the right half transparent
// white (a picture's transparent pixels often carry a colour; it must not show); one blue pixel;
// a file that is not a picture.
struct SpriteContent {
    SpriteContent() {
        // The process id keeps test processes that run at the same time from writing into, or
        // deleting, each other's folder.
        root = std::filesystem::temp_directory_path() / ("swarm-ui-pass-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Icons");
        std::vector<std::uint8_t> rgba(8 * 8 * 4);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                // Four bytes a pixel, row after row: pixel (5, 2) starts at byte (2 * 8 + 5) * 4 =
                // 84.
                std::uint8_t* p = &rgba[static_cast<std::size_t>(y * 8 + x) * 4];
                const bool left = x < 4;
                p[0] = left ? 0 : 255, p[1] = 255, p[2] = left ? 0 : 255, p[3] = left ? 255 : 0;
            }
        // The last argument is the length of a row in bytes, 32 for eight RGBA pixels.
        stbi_write_png((root / "Icons" / "half.png").c_str(), 8, 8, 4, rgba.data(), 8 * 4);
        const std::uint8_t blue[4] = {0, 0, 255, 255};
        stbi_write_png((root / "Icons" / "blue.png").c_str(), 1, 1, 4, blue, 4);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything tries to load it.
        std::ofstream(root / "Icons" / "broken.png") << "not a picture";
        // The old root has to be read before it is replaced, or the destructor would have nothing
        // to go back to.
        previous = Resources::ContentRoot();
        Resources::SetContentRoot(root);
    }
    ~SpriteContent() {
        // The content root is put back before the folder it pointed to is deleted. The error_code
        // form of remove_all reports a failed delete without throwing, which matters in a
        // destructor, where an escaping exception ends the program.
        Resources::SetContentRoot(previous);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    std::filesystem::path root, previous;
};

}  // namespace

TEST(UiPassTest, ACanvasIsDrawnLetterboxedWithItsImagesAndTextsInOneBatch) {
    // The scale is the smaller of 1080 / 1080 and 960 / 1920, so 0.5. The canvas is then 540
    // pixels wide, and half of the other 540 is the bar on either side.
    constexpr int W = 1080, H = 960;  // a wide picture: the canvas is 540 x 960 pixels at x = 270
    Picture picture(W, H);
    if (!picture.Ready()) GTEST_SKIP() << "no OpenGL: " << picture.Error();
    // Made before the UI, so it is destroyed after it: the sprite files and the content root last
    // as long as the widgets that name them.
    SpriteContent content;
    UiFixture ui({W, H});
    // Canvas units to picture pixels: (300, 300) becomes (420, 150). It repeats the letterbox
    // arithmetic by hand, so the checks do not lean on the Canvas code under test.
    auto toPixel = [](float cx, float cy) {
        return std::pair{static_cast<int>(270 + cx * 0.5f), static_cast<int>(cy * 0.5f)};
    };

    auto& background = GameObject::Create("Background", &ui.canvasObject->GetTransform());
    background.AddComponent<RectTransform>().StretchToParent();
    background.AddComponent<Image>(Color{1, 0, 0, 1});
    auto& panel = ui.Widget("Panel", {0, 0}, {400, 400}, {100, 100});
    // The panel covers 100 to 500 both ways, and its bottom-left corner is rounded about (200,
    // 200). The point (106, 106) checked below is about 133 units from there, beyond the radius of
    // 100, so the background must show.
    panel.AddComponent<Image>(Color{0, 0, 1, 1}).cornerRadius = 100;
    auto& bar = ui.Widget("Bar", {0, 0}, {400, 100}, {600, 700});
    auto& barImage = bar.AddComponent<Image>(Color{1, 1, 1, 1});
    barImage.type = Image::Type::Filled;
    // The bar runs from x = 600 to 1000, so half a fill ends at 800, between the two points
    // checked at 700 and 900.
    barImage.SetFillAmount(0.5f);
    auto& icon = ui.Widget("Icon", {0, 0}, {400, 400}, {600, 100});
    icon.AddComponent<Image>().SetSprite("Icons/half");
    // A second sprite breaks the batch; missing, broken and hostile ones draw nothing.
    ui.Widget("Blue", {0, 0}, {100, 100}, {900, 1300}).AddComponent<Image>().SetSprite("Icons/blue");
    ui.Widget("Missing", {0, 0}, {100, 100}, {100, 1300}).AddComponent<Image>().SetSprite("Icons/none");
    ui.Widget("Broken", {0, 0}, {100, 100}, {300, 1300}).AddComponent<Image>().SetSprite("Icons/broken");
    ui.Widget("Hostile", {0, 0}, {100, 100}, {500, 1300}).AddComponent<Image>().SetSprite("../Icons/blue");
    auto& faded = ui.Widget("Faded", {0, 0}, {200, 200}, {100, 1000});
    faded.AddComponent<CanvasGroup>().alpha = 0;
    ui.Widget("Inside", {0.5f, 0.5f}, {200, 200}, {0, 0}, &faded.GetTransform())
        .AddComponent<Image>(Color{0, 1, 0, 1});
    auto& label = ui.Widget("Label", {0, 0}, {1080, 200}, {0, 1600});
    auto& text = label.AddComponent<Text>("Жук 日本 OK");
    text.fontSize = 120;
    text.fontStyle = FontStyle::Bold;
    text.outlineWidth = 10;

    // The list owns the passes and must outlive the reference taken from it. It is made after the
    // picture, so it is destroyed while the GL context still exists. The UI pass is the last in
    // the list, which the cast at the end of the test confirms.
    auto passes = Gfx::MakeUiPasses();
    Gfx::RenderPass& pass = *passes.back();
    ASSERT_TRUE(pass.Init());
    picture.Draw(pass, picture.View());

    const auto at = [&](float cx, float cy) {
        auto [x, y] = toPixel(cx, cy);
        return picture.At(x, y);
    };
    // These two are picture pixels, not canvas units: the canvas covers x from 270 to 810, so 100
    // and 980 are in the bars.
    EXPECT_TRUE(Near(picture.At(100, 480), Black)) << "the bars beside the canvas stay as they were";
    EXPECT_TRUE(Near(picture.At(W - 100, 480), Black));
    EXPECT_TRUE(Near(at(540, 1400), Red)) << "the stretched background";
    EXPECT_TRUE(Near(at(300, 300), Blue)) << "the panel's middle";
    EXPECT_TRUE(Near(at(300, 104), Blue)) << "the middle of its bottom edge";
    EXPECT_TRUE(Near(at(106, 106), Red)) << "its rounded corner shows what is under it";
    EXPECT_TRUE(Near(at(700, 750), White)) << "the filled half of the bar";
    EXPECT_TRUE(Near(at(900, 750), Red)) << "the empty half";
    EXPECT_TRUE(Near(at(700, 300), Green)) << "the sprite's opaque half";
    EXPECT_TRUE(Near(at(900, 300), Red)) << "its transparent half, with no fringe of its hidden colour";
    EXPECT_TRUE(Near(at(200, 1100), Red)) << "a group faded out hides its children";
    EXPECT_TRUE(Near(at(950, 1350), Blue)) << "the second sprite, from its own texture";
    // The centres of the missing, broken and hostile widgets, which are 100 wide and start at x =
    // 100, 300 and 500.
    for (float x : {150.0f, 350.0f, 550.0f})
        EXPECT_TRUE(Near(at(x, 1350), Red)) << "nothing drawn at " << x;
    // The label: white letters in a dark outline, in every script of the line.
    auto [x0, y0] = toPixel(0, 1600);
    auto [x1, y1] = toPixel(1080, 1800);
    // The label's box is 540 x 100 pixels. The limits are far below its 54000 pixels because the
    // exact count depends on the glyph shapes, and the wider tolerances take in some of the
    // blended edge pixels. The background here is red, which is near neither white nor black, so
    // it adds to neither count.
    const int white = picture.Count(x0, y0, x1, y1, [](Rgb p) { return Near(p, White, 30); });
    const int dark = picture.Count(x0, y0, x1, y1, [](Rgb p) { return Near(p, Black, 40); });
    EXPECT_GT(white, 800);
    EXPECT_GT(dark, 800);
    auto [cx0, cy0] = toPixel(430, 1600);  // the two kanji sit in the middle of the line
    auto [cx1, cy1] = toPixel(700, 1800);
    EXPECT_GT(picture.Count(cx0, cy0, cx1, cy1, [](Rgb p) { return Near(p, White, 30); }), 200);

    auto* uiPass = dynamic_cast<Gfx::UiPass*>(&pass);
    ASSERT_NE(uiPass, nullptr);
    // One call for each of the two sprite textures. The widgets whose sprite did not load must not
    // add a third.
    EXPECT_EQ(uiPass->DrawCalls(), 2) << "rects and text join the batch of either sprite";
}

TEST(UiPassTest, WorldLabelsFaceTheCameraAndWhatIsInFrontHidesThemUnlessOnTopAndAPlateSitsUnderThem) {
    constexpr int W = 400, H = 400;
    Picture picture(W, H);
    if (!picture.Ready()) GTEST_SKIP() << "no OpenGL: " << picture.Error();
    UiFixture ui({W, H});
    auto& eye = GameObject::Create("Camera");
    // The camera looks along +z from z = -10. The label stays at the origin, 10 units ahead, while
    // "99" at z = -20 is 10 units behind the eye and must not be counted or drawn.
    eye.GetTransform().SetLocalPosition({0, 0, -10});
    auto& camera = eye.AddComponent<Camera>();
    auto& ahead = GameObject::Create("Count");
    auto& label = ahead.AddComponent<WorldText>("R7");
    label.height = 3;
    label.color = {1, 1, 1, 1};
    GameObject::Create("Behind", nullptr)
        .AddComponent<WorldText>("99")
        .GetTransform()
        .SetLocalPosition({0, 0, -20});

    // The world text pass is the first in the list, the UI pass the last.
    auto passes = Gfx::MakeUiPasses();
    Gfx::RenderPass& pass = *passes.front();
    ASSERT_TRUE(pass.Init());
    const Gfx::FrameView view = Gfx::Renderer::ViewOf(camera, W, H);
    picture.Draw(pass, view);
    auto* worldPass = dynamic_cast<Gfx::WorldTextPass*>(&pass);
    ASSERT_NE(worldPass, nullptr);
    EXPECT_EQ(worldPass->Labels(), 1);
    EXPECT_GT(picture.Count(150, 150, 250, 250, [](Rgb p) { return Near(p, White, 30); }), 300)
        << "the label at the middle";
    EXPECT_EQ(picture.Count(0, 0, W, 60, [](Rgb p) { return !Near(p, Black); }), 0) << "nothing far from it";

    // Something nearer than the label, in the depth buffer: the label is hidden, unless on top.
    const auto wall = [&] {
        // In a standard perspective projection a depth of 0.5 is reached at about twice the near
        // distance, so a label 10 units away is behind this wall as long as the near plane is
        // closer than about 5.
        glClearDepth(0.5);  // nearer than the label, which sits 10 m out of 1000
        glClear(GL_DEPTH_BUFFER_BIT);
        // The clear depth is GL state that outlasts this call, and Draw does not set it. Without
        // this line the next Draw would clear to 0.5 and the wall would stay up in pictures that
        // ask for none.
        glClearDepth(1.0);
    };
    const auto whiteInMiddle = [&] {
        return picture.Count(150, 150, 250, 250, [](Rgb p) { return Near(p, White, 30); });
    };
    picture.Draw(pass, view, wall);
    EXPECT_EQ(whiteInMiddle(), 0);
    label.alwaysOnTop = true;
    picture.Draw(pass, view, wall);
    EXPECT_GT(whiteInMiddle(), 300);

    // A plate: a rounded rect round the letters, under them, no wider than the label's ink.
    label.plateColor = {0, 0, 1, 1};
    // Drawn without the wall, so depth is back at the far plane, though the label is still set to
    // be on top.
    picture.Draw(pass, view);
    const auto blue = [](Rgb p) { return Near(p, Blue, 40); };
    EXPECT_GT(picture.Count(100, 100, 300, 300, blue), 2000) << "the plate round the letters";
    EXPECT_GT(whiteInMiddle(), 300) << "the letters over it";
    EXPECT_EQ(picture.Count(0, 0, W, 60, blue), 0) << "the plate keeps to the label";
}

TEST(UiPassTest, AMaskClipsWhatIsBelowItAndNothingAfterIt) {
    constexpr int W = 540, H = 960;  // the canvas at half scale, no bars
    Picture picture(W, H);
    if (!picture.Ready()) GTEST_SKIP() << "no OpenGL: " << picture.Error();
    UiFixture ui({W, H});
    // The viewport covers 200 to 600 both ways. Widget's anchor is also the pivot, so the strip
    // starts at its left edge and covers x from 200 to 1200, y from 200 to 400; the mask has to
    // cut it at 600.
    auto& viewport = ui.Widget("Viewport", {0, 0}, {400, 400}, {200, 200});
    viewport.AddComponent<RectMask>();
    // Wider than its viewport, reaching out to its right; a nested mask clips within both.
    ui.Widget("Strip", {0, 0.5f}, {1000, 200}, {0, -100}, &viewport.GetTransform())
        .AddComponent<Image>(Color{0, 1, 0, 1});
    // Its own rect is 500 to 900 by 500 to 700, of which the viewport leaves 500 to 600 both ways.
    // The wide image covers 300 to 1100 by 550 to 650, so what may show is 500 to 600 by 550 to
    // 600, and (550, 575) is its centre.
    auto& inner = ui.Widget("Inner", {0, 0}, {400, 200}, {300, 300}, &viewport.GetTransform());
    inner.AddComponent<RectMask>();
    ui.Widget("Wide", {0, 0}, {800, 100}, {-200, 50}, &inner.GetTransform()).AddComponent<Image>(Color{0, 0, 1, 1});
    // It lies wholly outside the viewport, at x from 800 to 1000, so it vanishes if the clip is
    // still in force once the mask's children are drawn.
    ui.Widget("After", {0, 0}, {200, 200}, {800, 200}).AddComponent<Image>(Color{1, 0, 0, 1});

    auto passes = Gfx::MakeUiPasses();
    Gfx::RenderPass& pass = *passes.back();
    ASSERT_TRUE(pass.Init());
    picture.Draw(pass, picture.View());
    // Half scale with no bars needs no offset: (550, 575) reads pixel (275, 287).
    const auto at = [&](float cx, float cy) { return picture.At(static_cast<int>(cx / 2), static_cast<int>(cy / 2)); };
    EXPECT_TRUE(Near(at(400, 300), Green)) << "inside the viewport";
    EXPECT_TRUE(Near(at(700, 300), Black)) << "beyond its right edge";
    EXPECT_TRUE(Near(at(900, 300), Red)) << "a sibling after the mask is not clipped";
    EXPECT_TRUE(Near(at(550, 575), Blue)) << "inside both masks";
    EXPECT_TRUE(Near(at(450, 575), Black)) << "inside the viewport, left of the inner mask";
    EXPECT_TRUE(Near(at(650, 575), Black)) << "inside the inner mask, right of the viewport";
}

TEST(UiPassTest, AKeptUiDrawsAsDrawingStraightAndDrawsAgainOnlyWhatChanged) {
    constexpr int W = 270, H = 480;
    Picture picture(W, H);
    if (!picture.Ready()) GTEST_SKIP() << "no OpenGL: " << picture.Error();
    UiFixture ui({W, H});
    // The alpha of 0.8 lets the scene through, so a kept picture that blends differently, or that
    // holds on to the old scene's colour, shows up as a difference.
    ui.Widget("Panel", {0, 0}, {600, 500}, {100, 200}).AddComponent<Image>(Color{0, 0, 1, 0.8f}).cornerRadius = 60;
    auto& dot = ui.Widget("Dot", {0, 0}, {80, 80}, {200, 1200});
    dot.AddComponent<Image>(Color{1, 1, 0, 1}).cornerRadius = 40;
    auto& text = ui.Widget("Label", {0, 0}, {1000, 200}, {40, 1500}).AddComponent<Text>("Level 1");
    text.fontSize = 110;
    text.outlineWidth = 8;
    auto& badge = ui.Widget("Badge", {0, 0}, {80, 80}, {900, 60});
    badge.AddComponent<Image>(Color{1, 0, 1, 1});

    // Two separate sets, so the pass that draws straight shares no state with the one that keeps
    // its picture between frames.
    auto straightPasses = Gfx::MakeUiPasses(), keptPasses = Gfx::MakeUiPasses();
    Gfx::RenderPass& straightPass = *straightPasses.back();
    // A cast to a reference throws std::bad_cast if the last pass is of another type, so no null
    // check follows.
    auto& keptPass = dynamic_cast<Gfx::UiPass&>(*keptPasses.back());
    ASSERT_TRUE(straightPass.Init());
    ASSERT_TRUE(keptPass.Init());
    Gfx::FrameView keptView = picture.View();
    keptView.keepBetweenFrames = true;
    // A frame drawn both ways over a scene of `under`: the largest difference of a channel.
    std::vector<Rgb> drawn(static_cast<std::size_t>(W) * H);
    // Every call also moves the kept pass on by one frame, so the checks below depend on their
    // order: the counts read after a call describe what changed since the call before it.
    auto frame = [&](Rgb under) {
        const auto scene = [under] {
            glClearColor(static_cast<float>(under.r) / 255, static_cast<float>(under.g) / 255,
                         static_cast<float>(under.b) / 255, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        };
        picture.Draw(straightPass, picture.View(), scene);
        // Copied out now, because the second Draw overwrites the pixels that At reads.
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) drawn[static_cast<std::size_t>(y * W + x)] = picture.At(x, y);
        picture.Draw(keptPass, keptView, scene);
        int worst = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const Rgb a = drawn[static_cast<std::size_t>(y * W + x)], b = picture.At(x, y);
                // The worst channel of the worst pixel, not an average, so even a few stale pixels
                // fail the check. The limit of 2 in 255 used below leaves room for rounding alone.
                worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            }
        return worst;
    };
    const long long whole = static_cast<long long>(W) * H;

    EXPECT_LE(frame({20, 120, 40}), 2) << "the first frame";
    ASSERT_NE(keptPass.Kept(), nullptr);
    EXPECT_EQ(keptPass.Kept()->RedrawnPixels(), whole) << "drawn whole the first time";
    EXPECT_LE(frame({200, 60, 60}), 2) << "the same UI over another scene";
    EXPECT_EQ(keptPass.Kept()->RedrawnPixels(), 0) << "nothing changed: nothing drawn again";

    dot.GetComponent<RectTransform>()->SetAnchoredPosition({300, 1150});
    EXPECT_LE(frame({200, 60, 60}), 2) << "a moved dot, where it was and where it is";
    EXPECT_GT(keptPass.Kept()->RedrawnPixels(), 0);
    // At a quarter scale the dot is 20 x 20 pixels, and one rect round both its places is about 45
    // x 33, some 1500 pixels. The limit is a tenth of 129600, 12960.
    EXPECT_LT(keptPass.Kept()->RedrawnPixels(), whole / 10) << "only round the dot";

    text.text = "Level 12";
    EXPECT_LE(frame({20, 120, 40}), 2) << "a longer label: more quads than before";
    // The label's whole box is 250 x 50 = 12500 pixels, well under the limit of 32400.
    EXPECT_LT(keptPass.Kept()->RedrawnPixels(), whole / 4) << "only round the label";

    // A change at the top and one at the bottom: two small rects, not the screen between them.
    badge.GetComponent<RectTransform>()->SetAnchoredPosition({880, 80});
    text.text = "Level 13";
    EXPECT_LE(frame({200, 60, 60}), 2) << "changes far apart";
    // One rect round both changes would reach from the badge's foot at pixel row 15 to the label's
    // top at 425, about 250 x 410 = 102500 pixels. Kept apart, they come to roughly 12500 for the
    // label's box and 625 for both places of the badge.
    EXPECT_EQ(keptPass.Kept()->RedrawnRects(), 2);
    EXPECT_LT(keptPass.Kept()->RedrawnPixels(), whole / 4) << "only round the badge and the label";

    // Just the panel is left. The kept picture has to be emptied where the three widgets were,
    // since nothing is drawn there now to cover their old pixels.
    text.GetGameObject().SetActive(false);
    dot.SetActive(false);
    badge.SetActive(false);
    EXPECT_LE(frame({20, 120, 40}), 2) << "widgets gone leave nothing behind";
}
