// GameFixture: a fresh run of the game for a test: its own Runtime (so the run state, tuning values
// and every other piece of the run's state start afresh), an empty save directory, and known
// designer constants. Test code only.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "core/AppConst.h"
#include "core/PlayData.h"
#include "core/RemoteConfigManager.h"
#include "core/save/CryptoUtil.h"
#include "core/save/DataSerializer.h"
#include "core/save/SaveFile.h"
#include "engine/Runtime.h"
#include "tests/core/save/SaveTestSupport.h"

class GameFixture : public ::testing::Test {
protected:
    GameFixture() {
        runtime.App().SetPersistentDataPath(dataDir.Path());
        Zumbra::AppConst::Set(Constants());
    }

    // The constants the rules are tested against (the shipped asset may change).
    static Zumbra::AppConst::Values Constants() {
        Zumbra::AppConst::Values v;
        v.levelMax = 30;
        v.areaMax = 5;
        v.backgroundMax = 3;
        v.characterMax = 4;
        v.startUnitLevelMax = 100;
        v.earningLevelMax = 50;
        v.earningRate = 0.1f;
        return v;
    }
    // Drops the store's cache without a flush, as a killed process would, and opens it again.
    void Restart() { Zumbra::DataSerializer::ResetForTests(dataDir.Path() / "serialize_data"); }
    // A key's value as its file on disk holds it (what a second start would read), or nothing.
    template <Zumbra::SaveValueType T>
    std::optional<T> OnDisk(std::string_view key) const {
        const auto file = dataDir.Path() / "serialize_data" / Zumbra::CryptoUtil::Hash(key, Zumbra::HashAlgorithm::SHA256);
        auto value = Zumbra::SaveFile::Read(file, Zumbra::DataSerializerConfig{});
        return value ? value.Value().As<T>() : std::nullopt;
    }

    SaveTest::TempDir dataDir;
    Engine::Runtime runtime;
};
