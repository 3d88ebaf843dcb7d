// Logger: kit levels onto spdlog levels.
#include "kit/Logger.h"

#include <spdlog/spdlog.h>

namespace Vantrel::TovikKit {

// Filters by level, then hands the line to Write, which does no check itself; the formatting
// overload checks before it formats.
void Logger::Log(LogLevel level, std::string_view message) {
    if (IsEnabled(level)) Write(level, message);
}

void Logger::Write(LogLevel level, std::string_view message) {
    switch (level) {
        case LogLevel::Warn:
            spdlog::warn("TovikKit: {}", message);
            break;
        case LogLevel::Error:
            spdlog::error("TovikKit: {}", message);
            break;
        // Event, Default and Verbose all land on spdlog's info level.
        default:
            spdlog::info("TovikKit: {}", message);
            break;
    }
}

}  // namespace Vantrel::TovikKit
