// The read-only side of a crusade: position, rarity, units, locks, attempts and the progress that menus show.

#include <algorithm>

#include "content/GameConfig.h"
#include "content/lineups/LineupUtil.h"
#include "content/modes/CrusadesConfig.h"
#include "content/store/Product.h"
#include "content/units/UnitTypeConfig.h"
#include "core/time/TimeManager.h"
#include "progress/LockProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/SchedulerAndCooldownManager.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/store/ProductProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "progress/units/PlayerUnitConfigFactory.h"
#include "progress/units/UnitProgressionData.h"

namespace grix {

namespace {

// The cast gives a signed count, so that Count(list) - 1 is -1 for an empty list. The index clamps
// below depend on that; unsigned arithmetic would wrap to a huge number.
int Count(const auto& list) {
    return static_cast<int>(list.size());
}

// Writes a zero for the four line-up colours up front. This keeps colours without units in the
// result, and the keys present here also decide which colours CountUnit accepts.
OrderedMap<UnitElement, int> EmptyCounts() {
    OrderedMap<UnitElement, int> counts;
    for (const UnitElement element : {UnitElement::RED, UnitElement::YELLOW, UnitElement::GREEN, UnitElement::PURPLE}) {
        counts[element] = 0;
    }
    return counts;
}

}  // namespace

// Null while the crusade has no game configuration. The line-up queries treat that like an empty
// slot, which keeps them from reaching CreateUnitConfig without a configuration.
const UnitTypeConfig* CrusadeProgressionData::GetUnitType(const std::string& unitId) const {
    return gameConfig != nullptr ? gameConfig->GetUnit(unitId, true) : nullptr;
}

// Position in the content

int CrusadeProgressionData::GetCurrentTierIndex() const {
    if (crusadeConfig == nullptr) {
        return 0;
    }
    // With 5 tiers, a stored tier of 5 gives 4. With no tiers the inner minimum is -1 and the
    // outer maximum lifts it to 0, so the maximum has to be applied last.
    return std::max(0, std::min(tier, Count(crusadeConfig->tiers) - 1));
}

// The set is clamped against the clamped tier. A stored tier past the end therefore still leads to
// a set index that fits the tier actually looked up.
int CrusadeProgressionData::GetCurrentSetIndex() const {
    const CrusadeTierConfig* tierConfig = GetCurrentTierConfiguration();
    return tierConfig != nullptr ? GetCurrentSetIndex(*tierConfig) : 0;
}

int CrusadeProgressionData::GetCurrentSetIndex(const CrusadeTierConfig& tierConfig) const {
    return std::max(0, std::min(set, Count(tierConfig.sets) - 1));
}

// In a set of 3 encounters a stored index of 3, one past the last, gives 2. Without a set the
// count is 0 and the answer is 0, so a caller still has to check that the encounter exists.
int CrusadeProgressionData::GetCurrentEncounterIndex() const {
    return std::max(0, std::min(encounter, GetNumEncountersInCurrentSet() - 1));
}

const CrusadeTierConfig* CrusadeProgressionData::GetTierConfiguration(int tierIndex) const {
    return crusadeConfig != nullptr ? crusadeConfig->GetTier(tierIndex) : nullptr;
}

const CrusadeTierConfig* CrusadeProgressionData::GetCurrentTierConfiguration() const {
    return GetTierConfiguration(GetCurrentTierIndex());
}

const CrusadeSetConfig* CrusadeProgressionData::GetSetConfiguration(int tierIndex, int setIndex) const {
    return crusadeConfig != nullptr ? crusadeConfig->GetSet(tierIndex, setIndex) : nullptr;
}

const CrusadeSetConfig* CrusadeProgressionData::GetCurrentSetConfiguration() const {
    return GetSetConfiguration(GetCurrentTierIndex(), GetCurrentSetIndex());
}

int CrusadeProgressionData::GetNumEncountersInCurrentSet() const {
    const CrusadeSetConfig* setConfig = GetCurrentSetConfiguration();
    return setConfig != nullptr ? Count(setConfig->encounters) : 0;
}

int CrusadeProgressionData::GetNumSetsOnCurrentTier() const {
    const CrusadeTierConfig* tierConfig = GetCurrentTierConfiguration();
    return tierConfig != nullptr ? Count(tierConfig->sets) : 0;
}

// Compares the clamped index, so a stored set past the end counts as the last one. With no sets
// this is 1 == 0, hence false.
bool CrusadeProgressionData::IsOnLastSet() const {
    return GetCurrentSetIndex() + 1 == GetNumSetsOnCurrentTier();
}

// Uses the stored tier rather than the clamped one; the >= makes a tier past the end count as the
// last as well.
bool CrusadeProgressionData::IsOnLastTier() const {
    return crusadeConfig != nullptr && tier >= Count(crusadeConfig->tiers) - 1;
}

// The reward is shared with the content, not copied. It is looked up through the current set, so
// it has to be read before the stored set or tier moves on.
std::shared_ptr<const Reward> CrusadeProgressionData::GetSetReward() const {
    const CrusadeSetConfig* setConfig = setCompleted ? GetCurrentSetConfiguration() : nullptr;
    return setConfig != nullptr ? setConfig->reward : nullptr;
}

// The keys count encounters from the start of the tier, not from the player's position. With sets
// of 3, 4 and 5 encounters the result is {3, 7} in set 0, {7} in set 1 and empty in set 2. The
// values point into the content configuration and must not outlive it.
std::map<int, const CrusadeSetConfig*> CrusadeProgressionData::GetUpcomingSets() const {
    std::map<int, const CrusadeSetConfig*> upcoming;
    const CrusadeTierConfig* tierConfig = GetCurrentTierConfiguration();
    if (tierConfig == nullptr) {
        return upcoming;
    }
    const int currentSet = GetCurrentSetIndex(*tierConfig);
    int sum = 0;
    for (int i = 0; i + 1 < Count(tierConfig->sets); ++i) {
        const CrusadeSetConfig& setConfig = tierConfig->sets[static_cast<size_t>(i)];
        // Sets already passed are summed too, though not listed; without them the later keys would
        // no longer be positions within the tier.
        sum += Count(setConfig.encounters);
        if (i >= currentSet) {
            upcoming[sum] = &setConfig;
        }
    }
    return upcoming;
}

// Rarity

Rarity CrusadeProgressionData::GetRarity() const {
    return crusadeConfig != nullptr ? crusadeConfig->rarity : Rarity::Poor;
}

// When GetEncounter finds nothing at the stored index, the crusade's own rarity is the answer.
// GetCurrentEncounterRarity clamps the index first, so the two can differ once the stored index
// has run past the set's last encounter.
Rarity CrusadeProgressionData::GetCurrentRarity() const {
    const CrusadeSetConfig* setConfig = GetCurrentSetConfiguration();
    const CrusadeEncounterConfig* encounterConfig = setConfig != nullptr ? setConfig->GetEncounter(encounter) : nullptr;
    return encounterConfig != nullptr ? encounterConfig->rarity : GetRarity();
}

Rarity CrusadeProgressionData::GetCurrentEncounterRarity() const {
    const CrusadeSetConfig* setConfig = GetCurrentSetConfiguration();
    const CrusadeEncounterConfig* encounterConfig =
        setConfig != nullptr ? setConfig->GetEncounter(GetCurrentEncounterIndex()) : nullptr;
    return encounterConfig != nullptr ? encounterConfig->rarity : GetRarity();
}

// The tier looks up its own encounter 0 here, so the answer doesn't depend on the player's set or
// encounter. Without one it falls back to the crusade's rarity.
Rarity CrusadeProgressionData::GetFirstRarity() const {
    const CrusadeTierConfig* tierConfig = GetCurrentTierConfiguration();
    const CrusadeEncounterConfig* encounterConfig = tierConfig != nullptr ? tierConfig->GetEncounter(0) : nullptr;
    return encounterConfig != nullptr ? encounterConfig->rarity : GetRarity();
}

// Line-up and units

std::vector<std::string>& CrusadeProgressionData::GetLineup() {
    // The caller gets the stored list itself, so writing to a slot changes the run. Code that
    // indexes by colour should go through here first, since `lineup` may be empty until then.
    if (lineup.empty()) {
        lineup = std::vector<std::string>(kLineupSize);
    } else if (lineup.size() < static_cast<size_t>(kLineupSize)) {
        // A shorter list from elsewhere still gets a slot for every colour.
        lineup.resize(static_cast<size_t>(kLineupSize));
    }
    return lineup;
}

// Reads the list as it is, without building the slots; a line-up not yet built gives 0.
int CrusadeProgressionData::GetNumUnitsInLineup() const {
    return static_cast<int>(std::ranges::count_if(lineup, [](const std::string& id) { return !id.empty(); }));
}

const UnitTypeConfig* CrusadeProgressionData::GetUnitInLineup(UnitElement element) const {
    const size_t slot = static_cast<size_t>(LineupUtil::GetLineupIndex(element));
    // The bounds test comes first because the list may still be empty. It also catches a negative
    // slot, which the cast turns into a huge value.
    return slot < lineup.size() && !lineup[slot].empty() ? GetUnitType(lineup[slot]) : nullptr;
}

// Requires `gameConfig` to be set. The unit is built for the crusade's standard location and with
// the live events active at the time of the call, so the result can change between two calls and
// should not be kept as a lasting value.
std::optional<UnitConfig> CrusadeProgressionData::CreateUnitConfig(const UnitTypeConfig& unit) const {
    const UserProgressionData& root = Root();
    return UnitConfigFactory::CreateFromProgression(&unit, root, *gameConfig, gameConfig->standardLocations.crusade,
                                                    GameMode::Crusade, {}, root.liveEvents.GetActiveLiveEvents(), true);
}

// Keeps the positions: result i belongs to slot i. A unit that can't be found or built leaves an
// empty entry instead of shifting those after it.
std::vector<std::optional<UnitConfig>> CrusadeProgressionData::GetUnitConfigs() const {
    std::vector<std::optional<UnitConfig>> configs;
    for (const std::string& unitId : lineup) {
        const UnitTypeConfig* unit = unitId.empty() ? nullptr : GetUnitType(unitId);
        configs.push_back(unit != nullptr ? CreateUnitConfig(*unit) : std::nullopt);
    }
    return configs;
}

// Unlike GetUnitConfigs, this builds the units for a given encounter and drops the gaps, so an
// index into the result is not a line-up slot.
std::vector<UnitConfig> CrusadeProgressionData::GetNonNullLineupUnits(const Encounter& forEncounter) const {
    std::vector<UnitConfig> units;
    for (const std::string& unitId : lineup) {
        const UnitTypeConfig* unit = unitId.empty() ? nullptr : GetUnitType(unitId);
        if (unit == nullptr) {
            continue;
        }
        if (std::optional<UnitConfig> config =
                UnitConfigFactory::CreateFromProgression(unit, Root(), *gameConfig, &forEncounter, true)) {
            units.push_back(std::move(*config));
        }
    }
    return units;
}

int CrusadeProgressionData::GetMaxHpOfLineup() const {
    std::vector<UnitConfig> units;
    // The list is a temporary that lives until the loop ends, so its configurations can be moved
    // out rather than copied.
    for (std::optional<UnitConfig>& config : GetUnitConfigs()) {
        if (config) {
            units.push_back(std::move(*config));
        }
    }
    return GetMaxHp(units, nullptr);
}

int CrusadeProgressionData::GetMaxHp() const {
    return GetMaxHpOfLineup();
}

// The maximum is computed afresh from the line-up on each call, and `playerHp` itself is left
// untouched. With 120 stored and a maximum of 100 the answer is 100; if a new unit raises the
// maximum to 130, it is 120 again.
int CrusadeProgressionData::GetHp() const {
    return std::min(playerHp, GetMaxHp());
}

int CrusadeProgressionData::GetMaxHp(const std::vector<UnitConfig>& units,
                                     const std::vector<UnitModifierConfig>* unitModifiers) const {
    // One shared empty list stands in for a null argument. Both branches of the choice below are
    // then lvalues of the same type, and no list is copied.
    static const std::vector<UnitModifierConfig> none;
    return Root()
        .hero
        .GetHeroStatsIncludingBuffsEquipmentUnits(gameConfig->standardLocations.crusade, units,
                                                  unitModifiers != nullptr ? *unitModifiers : none)
        .health();
}

// A linear search through the list, which is kept in the order of capture and not sorted.
bool CrusadeProgressionData::IsUnitSacrificed(const std::string& unitId) const {
    return std::ranges::find(sacrificedUnits, unitId) != sacrificedUnits.end();
}

int CrusadeProgressionData::GetMaxImprisonedUnits() const {
    const CrusadeTierConfig* tierConfig = GetCurrentTierConfiguration();
    return tierConfig != nullptr ? tierConfig->maxUnits : 0;
}

// Looks up the stored tier, not the clamped one as GetMaxImprisonedUnits does; a tier without a
// configuration answers false. The >= also reports a prison holding more than the limit as full.
bool CrusadeProgressionData::IsPrisonFull() const {
    const CrusadeTierConfig* tierConfig = GetTierConfiguration(tier);
    return tierConfig != nullptr && Count(sacrificedUnits) >= tierConfig->maxUnits;
}

// Starts from the units the player owns, leaves out the imprisoned ones and those the content
// doesn't know. Rarity plays no part here.
std::vector<const UnitTypeConfig*> CrusadeProgressionData::GetAvailableUnits() const {
    std::vector<const UnitTypeConfig*> available;
    for (const auto& [unitId, progress] : Root().units.GetAllUnlockedUnits()) {
        if (IsUnitSacrificed(unitId)) {
            continue;
        }
        if (const UnitTypeConfig* unit = GetUnitType(unitId)) {
            available.push_back(unit);
        }
    }
    return available;
}

// Goes through the content's units and keeps those the player has collected. Imprisoned units are
// included; callers that care have to filter them, as CountUnit does.
std::vector<const UnitTypeConfig*> CrusadeProgressionData::GetUnlockedUnitsForRarity(Rarity rarity) const {
    std::vector<const UnitTypeConfig*> units;
    const UnitProgressionData& owned = Root().units;
    for (const auto& [unitId, unit] : gameConfig->units) {
        if (unit->rarity == rarity && owned.HasCollectedUnit(unit)) {
            units.push_back(unit);
        }
    }
    return units;
}

namespace {

void CountUnit(OrderedMap<UnitElement, int>& counts, const CrusadeProgressionData& crusade, const UnitTypeConfig& unit,
               bool sacrificed, const std::vector<std::string>* overrideSacrificed) {
    // A given override replaces the crusade's own prison list and is not merged with it. With an
    // override of {a} and `sacrificed` false, unit b counts even if it is imprisoned now, and a
    // doesn't. An empty override means that nobody is imprisoned, while null means the current
    // state.
    const bool isSacrificed = overrideSacrificed != nullptr
                                  ? std::ranges::find(*overrideSacrificed, unit.id) != overrideSacrificed->end()
                                  : crusade.IsUnitSacrificed(unit.id);
    // Only the four colours of a line-up are counted.
    const auto counter = counts.find(unit.element);
    // The lookup uses find because operator[] would add a key for a colour outside the line-up.
    if (isSacrificed == sacrificed && counter != counts.end()) {
        ++counter->second;
    }
}

}  // namespace

OrderedMap<UnitElement, int> CrusadeProgressionData::GetNumUnits(
    bool sacrificed, const std::vector<std::string>* overrideSacrificed) const {
    OrderedMap<UnitElement, int> counts = EmptyCounts();
    for (const auto& [unitId, progress] : Root().units.GetAllUnlockedUnits()) {
        if (const UnitTypeConfig* unit = GetUnitType(unitId)) {
            CountUnit(counts, *this, *unit, sacrificed, overrideSacrificed);
        }
    }
    return counts;
}

// Covers collected units of one rarity. For the same arguments, the counts with `sacrificed` true
// and false add up to the collected units of that rarity, per colour.
OrderedMap<UnitElement, int> CrusadeProgressionData::GetNumUnitsWithRarity(
    Rarity rarity, bool sacrificed, const std::vector<std::string>* overrideSacrificed) const {
    OrderedMap<UnitElement, int> counts = EmptyCounts();
    for (const UnitTypeConfig* unit : GetUnlockedUnitsForRarity(rarity)) {
        CountUnit(counts, *this, *unit, sacrificed, overrideSacrificed);
    }
    return counts;
}

OrderedMap<UnitElement, int> CrusadeProgressionData::GetNumUnitsWithCurrentRarity(
    bool sacrificed, const std::vector<std::string>* overrideSacrificed) const {
    return GetNumUnitsWithRarity(GetCurrentRarity(), sacrificed, overrideSacrificed);
}

// Boxes, like spins, are items in the player's inventory and not part of this record, so resetting
// the crusade's own fields leaves them as they are.
int CrusadeProgressionData::GetNumCreatureBoxes() const {
    return crusadeConfig != nullptr ? Root().items.GetAmountOf(crusadeConfig->creatureBoxItem) : 0;
}

int CrusadeProgressionData::GetNumSpins() const {
    return crusadeConfig != nullptr ? Root().items.GetAmountOf(crusadeConfig->spinItem) : 0;
}

// This count selects the spin table, see GetCurrentSpinChance.
int CrusadeProgressionData::GetNumActivationsForSpinProduct() const {
    return crusadeConfig != nullptr ? Root().store.GetNumActivations(crusadeConfig->extraRewardProduct.get()) : 0;
}

int CrusadeProgressionData::GetCurrentSpinChance(CrusadeSpinReward reward) const {
    if (crusadeConfig == nullptr) {
        return 0;
    }
    const Product* spinProduct = crusadeConfig->extraRewardProduct.get();
    ProductProgressionData* progress =
        spinProduct != nullptr ? Root().store.GetProductProgression(spinProduct) : nullptr;
    // Has to happen before the activations are counted, so that the count belongs to the current
    // scheduler slot. Although this query is const, it can thereby change the store's progress for
    // the product.
    if (progress != nullptr) {
        progress->ResetCooldownIfInNewSchedulerSlot(*spinProduct, TimeManager::ServerTimeUtc());
    }
    // After 2 purchases, a player holding a spin sees table 2. With no spin left the table is 3,
    // the one that applies after the next purchase.
    const int table = GetNumActivationsForSpinProduct() + (GetNumSpins() == 0 ? 1 : 0);
    const std::vector<int> chances = gameConfig->crusades->GetSpinTable(table);
    // The enum's order is the table's order: HpRefill reads entry 0, Nothing entry 5. Reordering
    // the enum would attach the chances to other prizes. A table too short for the prize gives 0.
    const size_t index = static_cast<size_t>(reward);
    return index < chances.size() ? chances[index] : 0;
}

// The sacrificer

int CrusadeProgressionData::GetSacrificerMaxHpAtStartOfTier() const {
    // Set 0 and encounter 0 are fixed, so the value stays the same while the player advances
    // through the tier. GetSacrificerCurrentMaxHp follows the current encounter's power instead.
    const CrusadeSetConfig* setConfig = GetSetConfiguration(GetCurrentTierIndex(), 0);
    const CrusadeEncounterConfig* first = setConfig != nullptr ? setConfig->GetEncounter(0) : nullptr;
    return first != nullptr ? gameConfig->crusades->GetSacrificerHpFromPower(first->power) : 0;
}

int CrusadeProgressionData::GetSacrificerCurrentMaxHp() const {
    const CrusadeSetConfig* setConfig = GetCurrentSetConfiguration();
    const CrusadeEncounterConfig* current =
        setConfig != nullptr ? setConfig->GetEncounter(GetCurrentEncounterIndex()) : nullptr;
    return current != nullptr ? gameConfig->crusades->GetSacrificerHpFromPower(current->power) : 0;
}

// Run state

bool CrusadeProgressionData::WaitingForTierUp() const {
    if (setCompleted) {
        return IsOnLastSet() || tierCompleted;
    }
    return tierCompleted;
}

// Locks and availability

const LockConfig* CrusadeProgressionData::GetAvailabilityLock() const {
    // Points into the configuration's optional, so the pointer is good for as long as the
    // configuration is.
    return crusadeConfig != nullptr && crusadeConfig->availabilityLock ? &*crusadeConfig->availabilityLock : nullptr;
}

bool CrusadeProgressionData::IsCrusadeUnlocked() const {
    return LockProgression::IsUnlocked(Root(), GetAvailabilityLock());
}

// Asks for two colours among the collected units of the rarity, or else for two units already
// placed. Comparing neighbours is enough: RED, RED, GREEN succeeds at the third unit, while a list
// of one colour reaches the fallback. Imprisoned units count as well.
bool CrusadeProgressionData::CanPickLineUpForRarity(Rarity rarity) const {
    UnitElement previous = UnitElement::NONE;
    for (const UnitTypeConfig* unit : GetUnlockedUnitsForRarity(rarity)) {
        if (previous != UnitElement::NONE && unit->element != previous) {
            return true;
        }
        previous = unit->element;
    }
    return GetNumUnitsInLineup() > 1;
}

// One failed test is enough to lock the crusade: the rarity's collection step, the collection
// requirement of the availability lock, or too few colours for a line-up at the current rarity.
// IsCrusadeUnlocked checks the availability lock as a whole and is a separate question.
bool CrusadeProgressionData::IsLocked() const {
    if (!LockProgression::IsCollectionLockUnlocked(Root(), FtueProgressionData::GetCrusadeRarityLockStep(*this))) {
        return true;
    }
    const LockConfig* lock = GetAvailabilityLock();
    const LineupFiltersConfig* requirements =
        lock != nullptr && lock->collectionRequirements ? &*lock->collectionRequirements : nullptr;
    if (!Root().units.HasReachedCollectionRequirement(requirements)) {
        return true;
    }
    return !CanPickLineUpForRarity(GetCurrentRarity());
}

// Attempts for starting a run have their own cooldown, separate from the attempts for encounters.
// An unbound crusade can't be started.
bool CrusadeProgressionData::CanStartNewCrusade() const {
    return crusadeConfig != nullptr && SchedulerAndCooldownManager::GetNumCurrentAttempts(
                                           startCrusadeCooldownState, crusadeConfig->startCrusadeCooldown, nullptr,
                                           TimeManager::ServerTimeUtc()) > 0;
}

// A crusade that was never started isn't held back by its 0 hit points, since IsPlayerDefeated
// also asks for an activation. A completed set blocks play until its reward is claimed.
bool CrusadeProgressionData::CanPlay() const {
    return Root().crusades.CanStartLocation() && !IsPlayerDefeated() && !IsOnLockout() &&
           !IsOnCooldownOrOutOfEnergy() && !setCompleted && !tierCompleted;
}

bool CrusadeProgressionData::CanPlayOrStart() const {
    if (!Root().crusades.CanStartLocation() || IsOnCooldownOrOutOfEnergy() || IsOnLockout()) {
        return false;
    }
    // Defeat turns the question into whether a new run may begin. An undefeated player passes even
    // while a set or tier reward waits, which CanPlay would refuse.
    return IsPlayerDefeated() ? CanStartNewCrusade() : true;
}

// Also leaves out energy and CanStartLocation, not just the cooldown. What remains is the run's
// own state and the lockout.
bool CrusadeProgressionData::CanPlayIgnoreCooldown() const {
    return !setCompleted && !IsPlayerDefeated() && !tierCompleted && !IsOnLockout();
}

// The same conditions as CanPlay, without the lockout.
bool CrusadeProgressionData::CanPlayIgnoreLockout() const {
    return Root().crusades.CanStartLocation() && !setCompleted && !IsPlayerDefeated() && !tierCompleted &&
           !IsOnCooldownOrOutOfEnergy();
}

// The temporary shared pointer lives until the end of the whole expression, so the raw pointer
// stays good during the call.
bool CrusadeProgressionData::CanAffordToPlayWithPasses() const {
    return Root().items.CanAffordFirstCostInProduct(GetStartEncounterProduct().get(), 1);
}

CostAmount CrusadeProgressionData::GetPlayWithPassesCost() const {
    const std::shared_ptr<const Product> product = GetStartEncounterProduct();
    if (product == nullptr) {
        return {};
    }
    // The price can depend on the hero's level and on how often the product was activated, so it
    // should be asked for again after a purchase. The result carries just the first item cost for
    // a quantity of 1.
    return product->GetCost(Root().hero.level, Root().store.GetNumActivations(product.get()), 1).itemCost1;
}

std::shared_ptr<const Product> CrusadeProgressionData::GetStartEncounterProduct() const {
    return crusadeConfig != nullptr ? crusadeConfig->startEncounterProduct : nullptr;
}

// Cooldowns and attempts

bool CrusadeProgressionData::IsOnCooldown(DateTime serverNow) const {
    return startEncounterCooldown && !startEncounterCooldown->CanActivate(serverNow);
}

// Energy is asked of the crusades' common record, so it is not specific to this crusade.
bool CrusadeProgressionData::HasEnergyToPlay(DateTime serverNow) const {
    return Root().crusades.HasEnergyToPlay(serverNow);
}

bool CrusadeProgressionData::IsOnCooldownOrOutOfEnergy() const {
    // The time is read once so that both tests judge the same moment.
    const DateTime serverNow = TimeManager::ServerTimeUtc();
    return IsOnCooldown(serverNow) || !HasEnergyToPlay(serverNow);
}

// Ready means zero time left; without lockout data GetCrusadeLockoutTime answers ready, so there
// is no lockout.
bool CrusadeProgressionData::IsOnLockout() const {
    return GetCrusadeLockoutTime().timeLeft > TimeSpan::Zero();
}

TimeUntilTimerReady CrusadeProgressionData::GetCrusadeLockoutTime() const {
    if (!startEncounterLockCooldown) {
        return TimeUntilTimerReady::ReadyNow();
    }
    return SchedulerAndCooldownManager::TimeUntilTimerIsAvailable(&*startEncounterLockCooldown,
                                                                  TimeManager::ServerTimeUtc());
}

TimeUntilTimerReady CrusadeProgressionData::GetStartEncounterCooldown() const {
    if (!startEncounterCooldown) {
        return TimeUntilTimerReady::ReadyNow();
    }
    return SchedulerAndCooldownManager::TimeUntilTimerIsAvailable(&*startEncounterCooldown,
                                                                  TimeManager::CurrentClientTimeUtc());
}

// 0 also stands for an encounter cooldown that isn't set up, in which case IsOnCooldown is false.
// A count of 0 alone therefore doesn't prove that the player has to wait.
int CrusadeProgressionData::GetNumRemainingAttempts(DateTime serverTime) const {
    return startEncounterCooldown
               ? SchedulerAndCooldownManager::GetNumCurrentAttempts(&*startEncounterCooldown, serverTime)
               : 0;
}

// Both the cooldown and its configuration may be absent; either gives 0, so guard before dividing
// by it.
int CrusadeProgressionData::GetMaxNumAttempts() const {
    return startEncounterCooldown && startEncounterCooldown->config ? startEncounterCooldown->config->maxActivations
                                                                    : 0;
}

// This is the time to the scheduler's next slot, regardless of how many attempts are left now.
TimeUntilTimerReady CrusadeProgressionData::GetTimeToNewAttempts() const {
    return SchedulerTools::GetTimeToNextSlotStart(
        startEncounterCooldown ? startEncounterCooldown->resetScheduler.get() : nullptr, TimeManager::ServerTimeUtc());
}

TimeUntilTimerReady CrusadeProgressionData::GetStartNewCrusadeCooldown() const {
    if (crusadeConfig == nullptr) {
        return TimeUntilTimerReady::ReadyNow();
    }
    return SchedulerAndCooldownManager::GetTimeUntilNextBuffer(
        startCrusadeCooldownState, crusadeConfig->startCrusadeCooldown, TimeManager::ServerTimeUtc());
}

// Progress shown in the menus

int CrusadeProgressionData::GetNumCompletedEncounters(int& total, int& nextSet) const {
    total = 0;
    nextSet = 0;
    int completed = 0;
    const CrusadeTierConfig* tierConfig = GetCurrentTierConfiguration();
    if (tierConfig == nullptr) {
        return 0;
    }
    const int currentSet = GetCurrentSetIndex(*tierConfig);
    const int currentEncounter = GetCurrentEncounterIndex();
    for (int s = 0; s < Count(tierConfig->sets); ++s) {
        const int numEncounters = Count(tierConfig->sets[static_cast<size_t>(s)].encounters);
        for (int e = 0; e < numEncounters; ++e) {
            ++total;
            if (s <= currentSet) {
                ++nextSet;
            }
            if (s < currentSet || (s == currentSet && e < currentEncounter)) {
                ++completed;
            }
        }
    }
    // The clamped encounter index stops at the last encounter, so the loop can't count that one as
    // won. With sets of 3 and 4 and the second set finished, the loop gives 3 + 3 = 6 and this
    // makes it 7, the total. In set 0 nothing is added, since the position there can already be
    // the start of the next tier.
    if (WaitingForTierUp() && currentSet != 0) {
        ++completed;
    }
    return completed;
}

void CrusadeProgressionData::GetVisibleProgressInTier(int& current, int& total, int& nextSet) const {
    // This call has to come first because it fills `total`, which the next line may use.
    const int completed = GetNumCompletedEncounters(total, nextSet);
    // A claimed tier shows as full. The stored position alone would show the start of the tier
    // that comes next.
    current = tierCompleted ? total : completed;
}

int CrusadeProgressionData::GetVisibleTierIndex() const {
    // The chamber being played, or, once one is cleared, the chamber that the next run enters: the stored tier
    // already points at it, and stays at the last tier when the last is cleared, so that the chamber cleared cannot
    // be told from it.
    return GetCurrentTierIndex() + 1;
}

}  // namespace grix
