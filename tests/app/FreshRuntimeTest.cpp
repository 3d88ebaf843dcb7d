// A new Runtime is a new world: what one run left in the static managers, the services, the kit and
// the engine's subsystems is gone in the next, with nothing reset by hand in between.
#include <gtest/gtest.h>

#include <functional>

#include "app/Startup.h"
#include "core/PlayData.h"
#include "core/RemoteConfigManager.h"
#include "core/SaveData.h"
#include "engine/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/CameraBrain.h"
#include "kit/Analytics.h"
#include "kit/ConsentDialog.h"
#include "kit/Kit.h"
#include "kit/Logger.h"
#include "services/NativeUtilsPlugin_Android.h"
#include "services/desktop/Vibrator.h"
#include "tests/core/save/SaveTestSupport.h"

namespace {

using namespace Vantrel::TovikKit;

struct Case {
    const char* name;
    std::function<void()> leave;  // what a run leaves behind
    std::function<bool()> fresh;  // as at the start of a run
};

int s_events = 0;

KitSettings StartupOf(double seconds) {
    KitSettings settings;
    settings.startupSeconds = seconds;
    settings.consentAnswer = false;
    return settings;
}

const Case Cases[] = {
    {"run state", [] { Zumbra::PlayData::Instance().PlayingLevel = 7; },
     [] { return Zumbra::PlayData::Instance().PlayingLevel == 0; }},
    {"tuning values", [] { Zumbra::RemoteConfigManager::Load({{"player_speed", "90"}}); },
     [] { return !Zumbra::RemoteConfigManager::IsLoaded() && Zumbra::RemoteConfigManager::player_speed() == 70; }},
    {"unsaved coins", [] { Zumbra::SaveData::SetCoin(500); }, [] { return Zumbra::SaveData::Coin() == 0; }},
    {"service kit", [] { Kit::Initialize(StartupOf(1)); },
     [] { return !Kit::IsStarted() && !Kit::IsInitialized(); }},
    {"consent dialog", [] { ConsentDialog::Open(); }, [] { return !ConsentDialog::IsOpen(); }},
    {"kit log level", [] { Logger::SetLevel(LogLevel::None); }, [] { return Logger::Level() == LogLevel::Default; }},
    {"analytics sinks", [] { Analytics::AddStandardEventSink([](const KitEvent&) { ++s_events; }); },
     [] {
         s_events = 0;
         Analytics::TrackEvent("probe");
         return s_events == 0;
     }},
    {"vibrator", [] { Desktop::Vibrator::Instance().Vibrate(40); },
     [] { return Desktop::Vibrator::Instance().Recorded().empty(); }},
    {"api level", [] { Vantrel::NativeUtilsPlugin_Android::SetApiLevel(21); },
     [] { return Vantrel::NativeUtilsPlugin_Android::ApiLevel() == Vantrel::NativeUtilsPlugin_Android::DefaultApiLevel; }},
    {"physics world", [] { Engine::Physics::PhysicsWorld::Current(); },
     [] { return !Engine::Physics::PhysicsWorld::Exists(); }},
    {"camera brain", [] { Engine::CameraBrain::Current(); }, [] { return !Engine::CameraBrain::Exists(); }},
};

}  // namespace

TEST(FreshRuntimeTest, WhatOneRunLeavesIsGoneInTheNext) {
    SaveTest::TempDir dir;
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        {
            Engine::Runtime first;
            first.App().SetPersistentDataPath(dir.Path());
            ASSERT_TRUE(c.fresh()) << "fresh in the first run";
            c.leave();
            first.RunFrames(2);
            EXPECT_FALSE(c.fresh()) << "the case leaves something behind";
        }
        Engine::Runtime next;
        next.App().SetPersistentDataPath(dir.Path());
        EXPECT_TRUE(c.fresh());
    }
}

TEST(FreshRuntimeTest, AWholeStartUpEndsWithItsRuntime) {
    // Every start-up hook leaves subscriptions, waits and timers in the run's hub and schedulers;
    // ending the Runtime in the middle of the kit's start-up delay must end them all.
    SaveTest::TempDir dir;
    for (int run = 0; run < 2; ++run) {
        Engine::Runtime rt;
        rt.App().SetPersistentDataPath(dir.Path());
        EXPECT_FALSE(Kit::IsStarted()) << "run " << run;
        Swarm::App::RunStartupHooks(StartupOf(1));
        rt.RunFrames(10);
        EXPECT_TRUE(Kit::IsStarted());
        EXPECT_FALSE(Kit::IsInitialized()) << "still in its start-up delay";
    }
}
