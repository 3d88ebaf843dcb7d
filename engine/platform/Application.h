// Application: what the game may ask of the platform and hear from it: pause, resume and quit,
// frame-rate settings for the runner, the screen's size and safe area, the private data directory and the device language.
// Not the runner: the desktop and headless runners report pause and quit here and honour the
// settings. One per Runtime; main thread only.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/math/Math.h"
#include "engine/platform/AppInfo.h"
#include "engine/rx/Subject.h"
#include "engine/ui/Rect.h"

namespace Engine {

class Application {
public:
    // `info`'s name chooses the default data directory; its content folder, when given, becomes
    // Resources' content root.
    explicit Application(const AppInfo& info = {});
    static Application& Current();

    // What the program said of itself at start.
    const AppInfo& Info() const { return _info; }

    // true when the application goes to the background, false when it comes back.
    Rx::Observable<bool> OnPause() const { return _pause.AsObservable(); }
    // Once, as the application quits.
    Rx::Observable<Rx::Unit> OnQuit() const { return _quit.AsObservable(); }
    bool IsPaused() const { return _paused; }
    bool IsQuitting() const { return _quitting; }

    // Reported by the runner. A repeated pause or resume is not reported twice.
    void NotifyPause(bool paused);
    void NotifyQuit();
    // Asks the runner to quit after this frame.
    void Quit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

    // Frames per second the runner aims for; -1 lets it run as fast as it can.
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    // 0 means no vertical sync; 1 means one frame per display refresh.
    int VSyncCount() const { return _vSyncCount; }
    void SetVSyncCount(int count) { _vSyncCount = count; }

    // The screen (or window) in pixels; the game is laid out for a 1080 x 1920 portrait screen.
    Vector2 ScreenSize() const { return _screenSize; }
    void SetScreenSize(const Vector2& pixels) { _screenSize = pixels; }

    // The part of the screen clear of notches and rounded corners, pixels, origin bottom left. On the
    // desktop it is the whole drawable area unless insets are set (a way to try a notch); the insets
    // follow the screen's size, and never make the area negative.
    struct SafeInsets {
        float left = 0, top = 0, right = 0, bottom = 0;
        friend bool operator==(const SafeInsets&, const SafeInsets&) = default;
    };
    Rect SafeArea() const;
    const SafeInsets& SafeAreaInsets() const { return _safeInsets; }
    // Negative or non-finite insets count as 0.
    void SetSafeAreaInsets(const SafeInsets& insets);

    // The application's private files; created on first use by whoever writes there.
    const std::filesystem::path& PersistentDataPath() const { return _dataPath; }
    void SetPersistentDataPath(std::filesystem::path path) { _dataPath = std::move(path); }
    // A lower-case ISO 639-1 code such as "en" or "ja".
    const std::string& SystemLanguage() const { return _language; }
    void SetSystemLanguage(std::string code) { _language = std::move(code); }

    // $XDG_DATA_HOME/<name>, or ~/.local/share/<name>, or ./<name in lower case>-data when neither
    // is known ("app" for an empty name).
    static std::filesystem::path DefaultDataPath(std::string_view appName);
    // From LC_ALL, LC_MESSAGES or LANG ("ja_JP.UTF-8" gives "ja"); "en" when unset or "C"/"POSIX";
    // Chinese as "zh-Hans" or "zh-Hant" ("zh_TW" gives "zh-Hant").
    static std::string DetectLanguage();
    static std::string LanguageFromLocale(std::string_view locale);

private:
    AppInfo _info;
    Rx::Subject<bool> _pause;
    Rx::Subject<Rx::Unit> _quit;
    std::filesystem::path _dataPath;
    std::string _language = DetectLanguage();
    Vector2 _screenSize{1080, 1920};
    SafeInsets _safeInsets;
    int _targetFrameRate = -1;
    int _vSyncCount = 1;
    bool _paused = false;
    bool _quitting = false;
    bool _quitRequested = false;
};

}  // namespace Engine
