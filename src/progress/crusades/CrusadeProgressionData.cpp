/*
 * Keeps one player's run through a crusade: the position by tier, set and encounter, the hit
 * points, the line-up, the captured units and the spins. OnLoad and InitModel bind the object to
 * the player's data and the content before the run can be played. Starting an encounter hands the
 * run to the shared game round; completing it copies the round's results back, replays its events
 * and moves to the next encounter or marks the set as completed. ClaimSetReward then leads on to
 * the next set or tier, and RestartTier clears the run for a new start.
 */
#include "progress/crusades/CrusadeProgressionData.h"

#include <algorithm>
#include <utility>

#include "base/Archive.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "battle/replay/BattleProgressionData.h"
#include "content/GameConfig.h"
#include "content/lineups/LineupUtil.h"
#include "content/modes/CrusadesConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/math/IntBasedMersenneTwister.h"
#include "core/time/TimeManager.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/SchedulerAndCooldownManager.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progress/encounters/CrusadeEncounter.h"
#include "progress/encounters/Encounter.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/store/StoreProgressionData.h"

namespace grix {

CrusadeProgressionData::CrusadeProgressionData() = default;

// The links to the player's data and the content are not among these fields, so a loaded object
// needs OnLoad and InitModel to set them again.
void CrusadeProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, crusadeProgressId, tier, set, encounter, playerHp, sacrificedUnits, lineup,
                lineupPlayerHpContribution, setCompleted, tierCompleted, creatureBoxSideQuest, sacrificer, enemies);
    GRIX_FIELDS(archive, startCrusadeCooldownState, startEncounterCooldown, startEncounterLockCooldown, rewardSeed,
                spinCounter, okDefeatedPressed);
}

UserProgressionData& CrusadeProgressionData::Root() const {
    // Valid only after OnLoad has stored the pointer.
    return *userProgressionData;
}

// Binding and life cycle

void CrusadeProgressionData::OnLoad(UserProgressionData& root) {
    userProgressionData = &root;
    InitLineupPlayerHpContribution();
}

void CrusadeProgressionData::InitModel(const GameConfig& newGameConfig) {
    // Only the address is kept, so the config must outlive this object or be bound anew. The
    // crusade looked up by id can be missing, which is why later steps test `crusadeConfig` for
    // null.
    gameConfig = &newGameConfig;
    crusadeConfig = newGameConfig.crusades->GetCrusade(crusadeProgressId);
}

void CrusadeProgressionData::InitLineupPlayerHpContribution() {
    // Loaded data may have no list or an empty one; code that writes by slot index needs one entry
    // for each slot. A filled list is left as it is.
    if (lineupPlayerHpContribution == nullptr || lineupPlayerHpContribution->empty()) {
        lineupPlayerHpContribution = std::make_shared<std::vector<int>>(kLineupSize, 0);
    }
}

void CrusadeProgressionData::NewEmptyLineup() {
    // New lists: the battle that ended may still hold the old contributions.
    lineup = std::vector<std::string>(kLineupSize);
    lineupPlayerHpContribution = std::make_shared<std::vector<int>>(kLineupSize, 0);
}

// Goes back to the first tier, unlike RestartTier, which keeps the tier. Boxes and spins are items
// of the player and are not touched, and nothing is saved here.
void CrusadeProgressionData::Reset(bool resetUnsynced) {
    tier = 0;
    set = 0;
    encounter = 0;
    rewardSeed = 0;
    spinCounter = 0;
    creatureBoxSideQuest = false;
    setCompleted = false;
    tierCompleted = false;
    startCrusadeCooldownState.Reset();
    sacrificedUnits.clear();
    enemies.clear();
    startEncounterCooldown.reset();
    sacrificer.Reset();
    NewEmptyLineup();
    playerHp = 0;
    if (resetUnsynced) {
        okDefeatedPressed = false;
    }
}

std::shared_ptr<CrusadeProgressionData> CrusadeProgressionData::Refresh() {
    // Callers must go on with the returned object, since an invalid one is replaced by a fresh
    // lookup. shared_from_this requires that a shared_ptr already owns this object.
    if (!invalid) {
        return shared_from_this();
    }
    GrixLogger::LogDebug("Refreshed invalid {}", crusadeProgressId);
    return Root().crusades.GetCrusade(crusadeProgressId, true);
}

// Run transitions

void CrusadeProgressionData::RestartTier(const CooldownConfig& cooldownConfig) {
    // Leaves the tier alone and sets hit points and seed to zero, so the caller must fill them in
    // afterwards.
    set = 0;
    encounter = 0;
    playerHp = 0;
    rewardSeed = 0;
    spinCounter = 0;
    sacrificedUnits.clear();
    setCompleted = false;
    tierCompleted = false;
    creatureBoxSideQuest = false;
    sacrificer.Reset();
    // The date is worked out from the state as it was before this activation, so a buffered
    // cooldown keeps the progress of its running refill.
    startCrusadeCooldownState.Activate(SchedulerAndCooldownManager::GetActivationDateAfterActivation(
        startCrusadeCooldownState, cooldownConfig, TimeManager::CurrentClientTimeUtc()));
    enemies.clear();
    NewEmptyLineup();
    okDefeatedPressed = false;
}

void CrusadeProgressionData::StartNewCrusade(int newRewardSeed) {
    if (crusadeConfig == nullptr) {
        return;
    }
    ItemProgressionData& items = Root().items;
    // Boxes and spins left from the previous run must not carry over into the new one.
    items.ConsumeAll(BoxItem());
    items.ConsumeAll(SpinItem());
    RestartTier(crusadeConfig->startCrusadeCooldown);
    // The values from here on must follow RestartTier, which resets the sacrificer, the seed and
    // the hit points.
    sacrificer.hp = GetSacrificerMaxHpAtStartOfTier();
    rewardSeed = newRewardSeed;
    spinCounter = 0;
    playerHp = GetMaxHp({}, nullptr);
    ResetCrusadeProducts();
    Root().SaveNow(true);
}

// Touches neither items nor store and does not save; the hit points come from the caller.
void CrusadeProgressionData::StartNewBotCrusade(int newTier, int newPlayerHp) {
    tier = newTier;
    RestartTier(CooldownConfig());
    sacrificer.hp = GetSacrificerMaxHpAtStartOfTier();
    playerHp = newPlayerHp;
    // The remainder keeps the seed between 0 and 999, well within an int.
    rewardSeed = static_cast<int>(TimeManager::CurrentClientTimeUtc().ToUnixMilliseconds() % 1000);
}

// Lets the purchases that are limited within a run be made again in the next one.
void CrusadeProgressionData::ResetCrusadeProducts() {
    if (crusadeConfig == nullptr) {
        return;
    }
    StoreProgressionData& store = Root().store;
    store.ResetProductPurchaseCooldown(crusadeConfig->endGamePurchaseProduct.get());
    store.ResetProductPurchaseCooldown(crusadeConfig->extraCreatureBoxProduct.get());
    store.ResetProductPurchaseCooldown(crusadeConfig->hpRefillProduct.get());
    store.ResetProductPurchaseCooldown(crusadeConfig->extraRewardProduct.get());
}

void CrusadeProgressionData::OnStartCrusadeEncounter(const std::string& gameRoundId) {
    // Starting the next fight ends the side quest, and this happens before the round reads the
    // run.
    creatureBoxSideQuest = false;
    CrusadeBattleProgressionData& round = Root().gameRound.crusade;
    round.Init(*this);
    // Set after Init, so that nothing done there can replace the id.
    round.gameRoundId = gameRoundId;
}

void CrusadeProgressionData::CompleteEncounter(const Encounter& completedEncounter, bool victory) {
    if (completedEncounter.crusade == nullptr) {
        return;
    }
    if (startEncounterLockCooldown) {
        // ActivateCooldown spends from this lock as well. Completing the encounter gives one
        // attempt back, after a defeat as well as a victory.
        SchedulerAndCooldownManager::AddBufferedAttempts(&*startEncounterLockCooldown, 1);
    }
    // The results must be read out before the round is reset.
    ConsumeCrusadeGameRoundData(Root().gameRound.crusade);
    Root().gameRound.Reset();

    // A defeat keeps the position, but its losses, hit points and remaining enemies have already
    // been applied above.
    if (!victory || crusadeConfig == nullptr) {
        return;
    }
    const CrusadeBattleConfig* battleConfig = completedEncounter.crusade->battleConfig.get();
    // The set is looked up by the battle's own tier and set rather than by the position stored in
    // this object.
    const CrusadeSetConfig* setConfig =
        battleConfig != nullptr ? crusadeConfig->GetSet(battleConfig->tier, battleConfig->set) : nullptr;
    const int index = completedEncounter.encounterIndex;
    // Indexes count from 0. In a set of three, winning encounter 1 leads to encounter 2 and brings
    // a spin, while winning encounter 2 completes the set. A set that the content no longer has
    // counts as completed too.
    if (setConfig != nullptr && index + 1 < static_cast<int>(setConfig->encounters.size())) {
        encounter = index + 1;
        HandOutNewSpin();
    } else {
        setCompleted = true;
    }
}

// Each new spin also reopens the purchase of the extra reward.
void CrusadeProgressionData::HandOutNewSpin() {
    GiveItem(SpinItem(), 1);
    if (crusadeConfig != nullptr) {
        Root().store.ResetProductPurchaseCooldown(crusadeConfig->extraRewardProduct.get());
    }
}

const ItemConfig* CrusadeProgressionData::BoxItem() const {
    return crusadeConfig != nullptr ? crusadeConfig->creatureBoxItem : nullptr;
}

const ItemConfig* CrusadeProgressionData::SpinItem() const {
    return crusadeConfig != nullptr ? crusadeConfig->spinItem : nullptr;
}

void CrusadeProgressionData::GiveItem(const ItemConfig* item, int amount) {
    // A crusade whose content is gone, or a content without the item, gives nothing.
    if (item != nullptr && amount > 0) {
        Root().items.AddItem(item, amount);
    }
}

void CrusadeProgressionData::ConsumeCrusadeGameRoundData(CrusadeBattleProgressionData& round) {
    const SacrificerState roundSacrificer = round.sacrificerState.value_or(SacrificerState());
    GrixLogger::LogDebug("Apply crusade game round, shp: {}, sad: {}, php: {}", roundSacrificer.hp,
                         roundSacrificer.attackDelay, playerHp);
    // The round's end values are taken over first, and the events then bring line-up, captives and
    // items into line with them.
    enemies = round.persistedUnits;
    sacrificer = roundSacrificer;
    playerHp = round.playerHp;
    // The list is now shared with the round, not copied. A new line-up must therefore replace the
    // list instead of clearing it.
    lineupPlayerHpContribution = round.lineupPlayerHpContribution;
    InitLineupPlayerHpContribution();

    // The order of events matters: a box given by KillBox must be there before ClaimBox checks the
    // number of boxes.
    for (const CrusadeGameRoundEvent& event : round.events) {
        std::string units;
        for (const std::string& unitId : event.units) {
            units += unitId + ", ";
        }
        GrixLogger::LogDebug("APPLYING: {} {}", EnumName(event.type), units);
        switch (event.type) {
            case CrusadeGameRoundEventType::SacrificeUnits:
                for (const std::string& unitId : event.units) {
                    SacrificeUnit(unitId);
                }
                break;
            case CrusadeGameRoundEventType::ReplaceUnits: {
                std::vector<const UnitTypeConfig*> replaced;
                for (const std::string& unitId : event.units) {
                    if (const UnitTypeConfig* unit = GetUnitType(unitId)) {
                        replaced.push_back(unit);
                    }
                }
                // The hit points were already copied from the round, so this changes only the
                // line-up. Passing true would add the units' contribution on top.
                ReplaceUnits(replaced, false);
                break;
            }
            case CrusadeGameRoundEventType::KillBox:
                GiveItem(BoxItem(), 1);
                break;
            case CrusadeGameRoundEventType::ClaimBox:
                ClaimCreatureBoxes(&event.units, false);
                break;
            case CrusadeGameRoundEventType::BuyEgp:
                // Enough boxes to fill the line-up back to four units.
                GiveItem(BoxItem(), kLineupSize - GetNumUnitsInLineup());
                break;
        }
    }
}

// Does not check `setCompleted` itself, so the caller must make sure that the set has been won and
// not yet claimed.
void CrusadeProgressionData::ClaimSetReward(const std::shared_ptr<RewardResult>& rewardResult) {
    Root().inbox.AddRewardResult(rewardResult, "ClaimCrusadeSetReward");
    const CrusadeTierConfig* tierConfig = GetCurrentTierConfiguration();
    const int currentSet = tierConfig != nullptr ? GetCurrentSetIndex(*tierConfig) : 0;
    // With three sets, claiming set 1 leads to set 2 and gives a box, while claiming set 2
    // finishes the tier.
    if (tierConfig != nullptr && currentSet + 1 < static_cast<int>(tierConfig->sets.size())) {
        set = currentSet + 1;
        GiveItem(BoxItem(), 1);
    } else {
        const int numTiers = crusadeConfig != nullptr ? static_cast<int>(crusadeConfig->tiers.size()) : 1;
        // The last tier repeats: with five tiers, 3 becomes 4 and 4 stays 4. Without content the
        // count is taken as 1, which leads back to tier 0.
        tier = std::max(0, std::min(tier + 1, numTiers - 1));
        set = 0;
        // Stays set until RestartTier or Reset clears it.
        tierCompleted = true;
    }
    encounter = 0;
    setCompleted = false;
    creatureBoxSideQuest = true;
    ResetSacrificerAttackDelay();
    Root().SaveNow(true);
}

// The spin wheel

bool CrusadeProgressionData::ClaimSpin(CrusadeSpinReward& reward, bool cheat) {
    // The return value tells a spin that could not be paid for from one that landed on nothing:
    // both give Nothing, but only the latter returns true.
    if (!cheat && !Root().items.TryConsumeItem(SpinItem(), 1)) {
        reward = CrusadeSpinReward::Nothing;
        return false;
    }
    reward = GenerateSpinReward(-1);
    switch (reward) {
        case CrusadeSpinReward::HpRefill:
            RefillHp();
            break;
        case CrusadeSpinReward::SacrificerTimerReset:
            ResetSacrificerAttackDelay();
            break;
        case CrusadeSpinReward::CreatureBox:
            GiveItem(BoxItem(), 1);
            break;
        case CrusadeSpinReward::Tombstone:
            creatureBoxSideQuest = true;
            break;
        case CrusadeSpinReward::PlayPass:
            GiveItem(gameConfig->standardItems.crusadePlayPass, 1);
            break;
        case CrusadeSpinReward::Nothing:
            break;
    }
    // Saved after the reward is applied, so that the spent spin, the advanced counter and the
    // reward are stored together.
    Root().SaveNow(true);
    return true;
}

// Each spin has its own seed, made from the run's seed and a counter: with seed 500 the first two
// spins use 500 and 501. The results of a run can thus be repeated, and the counter must advance
// exactly once for each spin, forced ones included.
CrusadeSpinReward CrusadeProgressionData::GenerateSpinReward(int forceSpinIndex) {
    const int spin = spinCounter;
    spinCounter = spin + 1;
    const int table = forceSpinIndex >= 0 ? forceSpinIndex : GetNumActivationsForSpinProduct();
    const int result = GetSpinResult(gameConfig->crusades->GetSpinTable(table), rewardSeed + spin);
    // A position in the table is cast straight to a reward, so the tables and the values of
    // CrusadeSpinReward must keep the same order.
    return result == -1 ? CrusadeSpinReward::Nothing : static_cast<CrusadeSpinReward>(result);
}

// Walks the running sum of the chances until it passes the roll. With chances 20 and 30, a roll of
// 35 is not below 20 but is below 50, so it gives index 1; a roll of 70 passes both and gives -1.
// Chances that add up to less than 100 leave the rest for no reward.
int CrusadeProgressionData::GetSpinResult(const std::vector<int>& chances, int seed) {
    IntBasedMersenneTwister random(seed);
    const int roll = random.Next(100);
    int sum = 0;
    for (size_t i = 0; i < chances.size(); ++i) {
        sum += chances[i];
        if (roll < sum) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Line-up and hit points

void CrusadeProgressionData::AddUnitToLineup(const UnitTypeConfig& unit) {
    // The element decides the slot, so the line-up holds one unit for each index. A unit already
    // there is logged and then overwritten, and hit points are not touched.
    std::string& slot = GetLineup()[static_cast<size_t>(LineupUtil::GetLineupIndex(unit.element))];
    if (!slot.empty()) {
        GrixLogger::LogError("Adding {} to crusade lineup, but already has {} unit {}", unit.id, EnumName(unit.element),
                             slot);
    }
    slot = unit.id;
}

int CrusadeProgressionData::ReplaceUnit(const UnitTypeConfig& unit) {
    std::string& slot = GetLineup()[static_cast<size_t>(LineupUtil::GetLineupIndex(unit.element))];
    // The slot is emptied first so that the difference shows what the new unit alone brings: 100
    // without it and 130 with it give 30, whatever stood there before.
    slot.clear();
    const int without = GetMaxHpOfLineup();
    GetLineup()[static_cast<size_t>(LineupUtil::GetLineupIndex(unit.element))] = unit.id;
    return GetMaxHpOfLineup() - without;
}

int CrusadeProgressionData::UpdateHpContributionForUnit(int lineupIndex, int unitHpContribution) {
    // The list must exist before a slot in it can be written.
    InitLineupPlayerHpContribution();
    return LineupUtil::SetSlotValue(*lineupPlayerHpContribution, lineupIndex, unitHpContribution);
}

int CrusadeProgressionData::ReplaceUnit2(const UnitTypeConfig& unit, bool updateHpContribution) {
    // The unit enters the line-up in either case; the flag decides only about the contribution
    // list and the hit points.
    const int contribution = ReplaceUnit(unit);
    if (!updateHpContribution) {
        return 0;
    }
    // Never negative, so putting in a weaker unit cannot lower the player's hit points.
    return std::max(UpdateHpContributionForUnit(LineupUtil::GetLineupIndex(unit.element), contribution), 0);
}

bool CrusadeProgressionData::ReplaceUnit(const UnitTypeConfig& unit, bool updateHpContribution) {
    // A unit of another rarity is refused before anything has changed.
    if (unit.rarity != GetCurrentRarity()) {
        return false;
    }
    playerHp += ReplaceUnit2(unit, updateHpContribution);
    return true;
}

bool CrusadeProgressionData::ReplaceUnits(const std::vector<const UnitTypeConfig*>& units, bool updateHp) {
    bool allPlaced = true;
    for (const UnitTypeConfig* unit : units) {
        if (unit == nullptr) {
            continue;
        }
        // A refused unit does not stop the others, and those placed before it stay. Null entries
        // are skipped without counting as a failure.
        if (!ReplaceUnit(*unit, updateHp)) {
            GrixLogger::LogError("Failed to add {} unit {} to lineup for '{}' - expected {} unit",
                                 EnumName(unit->rarity), unit->id, crusadeProgressId, EnumName(GetCurrentRarity()));
            allPlaced = false;
        }
    }
    Root().SaveNow(true);
    return allPlaced;
}

void CrusadeProgressionData::RefillHp() {
    // A copy, because the next call empties the line-up that is walked below.
    const std::vector<std::string> previous = GetLineup();
    NewEmptyLineup();
    int total = GetMaxHp({}, nullptr);
    for (const std::string& unitId : previous) {
        if (const UnitTypeConfig* unit = unitId.empty() ? nullptr : GetUnitType(unitId)) {
            // Places each unit again on an empty contribution list and adds what it brings. This
            // way round skips the rarity check, so units already in the line-up are not refused.
            // An id that no longer has a unit leaves its slot empty.
            total += ReplaceUnit2(*unit, true);
        }
    }
    // A refill can only raise the hit points; a player who already has more keeps them.
    playerHp = std::max(playerHp, total);
}

// Imprisonment

void CrusadeProgressionData::SacrificeUnit(const std::string& unitId) {
    // A second capture of the same unit is ignored, which keeps the list free of duplicates and
    // announces each capture once.
    if (IsUnitSacrificed(unitId)) {
        return;
    }
    sacrificedUnits.push_back(unitId);
    for (std::string& slot : GetLineup()) {
        if (slot == unitId) {
            slot.clear();
        }
    }
    Root().crusades.TriggerUnitSacrificed(GetUnitType(unitId));
}

void CrusadeProgressionData::ReviveUnits(const std::vector<std::string>* revivedUnits, bool updateHp) {
    if (revivedUnits == nullptr) {
        return;
    }
    // The list walked here must not be `sacrificedUnits` itself, since erasing from that would
    // invalidate the loop.
    for (const std::string& unitId : *revivedUnits) {
        const auto found = std::ranges::find(sacrificedUnits, unitId);
        if (found == sacrificedUnits.end()) {
            GrixLogger::LogError("Tried to revive unit that isn't sacrificed");
            continue;
        }
        sacrificedUnits.erase(found);
        const UnitTypeConfig* unit = GetUnitType(unitId);
        // A freed unit returns only to an empty slot. If another unit has taken its place, it is
        // free but stays out of the line-up.
        if (unit != nullptr && GetLineup()[static_cast<size_t>(LineupUtil::GetLineupIndex(unit->element))].empty()) {
            ReplaceUnit(*unit, updateHp);
        }
        Root().crusades.TriggerUnitRescued(unit);
    }
}

bool CrusadeProgressionData::ClaimCreatureBoxes(const std::vector<std::string>* revivedUnits, bool updateHp) {
    const int numUnits = revivedUnits != nullptr ? static_cast<int>(revivedUnits->size()) : 0;
    // One box is needed for each unit to free. On failure nothing is spent and no unit is freed; a
    // claim without units passes even with no boxes.
    if (GetNumCreatureBoxes() < numUnits) {
        GrixLogger::LogError("Tried to claim box without any boxes to claim!");
        return false;
    }
    // All boxes go at once, even when there are more than units: 3 boxes and 1 unit leave none.
    Root().items.ConsumeAll(BoxItem());
    ReviveUnits(numUnits == 0 ? nullptr : revivedUnits, updateHp);
    Root().SaveNow(true);
    return true;
}

// Cooldowns

void CrusadeProgressionData::ActivateCooldown(DateTime clientTime) {
    // An encounter can have either cooldown, both or neither, and starting it counts against each
    // one present.
    if (startEncounterCooldown) {
        startEncounterCooldown->ActivateCooldown(clientTime);
    }
    if (startEncounterLockCooldown) {
        startEncounterLockCooldown->ActivateCooldown(clientTime);
    }
}

void CrusadeProgressionData::ActivateStartCrusadeCooldown(DateTime clientTime) {
    startCrusadeCooldownState.Activate(clientTime);
}

// Developer tools

void CrusadeProgressionData::Cheat_SetState(int newTier, int newSet, int newEncounter, bool sideQuest) {
    const int last = GetNumEncountersInCurrentSet() - 1;
    bool completed = setCompleted;
    // An encounter past the end means a finished set: when the current set has three, 5 becomes 2
    // and the set is marked as completed. Otherwise the mark stays as it was.
    if (newEncounter > last) {
        newEncounter = last;
        completed = true;
    }
    Cheat_SetState(newTier, newSet, newEncounter, completed, sideQuest);
}

void CrusadeProgressionData::Cheat_SetState(int newTier, int newSet, int newEncounter, bool newSetCompleted,
                                            bool newCreatureBoxSideQuest) {
    tier = newTier;
    set = newSet;
    encounter = newEncounter;
    setCompleted = newSetCompleted;
    creatureBoxSideQuest = newCreatureBoxSideQuest;
    Root().SaveNow(true);
}

void CrusadeProgressionData::Cheat_Reset() {
    Reset(true);
    // Reset leaves the player's items alone, so spins and boxes are removed separately.
    Root().items.ConsumeAll(SpinItem());
    Root().items.ConsumeAll(BoxItem());
}

}  // namespace grix
