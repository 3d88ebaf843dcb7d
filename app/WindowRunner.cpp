// WindowRunner: the window's loop: events, a frame, the picture, the limiter; the paused wait.
#include "app/WindowRunner.h"

#include <malloc.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include "app/ContentFolder.h"
#include "app/ControllerRumble.h"
#include "app/Program.h"
#include "core/SaveData.h"
#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/platform/WindowGeometry.h"
#include "engine/platform/sdl/FrameLimiter.h"
#include "engine/platform/sdl/SdlAudio.h"
#include "engine/platform/sdl/SdlEventPump.h"
#include "engine/platform/sdl/SdlUrl.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/render/gl/FramePasses.h"
#include "engine/render/gl/Renderer.h"
#include "engine/render/gl/SpriteTextures.h"
#include "services/UrlOpener.h"
#include "services/desktop/Vibrator.h"

namespace Swarm::App {

namespace {

// While paused the loop sleeps in SDL until a window event comes; it wakes this often (ms) only to
// notice SIGINT and SIGTERM, which arrive outside SDL.
constexpr int PausedWakeMs = 250;

// Mesa's software renderer starts a rasteriser thread per core; two keep a 540 x 960 frame well
// within 60 Hz without taking the whole machine. A value in the environment is kept.
constexpr const char* SoftwareRasterThreads = "2";
// The software renderer takes and frees megabytes for every frame; below this much the heap keeps
// them instead of handing them back to the system and faulting them in again the next frame.
constexpr int KeptHeapBytes = 256 << 20;

// The look asked for on the command line (then remembered), else the remembered one.
Engine::GraphicsQuality ChooseQuality(const Options& options) {
    if (const auto asked = Engine::ParseGraphicsQuality(options.quality)) {
        Zumbra::SaveData::SetGraphicsQuality(static_cast<int>(*asked));
        (void)Zumbra::SaveData::Flush();  // a setting is on disk at once
        return *asked;
    }
    return static_cast<Engine::GraphicsQuality>(Zumbra::SaveData::GraphicsQuality());
}

// The corner line of --show-fps: the frames of the last half second, and the look drawn.
class FrameRateNote {
public:
    // After each drawn frame; true when the line changed.
    bool Frame(std::chrono::steady_clock::time_point now, const Engine::Gfx::Renderer& renderer) {
        if (_frames++ == 0) _start = now;
        const float seconds = std::chrono::duration<float>(now - _start).count();
        if (seconds < 0.5f) return false;
        const float fps = static_cast<float>(_frames - 1) / seconds;
        char line[64];
        std::snprintf(line, sizeof line, "%.0f fps  %s %d%%", static_cast<double>(fps),
                      std::string(Engine::NameOf(renderer.Preset())).c_str(),
                      static_cast<int>(std::lround(renderer.LastStats().sceneScale * 100)));
        _line = line;
        _frames = 1;
        _start = now;
        return true;
    }
    const std::string& Line() const { return _line; }

private:
    std::chrono::steady_clock::time_point _start;
    int _frames = 0;
    std::string _line = "-- fps";
};
// The program's start, as near as the program can see it: its static initialisation, once the
// loader has mapped its libraries.
const std::chrono::steady_clock::time_point ProgramStarted = std::chrono::steady_clock::now();

// "after N ms (M ms of processor time)": on a busy machine the second says more than the first.
std::string SinceStart() {
    const auto wall =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - ProgramStarted);
    const auto cpu = static_cast<long long>(std::clock()) * 1000 / CLOCKS_PER_SEC;
    return std::to_string(wall.count()) + " ms (" + std::to_string(cpu) + " ms of processor time)";
}

// The first picture in the window, before the shaders, the fonts and the scene are ready: the dark
// of the title's backdrop, so that the window does not stay empty or show what was under it.
void ShowBlankFrame(const Engine::Platform::SdlWindow& window) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0.12f, 0.12f, 0.18f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    window.Swap();
}

// The remembered window, in the data directory.
std::filesystem::path WindowFilePath(const Options& options) {
    const std::filesystem::path dir =
        options.dataDir.empty() ? Engine::Application::DefaultDataPath(GameName) : std::filesystem::path(options.dataDir);
    return dir / WindowGeometryFile;
}

std::optional<Engine::Platform::WindowRect> ReadRememberedWindow(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    if (std::filesystem::file_size(file, ec) > 4096 || ec) {
        spdlog::warn("Window: {} is not a window's geometry; the window opens fitted to the screen", file.string());
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto rect = Engine::Platform::ParseWindowGeometry(text.str());
    if (!rect)
        spdlog::warn("Window: {} is damaged; the window opens fitted to the screen", file.string());
    return rect;
}

void RememberWindow(const std::filesystem::path& file, const Engine::Platform::WindowRect& rect) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << Engine::Platform::FormatWindowGeometry(rect);
        if (!out) {
            spdlog::warn("Window: cannot write {}; the window's place is not remembered", temporary.string());
            return;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) spdlog::warn("Window: cannot write {}: {}", file.string(), ec.message());
}

// The window's icon from the content folder; the window keeps SDL's default without it.
void SetWindowIcon(Engine::Platform::SdlWindow& window, const Options& options) {
    const std::string dir = FindContentFolder(options.contentDir).dir;
    if (dir.empty()) return;
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    std::string why;
    const std::string file = (std::filesystem::path(dir) / WindowIconFile).string();
    if (Engine::Gfx::SpriteTextures::Decode(file, rgba, width, height, why))
        window.SetIcon(rgba.data(), width, height);
    else
        spdlog::warn("Window: no icon: {}: {}", file, why);
}

}  // namespace

Engine::Platform::WindowRect FirstWindowRect(const Options& options,
                                             const std::optional<Engine::Platform::WindowRect>& remembered,
                                             const std::vector<Engine::Platform::WindowRect>& usableAreas) {
    using Engine::Platform::WindowRect;
    if (usableAreas.empty()) return {0, 0, options.width, options.height};
    const WindowRect& first = usableAreas.front();
    if (options.sizeGiven) {
        WindowRect asked{0, 0, options.width, options.height};
        asked.x = first.x + (first.width - asked.width) / 2;
        asked.y = first.y + (first.height - asked.height) / 2;
        if (auto placed = Engine::Platform::PlaceRemembered(asked, usableAreas)) return *placed;
        return asked;
    }
    if (remembered)
        if (auto placed = Engine::Platform::PlaceRemembered(*remembered, usableAreas)) return *placed;
    return Engine::Platform::FitPortrait(first);
}

std::string NoWindowMessage(const std::string& reason) {
    return "swarm: " + reason +
           "; play without a window with `swarm --headless --levels 3`, or take a picture with "
           "`swarm --screenshot out.png`";
}

int RunWindow(const Options& options, std::ostream& out, std::ostream& err) {
    (void)out;
    Engine::Platform::SdlWindow window;
    Engine::Platform::SdlWindow::Options windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.title = GameName;
    const std::filesystem::path windowFile = WindowFilePath(options);
    windowOptions.place = [&](const std::vector<Engine::Platform::WindowRect>& usable) {
        return FirstWindowRect(options, ReadRememberedWindow(windowFile), usable);
    };
    // The scene draws into its own multisampled picture at high quality, and into none at the
    // others: the window's framebuffer needs no samples of its own.
    windowOptions.samples = 0;
    setenv("LP_NUM_THREADS", SoftwareRasterThreads, 0);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, KeptHeapBytes);
    std::string error;
    if (!window.Open(windowOptions, error)) {
        err << NoWindowMessage(error) << "\n";
        return 1;
    }
    ShowBlankFrame(window);
    spdlog::info("Window: first frame after {}", SinceStart());
    SetWindowIcon(window, options);
    Engine::Gfx::Renderer renderer;
    if (!renderer.Init()) {
        err << NoWindowMessage("the game's shaders do not build on this OpenGL driver (see the log above)")
            << "\n";
        return 1;
    }
    Engine::Gfx::AddFramePasses(renderer);

    Program program(options, Program::Start::Window);
    renderer.SetSceneSamples(4);
    renderer.SetUiKept(true);  // the UI is drawn again only where it changes
    renderer.SetSceneKept(true);  // and the world only when something in it moved
    renderer.SetQuality(ChooseQuality(options));
    FrameRateNote frameRate;
    if (options.showFps) renderer.SetCornerNote(frameRate.Line());
    Zumbra::UrlOpener::SetBrowser(Engine::Platform::OpenUrl);  // links open in the desktop's browser
    std::string audioError;
    if (auto audio = Engine::Platform::SdlAudio::Open(Engine::Resources::ContentRoot() / "Audio", audioError))
        Engine::Audio::UseOutput(std::move(audio));
    else
        spdlog::warn("Audio: no sound device ({}); the game plays silent", audioError);
    Engine::Application& app = program.App();
    Engine::Input& input = program.GetRuntime().GetInput();
    Engine::Platform::SdlEventPump pump(window);
    pump.StartControllers();
    Engine::Platform::FrameLimiter limiter;
    // The game's vibrations rumble the controllers too.
    RumblePlayer rumble;
    auto nowMs = [start = std::chrono::steady_clock::now()] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    Desktop::Vibrator::Instance().SetRumbleHandler(
        [&rumble, &nowMs](const Desktop::Vibrator::Vibration& v) { rumble.Add(v, nowMs()); });
    // Attract mode: the bot plays until the player touches, presses a key or a button.
    if (options.botGiven) program.UseBot(Bot::Parse(options.bot), options.seed, options.botOffers);

    // A frame's picture: drawn whole (a redraw while paused), or in the two halves of a running
    // frame, whose scene the driver draws after the swap while the game runs the next frame.
    auto draw = [&](bool whole) {
        int width = 0, height = 0;
        window.DrawableSize(width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (whole)
            renderer.Render(width, height);
        else
            renderer.PresentFrame(width, height);
        window.Swap();
        if (!whole) renderer.SubmitFrame();
        if (options.showFps && frameRate.Frame(std::chrono::steady_clock::now(), renderer))
            renderer.SetCornerNote(frameRate.Line());
    };

    program.OpenFirstScene();
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    float frameSeconds = Engine::Runtime::HeadlessFrameSeconds;  // the first frame's
    int budgetRate = 60;  // the frame rate the drawing budget is set for
    int framesRun = 0, framesDrawn = 0;
    const Engine::SceneManager& scenes = program.GetRuntime().Scenes();
    for (;;) {
        // --frames: a run that ends by itself, for timing the start from a script.
        if (options.framesGiven && framesRun >= options.frames) break;
        pump.Pump(app, input);
        if (pump.QuitAsked() || program.QuitRequested()) break;
        if (pump.TakePlayerActed() && program.StopBot()) {
            spdlog::info("Window: the player takes over from the bot");
            if (!pump.PointerHeld()) {
                const Engine::Vector3 at = input.MousePosition();
                input.SetPointer(false, {at.x, at.y});  // the bot's finger lifts
            }
        }
        if (!rumble.Empty())
            for (const RumbleSegment& segment : rumble.Due(nowMs()))
                pump.Rumble(segment.strength, segment.ms);
        if (app.IsPaused()) {
            // Away: no frames run and nothing is drawn unless the window must show itself again.
            if (pump.TakeRedraw()) draw(true);
            pump.Pump(app, input, PausedWakeMs);
            last = Clock::now();  // the time away is not a frame's
            frameSeconds = Engine::Runtime::HeadlessFrameSeconds;
            continue;
        }
        int width = 0, height = 0;
        window.DrawableSize(width, height);
        app.SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
        const int loadsBefore = scenes.LoadCount();
        program.Frame(frameSeconds);
        pump.TakeRedraw();
        if (scenes.LoadCount() == loadsBefore) {
            draw(false);
            if (++framesDrawn == 1) spdlog::info("Window: title after {}", SinceStart());
        } else {
            // A scene built at this frame's end starts at the next one: drawn now, it would show
            // half set up (the wardrobe's tiles without their tags), and its UI over the last
            // scene's world. The screen keeps the last picture, and the next frame is drawn whole.
            renderer.DropSentScene();
        }
        if (const int rate = app.TargetFrameRate(); rate > 0 && rate != budgetRate) {
            // Half the frame for drawing, the rest for the game and the picture's way to the screen.
            budgetRate = rate;
            renderer.SetFrameBudget(500.0f / static_cast<float>(rate));
        }
        ++framesRun;
        const bool vsync = app.VSyncCount() > 0;
        window.SetSwapInterval(vsync ? 1 : 0);
        limiter.Wait(app.TargetFrameRate(), vsync);
        const Clock::time_point now = Clock::now();
        frameSeconds = std::chrono::duration<float>(now - last).count();
        last = now;
    }
    Desktop::Vibrator::Instance().SetRumbleHandler({});
    RememberWindow(windowFile, window.PlacementRect());
    program.Quit();  // the saves are flushed here
    if (const std::string& failed = Zumbra::SaveData::LastSaveError(); !failed.empty()) {
        err << "swarm: progress could not be saved: " << failed << "\n";
        return 3;
    }
    return 0;
}

}  // namespace Swarm::App
