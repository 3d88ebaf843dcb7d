// Logger: the service kit's log, on spdlog, with the kit's own levels. A line is written when its
// level is not None and not above the threshold (Default unless the program sets another).
// Not the game's log: only the kit and the analytics glue write here. Static; main thread only.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "engine/Globals.h"

namespace Vantrel::TovikKit {

enum class LogLevel {
    None = 0,
    Warn = 1,
    Error = 2,
    Event = 3,
    Default = 4,
    Verbose = 5,
};

class Logger {
public:
    static void Log(LogLevel level, std::string_view message);
    template <class... Args>
    static void Log(LogLevel level, fmt::format_string<Args...> format, Args&&... args) {
        if (IsEnabled(level)) Write(level, fmt::format(format, std::forward<Args>(args)...));
    }

    static bool IsEnabled(LogLevel level) { return level != LogLevel::None && level <= Level(); }
    // The current Runtime's threshold; Default when no Runtime exists (lines before or after a run).
    static LogLevel Level() {
        const State* state = Engine::Globals::Find<State>();
        return state ? state->level : LogLevel::Default;
    }
    static void SetLevel(LogLevel level) { Engine::Globals::Of<State>().level = level; }

private:
    static void Write(LogLevel level, std::string_view message);

    struct State {
        LogLevel level = LogLevel::Default;
    };
};

}  // namespace Vantrel::TovikKit
