// PlayData: the run state, one object for the whole run (the Runtime's): the level being played, the
// unit count, the progress along the course and the results of the finale; and the level rules
// derived from them (area, bonus and boss levels, content numbers, blood yield).
// Not saved: progress that survives a restart lives in SaveData. Components read and write it
// directly and watch its values once per frame; it raises no events. Main thread only.
#pragma once

namespace Zumbra {

class PlayData {
public:
    // The current Runtime's: each Runtime starts with the initial values.
    static PlayData& Instance();

    // Clamping properties.
    int UnitCount() const { return _unitCount; }
    void SetUnitCount(int value) { _unitCount = value < 0 ? 0 : value; }
    float Progress() const { return _progress; }
    void SetProgress(float value) { _progress = value < 0 ? 0 : (value > 1 ? 1 : value); }
    int BloodDropCount() const { return _bloodDropCount; }
    void SetBloodDropCount(int value) { _bloodDropCount = value < 0 ? 0 : value; }
    float BloodSuckingRate() const { return _bloodSuckingRate; }
    void SetBloodSuckingRate(float value) { _bloodSuckingRate = value < 0.1f ? 0.1f : (value > 1 ? 1 : value); }

    // Plain fields.
    int PlayingLevel = 0;      // from 1, set from the saved level when a level opens
    int DisplayCoin = 0;       // the coin count the coin counter shows
    int GoalUnitCount = 0;     // units that reached the goal
    float BloodSuckingRateMax = 1;
    float MultiplierRate = 1;
    float GoalGaugeRate = 1;
    bool IsBonusLevel = false;
    bool IsBonusLevelRvWatched = false;
    float SkinGaugeBefore = 0;
    bool IsTempLevelup = false;
    int TempLevelupUnit = 0;

    // The blood the level yields, rounded up; saturates at the int limit.
    int GetBlood() const;
    // The coins the level earns: its blood and the drops collected; saturates at the int limit.
    int LevelCoins() const;
    int StageID() const;
    int CharacterID() const;
    int BackgroundID() const;
    // Enough units to drain the victim.
    bool IsCleared() const;
    bool IsBossLevel() const { return CheckBossLevel(PlayingLevel); }

    // Level rules; levels count from 1.
    static int GetAraeIndex(int level);
    static int GetAreaNumber(int level);
    static bool CheckBonusLevel(int level) { return CheckBonusLevelByAreaIndex(GetAraeIndex(level)); }
    static bool CheckBonusLevelByAreaIndex(int areaIndex);
    static bool CheckBossLevel(int level) { return CheckBossLevelByAreaIndex(GetAraeIndex(level)); }
    static bool CheckBossLevelByAreaIndex(int areaIndex);

private:
    int _unitCount = 1;
    float _progress = 0;
    int _bloodDropCount = 0;
    float _bloodSuckingRate = 1;
};

}  // namespace Zumbra
