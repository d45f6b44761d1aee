/*
 * Picks a hint about what the player could do next, from what the progress data allows at the
 * moment. GetHint sorts the possibilities into three groups, uses two counters to keep one group
 * from being chosen without end, and draws within a group from a DrawFromBucket. Counters and
 * buckets live on between calls, so each hint depends on the ones before. The Can methods answer
 * from the player's data, most of the location ones through StateNow at server time.
 */
#include "features/hints/logic/EgpProgression.h"

#include "battle/modes/GameEndData.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/world/LocationConfig.h"
#include "core/math/GlobalRandom.h"
#include "core/time/TimeManager.h"
#include "features/reddots/logic/RedDotCalculator.h"
#include "features/store/logic/ProductProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/items/CraftingProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/locations/LocationProgressionData.h"
#include "progress/locations/LocationState.h"
#include "progress/locations/LocationStateResolver.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/GlobalGameData.h"

namespace grix {
namespace {

std::shared_ptr<const LocationState> StateNow(UserProgressionData& userProgressionData,
                                              const LocationConfig* location) {
    if (location == nullptr) {
        return nullptr;
    }
    return userProgressionData.locationStateResolver.GetLocationState(*location, TimeManager::ServerTimeUtc(), false);
}

/// Whether the location's first encounter can be started and the location is not resting.
bool CanPlay(UserProgressionData& userProgressionData, const LocationConfig* location) {
    const std::shared_ptr<const LocationState> state = StateNow(userProgressionData, location);
    return state != nullptr && state->canStart && !state->isOnCooldown;
}

}  // namespace

// Deals the numbers from 0 to bucketSize - 1 in random order without repeating one until all are
// used. With a size of 3 the list is 0, 1, 2; if index 1 is drawn, 0 and 2 remain, and after two
// more draws the next call fills the list again.
int DrawFromBucket::Draw() {
    if (numbers.empty()) {
        Setup();
    }
    // Still empty after Setup means that bucketSize is 0 or less; the answer is then 0.
    if (numbers.empty()) {
        return 0;
    }
    const int index = GlobalRandom::Next(0, static_cast<int>(numbers.size()));
    const int number = numbers[static_cast<size_t>(index)];
    numbers.erase(numbers.begin() + index);
    return number;
}

void DrawFromBucket::Setup() {
    numbers.clear();
    for (int number = 0; number < bucketSize; ++number) {
        numbers.push_back(number);
    }
}

// userProgressionData refers to the data inside userProgression, so the checks see current
// progress and that object has to outlive this one.
EgpProgression::EgpProgression(UserProgression& userProgression, const GameConfig& gameConfig)
    : gameConfig(gameConfig),
      userProgression(userProgression),
      userProgressionData(userProgression.userProgressionData) {}

bool EgpProgression::ShowEgp(const GameEndData& gameEndData) const {
    static_cast<void>(gameEndData);
    return false;
}

// Tries group 1, then group 2, then group 3, and returns true on each path. If groups 1 and 2 both
// stay available, the pattern is three hints from group 1, one from group 2, and again. If only
// one of them is available, it gives three hints and then group 3 gets one.
bool EgpProgression::GetHint(const GameEndData& gameEndData, Hint& hint) {
    hint = Hint::TreasureCaves;
    const bool freeChest = FreeChestAvailable();
    const bool caves = CanPlayTreasureCaves();
    const bool bounties = CanPlayBounties();
    const bool raid = CanRaidAnyLocation();
    const bool crusade = CanPlayAnyCrusade();
    const bool group1 = freeChest || caves || bounties;
    const bool group2 = raid || crusade;

    if (group1 && egpGroup1Counter < 3) {
        ++egpGroup1Counter;
        // Setting the other group's counter to 0 is what lets group 2 take its turn after three
        // hints from here.
        egpGroup2Counter = 0;
        // The loop relies on group1: at least one of the three flags is true, and it ends when the
        // bucket deals a matching number. Numbers drawn for something unavailable are used up
        // until the bucket is refilled.
        for (;;) {
            const int drawn = egpGroup1Bucket.Draw();
            if (drawn == 0 && caves) {
                hint = Hint::TreasureCaves;
                return true;
            }
            if (drawn == 1 && bounties) {
                hint = Hint::Bounties;
                return true;
            }
            if (drawn == 2 && freeChest) {
                hint = Hint::FreeChest;
                return true;
            }
        }
    }
    if (group2 && egpGroup2Counter < 3) {
        egpGroup1Counter = 0;
        ++egpGroup2Counter;
        // Ends in the same way as the loop above, since group2 guarantees that raid or crusade is
        // true.
        for (;;) {
            const int drawn = egpGroup2Bucket.Draw();
            if (drawn == 0 && raid) {
                hint = Hint::Raid;
                return true;
            }
            if (drawn == 1 && crusade) {
                hint = Hint::Underworld;
                return true;
            }
        }
    }
    // Reached when neither group was available or the available one had used its three turns.
    // Clearing both counters lets them start anew on the next call.
    egpGroup1Counter = 0;
    egpGroup2Counter = 0;
    for (;;) {
        // These checks run only when their number is drawn, unlike the flags above, which are all
        // worked out on every call. A failed check leads to another draw.
        switch (egpGroup3Bucket.Draw()) {
            case 0:
                if (CanPlayPvp()) {
                    hint = Hint::Pvp;
                    return true;
                }
                break;
            case 1:
                if (CanUpgradeAbility()) {
                    hint = Hint::CreatureAbilityUpgrade;
                    return true;
                }
                break;
            case 2:
                if (CanPlayAnyLocationOnHeroic(gameEndData)) {
                    hint = Hint::Heroic;
                    return true;
                }
                break;
            case 3:
                if (CanSlotIdol()) {
                    hint = Hint::SlotIdol;
                    return true;
                }
                break;
            case 4:
                if (CanCraftIdol()) {
                    hint = Hint::CraftIdol;
                    return true;
                }
                break;
            case 5:
                if (CanUpgradeUnit()) {
                    hint = Hint::CreatureUpgrade;
                    return true;
                }
                break;
            // Any number without a case of its own ends here. This hint has no condition, so it is
            // what ends the loop when none of the checks succeeds.
            default:
                hint = Hint::ChangeLineup;
                return true;
        }
    }
}

bool EgpProgression::CanPlayAnyCrusade() const {
    return userProgressionData.crusades.CanPlayAnyCrusade();
}

bool EgpProgression::FreeChestAvailable() const {
    const std::shared_ptr<const Product>& product = gameConfig.standardProducts.freeChestProduct;
    // All conditions must hold, and they are tested from left to right, so a missing product is
    // caught before it is used.
    return product != nullptr && userProgressionData.store.CanPurchaseProduct(product.get(), 1) &&
           userProgressionData.ftue.IsFreeChestsUnlocked() &&
           userProgression.productProgression->IsOnlineToPurchaseProduct(product, false);
}

bool EgpProgression::CanPlayTreasureCaves() const {
    return CanPlay(userProgressionData, gameConfig.standardLocations.treasureCaves);
}

bool EgpProgression::CanPlayBounties() const {
    return CanPlay(userProgressionData, gameConfig.standardLocations.bounty);
}

bool EgpProgression::CanPlayPvp() const {
    return CanPlay(userProgressionData, gameConfig.standardLocations.pvp);
}

bool EgpProgression::CanPlayGuildBoss() const {
    const std::shared_ptr<const LocationState> state =
        StateNow(userProgressionData, gameConfig.standardLocations.guildBoss);
    // Does not look at the cooldown, unlike CanPlay: a resting location counts as long as canStart
    // is set.
    return state != nullptr && state->canStart;
}

bool EgpProgression::CanRaidAnyLocation() const {
    // Without a raid ticket no location is examined at all.
    if (userProgressionData.items.GetAmountOf(gameConfig.standardItems.raidTicketItem) == 0) {
        return false;
    }
    const DateTime serverNow = TimeManager::ServerTimeUtc();
    for (const LocationConfig* location : gameConfig.allLocations) {
        if (location == nullptr || location->dev) {
            continue;
        }
        const std::shared_ptr<const LocationState> state = StateNow(userProgressionData, location);
        // The raid must be unlocked and canStartMedium set before the progress record is fetched
        // and its raids are counted.
        if (state == nullptr || !state->raidUnlocked || !state->canStartMedium) {
            continue;
        }
        const std::shared_ptr<LocationProgressionData> progress =
            userProgressionData.locations.GetLocationProgress(location);
        if (progress != nullptr &&
            userProgressionData.locations.GetNumRaidsAndUpdateRaidState(progress.get(), serverNow) > 0) {
            return true;
        }
    }
    return false;
}

bool EgpProgression::CanPlayAnyLocationOnHeroic(const GameEndData& gameEndData) const {
    static_cast<void>(gameEndData);
    // The battle just played, as the post-game flow hands it over.
    const std::shared_ptr<Encounter>& played = GlobalGameData::encounter;
    // Right after a main story encounter with index 1 the answer is false, whatever other
    // locations would allow. With no played encounter, or one without a location, this test is
    // passed over.
    if (played != nullptr && played->location != nullptr && played->location->IsMainStory() &&
        played->encounterIndex == 1) {
        return false;
    }
    for (const LocationConfig* location : gameConfig.allLocations) {
        if (location == nullptr || location->dev) {
            continue;
        }
        const std::shared_ptr<const LocationState> state = StateNow(userProgressionData, location);
        // One location with canStartMedium is enough, and the search stops there.
        if (state != nullptr && state->canStartMedium) {
            return true;
        }
    }
    return false;
}

// True as soon as one unit can level up either its attack or its spell; entries without a config
// are passed over.
bool EgpProgression::CanUpgradeAbility() const {
    const UnitProgressionData& units = userProgressionData.units;
    for (const auto& [unitId, owned] : units.units) {
        if (owned.unitConfig != nullptr && (units.CanLevelUpAbility(owned.unitConfig, UnitAbility::Attack, true) ||
                                            units.CanLevelUpAbility(owned.unitConfig, UnitAbility::Spell, true))) {
            return true;
        }
    }
    return false;
}

bool EgpProgression::CanSlotIdol() const {
    const UnitProgressionData& units = userProgressionData.units;
    for (const auto& [unitId, owned] : units.units) {
        if (owned.unitConfig == nullptr) {
            continue;
        }
        for (const IdolSlot slot : {IdolSlot::Left, IdolSlot::Right}) {
            // The idols are asked for with the unit's own rank and for each slot separately; one
            // list that is not empty settles it.
            if (!units.GetAllOwnedSupportedIdolsForCreature(owned.unitConfig, slot, owned.rank).empty()) {
                return true;
            }
        }
    }
    return false;
}

bool EgpProgression::CanCraftIdol() const {
    for (const ItemConfig* item : gameConfig.GetItemsOfType(ItemType::IdolMold)) {
        // Each link from the mold to its idol's recipe is checked, as the call below dereferences
        // the whole chain. A mold the player does not hold is skipped before that.
        if (item == nullptr || userProgressionData.items.GetAmountOf(item) < 1 || !item->mold ||
            item->mold->idol == nullptr || !item->mold->idol->idol || item->mold->idol->idol->recipe == nullptr) {
            continue;
        }
        int progress = 0;
        int needed = 0;
        userProgressionData.crafting.GetMaterialCollectionProgressForMold(*item->mold->idol->idol->recipe, progress,
                                                                          needed);
        // With 8 of 10 materials the mold does not count, with 10 of 10 it does. A recipe that
        // needs 0 is met by holding the mold alone.
        if (progress >= needed) {
            return true;
        }
    }
    return false;
}

bool EgpProgression::CanUpgradeUnit() const {
    // The rank-up rule is the red dots' own, so this hint and CanRankUpUnit agree. The calculator
    // is built once for the call and used for each unit.
    const RedDotCalculator redDots(&userProgression, userProgressionData, gameConfig);
    for (const auto& [unitId, owned] : userProgressionData.units.units) {
        if (owned.unitConfig != nullptr && redDots.CanRankUpUnit(owned.unitConfig)) {
            return true;
        }
    }
    return false;
}

}  // namespace grix
