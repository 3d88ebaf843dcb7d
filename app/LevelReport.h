// LevelReport: one line per level played headless, and the summary at the end, as text or JSON.
// Not the bot or the runner: they fill the records; this only formats them.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace Swarm::App {

struct LevelRecord {
    int level = 0;
    int stage = 0;
    std::string kind = "normal";  // normal, bonus or boss
    bool cleared = false;
    int goalUnits = 0;
    int blood = 0;
    int drops = 0;
    int coins = 0;           // saved coins after the level
    int startUnitLevel = 1;  // the saved upgrades after the level
    int earningLevel = 1;
    std::string skin = "Default";          // the skin worn after the level
    std::vector<std::string> skinsOwned;  // the owned skins' names, in catalogue order
    std::int64_t frames = 0;
    double seconds = 0;  // game time from the level's load to Result
};

void PrintLevel(const LevelRecord& r, bool json, std::ostream& out);
// One published game event of a traced run: {"trace":true,"frame":N,"level":L,"event":"Bite"}, or
// "trace frame N level L Bite" without JSON.
void PrintTrace(std::int64_t frame, int level, std::string_view event, bool json, std::ostream& out);
// `saveError`: why the run's last flush failed (empty when its progress is on disk); a failed save
// adds "saved":false to the JSON summary.
void PrintSummary(const std::vector<LevelRecord>& records, const std::string& bot, bool json,
                  double wallSeconds, std::ostream& out, const std::string& saveError = {});

}  // namespace Swarm::App
