/*
 * Checks when a buff applies, how the effects of several buffs merge into one total, and how
 * re-trigger limits combine. The tests build their configs as plain local values and pass them
 * straight to the methods they check.
 */
#include <gtest/gtest.h>

#include "content/tuning/BuffConfig.h"
#include "content/tuning/OfferReTriggerConfig.h"
#include "content/world/LocationConfig.h"
#include "support/TestLog.h"

namespace grix {
namespace {

TEST(BuffConfig, AppliesOnlyInItsModeAndLocation) {
    const LocationConfig arena{.id = "arena"};
    const BuffConfig inPvp{.gameMode = GameMode::Pvp};
    const BuffConfig inArena{.locationId = "arena"};

    EXPECT_TRUE(BuffConfig().IsUsedByThisLocationOrGameMode(nullptr, {}));
    EXPECT_TRUE(inPvp.IsUsedByThisLocationOrGameMode(nullptr, GameMode::Pvp));
    EXPECT_FALSE(inPvp.IsUsedByThisLocationOrGameMode(&arena, GameMode::Campaign));
    // An empty mode does not satisfy a buff that names one, even though no other mode is in play.
    EXPECT_FALSE(inPvp.IsUsedByThisLocationOrGameMode(&arena, {}));
    EXPECT_TRUE(inArena.IsUsedByThisLocationOrGameMode(&arena, {}));
    EXPECT_FALSE(inArena.IsUsedByThisLocationOrGameMode(nullptr, GameMode::Pvp));
}

TEST(BuffConfig, EffectsAddUp) {
    const auto makeBuff = [](SpecialBuffEffect special, int amount) {
        BuffEffectConfig effect{.specialBuffEffects = special};
        effect.heroBuffEffect.statChange.absolute.health = amount;
        effect.units.emplace_back().addStats.emplace().stats.emplace().strength = amount;
        return BuffConfig{.buffEffect = effect};
    };
    const BuffConfig trees = makeBuff(SpecialBuffEffect::WeakEmberTrees, 2);
    BuffConfig rating = makeBuff(SpecialBuffEffect::PvpReduceRatingLoss, 5);
    // Engaging the filters without filling them is enough to be noted in the log. The 5 strength
    // is still summed, giving 2 + 5 = 7.
    rating.buffEffect->units[0].unitFilters.emplace();
    const BuffConfig noEffect;

    const BuffEffectConfig total = BuffConfig::GetTotalEffect({&trees, &noEffect, &rating});

    EXPECT_EQ(total.specialBuffEffects, SpecialBuffEffect::WeakEmberTrees | SpecialBuffEffect::PvpReduceRatingLoss);
    // The total carries both flags and trees only one, so HasEffect needs every flag it is asked
    // about.
    EXPECT_FALSE(trees.HasEffect(total.specialBuffEffects));
    EXPECT_EQ(total.heroBuffEffect.statChange.absolute.health, 7);
    EXPECT_EQ(total.GetTotalUnitAddStats()->strength, 7);
    EXPECT_TRUE(TestLog::Contains("Has unit filters"));
    EXPECT_FALSE(BuffConfig::GetTotalEffect({&noEffect}).HasEffect());
}

TEST(OfferReTriggerConfig, TheTightestLimitDecides) {
    OfferReTriggerConfig config{.maxReTriggerOffersTimeDelta = TimeSpan::FromHours(6)};
    config.Init();

    EXPECT_EQ(config.GetLongestHistoryNeeded(), TimeSpan::FromHours(6));
    // One offer is allowed while both counts are 0. A first count of 6 or a second count of 3 is
    // enough by itself to bring that to 0.
    EXPECT_EQ(config.GetNumOffersToReTrigger(0, 0), 1);
    EXPECT_EQ(config.GetNumOffersToReTrigger(6, 0), 0);
    EXPECT_EQ(config.GetNumOffersToReTrigger(0, 3), 0);
}

}  // namespace
}  // namespace grix
