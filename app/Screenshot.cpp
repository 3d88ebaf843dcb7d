// Screenshot: a temporary save, the offscreen context, the bot's run and the PNG.
#include "app/Screenshot.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "app/Program.h"
#include "core/SaveData.h"
#include "core/SceneManager.h"
#include "core/SkinCatalogue.h"
#include "engine/Runtime.h"
#include "engine/render/GraphicsQuality.h"
#include "ui/DialogManager.h"
#include "ui/PauseMenu.h"
#include "ui/PageScrollRect.h"
#include "engine/render/gl/FramePasses.h"
#include "engine/render/gl/PngFile.h"

namespace Swarm::App {

namespace {

// A fresh directory under the system's temporary one, removed with its contents at the end.
class ScratchDir {
public:
    ScratchDir() {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "swarm-screenshot-XXXXXX").string();
        if (!ec && ::mkdtemp(pattern.data())) _path = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// What a player who has played a while owns: the default skin, a coin skin, a gauge skin and an advert
// skin, wearing the gauge skin, with coins for one more coin skin but not the next.
void OwnAFewSkins() {
    using enum Zumbra::Skin::ENUM_SKIN;
    int have = 0;
    for (Zumbra::Skin::ENUM_SKIN skin : {SKIN_DEFAULT, SKIN_GLASS, SKIN_BAT, SKIN_UFO})
        have |= 1 << static_cast<int>(skin);
    Zumbra::SaveData::SetHaveSkin(have);
    Zumbra::SaveData::SetSelectedSkin(SKIN_BAT);
    Zumbra::SaveData::SetCoin(2500);
}

// The temporary save owns the named skin (a catalogue name, checked by the command line) and wears it.
void WearSkin(const std::string& name) {
    for (int i = 0; i < Zumbra::Skin::SKIN_COUNT; ++i)
        if (Zumbra::Skin::SkinCatalogue::ENTRIES[static_cast<std::size_t>(i)].name == name) {
            const auto skin = static_cast<Zumbra::Skin::ENUM_SKIN>(i);
            Zumbra::SaveData::SetHaveSkin(Zumbra::SaveData::HaveSkin() | 1 << i);
            Zumbra::SaveData::SetSelectedSkin(skin);
        }
}

// Runs frames until the loading scene has handed over to the main one (bounded).
void WaitForMainScene(Program& program) {
    Engine::SceneManager& scenes = program.GetRuntime().Scenes();
    const int main = scenes.BuildIndexOf(Zumbra::SceneManager::SCENE_MAIN);
    for (int i = 0; i < MaxLoadingFrames && scenes.ActiveScene().BuildIndex() != main; ++i)
        program.Frame();
}

// Opens the named scene once the loading scene has handed over to the main one (bounded), and for the
// wardrobe moves its grid to the page asked for. False when the scene does not exist.
bool OpenScene(Program& program, const Options& options, std::ostream& err) {
    WaitForMainScene(program);
    Engine::SceneManager& scenes = program.GetRuntime().Scenes();
    if (options.scene == Zumbra::SceneManager::SCENE_SKIN_UNLOCK) {
        // A gauge full for the next gauge skin: what the level-clear screen leads here with. Set after
        // start-up, which gives up a gauge left full by an earlier run.
        Zumbra::SaveData::SetNextUnlockSkin(Zumbra::Skin::ENUM_SKIN::SKIN_BEE);
        Zumbra::SaveData::SetSkinGauge(1);
    }
    if (!scenes.LoadScene(options.scene)) {
        err << "swarm: this build has no scene named \"" << options.scene << "\"\n";
        return false;
    }
    // The scene is built at the end of the first frame and its components start in the second: the
    // page dots hear page moves from then on.
    program.Frame();
    program.Frame();
    if (options.page > 1) {
        auto* pages = scenes.FindObjectOfType<Zumbra::UI::PageScrollRect>();
        if (!pages || options.page > pages->CalcPageNum()) {
            err << "swarm: the scene " << options.scene << " has no page " << options.page << "\n";
            return false;
        }
        pages->MovePage(options.page - 1);
    }
    return true;
}

// Opens the named dialog over the title once the loading scene has handed over to the main one
// (bounded). False when the dialog does not open.
bool OpenDialog(Program& program, const Options& options, std::ostream& err) {
    WaitForMainScene(program);
    program.Frame();  // the title's components start
    Zumbra::UI::DialogManager* dialogs = Zumbra::UI::DialogManager::Instance();
    Zumbra::UI::GamePause* pause = Zumbra::UI::GamePause::Instance();
    const bool shown = dialogs && (options.dialog == "review"  ? dialogs->ShowReviewDialog() != nullptr
                                   : options.dialog == "pause" ? pause && pause->Pause()
                                                               : dialogs->ShowSettingDialog() != nullptr);
    if (!shown) err << "swarm: the " << options.dialog << " dialog did not open\n";
    return shown;
}

}  // namespace

bool CanWritePicture(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::path folder = file.parent_path();
    return !file.filename().empty() && !std::filesystem::is_directory(file, ec) &&
           (folder.empty() || std::filesystem::is_directory(folder, ec));
}

OffscreenView::~OffscreenView() = default;

bool OffscreenView::Open(int width, int height, std::string& error, int samples) {
    Engine::Platform::SdlWindow::Options options;
    options.mode = Engine::Platform::SdlWindow::Mode::Offscreen;
    options.width = width;
    options.height = height;
    if (!_window.Open(options, error)) return false;
    if (!_target.Create(width, height, samples)) {
        error = "the driver refuses an offscreen picture of " + std::to_string(width) + " x " +
                std::to_string(height);
        return false;
    }
    if (!_renderer.Init()) {
        error = "the renderer's shaders do not build on this driver (see the log)";
        return false;
    }
    Engine::Gfx::AddFramePasses(_renderer);
    return true;
}

void OffscreenView::Render() {
    _target.Bind();
    _renderer.Render(_target.Width(), _target.Height());
    glFinish();
}

void OffscreenView::Present() {
    _target.Bind();
    _renderer.PresentFrame(_target.Width(), _target.Height());
    glFinish();
}

void OffscreenView::Submit() {
    _target.Bind();
    _renderer.SubmitFrame();
}

void OffscreenView::Read(std::vector<std::uint8_t>& rgba) {
    _target.ReadPixels(rgba);
}

int RunScreenshot(const Options& options, std::ostream& out, std::ostream& err) {
    const std::filesystem::path file = options.screenshot;
    if (!CanWritePicture(file)) {
        err << "swarm: cannot write the screenshot to \"" << file.string()
            << "\": give a file name in a directory that exists\n";
        return 2;
    }
    ScratchDir scratch;
    if (scratch.Path().empty()) {
        err << "swarm: cannot make a temporary directory for the screenshot's saves\n";
        return 1;
    }
    OffscreenView view;
    std::string error;
    const Engine::GraphicsQuality quality =
        Engine::ParseGraphicsQuality(options.quality).value_or(Engine::GraphicsQuality::High);
    // Multisampled as the window's scene is at high quality; the other looks have none.
    if (!view.Open(options.width, options.height, error, quality == Engine::GraphicsQuality::High ? 4 : 0)) {
        err << "swarm: cannot render offscreen: " << error << "\n";
        return 1;
    }
    view.GetRenderer().SetQuality(quality);

    Options run = options;
    run.dataDir = scratch.Path().string();  // the player's saves stay as they are
    const bool scene = !options.scene.empty();
    const int frames = options.framesGiven            ? options.frames
                       : scene || !options.dialog.empty() ? DefaultSceneFrames
                                                        : DefaultScreenshotFrames;
    const int level = options.level > 0 ? options.level : 1;
    std::vector<std::uint8_t> pixels;
    {
        // The consent dialog as at a first start: nobody answers it for the player.
        const bool consent = options.dialog == "consent";
        Program program(run, consent ? Program::Start::Window : Program::Start::Game);
        program.App().SetScreenSize({static_cast<float>(options.width), static_cast<float>(options.height)});
        Zumbra::SaveData::SetLevel(level);
        program.OpenFirstScene();
        if (scene) {
            OwnAFewSkins();
            if (!OpenScene(program, options, err)) return 1;
        } else if (!options.dialog.empty()) {
            // The consent dialog opens by itself, as at a first start; the title stays up, no bot touches it.
            if (options.dialog != "consent" && !OpenDialog(program, options, err)) return 1;
        } else {
            if (!options.skin.empty()) WearSkin(options.skin);
            program.UseBot(Bot::Kind::Greedy, options.seed);
        }
        // The scene is built at the end of the first frame: at least that one runs.
        for (int i = 0; i < std::max(frames, 1); ++i)
            program.Frame();
        view.Render();
        view.Read(pixels);
    }
    if (!Engine::Gfx::WritePng(file, view.Width(), view.Height(), pixels, error)) {
        err << "swarm: " << error << "\n";
        return 1;
    }
    out << "swarm: wrote " << file.string() << " (" << view.Width() << " x " << view.Height() << ", "
        << (scene                     ? "scene " + options.scene
            : !options.dialog.empty() ? options.dialog + " dialog"
                                      : "level " + std::to_string(level))
        << ", after " << frames << " frames, " << Engine::NameOf(view.GetRenderer().Preset())
        << " quality)\n";
    return 0;
}

}  // namespace Swarm::App
