// AnalyticsLog: appending one line per call.
#include "services/desktop/AnalyticsLog.h"

#include <fstream>

#include <spdlog/spdlog.h>

#include "engine/Runtime.h"

namespace Desktop {

// Builds one JSON object per call and appends it as a line to a file under the data directory,
// opening and closing the file each time.
std::filesystem::path AnalyticsLog::Path() {
    return Engine::Application::Current().PersistentDataPath() / FileName;
}

void AnalyticsLog::Append(std::string_view service, std::string_view event, nlohmann::ordered_json params) {
    // Ordered JSON keeps insertion order, so these assignments fix the order of keys in the file.
    nlohmann::ordered_json line;
    line["service"] = service;
    line["event"] = event;
    line["params"] = std::move(params);
    line["time"] = Engine::Time::Realtime();
    const std::filesystem::path path = Path();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::app);
    // Without an indent argument dump puts the object on a single line.
    out << line.dump() << '\n';
    if (!out && !S().warned) {
        S().warned = true;
        spdlog::warn("Analytics: cannot write {}; analytics lines are lost", path.string());
    }
}

}  // namespace Desktop
