/*
 * Keeps how far the player has come in one bounty and turns its records into playable encounters.
 * A bounty has tiers, a tier has sets, and a set has encounters; the record holds the sets and
 * encounters of the current tier, and encounter indices run across that whole tier. InitModel has
 * to run after loading, because it looks up the config and the rewards, which are not archived.
 * Completing the last encounter of a set closes the slot, which locks play until
 * slotAllowsMorePlay is true again. The cooldown here is the bounty's own, apart from the shared
 * attempts in BountiesProgressionData.
 */
#include "progress/bounties/BountyProgressionData.h"

#include <algorithm>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/catalogue/StandardAssets.h"
#include "content/catalogue/Universe.h"
#include "content/loot/Reward.h"
#include "content/modes/BountiesConfig.h"
#include "content/parser/FilterReaders.h"
#include "content/parser/RewardReaders.h"
#include "core/time/TimeManager.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/SchedulerAndCooldownManager.h"
#include "progress/encounters/BountyEncounter.h"
#include "progress/encounters/Encounter.h"
#include "progress/hero/HeroStats.h"
#include "progress/units/UnitTranslation.h"

namespace grix {

void BountySetData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, completed, claimed, rewardConfig);
}

// Keeps a plain pointer into the content, so the content must outlive this record, or InitModel
// must run again with the new one.
void BountySetData::InitModel(const GameConfig& gameConfig, const BountySetConfig* setConfig) {
    bountySetConfig = setConfig;
    reward = GameConfigParser::GetReward(gameConfig, rewardConfig, "BountySet");
}

int BountySetData::GetGlobalSetIndex() const {
    return bountySetConfig != nullptr ? bountySetConfig->globalSetIndex : 0;
}

void BountyEncounterProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, villainId, levelId, villainLevel, enemyLevel, setIndex, setEncounterIndex, completed, stats,
                rewardConfig, spellItemId, canMakeWalls, encounterPower, botType, lineup, units, spells);
}

BotType BountyEncounterProgressionData::GetBotType() const {
    return ResponseDtoTranslator::GetBotType(botType);
}

// bountyConfig and the two parsed forms of the restrictions are left out, because InitModel
// derives them from bountyProgressId and lineupRestrictions.
void BountyProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, bountyProgressId, createdOn, tierIndex, setIndex, rarity, nextTierMinHeroLevel, tierSets,
                tierEncounters, lineupRestrictions, slotAllowsMorePlay, startEncounterCooldown);
}

void BountyProgressionData::Reset() {
    bountyProgressId.clear();
    createdOn.reset();
    tierIndex = 0;
    setIndex = 0;
    rarity = Rarity::Common;
    nextTierMinHeroLevel = 0;
    tierEncounters.clear();
    tierSets.clear();
    startEncounterCooldown.reset();
    // True is the open state; with false, IsLocked would shut every encounter, the first included.
    slotAllowsMorePlay = true;
    lineupRestrictions.reset();
    bountyConfig = nullptr;
    lineupRestrictionsConfig.reset();
    simpleLineupRestriction.reset();
}

bool BountyProgressionData::InitModel(const GameConfig& newGameConfig) {
    gameConfig = &newGameConfig;
    bountyConfig = newGameConfig.bounties->GetBounty(bountyProgressId);
    // False makes BountiesProgressionData::InitModel drop the record. Returning here also keeps
    // the set setup below from dereferencing a null bountyConfig.
    if (bountyConfig == nullptr) {
        return false;
    }
    lineupRestrictionsConfig =
        lineupRestrictions ? GameConfigParser::GetLineupFilters(newGameConfig, *lineupRestrictions, bountyProgressId)
                           : std::nullopt;
    // Built from the parsed filters, so it has to come after them.
    simpleLineupRestriction = LineupRestriction::Create(lineupRestrictionsConfig, bountyProgressId);
    for (size_t i = 0; i < tierSets.size(); ++i) {
        InitModel(tierSets[i], newGameConfig, static_cast<int>(i));
    }
    for (BountyEncounterProgressionData& encounter : tierEncounters) {
        InitModel(encounter, newGameConfig);
    }
    return true;
}

// A set's position in tierSets serves as its index in the tier: with tierIndex 2, entry 0 gets the
// config of tier 2, set 0. tierIndex therefore has to be current before this runs.
void BountyProgressionData::InitModel(BountySetData& setData, const GameConfig& newGameConfig, int setIndexInTier) {
    setData.InitModel(newGameConfig, bountyConfig->GetBountySet(tierIndex, setIndexInTier));
}

void BountyProgressionData::InitModel(BountyEncounterProgressionData& encounter, const GameConfig& newGameConfig) {
    encounter.reward = GameConfigParser::GetReward(newGameConfig, encounter.rewardConfig, "BountyEncounter");
}

// Position

int BountyProgressionData::GetNumSets() const {
    return bountyConfig != nullptr ? bountyConfig->numSets : 0;
}

const BountyTierConfig* BountyProgressionData::GetCurrentTierConfig() const {
    // tierIndex belongs to the record and the tiers to the content, so the two can disagree; the
    // result is then null.
    if (bountyConfig == nullptr || tierIndex < 0 || tierIndex >= static_cast<int>(bountyConfig->tiers.size())) {
        return nullptr;
    }
    return &bountyConfig->tiers[static_cast<size_t>(tierIndex)];
}

// The pointer leads into tierSets and goes stale when that vector is replaced or resized.
const BountySetData* BountyProgressionData::GetCurrentSet() const {
    if (setIndex < 0 || setIndex >= static_cast<int>(tierSets.size())) {
        return nullptr;
    }
    return &tierSets[static_cast<size_t>(setIndex)];
}

const BountySetConfig* BountyProgressionData::GetCurrentSetConfig() const {
    const BountySetData* current = GetCurrentSet();
    return current != nullptr ? current->bountySetConfig : nullptr;
}

int BountyProgressionData::GetCurrentGlobalSetIndex() const {
    const BountySetConfig* config = GetCurrentSetConfig();
    return config != nullptr ? config->globalSetIndex : 0;
}

// The index counts through the tier, not the set: with two sets of three stored in order, index 3
// is the first encounter of the second set.
const BountyEncounterProgressionData* BountyProgressionData::GetEncounter(int tierEncounterIndex) const {
    if (tierEncounterIndex < 0 || tierEncounterIndex >= static_cast<int>(tierEncounters.size())) {
        return nullptr;
    }
    return &tierEncounters[static_cast<size_t>(tierEncounterIndex)];
}

bool BountyProgressionData::HasCompletedEncounter(int tierEncounterIndex) const {
    const BountyEncounterProgressionData* encounter = GetEncounter(tierEncounterIndex);
    return encounter != nullptr && encounter->completed;
}

// currentBountyInSet is the number completed, not an index: with 3 encounters in the current set
// and 1 done, the results are 1 and 3. Earlier values are overwritten, and both are 0 when the set
// has no encounters.
void BountyProgressionData::GetProgressInSet(int& currentBountyInSet, int& numBountiesInSet) const {
    currentBountyInSet = 0;
    numBountiesInSet = 0;
    for (const BountyEncounterProgressionData& encounter : tierEncounters) {
        if (encounter.setIndex == setIndex) {
            ++numBountiesInSet;
            currentBountyInSet += encounter.completed ? 1 : 0;
        }
    }
}

// Looks through the whole tier for the highest index with the same setIndex. For encounters in
// sets 0, 0, 0, 1, 1, the last ones are indices 2 and 4.
bool BountyProgressionData::IsLastEncounterInSet(int tierEncounterIndex) const {
    const BountyEncounterProgressionData* encounter = GetEncounter(tierEncounterIndex);
    if (encounter == nullptr) {
        return false;
    }
    const int set = encounter->setIndex;
    int last = -1;
    for (size_t i = 0; i < tierEncounters.size(); ++i) {
        if (tierEncounters[i].setIndex == set) {
            last = static_cast<int>(i);
        }
    }
    return last == tierEncounterIndex;
}

bool BountyProgressionData::CanClaimSetReward() const {
    const BountySetData* current = GetCurrentSet();
    return current != nullptr && current->CanClaimSetReward();
}

// A closed slot locks every encounter, whatever its index; HasNotReached looks at the order alone.
bool BountyProgressionData::IsLocked(int tierEncounterIndex) const {
    return !slotAllowsMorePlay || HasNotReached(tierEncounterIndex);
}

// The first encounter is open from the start. A later one needs the one before it, across set
// borders too: index 3 needs index 2 even when index 2 ends the previous set.
bool BountyProgressionData::HasNotReached(int tierEncounterIndex) const {
    if (tierEncounterIndex <= 0) {
        return false;
    }
    return !HasCompletedEncounter(tierEncounterIndex - 1);
}

int BountyProgressionData::GetRequireHeroLevelForTier([[maybe_unused]] int tier) const {
    return 0;
}

void BountyProgressionData::CompleteEncounter(int tierEncounterIndex) {
    if (tierEncounterIndex < 0 || tierEncounterIndex >= static_cast<int>(tierEncounters.size())) {
        return;
    }
    BountyEncounterProgressionData& encounter = tierEncounters[static_cast<size_t>(tierEncounterIndex)];
    encounter.completed = true;
    // Position alone ends the set; the earlier encounters are not checked again, which rests on
    // their being played in order. Closing the slot locks the whole tier and empties
    // GetTodaysRemainingReward. setIndex and tierIndex do not move here.
    if (IsLastEncounterInSet(tierEncounterIndex)) {
        if (encounter.setIndex >= 0 && encounter.setIndex < static_cast<int>(tierSets.size())) {
            tierSets[static_cast<size_t>(encounter.setIndex)].completed = true;
        }
        slotAllowsMorePlay = false;
    }
}

// Sets are compared only within the same tier. For a lock at tier 2, set 1, a bounty at tier 2,
// set 0 falls short, tier 3, set 0 passes, and tier 1, set 5 does not.
bool BountyProgressionData::IsBountyLockUnlocked(const BountyProgressLockDto& minBountyProgress) const {
    if (minBountyProgress.tier == tierIndex) {
        return setIndex >= minBountyProgress.set;
    }
    return tierIndex >= minBountyProgress.tier;
}

// Adds up what the current set can still pay: its own reward and those of its uncompleted
// encounters. With 3 encounters and 1 completed, that is the set reward plus 2 encounter rewards.
// A closed slot leaves nothing.
std::vector<ItemAmountConfig> BountyProgressionData::GetTodaysRemainingReward() const {
    std::vector<ItemAmountConfig> remaining;
    const BountySetData* current = GetCurrentSet();
    if (!slotAllowsMorePlay || current == nullptr) {
        return remaining;
    }
    ItemAmountUtil::Add(remaining, current->reward.get());
    for (const BountyEncounterProgressionData& encounter : tierEncounters) {
        if (encounter.setIndex == setIndex && !encounter.completed) {
            ItemAmountUtil::Add(remaining, encounter.reward.get());
        }
    }
    return remaining;
}

// Builds new Encounter objects on each call. It dereferences userProgressionData and gameConfig,
// so both must be set first; InitModel sets the latter.
std::vector<std::shared_ptr<Encounter>> BountyProgressionData::GetBountyEncounters(const Universe& universe) const {
    std::vector<std::shared_ptr<Encounter>> encounters;
    const BountyTierConfig* tierConfig = GetCurrentTierConfig();
    for (size_t i = 0; i < tierEncounters.size(); ++i) {
        const BountyEncounterProgressionData& record = tierEncounters[i];
        const Level* level = universe.GetLevel(record.levelId, false);
        const BountyVillain* villain = universe.GetBountyVillain(record.villainId);
        // A record whose level or villain is not in the universe is left out, so the result can be
        // shorter than tierEncounters.
        if (level == nullptr || villain == nullptr) {
            continue;
        }
        const std::shared_ptr<BountyEncounter> bounty = BountyEncounterFactory::CreateBountyEncounter(
            record, universe, *userProgressionData, *gameConfig, bountyProgressId, tierIndex);

        // The power comes from the content, found by tier, set and place within the set. It stays
        // 0 when the content has no such entry.
        int power = 0;
        if (tierConfig != nullptr && record.setIndex >= 0 &&
            record.setIndex < static_cast<int>(tierConfig->sets.size())) {
            const BountySetConfig& setConfig = tierConfig->sets[static_cast<size_t>(record.setIndex)];
            if (record.setEncounterIndex >= 0 &&
                record.setEncounterIndex < static_cast<int>(setConfig.encounters.size())) {
                power = setConfig.encounters[static_cast<size_t>(record.setEncounterIndex)].power;
            }
        }

        // Passes the index in the tier, not the position in the result: if record 1 was skipped,
        // the second Encounter still gets 2, which is how CompleteEncounter and IsLocked count.
        auto encounter = std::make_shared<Encounter>(gameConfig->standardLocations.bounty, level, static_cast<int>(i));
        encounter->bounty = bounty;
        encounter->reward = record.reward;
        encounter->enemyLevel = bounty->enemyLevel;
        encounter->enemyMaxHp = bounty->villainHeroStats.health();
        encounter->rarity = rarity;
        encounter->lineupRestriction = lineupRestrictionsConfig;
        if (simpleLineupRestriction) {
            encounter->simpleLineupRestriction = *simpleLineupRestriction;
        }
        encounter->liveEventId.clear();
        encounter->power = power;
        encounter->energyItem = universe.standardItems != nullptr ? universe.standardItems->bountyEnergyItem : nullptr;
        encounter->startEncounterProduct = bountyConfig != nullptr ? bountyConfig->startEncounterProduct : nullptr;
        encounter->SetOpponentSpells(bounty->GetSpellConfigs());
        encounters.push_back(std::move(encounter));
    }
    return encounters;
}

// The bounty's own attempts

void BountyProgressionData::ActivateCooldown(DateTime clientNow) {
    if (startEncounterCooldown) {
        startEncounterCooldown->ActivateCooldown(clientNow);
    }
}

// Also 0 when the bounty has no cooldown of its own. IsOnCooldown is false in that case, so 0
// alone does not mean that play is barred.
int BountyProgressionData::GetAttemptsLeft() const {
    return startEncounterCooldown ? startEncounterCooldown->GetNumActivationsRemaining(TimeManager::ServerTimeUtc())
                                  : 0;
}

int BountyProgressionData::GetMaxAttempts() const {
    return startEncounterCooldown ? startEncounterCooldown->GetMaxActivations() : 0;
}

// Goes by the reset scheduler's next slot start, not by the cooldown between attempts.
TimeUntilTimerReady BountyProgressionData::GetTimeToNewAttempts() const {
    return SchedulerTools::GetTimeToNextSlotStart(
        startEncounterCooldown ? startEncounterCooldown->resetScheduler.get() : nullptr, TimeManager::ServerTimeUtc());
}

TimeUntilTimerReady BountyProgressionData::GetTimeUntilNextAttempt() const {
    if (!startEncounterCooldown) {
        return TimeUntilTimerReady::ReadyNow();
    }
    return SchedulerAndCooldownManager::TimeUntilTimerIsAvailable(startEncounterCooldown.get(),
                                                                  TimeManager::CurrentClientTimeUtc());
}

TimeUntilTimerReady BountyProgressionData::GetTimeUntilNextAttemptIgnoreCooldown() const {
    if (!startEncounterCooldown) {
        return TimeUntilTimerReady::ReadyNow();
    }
    return SchedulerAndCooldownManager::TimeUntilNextNonBufferedAttempt(startEncounterCooldown.get(),
                                                                        TimeManager::CurrentClientTimeUtc());
}

TimeUntilTimerReady BountyProgressionData::GetTimeUntilCooldownEnds() const {
    if (!startEncounterCooldown) {
        return TimeUntilTimerReady::ReadyNow();
    }
    return SchedulerAndCooldownManager::TimeUntilCooldownEnds(startEncounterCooldown.get(),
                                                              TimeManager::CurrentClientTimeUtc());
}

// A bounty without its own cooldown is never on cooldown. The shared attempts are not looked at
// here.
bool BountyProgressionData::IsOnCooldown(DateTime serverNow) const {
    return startEncounterCooldown && !startEncounterCooldown->CanActivate(serverNow);
}

}  // namespace grix
