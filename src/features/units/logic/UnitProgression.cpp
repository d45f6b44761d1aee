/*
 * Spends the player's items on units: summons, rune slots, ranks, ability levels and idols take
 * their cost from the shared UserProgressionData, change the unit's record there and report it
 * through the game event service, except for an offline summon. The ApplyAll methods repeat the
 * single actions until one refuses, so they rely on a false return to stop. Creature stones that
 * arrive in the inventory can start that same chain through OnItemAdded. Filling a slot and
 * raising a rank notify listeners before and after, so the change itself belongs between the two
 * notices.
 */
#include "features/units/logic/UnitProgression.h"

#include <algorithm>

#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/events/GlobalEvents.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "features/achievements/logic/AchievementsProgression.h"
#include "platform/tracking/FtueTrackingService.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progress/units/GameModeLineups.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "services/events/GameEventService.h"
#include "settings/Settings.h"

namespace grix {
namespace {

// The number of owned units at which the collector achievement reaches 100 percent.
constexpr int kCollectorUnits = 15;

}  // namespace

UnitProgression::UnitProgression(UserProgression& userProgression, UserProgressionData& userProgressionData,
                                 GameEventService& gameEventService, FtueTrackingService& ftueTrackingService,
                                 const GameConfig& gameConfig, const Settings& settings)
    : gameEventService(gameEventService),
      userProgressionData(userProgressionData),
      ftueTrackingService(ftueTrackingService),
      gameConfig(gameConfig),
      userProgression(userProgression),
      settings(settings) {
    // The event is static, so the handler hears of additions from the whole item class and has to
    // filter them itself.
    ItemProgressionData::onItemAdded.Subscribe(this, &UnitProgression::OnItemAdded);
}

// Summons

bool UnitProgression::SummonUnit(const UnitTypeConfig* unit, bool save, bool online) {
    UnitProgressionData& units = userProgressionData.units;
    if (!units.CanSummonUnit(unit)) {
        GrixLogger::LogError("Tried to summon unit that can not be summoned: {}", unit != nullptr ? unit->id : "");
        return false;
    }
    const ItemConfig* gem = unit->gem;
    // The optional gem part holds the price that is read below, so a stone without one is refused
    // before anything is taken.
    if (gem->itemType != ItemType::CreatureStone || !gem->gem.has_value()) {
        return false;
    }
    // Taking the stones is the last step that can refuse. It comes before the unit is added, so a
    // failure leaves the player without the unit but with no event sent either.
    if (!userProgressionData.items.TryConsumeItem(gem, gem->gem->numGemsToUnlockUnit)) {
        GrixLogger::LogError("Tried to summon unit without enough gems: {}", unit->id);
        return false;
    }
    ftueTrackingService.TrackUnitSummoned(unit->id);
    AddUnit(unit, gem->id, save, online);
    GlobalEvents::RequestRedDotUpdate();
    // Counts the owned units, so it has to follow AddUnit for the new one to be included.
    ReportUnitProgressAchievement();
    return true;
}

bool UnitProgression::SummonUnitIfAvailable(const UnitTypeConfig* unit) {
    // Asking CanSummonUnit first keeps an ordinary no from being logged as an error by SummonUnit.
    if (!userProgressionData.units.CanSummonUnit(unit) || !SummonUnit(unit, true, true)) {
        return false;
    }
    const std::string lineupId = GameModeLineups::GetDefaultLineupId();
    if (GetUnitInLineup(unit->element, lineupId) == nullptr) {
        UpdateLineup(unit->element, lineupId, unit->id, true, true);
    }
    return true;
}

// Goes through SummonUnit directly, so unlike SummonUnitIfAvailable it leaves the line-ups as they
// are.
void UnitProgression::SummonAllAvailableUnits() {
    for (const UnitTypeConfig* unit : gameConfig.playerUnits) {
        if (userProgressionData.units.CanSummonUnit(unit)) {
            SummonUnit(unit, true, true);
        }
    }
}

void UnitProgression::AddUnit(const UnitTypeConfig* unit, const std::string& itemId, bool save, bool online) {
    if (online) {
        gameEventService.UnlockUnit(unit->id, itemId);
    }
    // The two flags are opposites: a unit whose unlock was not sent is recorded as only local.
    UnlockUnitLocally(unit, save, !online);
}

void UnitProgression::UnlockUnitLocally(const UnitTypeConfig* unit, bool save, bool onlyLocal) {
    UnitProgress* added = userProgressionData.units.AddUnit(unit, onlyLocal, true);
    // Without an added entry there is no rank to set, and the save and the red dot update are
    // skipped too.
    if (added == nullptr) {
        return;
    }
    added->ChangeRank(unit->startRank);
    // With save off the new unit stays unsaved until a later save, which lets a caller add several
    // units and write once.
    if (save) {
        userProgressionData.SaveNow();
    }
    GlobalEvents::RequestRedDotUpdate();
}

void UnitProgression::ReportUnitProgressAchievement() {
    const int owned = static_cast<int>(userProgressionData.units.units.size());
    // The cast avoids integer division, which would give 0 for every count below 15. With 6 units
    // the progress is 40, and from 15 units on it is capped at 100.
    const double progress = std::min(static_cast<double>(owned) / kCollectorUnits * 100.0, 100.0);
    userProgression.achievementsProgression->ReportAchievement("collector", progress, owned > 3);
}

// Rune slots and ranks

std::string UnitProgression::GetUnitUpgradeTrackingString(const UnitUpgradeSlot* slot) {
    if (slot == nullptr) {
        GrixLogger::LogError("Upgrade is null");
        return "";
    }
    // These texts are sent with the FillRuneSlot event, so changing one changes what is reported.
    // There is no default case, which lets a compiler warn when a new enumerator has no text; any
    // other value falls through to the empty string.
    switch (slot->upgrade) {
        case UnitUpgrade::Strength:
            return "strength";
        case UnitUpgrade::SpellPower:
            return "spell";
        case UnitUpgrade::Growth:
            return "growth";
        case UnitUpgrade::Link:
            return "link";
        case UnitUpgrade::Fuse:
            return "fuse";
        case UnitUpgrade::Crit:
            return "crit";
        case UnitUpgrade::Block:
            return "block";
        case UnitUpgrade::Large:
            return "large";
        case UnitUpgrade::Shape:
            return "shape";
    }
    return "";
}

bool UnitProgression::UpgradeUnit(const UnitTypeConfig* unit, int slot, bool cheat, bool skipDelayedXp) {
    UnitProgressionData& units = userProgressionData.units;
    UnitProgress* owned = units.GetUnitProgress(unit);
    if (owned == nullptr || owned->HasUpgradedSlot(slot) || !unit->upgradeTable.has_value()) {
        return false;
    }
    // Slots belong to a rank: the same slot number stands for another upgrade once the unit has
    // ranked up, and null means that this rank offers none there.
    const UnitUpgradeSlot* upgrade = unit->upgradeTable->GetUpgrade(owned->rank, slot);
    if (upgrade == nullptr) {
        return false;
    }
    const UnitCostRewardAtRank costReward = units.GetUnitCostRewardAtRank(unit, owned->rank);
    const ItemConfig* gem = unit->gem;
    if (gem == nullptr) {
        return false;
    }
    ItemProgressionData& items = userProgressionData.items;
    const ItemConfig* gold = gameConfig.standardItems.goldItem;
    GrixLogger::LogDebug("Slotting gem, owned gems: {}, gems needed: {}", items.GetAmountOf(gem),
                         costReward.slotInShardCost);
    // Both costs are tested before either is taken. With 10 of 10 stones but 200 of 500 gold the
    // call refuses here, and the stones stay in the inventory.
    const bool enoughShards = items.HasItemAmount(gem, costReward.slotInShardCost);
    const bool enoughGold = costReward.slotInGoldCost <= 0 || items.HasItemAmount(gold, costReward.slotInGoldCost);
    if (!enoughShards || !enoughGold) {
        if (!cheat) {
            return false;
        }
        // The granted items are consumed below like any others, so the cheat runs through the same
        // steps as a normal upgrade.
        Cheat_AddMissingItems(enoughShards, gem, costReward.slotInShardCost, enoughGold, costReward.slotInGoldCost);
    }
    if (costReward.slotInShardCost > 0) {
        items.TryConsumeItem(gem, costReward.slotInShardCost);
    }
    if (costReward.slotInGoldCost > 0) {
        items.TryConsumeItem(gold, costReward.slotInGoldCost);
    }
    if (skipDelayedXp) {
        userProgressionData.hero.ChangeExperienceLocally(costReward.slotInXpReward, false);
    } else {
        userProgressionData.inbox.AddDelayedXp(costReward.slotInXpReward);
    }

    // Has to fire before the slot is added, so that listeners can still read the unit as it was.
    units.TriggerPreUnitChanged(unit);
    owned->filledRuneSlots.push_back(slot);
    gameEventService.FillRuneSlot(unit->id, slot, GetUnitUpgradeTrackingString(upgrade));
    userProgressionData.quests.questsProgressUpdater.OnUnitUpgraded();
    // Runs once the cost is paid and the slot is filled, so stones needed for this slot are not
    // converted first; the save below then covers both changes.
    TransmuteSurplusStones(unit);
    userProgressionData.SaveNow();
    units.TriggerUnitChanged(unit);
    GlobalEvents::RequestRedDotUpdate();
    return true;
}

bool UnitProgression::RankUp(const UnitTypeConfig* unit) {
    UnitProgressionData& units = userProgressionData.units;
    UnitProgress* owned = units.GetUnitProgress(unit);
    if (owned == nullptr) {
        return false;
    }
    if (!UnitProgressionData::AllRuneSlotsFilled(unit, owned)) {
        GrixLogger::LogError("Tried to rank up unit when not possible: {}", unit->id);
        return false;
    }
    // Taken by value at the old rank, because the rank moves further down. Going from rank 2 to 3
    // costs and rewards what is listed for rank 2.
    const UnitCostRewardAtRank costReward = units.GetUnitCostRewardAtRank(unit, owned->rank);
    // A cost below 1 is free and skips the inventory. Otherwise missing gold ends the call before
    // the unit, the quests or the inbox are touched.
    if (costReward.rankUpGoldCost >= 1 &&
        !userProgressionData.items.TryConsumeItem(gameConfig.standardItems.goldItem, costReward.rankUpGoldCost)) {
        return false;
    }
    units.TriggerPreUnitChanged(unit);
    gameEventService.CompleteTrainUnit(unit->id);
    userProgressionData.quests.questsProgressUpdater.OnUnitUpgraded();
    userProgressionData.inbox.AddDelayedXp(costReward.rankUpXpReward);
    owned->RankUp();
    TransmuteSurplusStones(unit);
    userProgressionData.SaveNow();
    units.TriggerUnitChanged(unit);
    GlobalEvents::RequestRedDotUpdate();
    return true;
}

void UnitProgression::TransmuteSurplusStones(const UnitTypeConfig* unit) {
    // A maxed-out unit has no use for its stones: whole batches become the transmutation item.
    userProgressionData.items.TransmuteItem(unit->gem, true, TimeManager::CurrentClientTimeUtc());
}

bool UnitProgression::LevelUpAbility(const UnitTypeConfig* unit, UnitAbility ability) {
    UnitProgressionData& units = userProgressionData.units;
    if (!units.CanLevelUpAbility(unit, ability, false)) {
        return false;
    }
    UnitProgress* owned = units.GetUnitProgress(unit);
    // Remembered before the level rises: the price, the game event and the listeners all use the
    // level that the ability came from.
    const int fromLevel = owned->GetAbilityLevel(ability);
    // A level below 0 is priced as level 0, so -1 and 0 cost the same.
    const UnitAbilityLevelUpCostAtLevel& cost = unit->GetLevelUpCost(std::max(0, fromLevel));
    for (const ItemAmountConfig& amount : cost.cost) {
        if (amount.amount >= 1 && !userProgressionData.items.TryConsumeItem(amount.item, amount.amount)) {
            GrixLogger::LogError("Failed to consume item amount.");
        }
    }
    owned->LevelUpAbility(ability);
    gameEventService.LevelUpUnitAbility(unit->id, ability, fromLevel);
    userProgressionData.SaveNow();
    onAbilityUpgraded();
    units.TriggerUnitAbilityUpgraded(unit, ability, fromLevel);
    GlobalEvents::RequestRedDotUpdate();
    return true;
}

// Idols

bool UnitProgression::ApplyIdol(const UnitTypeConfig* unit, IdolSlot slot, const ItemConfig* idol) {
    UnitProgressionData& units = userProgressionData.units;
    UnitProgress* owned = units.GetUnitProgress(unit);
    // The slot must be empty, since SetIdol would overwrite a worn idol that nothing here returns
    // to the inventory.
    if (owned == nullptr || idol == nullptr || !idol->idol.has_value() || !owned->GetIdol(slot).empty()) {
        return false;
    }
    // A negative minimum rank counts as 0. With a minimum of 3, rank 2 is refused and rank 3 goes
    // on to the idol's own test of the unit.
    if (owned->rank < std::max(0, idol->idol->GetMinRank()) || !idol->idol->CanBeUsedByUnit(*unit, owned->rank)) {
        return false;
    }
    if (!userProgressionData.items.HasItem(idol) || !userProgressionData.items.TryConsumeItem(idol, 1)) {
        return false;
    }
    units.TriggerPreUnitChanged(unit);
    owned->SetIdol(slot, idol->id);
    userProgressionData.SaveNow();
    gameEventService.SetIdol(unit->id, slot, idol->id);
    units.TriggerUnitChanged(unit);
    GlobalEvents::RequestRedDotUpdate();
    return true;
}

bool UnitProgression::RemoveIdol(const std::string& unitId, IdolSlot slot, const ItemConfig* idol, bool cheat) {
    ItemProgressionData& items = userProgressionData.items;
    const ItemConfig* ticket = gameConfig.standardItems.removeIdolTicketItem;
    UnitProgressionData& units = userProgressionData.units;
    UnitProgress* owned = units.GetUnitProgress(unitId);
    // What goes back to the inventory is what the slot holds, whatever the caller believes is there; an empty slot
    // would spend a ticket for nothing.
    const ItemConfig* worn = nullptr;
    if (owned != nullptr) {
        const std::string wornId = owned->GetIdol(slot);
        worn = wornId.empty() ? nullptr : gameConfig.GetItem(wornId);
    }
    if (worn == nullptr) {
        return false;
    }
    // A mismatch is only logged; the call goes on with the idol that is really worn.
    if (idol != nullptr && idol != worn) {
        GrixLogger::LogWarning("Removing {} from {}, which wears {}", idol->id, unitId, worn->id);
    }
    if (!items.HasItem(ticket)) {
        if (!cheat) {
            return false;
        }
        CheatAddItem(ticket, 1, true);
    }
    // Nothing below can refuse, so a ticket that is spent here is followed by the idol's return.
    if (!items.TryConsumeItem(ticket, 1)) {
        return false;
    }
    const UnitTypeConfig* unit = owned->unitConfig;
    units.TriggerPreUnitChanged(unit);
    owned->RemoveIdol(slot);
    // The worn idol was looked up before its slot was cleared, so it is still known at this point.
    items.AddItem(worn, 1);
    gameEventService.RemoveIdol(unitId, slot);
    userProgressionData.SaveNow();
    units.TriggerUnitChanged(unit);
    return true;
}

bool UnitProgression::DismantleIdol(const ItemConfig* idol) {
    ItemProgressionData& items = userProgressionData.items;
    if (idol == nullptr || !idol->idol.has_value() || !items.HasItem(idol)) {
        return false;
    }
    const std::vector<ItemAmountConfig>* payback = idol->idol->GetDismantlePayback();
    if (payback == nullptr) {
        // Nothing would come back for it.
        return false;
    }
    const int goldCost = idol->idol->dismantleGoldCost;
    // The gold is taken before the idol, so that a player who cannot pay keeps it. The idol's own
    // consumption below needs no test because HasItem has already found one.
    if (goldCost > 0 && !items.TryConsumeItem(gameConfig.standardItems.goldItem, goldCost)) {
        return false;
    }
    items.TryConsumeItem(idol, 1);
    for (const ItemAmountConfig& amount : *payback) {
        items.AddItem(amount);
    }
    gameEventService.DismantleIdol(idol->id);
    userProgressionData.SaveNow();
    return true;
}

bool UnitProgression::DismantleEquippedIdol(const std::string& unitId, IdolSlot slot, const ItemConfig* idol) {
    ItemProgressionData& items = userProgressionData.items;
    UnitProgress* owned = userProgressionData.units.GetUnitProgress(unitId);
    if (owned == nullptr || idol == nullptr || !idol->idol.has_value()) {
        return false;
    }
    const std::string placed = owned->GetIdol(slot);
    // The payback is worked out from the idol that was passed in, so it must be the one in the
    // slot. RemoveIdol can tolerate a mismatch because it works from the worn idol instead.
    if (placed.empty() || placed != idol->id) {
        return false;
    }
    const std::vector<ItemAmountConfig>* payback = idol->idol->GetDismantlePayback();
    if (payback == nullptr) {
        return false;
    }
    const int goldCost = idol->idol->dismantleGoldCost;
    if (goldCost > 0 && !items.TryConsumeItem(gameConfig.standardItems.goldItem, goldCost)) {
        return false;
    }
    for (const ItemAmountConfig& amount : *payback) {
        items.AddItem(amount);
    }
    // A worn idol is not in the inventory, so clearing the slot is what uses it up; no item is
    // consumed and no ticket is needed.
    owned->RemoveIdol(slot);
    gameEventService.DismantleEquippedIdol(unitId, slot);
    userProgressionData.SaveNow();
    return true;
}

// What is affordable, at once

void UnitProgression::ApplyAllAvailableUpgradesForUnit(const UnitTypeConfig* unit) {
    // Each step runs once. When the gem step fills the last slot of rank 2, the unit stays at rank
    // 2 until the next call. Spell and attack levels are priced from the same table, so the spell
    // gets the first claim on the items.
    ApplyAllAvailableRankUpsForUnit(unit);
    ApplyAllAvailableGemsForUnit(unit);
    ApplyAllAvailableLevelUpsForUnitAbility(unit, UnitAbility::Spell);
    ApplyAllAvailableLevelUpsForUnitAbility(unit, UnitAbility::Attack);
}

void UnitProgression::ApplyAllAvailableUnitUpgrades() {
    // Gold is shared by all units, so those earlier in the content's list are served first.
    for (const UnitTypeConfig* unit : gameConfig.playerUnits) {
        ApplyAllAvailableUpgradesForUnit(unit);
    }
}

void UnitProgression::ApplyAllAvailableRankUpsForUnit(const UnitTypeConfig* unit) {
    // CanRankUpUnit ends the loop without the error that RankUp logs for unfilled slots, and a
    // refusal by RankUp itself ends it too.
    while (userProgressionData.units.CanRankUpUnit(unit) && RankUp(unit)) {
    }
}

void UnitProgression::ApplyAllAvailableGemsForUnit(const UnitTypeConfig* unit) {
    UnitProgressionData& units = userProgressionData.units;
    while (units.CanUpgradeUnit(unit)) {
        const UnitProgress* owned = units.GetUnitProgress(unit);
        // The rank is used to look into the table, so it must lie within it: with 5 ranks, 0 to 4
        // pass and 5 stops the loop.
        if (owned == nullptr || !unit->upgradeTable.has_value() || owned->rank < 0 ||
            owned->rank >= std::ssize(unit->upgradeTable->ranks)) {
            return;
        }
        const int slot = UnitProgressionData::GetFreeUpgradeSlot(owned->filledRuneSlots,
                                                                 unit->upgradeTable->GetNumSlots(owned->rank));
        // A refusal has to leave the method: nothing would have changed, so CanUpgradeUnit could
        // keep saying yes and the loop would not end.
        if (slot < 0 || !UpgradeUnit(unit, slot, false, false)) {
            return;
        }
    }
}

void UnitProgression::ApplyAllAvailableLevelUpsForUnitAbility(const UnitTypeConfig* unit, UnitAbility ability) {
    // LevelUpAbility makes its own check and refuses without logging, so the loop needs no test
    // before it.
    while (LevelUpAbility(unit, ability)) {
    }
}

void UnitProgression::OnItemAdded(const ItemConfig* item, int amount, bool isCheat, DateTime clientTime) {
    // The event's signature dictates these parameters. The amount does not matter, as the upgrades
    // go by what the inventory holds.
    static_cast<void>(amount);
    static_cast<void>(clientTime);
    if (!settings.IsAutoUpgradeUnits() || isCheat || item == nullptr || item->itemType != ItemType::CreatureStone ||
        !item->gem.has_value() || item->gem->unlocks == nullptr) {
        return;
    }
    ApplyAllAvailableUpgradesForUnit(item->gem->unlocks);
}

const UnitTypeConfig* UnitProgression::LookUpUnit(const std::string& unitId) const {
    // An empty id means no unit and is answered without asking the content.
    return unitId.empty() ? nullptr : gameConfig.GetUnit(unitId);
}

}  // namespace grix
