// AppConst: the designers' constants of the game, one asset (content/AppConst.json), loaded the
// first time it is read and kept for the run. Not tuning that changes remotely: see
// RemoteConfigManager. A missing or bad field is logged with its name and keeps the default here.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace Zumbra {

class AppConst {
public:
    struct Values {
        std::string appleID = "";
        int levelMax = 30;         // distinct stages; stages repeat after it
        int areaMax = 5;           // levels per area
        int backgroundMax = 3;     // distinct backgrounds
        int characterMax = 4;      // distinct victim characters
        int startUnitLevelMax = 100;
        int earningLevelMax = 50;
        float earningRate = 0.1f;  // extra blood per earning level above 1, as a share
        Engine::Color bloodSuckedColor{0.75f, 0.62f, 0.55f, 1};
        std::vector<int> requestReviewLevels{5, 15, 30};
        float bloodSuckingDuration = 3.0f;        // seconds
        float bloodSuckingTapDuration = 3.0f;     // seconds of real time
        float bloodSuckingGaugeIncrement = 0.5f;  // per second
        float bloodSuckingGaugeDecrement = 0.3f;  // per second
    };

    // The loaded asset (loading it on first use).
    static const Values& Instance();
    // Loads from a JSON text; fields that are missing or bad keep their defaults and are logged
    // under `assetName`. Returns the number of problems found.
    static int Parse(const std::string& assetName, const std::string& text, Values& out);
    // Replaces the asset in use (tests; a designer's hot reload).
    static void Set(const Values& values);

    static const std::string& AppleID() { return Instance().appleID; }
    static int LevelMax() { return Instance().levelMax; }
    static int AreaMax() { return Instance().areaMax; }
    static int BackgroundMax() { return Instance().backgroundMax; }
    static int CharacterMax() { return Instance().characterMax; }
    static int StartUnitLevelMax() { return Instance().startUnitLevelMax; }
    static int EarningLevelMax() { return Instance().earningLevelMax; }
    static float EarningRate() { return Instance().earningRate; }
    static Engine::Color BloodSuckedColor() { return Instance().bloodSuckedColor; }
    static const std::vector<int>& RequestReviewLevels() { return Instance().requestReviewLevels; }
    static float BloodSuckingDuration() { return Instance().bloodSuckingDuration; }
    static float BloodSuckingTapDuration() { return Instance().bloodSuckingTapDuration; }
    static float BloodSuckingGaugeIncrement() { return Instance().bloodSuckingGaugeIncrement; }
    static float BloodSuckingGaugeDecrement() { return Instance().bloodSuckingGaugeDecrement; }
};

}  // namespace Zumbra
