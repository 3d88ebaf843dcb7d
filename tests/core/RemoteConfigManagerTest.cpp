// Tuning values: only four follow the remote service; the rest and the switches are fixed; and the
// values the game starts with lie in the ranges the game relies on.
#include <gtest/gtest.h>

#include "core/RemoteConfigManager.h"
#include "engine/Runtime.h"

using Zumbra::RemoteConfigData;
using Zumbra::RemoteConfigManager;

TEST(RemoteConfigManagerTest, OnlyFourValuesFollowTheService) {
    Engine::Runtime runtime;  // the tuning values are the run's
    const RemoteConfigData defaults;
    const int fixedMax = RemoteConfigManager::coin_multiplier_max();
    EXPECT_FALSE(RemoteConfigManager::IsLoaded());
    EXPECT_EQ(RemoteConfigManager::player_speed(), defaults.player_speed);
    EXPECT_TRUE(RemoteConfigManager::IsBossLevelEnabled()) << "fixed on whatever the record says";

    RemoteConfigManager::Load({{"player_speed", "80"}, {"boss_level", "0"}, {"coin_multiplier_max", "10"},
                               {"clear_unit_num", "forty"}, {"coin_multiplier_min", ""}, {"coin_multiplier_medium", "4"}});
    EXPECT_TRUE(RemoteConfigManager::IsLoaded());
    EXPECT_EQ(RemoteConfigManager::player_speed(), 80);
    EXPECT_EQ(RemoteConfigManager::Data().coin_multiplier_max, 10) << "the record keeps what was sent";
    EXPECT_EQ(RemoteConfigManager::coin_multiplier_max(), fixedMax) << "the game reads the fixed value";
    EXPECT_EQ(RemoteConfigManager::Data().boss_level, 0);
    EXPECT_TRUE(RemoteConfigManager::IsBossLevelEnabled());
    EXPECT_EQ(RemoteConfigManager::clear_unit_num(), defaults.clear_unit_num)
        << "a value that does not parse keeps the default";
    EXPECT_EQ(RemoteConfigManager::coin_multiplier_min(), defaults.coin_multiplier_min)
        << "an empty value keeps the default";
    EXPECT_EQ(RemoteConfigManager::coin_multiplier_medium(), 4);

    RemoteConfigManager::Load({{"player_speed", "90"}});
    EXPECT_EQ(RemoteConfigManager::player_speed(), 80) << "delivered at most once per run";
}

// What the game reads when the service never delivers: a swarm that moves, a boss level no faster,
// a reachable clear, multipliers that grow from the low zone to the high one and always add coins,
// prices and extra units that are worth something.
TEST(RemoteConfigManagerTest, TheValuesBeforeAnyDeliveryLieInTheirRanges) {
    using R = RemoteConfigManager;
    Engine::Runtime runtime;  // a run the service has not reached
    EXPECT_GT(R::player_speed(), 0);
    EXPECT_GT(R::boss_level_speed_rate(), 0);
    EXPECT_LE(R::boss_level_speed_rate(), 1);
    EXPECT_GE(R::clear_unit_num(), 1);
    EXPECT_GT(R::coin_multiplier_min(), 1);
    EXPECT_LE(R::coin_multiplier_min(), R::coin_multiplier_medium());
    EXPECT_LE(R::coin_multiplier_medium(), R::coin_multiplier_max());
    EXPECT_GT(R::start_unit_price_multiplier(), 0);
    EXPECT_GT(R::earning_price_multiplier(), 0);
    EXPECT_GE(R::temp_levelup_unit(), 1);
    EXPECT_GE(R::next_button_delay(), 0);
    EXPECT_GT(R::goal_gauge_speed(), 0);
}
