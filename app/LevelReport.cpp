// LevelReport: the text and JSON forms.
#include "app/LevelReport.h"

#include <ostream>

#include <spdlog/fmt/fmt.h>
#include <nlohmann/json.hpp>

namespace Swarm::App {

// Writes one row for one level. The ordered JSON type keeps the keys in the order they are set
// here, and dump() without an indent keeps the object on one line, so a reader can parse the
// output line by line.
void PrintLevel(const LevelRecord& r, bool json, std::ostream& out) {
    if (json) {
        nlohmann::ordered_json j;
        j["level"] = r.level;
        j["stage"] = r.stage;
        j["kind"] = r.kind;
        j["result"] = r.cleared ? "clear" : "fail";
        j["goal_units"] = r.goalUnits;
        j["blood"] = r.blood;
        j["drops"] = r.drops;
        j["coins"] = r.coins;
        j["start_unit_level"] = r.startUnitLevel;
        j["earning_level"] = r.earningLevel;
        j["skin"] = r.skin;
        j["skins_owned"] = r.skinsOwned;
        j["frames"] = r.frames;
        // Rounded to milliseconds: 12.34567 becomes 12.346.
        j["seconds"] = std::round(r.seconds * 1000) / 1000;
        out << j.dump() << "\n";
        return;
    }
    // The widths line the columns up from row to row; a longer value pushes its row wider and is
    // not cut. Skins appear here as a count, while the JSON form lists their names.
    out << fmt::format(
        "level {:>3}  stage {:>2}  {:<6}  {:<5}  units {:>4}  blood {:>5}  drops {:>3}  coins {:>7}  "
        "upgrades {:>3} {:>2}  skin {:<10} ({:>2} owned)  frames {:>5}  {:>6.2f} s\n",
        r.level, r.stage, r.kind, r.cleared ? "clear" : "fail", r.goalUnits, r.blood, r.drops, r.coins,
        r.startUnitLevel, r.earningLevel, r.skin, r.skinsOwned.size(), r.frames, r.seconds);
}

// Shares the output stream with the level rows, so the JSON form carries a "trace" key by which a
// reader can tell the two apart.
void PrintTrace(std::int64_t frame, int level, std::string_view event, bool json, std::ostream& out) {
    if (json) {
        nlohmann::ordered_json j;
        j["trace"] = true;
        j["frame"] = frame;
        j["level"] = level;
        j["event"] = event;
        out << j.dump() << "\n";
        return;
    }
    out << fmt::format("trace frame {:>6}  level {:>3}  {}\n", frame, level, event);
}

// Frames, seconds and clears are added up over the records, while coins and upgrades are balances
// and come from the last record alone.
void PrintSummary(const std::vector<LevelRecord>& records, const std::string& bot, bool json,
                  double wallSeconds, std::ostream& out, const std::string& saveError) {
    int cleared = 0;
    std::int64_t frames = 0;
    double seconds = 0;
    for (const auto& r : records) {
        cleared += r.cleared ? 1 : 0;
        frames += r.frames;
        seconds += r.seconds;
    }
    // With no records the defaults stand in: 0 coins and both upgrades at level 1.
    const LevelRecord last = records.empty() ? LevelRecord{} : records.back();
    const int coins = last.coins;
    // Game time over real time: 120 s played in 2 s gives 60. A wall time of zero gives 0 instead
    // of a division by zero.
    const double speedup = wallSeconds > 0 ? seconds / wallSeconds : 0;
    if (json) {
        nlohmann::ordered_json j;
        j["summary"] = true;
        j["bot"] = bot;
        j["levels"] = records.size();
        j["cleared"] = cleared;
        j["failed"] = static_cast<int>(records.size()) - cleared;
        j["coins"] = coins;
        j["start_unit_level"] = last.startUnitLevel;
        j["earning_level"] = last.earningLevel;
        j["frames"] = frames;
        j["seconds"] = std::round(seconds * 1000) / 1000;
        j["faster_than_real_time"] = std::round(speedup);
        // Both keys are written only on failure, so a reader has to take a missing "saved" as
        // success.
        if (!saveError.empty()) {
            j["saved"] = false;
            j["save_error"] = saveError;
        }
        out << j.dump() << "\n";
        return;
    }
    out << fmt::format(
        "summary: {} levels with the {} bot, {} cleared, {} failed; coins {}; start units level {}, "
        "earning level {}; {} frames, {:.1f} s of game time, {:.0f}x real time\n",
        records.size(), bot, cleared, records.size() - cleared, coins, last.startUnitLevel, last.earningLevel,
        frames, seconds, speedup);
    // In text the save error is a line of its own after the summary; in JSON it stays inside the
    // one summary object.
    if (!saveError.empty()) out << "progress could not be saved: " << saveError << "\n";
}

}  // namespace Swarm::App
