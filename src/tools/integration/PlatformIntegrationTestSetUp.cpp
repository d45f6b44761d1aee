/*
 * Brings the test player into a known state and runs short steps on story progress, units, loyalty
 * and energy. The steps act through userProgression and report through the callback they are
 * given, where an empty error or false means success. Resetting and creating a user are chains of
 * waits, because queued game events and full syncs have to settle before the next change. Several
 * other steps complete at once, without waiting for an answer. Playing the first location falls
 * back to the cheat that completes it, so both routes leave the player past it.
 */
#include <fmt/format.h>

#include "base/Bind.h"
#include "battle/definitions/levels/Level.h"
#include "content/GameConfig.h"
#include "content/store/Product.h"
#include "content/store/PurchaseContext.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "features/items/logic/ItemProgression.h"
#include "features/store/logic/LoyaltyProgression.h"
#include "features/store/logic/ProductProgression.h"
#include "features/units/logic/UnitProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/energy/EnergyProgressionData.h"
#include "progress/events/LiveEventType.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/store/PlayerProducts.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "services/events/GameEventService.h"
#include "tools/integration/PlatformIntegrationTest.h"
#include "tools/integration/PlayedBattle.h"

namespace grix {
namespace {

// The comparison in BuyEnergy is strict: at 11 energy a refill is still tried, at 12 it is
// declined.
constexpr int kMaxEnergyForRefill = 11;

}  // namespace

// Drains the event queue, lets one update pass, sets the start state, waits for a full sync and
// drains the queue again. The nesting is the order: each stage begins in the callback of the one
// before. Events left over from earlier steps would otherwise mix with the reset.
void PlatformIntegrationTest::ResetProgress(TestCallback callback) {
    WaitForEmptyGameEventQueue(Bind(this, [this, callback](const MaybeError&) {
        WaitForNextUpdate(Bind(this, [this, callback](const MaybeError&) {
            userProgression.Debug_SetStartState(
                Bind(this,
                     [this, callback](const MaybeError& error) {
                         GrixLogger::LogDebug("Set start state complete");
                         // A player who is not back in the start state would spoil every step after it.
                         if (error) {
                             Complete(callback, error);
                             return;
                         }
                         WaitForFullSync(Bind(this, [callback](const MaybeError&) {
                             // Called without a captured this, so WaitForEmptyGameEventQueue has
                             // to remain callable without an instance.
                             WaitForEmptyGameEventQueue([callback](const MaybeError&) { Complete(callback, false); });
                         }));
                     }),
                false);
        }));
    }));
}

void PlatformIntegrationTest::NewUser(TestCallback callback) {
    WaitForEmptyGameEventQueue(Bind(this, [this, callback](const MaybeError&) {
        // The wait is registered before the user is requested, so that a sync set off by the
        // request cannot slip past it. The callback goes in directly and receives whatever result
        // the wait delivers.
        WaitForFullSync(callback);
        userProgression.Debug_NewUser();
    }));
}

void PlatformIntegrationTest::CompleteFirstLocation(TestCallback callback) {
    const LocationConfig* location = gameConfig.standardLocations.firstLocation;
    // The outcome arrives on one of two paths: through the lambda when the encounter was started,
    // or through the return value when it was not. The step completes once only as long as a
    // refused start does not call the lambda as well.
    const bool started = userProgression.encounterProgression->CheatMainStoryEncounter(
        location, 0,
        [callback](MaybeError error) {
            GrixLogger::LogDebug("CheatMainStoryEncounter completed");
            Complete(callback, error);
        },
        false, true, true);
    if (!started) {
        // Refused on the spot: there will be no answer to wait for.
        Complete(callback, Error("VALIDATION_ERROR", "The first location's encounter cannot be started"));
    }
}

void PlatformIntegrationTest::PlayFirstLocation(TestCallback callback) {
    const LocationConfig* location = gameConfig.standardLocations.firstLocation;
    // GetLevelAsset takes a reference, so the location is checked first. A missing location and a
    // missing level both end in the same error below.
    const Level* level = location != nullptr ? LocationConfigExtension::GetLevelAsset(*location, 0) : nullptr;
    if (level == nullptr) {
        Complete(callback, Error("VALIDATION_ERROR", "The first location has no level to play"));
        return;
    }
    // Index 0 picks the level, the encounter, its energy cost and the completion check further
    // down. These have to agree, or the check would look at a different encounter from the one
    // played.
    auto encounter = std::make_shared<Encounter>(location, level, 0);
    encounter->totalEnergyCost = location->GetEnergyCost(0);
    PlayedBattle::FieldStrongest(*encounter, userProgressionData, gameConfig);
    StartAndPlay(encounter, Bind(this, [this, location, callback](const MaybeError& error) {
                     if (error) {
                         Complete(callback, error);
                         return;
                     }
                     // A lost battle does not arrive as an error, so the player's record decides
                     // whether the location is done.
                     if (userProgressionData.locations.HasCompletedEncounterOnce(location, 0)) {
                         Complete(callback, std::nullopt);
                         return;
                     }
                     // The bot lost: the steps after it need the player past the first location.
                     CompleteFirstLocation(callback);
                 }));
}

// Sends the ids through the game event service, then records the same completions in the local
// player data, without playing a battle. An id that the content does not know is passed over in
// the local part.
void PlatformIntegrationTest::CompleteLocationsByCheat(UserProgression& userProgression,
                                                       const std::vector<std::string>& locationIds) {
    userProgression.gameEventService.Cheat_SetProgress(locationIds, {}, {});
    UserProgressionData& player = userProgression.userProgressionData;
    const DateTime clientNow = TimeManager::CurrentClientTimeUtc();
    for (const std::string& locationId : locationIds) {
        const LocationConfig* location = userProgression.gameConfig.GetLocation(locationId, false);
        if (location == nullptr) {
            continue;
        }
        // The level stays null because nothing is fought; the location and index 0 are enough to
        // start and complete the encounter in the record.
        const Encounter encounter(location, nullptr, 0);
        player.locations.StartEncounter(encounter, *location, std::nullopt, nullptr, {}, "", clientNow, true, false,
                                        true);
        player.locations.CompleteEncounter(location, LiveEventType::Unknown, 0);
    }
}

void PlatformIntegrationTest::Get4UnitLineupAndSetForPvpAndCampaign(TestCallback callback) {
    UnitProgression& units = *userProgression.unitProgression;
    units.SummonAllAvailableUnits();
    // These two are summoned by cheat, so a common green and a rare purple unit are requested
    // whatever the player could summon above. Both lineups are filled afterwards, when the new
    // units can be picked.
    units.Cheat_SummonUnit(gameConfig.GetAnyPlayerUnitOfElement(UnitElement::GREEN, Rarity::Common), true, true);
    units.Cheat_SummonUnit(gameConfig.GetAnyPlayerUnitOfElement(UnitElement::PURPLE, Rarity::Rare), true, true);
    units.AddUnitsToLineupIfNotAlreadyAdded(GameMode::Pvp);
    units.AddUnitsToLineupIfNotAlreadyAdded(GameMode::Campaign);
    Complete(callback, false);
}

void PlatformIntegrationTest::SummonAllUnits(TestCallback callback) {
    userProgression.unitProgression->Cheat_SummonAllUnits();
    Complete(callback, false);
}

void PlatformIntegrationTest::TestUnknownEvent(TestCallback callback) {
    // The reply is ignored and the step completes without waiting for it.
    userProgression.gameEventService.Test_SendUnknownEvent([](const MaybeError&) {});
    Complete(callback, false);
}

void PlatformIntegrationTest::TestLoyalty(TestCallback callback) {
    userProgression.loyaltyProgression->Cheat_SetLoyaltyPoints(4, 1, {});
    Complete(callback, false);
}

// Returns false, without calling the callback, when energy is above the limit or a purchase is
// pending. True means that the callback has been or will be called. One call either buys the
// refill or grants currency for it, so after a grant the purchase takes another call.
bool PlatformIntegrationTest::BuyEnergy(TestCallback callback) {
    ProductProgression& products = *userProgression.productProgression;
    if (userProgressionData.energy.GetCurrentEnergy(TimeManager::CurrentClientTimeUtc()) > kMaxEnergyForRefill ||
        products.IsPurchasesPending()) {
        return false;
    }

    const std::shared_ptr<const Product>& product = gameConfig.standardProducts.refillEnergyProduct;
    if (product == nullptr) {
        Complete(callback, Error("VALIDATION_ERROR", "The content has no energy refill product"));
        return true;
    }
    if (userProgressionData.items.CanAffordFirstCostInProduct(product, 1)) {
        products.PurchaseProduct(
            product, false, PurchaseContext::TopBar, 1, nullptr, {},
            [callback](const std::shared_ptr<RewardResult>&, const MaybeError& error) { Complete(callback, error); });
        return true;
    }

    const ItemConfig* hardCurrency = gameConfig.standardItems.hcItem;
    const Cost cost = ProductExtension::GetCostForSmallestAmount(*product, userProgressionData,
                                                                 ProductExtension::GetHeroLevel(userProgressionData));
    // A product's cost can have two parts, and only parts paid in hard currency are topped up. The
    // whole price is added, not the shortfall: with 20 owned and a price of 50, the player ends up
    // with 70.
    for (const CostAmount& part : {cost.itemCost1, cost.itemCost2}) {
        if (part.IsItem(hardCurrency)) {
            userProgression.itemProgression->Cheat_AddItem(hardCurrency, part.amount, true);
        }
    }
    Complete(callback, false);
    return true;
}

}  // namespace grix
