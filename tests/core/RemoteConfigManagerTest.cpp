// Tuning values: only four follow the remote service; the rest and the switches are fixed.
#include <gtest/gtest.h>

#include "core/RemoteConfigManager.h"
#include "engine/Runtime.h"

using Zumbra::RemoteConfigManager;

TEST(RemoteConfigManagerTest, OnlyFourValuesFollowTheService) {
    Engine::Runtime runtime;  // the tuning values are the run's
    EXPECT_FALSE(RemoteConfigManager::IsLoaded());
    EXPECT_EQ(RemoteConfigManager::player_speed(), 70);
    EXPECT_TRUE(RemoteConfigManager::IsBossLevelEnabled()) << "fixed on although the record says 0";
    EXPECT_EQ(RemoteConfigManager::Data().boss_level, 0);

    RemoteConfigManager::Load({{"player_speed", "80"}, {"boss_level", "0"}, {"coin_multiplier_max", "10"},
                               {"clear_unit_num", "forty"}, {"coin_multiplier_min", ""}, {"coin_multiplier_medium", "4"}});
    EXPECT_TRUE(RemoteConfigManager::IsLoaded());
    EXPECT_EQ(RemoteConfigManager::player_speed(), 80);
    EXPECT_EQ(RemoteConfigManager::coin_multiplier_max(), 6);
    EXPECT_TRUE(RemoteConfigManager::IsBossLevelEnabled());
    EXPECT_EQ(RemoteConfigManager::clear_unit_num(), 50) << "a value that does not parse keeps the default";
    EXPECT_EQ(RemoteConfigManager::coin_multiplier_min(), 2) << "an empty value keeps the default";
    EXPECT_EQ(RemoteConfigManager::coin_multiplier_medium(), 4);

    RemoteConfigManager::Load({{"player_speed", "90"}});
    EXPECT_EQ(RemoteConfigManager::player_speed(), 80) << "delivered at most once per run";
}
