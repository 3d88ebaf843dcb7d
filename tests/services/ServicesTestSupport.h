// Helpers for the services tests: a fixture with its own Runtime, data directory and save store,
// so every service starts from before start-up, and the lines of analytics.log. Test code only.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/PlayData.h"
#include "core/RemoteConfigManager.h"
#include "core/save/DataSerializer.h"
#include "engine/Runtime.h"
#include "services/HapticManager.h"
#include "services/NativeUtilsPlugin_Android.h"
#include "services/desktop/AnalyticsLog.h"
#include "services/desktop/AttributionSdk.h"
#include "services/desktop/EventAnalyticsSdk.h"
#include "services/desktop/GameAnalyticsSdk.h"
#include "services/desktop/SocialSdk.h"
#include "services/desktop/Vibrator.h"
#include "services/integration/Adjust.h"
#include "services/integration/AdjustSettings.h"
#include "services/integration/AnalyticsSettings.h"
#include "services/integration/FirebaseAnalytics.h"
#include "services/integration/GameAnalytics.h"
#include "services/integration/SdkInitializer.h"
#include "kit/Kit.h"
#include "tests/core/save/SaveTestSupport.h"

namespace ServicesTest {

class ServicesFixture : public ::testing::Test {
protected:
    ServicesFixture() { NextRun(); }

    // Ends the run and starts another over the same data directory, as a restart of the program
    // would: every service is back to before start-up, the files stay.
    void NextRun() {
        run.reset();
        run.emplace();
        run->App().SetPersistentDataPath(dir.Path());
    }
    Engine::Runtime& rt() { return *run; }

    // Each line of analytics.log, optionally only those of one service.
    std::vector<nlohmann::json> AnalyticsLines(const std::string& service = "") const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dir.Path() / Desktop::AnalyticsLog::FileName);
        for (std::string line; std::getline(in, line);) {
            nlohmann::json j = nlohmann::json::parse(line);
            if (service.empty() || j["service"] == service) lines.push_back(std::move(j));
        }
        return lines;
    }
    // "service:event" for every line, in order: the shape of a run at a glance.
    std::vector<std::string> AnalyticsSummary() const {
        std::vector<std::string> out;
        for (const auto& j : AnalyticsLines())
            out.push_back(j["service"].get<std::string>() + ":" + j["event"].get<std::string>());
        return out;
    }

    SaveTest::TempDir dir;  // declared first: it outlives the Runtime
    std::optional<Engine::Runtime> run;
};

}  // namespace ServicesTest
