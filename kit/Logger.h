// Logger: the service kit's log, on spdlog, with the kit's own levels. A line is written when its
// level is not None and not above the threshold (Default unless the program sets another).
// Not the game's log: only the kit and the analytics glue write here. Static; main thread only.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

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

    static bool IsEnabled(LogLevel level) { return level != LogLevel::None && level <= _level; }
    static LogLevel Level() { return _level; }
    static void SetLevel(LogLevel level) { _level = level; }

private:
    static void Write(LogLevel level, std::string_view message);

    static inline LogLevel _level = LogLevel::Default;
};

}  // namespace Vantrel::TovikKit
