// LocalNotification: the desktop's local notifications. The scheduled ones are kept in
// notifications.json in the data directory, rewritten at every change:
//   {"notifications":[{"title":"..","text":"..","fire_time":"2026-12-25T09:30:00Z"}, ...]}
// Nothing on the desktop fires them while the game is closed, so when made (at start) it reads the
// file, keeps the ones whose time has passed for TakeDelivered and drops them from the file; the
// ones still ahead stay until the next RemoveAll. A damaged file is logged and left as it is; a
// damaged entry is logged and kept. Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/ILocalNotification.h"

namespace Desktop {

class LocalNotification : public ILocalNotification {
public:
    static constexpr std::string_view FileName = "notifications.json";
    // Larger files are refused as damaged; a handful of reminders fit in far less.
    static constexpr std::uintmax_t MaxFileBytes = 256u << 10;

    // Reads the file in the current Application's data directory; `nowUnixSeconds` tells which
    // notifications are due (by default the wall clock).
    LocalNotification();
    explicit LocalNotification(std::int64_t nowUnixSeconds);

    void Set(const std::string& title, const std::string& message, int elapsedTime) override;
    void RemoveAll() override;
    std::vector<Delivered> TakeDelivered() override;

    // The scheduled notifications, as in the file.
    const nlohmann::ordered_json& Scheduled() const { return _scheduled; }

    static std::int64_t NowUnixSeconds();
    // "2026-12-25T09:30:00Z"; and back (nothing for anything else).
    static std::string FormatUtc(std::int64_t unixSeconds);
    static std::optional<std::int64_t> ParseUtc(std::string_view text);

private:
    std::filesystem::path Path() const;
    void Load(std::int64_t nowUnixSeconds);
    void Write() const;

    nlohmann::ordered_json _scheduled = nlohmann::ordered_json::array();
    std::vector<Delivered> _delivered;
};

}  // namespace Desktop
