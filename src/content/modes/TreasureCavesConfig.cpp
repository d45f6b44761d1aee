/*
 * Computes the scores, simulated rewards and urn values of treasure caves, and finds caves, tiers
 * and sets. A simulated reward starts from the line-up's power, which is scaled against the set's
 * power into a score, split evenly over the cave's score items and wrapped in a Reward. Urn values
 * follow another path: the level's power scale gives a reference score, and the set's score target
 * relative to it scales the base scores in the GameConfig. The sorted cave lists are built on
 * demand and kept, so the table of caves must be complete before they are first requested.
 */
#include "content/modes/TreasureCavesConfig.h"

#include <algorithm>

#include "base/Archive.h"
#include "base/Rounding.h"
#include "battle/definitions/levels/Level.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/loot/LootResult.h"
#include "content/loot/Reward.h"
#include "content/modes/SortByRarity.h"
#include "core/collections/ListExtensions.h"

namespace grix {
namespace {

/// Urns are worth more in sets below this power: 1% for every 10 power, so three times as much at power 0.
constexpr int kUrnBonusBelowPower = 2000;
constexpr int kPowerPerUrnBonusPercent = 10;

}  // namespace

int TreasureCavesSetConfig::GetSimulationScore(int power) const {
    // A set that asks for no power (or content that gives it less than none) is harvested whole by any line-ups.
    if (GetSimulationEncounterPower() <= 0) {
        return scoreTarget;
    }
    // The product is formed in 64 bits because it can exceed an int: a target of 50000 at power
    // 50000 is 2.5 billion.
    const auto scaledScore = static_cast<float>(int64_t{scoreTarget} * power);
    // The score grows in proportion to power and stops at the target. With target 300 and
    // encounter power 400, power 200 gives 150, while power 800 would give 600 and is capped at
    // 300.
    return std::min(RoundHalfAwayToInt(scaledScore / static_cast<float>(GetSimulationEncounterPower())), scoreTarget);
}

std::vector<ItemAmountConfig> TreasureCavesSetConfig::GetSimulationRewardItems2(
    int scoreTarget, const std::vector<const ItemConfig*>& scoreItems) {
    return Map(scoreItems, [&](const ItemConfig* item) {
        // Integer division drops the remainder, so a score of 100 over three items gives 33 of
        // each, 99 in all. The division is done per item, so an empty list never divides by zero.
        return ItemAmountConfig(item, scoreTarget / static_cast<int>(scoreItems.size()));
    });
}

std::vector<ItemAmountConfig> TreasureCavesSetConfig::GetSimulationRewardItems(
    int power, const std::vector<const ItemConfig*>& scoreItems) const {
    return GetSimulationRewardItems2(GetSimulationScore(power), scoreItems);
}

std::vector<ItemAmountConfig> TreasureCavesSetConfig::GetMaxSimulationRewardItems(
    const std::vector<const ItemConfig*>& scoreItems) const {
    // Passes the member scoreTarget, the full score, where GetSimulationRewardItems passes the one
    // scaled by power.
    return GetSimulationRewardItems2(scoreTarget, scoreItems);
}

void TreasureCavesSetConfig::GetUrnScores(const GameConfig& gameConfig, int powerScaleTargetScore, int& small,
                                          int& medium, int& large) const {
    // The set's target as a whole percentage of the reference score: 300 against 200 gives 150.
    // Without a positive reference the percentage is 0, and the bonus below cannot raise it, so
    // all urns score 0.
    int percent = powerScaleTargetScore > 0 ? scoreTarget * 100 / powerScaleTargetScore : 0;
    if (encounterPower < kUrnBonusBelowPower) {
        const int bonusPercent = (kUrnBonusBelowPower - encounterPower) / kPowerPerUrnBonusPercent;
        // The bonus multiplies the percentage and is not added to it. At encounter power 1000 the
        // bonus is 100, which turns 150 into 200 * 150 / 100 = 300.
        percent = (100 + bonusPercent) * percent / 100;
    }

    // Adding 50 before dividing rounds to the nearest whole for non-negative values: 150 percent
    // of a base score of 5 is (750 + 50) / 100 = 8.
    const auto scale = [&](int baseScore) { return (percent * baseScore + 50) / 100; };
    small = scale(gameConfig.treasureCaves->smallUrnBaseScore);
    medium = scale(gameConfig.treasureCaves->mediumUrnBaseScore);
    large = scale(gameConfig.treasureCaves->largeUrnBaseScore);
}

int TreasureCavesSetConfigExtension::GetPowerScaleTargetScore(const TreasureCavesSetConfig& setConfig,
                                                              const Universe& universe) {
    constexpr int kScoreWithoutScale = 200;

    const Level* level = universe.GetLevel(setConfig.levelId, true, "GetPowerScaleTargetScore");
    const auto scale = level != nullptr ? level->GetPowerScale(setConfig.encounterPower, false) : std::nullopt;
    // A missing level and a level without a matching scale share this fallback, under which a
    // score target of 200 counts as 100 percent.
    return scale ? scale->lootScaling : kScoreWithoutScale;
}

void TreasureCavesSetConfigExtension::GetUrnScores(const TreasureCavesSetConfig& setConfig,
                                                   const GameConfig& gameConfig, const Universe& universe, int& small,
                                                   int& medium, int& large) {
    setConfig.GetUrnScores(gameConfig, GetPowerScaleTargetScore(setConfig, universe), small, medium, large);
}

void TreasureCaveTierVisuals::Describe(Archive& archive) {
    GRIX_FIELDS(archive, visualId, style);
}

const TreasureCavesTierConfig* TreasureCaveConfig::GetTier(int tier) const {
    return FindAt(tiers, tier);
}

const TreasureCavesSetConfig* TreasureCaveConfig::GetSet(int tier, int set) const {
    const TreasureCavesTierConfig* tierConfig = GetTier(tier);
    return tierConfig != nullptr ? FindAt(tierConfig->sets, set) : nullptr;
}

const TreasureCavesSetConfig* TreasureCaveConfig::GetLastSetConfig() const {
    // The tests run from left to right, so back() is never called on an empty vector. Only the
    // last tier is looked at: if it has no sets the result is null, even when earlier tiers have
    // some.
    return tiers.empty() || tiers.back().sets.empty() ? nullptr : &tiers.back().sets.back();
}

std::vector<ItemAmountConfig> TreasureCaveConfig::GetMaxSimulationReward() const {
    const TreasureCavesSetConfig* lastSet = GetLastSetConfig();
    return lastSet != nullptr ? lastSet->GetMaxSimulationRewardItems(scoreItems) : std::vector<ItemAmountConfig>();
}

std::shared_ptr<const Reward> TreasureCaveConfig::GetSimulationReward(const TreasureCavesSetConfig& setConfig,
                                                                      int power) const {
    return Reward::CreateFromItemAmounts(setConfig.GetSimulationRewardItems(power, scoreItems));
}

int TreasureCaveConfig::GetMaxScoreForSetWithSimulationPower(int simulationPower) const {
    const TreasureCavesSetConfig* chosen = GetLastSetConfig();
    for (const TreasureCavesTierConfig& tier : tiers) {
        for (const TreasureCavesSetConfig& set : tier.sets) {
            // Later matches replace earlier ones, so list order decides and not the highest power.
            // With powers 100, 200 and 300 in order, a simulation power of 250 ends on the set of
            // 200. The comparison is strict, so a set of exactly 250 would not match.
            if (set.GetSimulationEncounterPower() < simulationPower) {
                chosen = &set;
            }
        }
    }
    return chosen != nullptr ? chosen->scoreTarget : 0;
}

int TreasureCaveConfigExtension::GetScore(const TreasureCaveConfig& treasureCaveConfig,
                                          const LootResult* enemiesKilledLoot) {
    if (enemiesKilledLoot == nullptr) {
        return 0;
    }

    int score = 0;
    for (const ItemConfig* item : treasureCaveConfig.scoreItems) {
        // With a factor of 10, three of one score item and two of another make 50. An item listed
        // twice in scoreItems is counted twice.
        score += enemiesKilledLoot->CountItem(item) * treasureCaveConfig.lootToScoreFactor;
    }
    return score;
}

const TreasureCaveConfig* TreasureCavesConfig::GetTreasureCave(const std::string& treasureCaveProgressId) const {
    return treasureCaves.GetOr(treasureCaveProgressId);
}

const TreasureCavesSetConfig* TreasureCavesConfig::GetTreasureCavesSetConfig(const std::string& treasureCaveProgressId,
                                                                             int tier, int set) const {
    const TreasureCaveConfig* cave = GetTreasureCave(treasureCaveProgressId);
    return cave != nullptr ? cave->GetSet(tier, set) : nullptr;
}

std::shared_ptr<const Reward> TreasureCavesConfig::GetTreasureCavesSetReward(const std::string& treasureCaveProgressId,
                                                                             int tier, int set) const {
    const TreasureCavesSetConfig* setConfig = GetTreasureCavesSetConfig(treasureCaveProgressId, tier, set);
    // Null can mean an unknown cave, tier or set, or a set that has no reward.
    return setConfig != nullptr ? setConfig->reward : nullptr;
}

const std::vector<const TreasureCaveConfig*>& TreasureCavesConfig::GetTreasureCaves(bool increasingRarity) const {
    auto& cache = increasingRarity ? increasingTreasureCavesConfig : decreasingTreasureCavesConfig;
    // Each direction has its own list, sorted on the first request and returned by reference
    // afterwards. Caves added to the table later do not show up in a list that already exists.
    if (!cache) {
        cache = GetSortedTreasureCaves(increasingRarity);
    }
    return *cache;
}

std::vector<const TreasureCaveConfig*> TreasureCavesConfig::GetSortedTreasureCaves(bool increasingRarity) const {
    return SortByRarity(treasureCaves, increasingRarity);
}

}  // namespace grix
