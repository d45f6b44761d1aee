/*
 * Carries the rules of a single live event fight: what is saved, how wins and damage are recorded,
 * where enemy numbers come from and which treasure-hunt tier applies. Wins recorded by Complete
 * are what make the completion reward claimable. Scores live in the user's score pools, not here;
 * the encounter only reads and feeds them through its pool ids. Enemy level and hit points fall
 * back to the location when the encounter sets none.
 */
#include "progress/events/LiveEventEncounterProgressionData.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/Archive.h"
#include "content/ui/MenuSetupBase.h"
#include "content/world/EncounterConfig.h"
#include "content/world/LocationConfig.h"
#include "core/logging/GrixLogger.h"
#include "progress/LockProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/scores/ScorePoolsProgressionData.h"
#include "progression/HeadlessGlobals.h"

namespace grix {

// Lists the saved state only. The index, owner and caches are left out, so they must be bound
// again after loading.
void LiveEventEncounterProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, encounterType, levelId, encounterId, lineupId, prePostGameVisualOverrideId, persistentHp);
    GRIX_FIELDS(archive, lineupRestrictions, equippedSpellsFilters, completeEncounterReward, rewardConfig);
    GRIX_FIELDS(archive, noLootOnFail, allowOnlyOneWin, enemyHp, currentEnemyHp, highestDamageDealt, power);
    GRIX_FIELDS(archive, enemyLevel, energyCost, autoWinPower, autoWinScore, numStarted, numCompleted);
    GRIX_FIELDS(archive, unitModifierIds, bounty, encounterName, scalePercentPerTurn, treasureHunt, maxLoot);
    GRIX_FIELDS(archive, encounterOverrides);
    GRIX_FIELDS(archive, rarity, scorePoolIds, scorePoolContributorId, festivalEventEncounterData, availabilityLock);
    // Spelled out because the stored key differs from the member's name; changing the string
    // changes the saved format.
    archive.Field("startEncounterTokenProductId", startEncounterProductId);
    GRIX_FIELDS(archive, playPassProductId, requiredCompletedEncounters);
}

// Tests the bound availabilityLockConfig, not the saved availabilityLock, so the answer depends on
// the binding having been done.
bool LiveEventEncounterProgressionData::IsUnlocked(const UserProgressionData& userProgressionData) const {
    return LockProgression::IsUnlocked(userProgressionData, availabilityLockConfig);
}

// The two updates are independent: a lost fight can still raise the record. With 500 stored, 300
// damage leaves 500 and 800 replaces it.
void LiveEventEncounterProgressionData::Complete(bool victory, int damageDealt, bool storeHighestDamageDealt) {
    if (victory) {
        ++numCompleted;
    }
    if (storeHighestDamageDealt) {
        highestDamageDealt = std::max(highestDamageDealt, damageDealt);
    }
}

// Stays true from the first win until the reward is marked claimed; later wins don't reopen it.
bool LiveEventEncounterProgressionData::HasClaimableCompleteEncounterReward() const {
    return completeEncounterReward && !completeEncounterReward->claimed && IsCompleted();
}

int LiveEventEncounterProgressionData::GetEncounterScore(const UserProgressionData& userProgressionData) const {
    return scorePoolIds.empty() ? 0 : userProgressionData.scorePools.GetScore(scorePoolIds.front());
}

// Each pool receives the full score, not a share: 100 points with two pools contribute 100 to
// both.
void LiveEventEncounterProgressionData::ContributeScore(int score, UserProgressionData& userProgressionData) const {
    for (const std::string& scorePoolId : scorePoolIds) {
        userProgressionData.scorePools.ContributeScore(score, scorePoolId, scorePoolContributorId);
    }
}

// Level 0 counts as set; only a negative one falls back. If the location has no encounters either,
// the negative value itself is returned.
int LiveEventEncounterProgressionData::GetEnemyLevel([[maybe_unused]] int playerLevel,
                                                     const LocationConfig& location) const {
    if (enemyLevel >= 0 || location.encounters.empty()) {
        return enemyLevel;
    }
    return location.encounters.front()->enemyLevel;
}

// Unlike the level, 0 falls back here. A fight with persistent hit points never takes the
// location's value, so it returns its own enemyHp even at 0.
int LiveEventEncounterProgressionData::GetEnemyMaxHp(const LocationConfig& location) const {
    if (enemyHp > 0 || persistentHp || location.encounters.empty()) {
        return enemyHp;
    }
    return location.encounters.front()->enemyHp;
}

bool LiveEventEncounterProgressionData::Validate() const {
    if (treasureHunt) {
        if (!treasureHunt->Validate()) {
            return false;
        }
        // Checked in one direction only: hunt data demands the TreasureHunt type, but that type
        // without hunt data passes.
        if (encounterType != LiveEventEncounterType::TreasureHunt) {
            GrixLogger::LogError("Expected encounterType TreasureHunt");
            return false;
        }
    }
    if (prePostGameVisualOverrideId.empty()) {
        return true;
    }
    // Only the client loads a menu setup; without views the override is never shown, so there is nothing to check.
    const HeadlessGlobals* globals = HeadlessGlobals::GetHeadlessDontCreate();
    const MenuSetupBase* menuSetup = globals != nullptr ? globals->menuSetup : nullptr;
    if (menuSetup != nullptr && menuSetup->GetPrePostGameMenuVisualOverride(prePostGameVisualOverrideId) == nullptr) {
        GrixLogger::LogError(
            fmt::format("Visual Override ID:{} does not exist in MenuSetup", prePostGameVisualOverrideId));
        return false;
    }
    return true;
}

// Both the hunt and its tier list are optional. The pointer leads into this encounter, so it must
// not be kept once treasureHunt is replaced.
const std::vector<TreasureHuntTierDto>* LiveEventEncounterProgressionData::GetTreasureHuntTiers() const {
    return treasureHunt.has_value() && treasureHunt->tiers.has_value() ? &*treasureHunt->tiers : nullptr;
}

const TreasureHuntTierDto* LiveEventEncounterProgressionData::GetTreasureHuntTier(int tier) const {
    const std::vector<TreasureHuntTierDto>* tiers = GetTreasureHuntTiers();
    if (tiers == nullptr || tiers->empty()) {
        return nullptr;
    }
    // With three tiers, 5 becomes index 2 and -1 becomes 0. The empty list has to be ruled out
    // first, since std::clamp is undefined when its upper bound, here -1, lies below the lower.
    const int index = std::clamp(tier, 0, static_cast<int>(tiers->size()) - 1);
    return &(*tiers)[static_cast<size_t>(index)];
}

const TreasureHuntTierDto* LiveEventEncounterProgressionData::GetCurrentTreasureHuntTier() const {
    // Without hunt data the 0 has no effect, because the tier list is then null and so is the
    // result.
    return GetTreasureHuntTier(treasureHunt.has_value() ? treasureHunt->tier : 0);
}

}  // namespace grix
