// LocalNotification: notifications.json, and the ones that came due while the game was closed.
#include "services/desktop/LocalNotification.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include <spdlog/spdlog.h>

#include "engine/assets/FileText.h"
#include "engine/platform/Application.h"

namespace Desktop {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's civil algorithms).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year, which puts the leap day last in
    // the counted year.
    y -= m <= 2;
    // Rounds down for negative years, as plain division would round towards zero: -1 gives era -1,
    // not 0. This keeps yoe within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the year counted from 1 March as 0. For 25 December the month index is 9, so (153 * 9
    // + 2) / 5 = 275, plus 24 gives 299.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 moves day 0 from 0000-03-01 to 1970-01-01.
    // For 1970-01-01 itself: 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365. The last term matters on an era's final day:
    // 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverts the month formula, with 0 for March: day 299 gives 9, hence month 12 and day 299 -
    // 275 + 1 = 25.
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
}

constexpr std::int64_t SecondsPerDay = 86400;

}  // namespace

LocalNotification::LocalNotification() : LocalNotification(NowUnixSeconds()) {}

LocalNotification::LocalNotification(std::int64_t nowUnixSeconds) { Load(nowUnixSeconds); }

std::int64_t LocalNotification::NowUnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string LocalNotification::FormatUtc(std::int64_t unixSeconds) {
    // Rounds down so that secs is never negative: -1 gives day -1 and second 86399, which prints
    // as 1969-12-31T23:59:59Z.
    const std::int64_t days = (unixSeconds >= 0 ? unixSeconds : unixSeconds - (SecondsPerDay - 1)) / SecondsPerDay;
    const std::int64_t secs = unixSeconds - days * SecondsPerDay;
    std::int64_t y = 0;
    unsigned m = 0, d = 0;
    CivilFromDays(days, y, m, d);
    char text[40];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02uT%02d:%02d:%02dZ", static_cast<long long>(y), m, d,
                  static_cast<int>(secs / 3600), static_cast<int>(secs / 60 % 60), static_cast<int>(secs % 60));
    return text;
}

std::optional<std::int64_t> LocalNotification::ParseUtc(std::string_view text) {
    // Exactly YYYY-MM-DDTHH:MM:SSZ, as written.
    if (text.size() != 20) return std::nullopt;
    // Returns -1 for a non-digit, since 0 is a valid value; the range checks below then reject it.
    // The length check above keeps the indices in bounds.
    auto digits = [&](std::size_t at, std::size_t n) -> int {
        int v = 0;
        for (std::size_t i = at; i < at + n; ++i) {
            if (text[i] < '0' || text[i] > '9') return -1;
            v = v * 10 + (text[i] - '0');
        }
        return v;
    };
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':' || text[19] != 'Z')
        return std::nullopt;
    const int y = digits(0, 4), mo = digits(5, 2), d = digits(8, 2), h = digits(11, 2), mi = digits(14, 2),
              s = digits(17, 2);
    if (y < 0 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
        return std::nullopt;
    return DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * SecondsPerDay + h * 3600 +
           mi * 60 + s;
}

std::filesystem::path LocalNotification::Path() const {
    return Engine::Application::Current().PersistentDataPath() / FileName;
}

void LocalNotification::Load(std::int64_t nowUnixSeconds) {
    const std::filesystem::path path = Path();
    const Engine::FileText read = Engine::FileText::Read(path, MaxFileBytes);
    // No file simply means nothing was ever scheduled, so this is not logged.
    if (read.status == Engine::FileText::Status::Missing) return;
    if (!read) {
        spdlog::warn("Notifications: {} cannot be read: {}; none are shown", path.string(), read.error);
        return;
    }
    nlohmann::ordered_json file =
        nlohmann::ordered_json::parse(read.text, nullptr, /*allow_exceptions=*/false);
    if (file.is_discarded() || !file.is_object() || !file.contains("notifications") ||
        !file["notifications"].is_array()) {
        spdlog::warn("Notifications: {} is not a list of notifications; it is left as it is until the next "
                     "schedule",
                     path.string());
        return;
    }
    bool changed = false;
    for (auto& entry : file["notifications"]) {
        // The order matters: each key is looked up only after the entry is known to be an object
        // that contains it, as indexing a missing key here would insert a null into the entry.
        const bool readable = entry.is_object() && entry.contains("title") && entry["title"].is_string() &&
                              entry.contains("text") && entry["text"].is_string() &&
                              entry.contains("fire_time") && entry["fire_time"].is_string();
        const std::optional<std::int64_t> fire =
            readable ? ParseUtc(entry["fire_time"].get<std::string>()) : std::nullopt;
        if (!fire) {
            spdlog::warn("Notifications: {}: an entry without a title, a text and a fire time "
                         "(YYYY-MM-DDTHH:MM:SSZ) is kept but never shown: {}",
                         path.string(), entry.dump());
            // Kept in the list so that the next Write puts it back in the file.
            _scheduled.push_back(entry);
        } else if (*fire <= nowUnixSeconds) {
            _delivered.push_back({entry["title"].get<std::string>(), entry["text"].get<std::string>()});
            changed = true;
        } else {
            _scheduled.push_back(entry);
        }
    }
    // Takes the due entries out of the file at once, so the next start does not deliver them
    // again. With none due the file is not touched.
    if (changed) Write();
}

void LocalNotification::Write() const {
    const std::filesystem::path path = Path();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    nlohmann::ordered_json file;
    file["notifications"] = _scheduled;
    // Written beside and renamed over, so a crash mid-write leaves the old list.
    const std::filesystem::path temp = path.string() + ".tmp";
    {
        // The block closes the stream before the rename, so buffered text reaches the file first.
        std::ofstream out(temp, std::ios::trunc);
        out << file.dump(2) << '\n';
        if (!out) {
            spdlog::warn("Notifications: cannot write {}; the reminders are not kept", path.string());
            return;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) spdlog::warn("Notifications: cannot replace {}: {}", path.string(), ec.message());
}

void LocalNotification::Set(const std::string& title, const std::string& message, int elapsedTime) {
    nlohmann::ordered_json entry;
    entry["title"] = title;
    entry["text"] = message;
    // Seconds from now; a negative delay counts as 0. Only Load moves entries to the delivered
    // list, so even one due at once waits for the next start.
    entry["fire_time"] = FormatUtc(NowUnixSeconds() + std::max(elapsedTime, 0));
    _scheduled.push_back(std::move(entry));
    Write();
}

void LocalNotification::RemoveAll() {
    // An empty array and not null, so the file holds a list that Load accepts. Unreadable entries
    // go too, but those waiting for TakeDelivered stay.
    _scheduled = nlohmann::ordered_json::array();
    Write();
}

std::vector<ILocalNotification::Delivered> LocalNotification::TakeDelivered() {
    // Empties the list as it returns it, so a second call gets nothing.
    return std::exchange(_delivered, {});
}

}  // namespace Desktop
