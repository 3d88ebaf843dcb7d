// Application: platform notifications and defaults.
#include "engine/platform/Application.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/Runtime.h"
#include "engine/assets/Resources.h"

namespace Engine {

// dataFolder wins over the name for the data path only. An empty contentDir must not reach
// SetContentRoot, or it would replace the root already in use.
Application::Application(const AppInfo& info) : _info(info), _dataPath(DefaultDataPath(info.dataFolder.empty() ? info.name : info.dataFolder)) {
    if (!info.contentDir.empty()) Resources::SetContentRoot(info.contentDir);
}

Application& Application::Current() { return Runtime::Current().App(); }

void Application::NotifyPause(bool paused) {
    if (paused == _paused) return;
    // Stored before publishing, so a subscriber that calls IsPaused sees the new value and one
    // that reports the same state again gets no second event.
    _paused = paused;
    _pause.OnNext(paused);
}

void Application::NotifyQuit() {
    if (_quitting) return;
    // Never set back to false, which is what limits OnQuit to one event, even if a subscriber
    // calls NotifyQuit again.
    _quitting = true;
    _quit.OnNext(Rx::Unit{});
}

std::filesystem::path Application::DefaultDataPath(std::string_view appName) {
    const std::string name = appName.empty() ? std::string("app") : std::string(appName);
    // A variable that is set but empty counts as unset here and for HOME. Only the last fallback
    // lowers the case: "Swarm" becomes "swarm-data", relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / name;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / name;
    std::string local;
    for (char c : name) local += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return std::filesystem::path(local + "-data");
}

std::string Application::LanguageFromLocale(std::string_view locale) {
    std::string code;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // Two or three letters pass, so "fil_PH" gives "fil". "C.UTF-8" stops at "c" and "POSIX" has
    // five letters, so both give "en".
    if (code.size() < 2 || code.size() > 3 || code == "c" || code == "posix") return "en";
    if (code == "zh") {
        // Chinese is two written languages: traditional in Taiwan, Hong Kong and Macao (or when the
        // locale names the Hant script), simplified elsewhere.
        const std::string_view rest = locale.substr(2);
        for (std::string_view traditional : {"_TW", "_HK", "_MO", "Hant", "-TW", "-HK", "-MO"})
            if (rest.find(traditional) != std::string_view::npos) return "zh-Hant";
        return "zh-Hans";
    }
    return code;
}

std::string Application::DetectLanguage() {
    // The first variable that is not empty decides alone: LC_ALL=C with LANG=ja_JP gives "en".
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return LanguageFromLocale(v);
    return "en";
}

Rect Application::SafeArea() const {
    const SafeInsets& in = _safeInsets;
    const float width = std::max(0.0f, _screenSize.x), height = std::max(0.0f, _screenSize.y);
    // Capping left and bottom keeps the origin on the screen when insets are too large. On 1080 x
    // 1920, a top of 100 and a bottom of 50 give {0, 50, 1080, 1770}.
    const float left = std::min(in.left, width), bottom = std::min(in.bottom, height);
    return {left, bottom, std::max(0.0f, width - left - in.right), std::max(0.0f, height - bottom - in.top)};
}

void Application::SetSafeAreaInsets(const SafeInsets& insets) {
    const auto clean = [](float v) { return std::isfinite(v) ? std::max(0.0f, v) : 0.0f; };
    _safeInsets = {clean(insets.left), clean(insets.top), clean(insets.right), clean(insets.bottom)};
}

}  // namespace Engine
