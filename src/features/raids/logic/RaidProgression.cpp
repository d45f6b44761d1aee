/*
 * Replays a location against a ticket and energy. RaidLocation checks the cost and the limit,
 * spends and saves locally, and only then sends the request, so the player's data changes before
 * the server answers. OnRaidLocationResponse gives the cost back on an error, or else applies
 * loot, raid state and experience; both ways end in a save, a red dot update and the callback.
 * RestartRaid goes through a product purchase and records the restart once that reports no error.
 */
#include "features/raids/logic/RaidProgression.h"

#include <string>
#include <vector>

#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/loot/Reward.h"
#include "content/store/PurchaseContext.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/events/GlobalEvents.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "features/items/logic/ItemProgression.h"
#include "features/store/logic/ProductProgression.h"
#include "messages/responses/EncounterResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/energy/EnergyProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/items/LootProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progression/UserProgression.h"
#include "services/events/GameEventService.h"
#include "services/sync/ResponseDtoTranslator.h"
#include "settings/Settings.h"

namespace grix {

// Only references are kept, so all five objects must outlive this one.
RaidProgression::RaidProgression(UserProgression& userProgression, UserProgressionData& userProgressionData,
                                 const GameConfig& gameConfig, GameEventService& gameEventService,
                                 const Settings& settings)
    : userProgression(userProgression),
      userProgressionData(userProgressionData),
      gameConfig(gameConfig),
      gameEventService(gameEventService),
      settings(settings) {}

bool RaidProgression::CheatingRaidTicketsAndEnergy(bool flag) const {
    return flag || settings.IsCheatMode();
}

RaidProgression::RaidLocationResult RaidProgression::RaidLocation(const std::shared_ptr<Encounter>& encounter,
                                                                  bool addDelayedLoot,
                                                                  RaidLocationCallback raidLocationCallback,
                                                                  bool cheatRaidTicketsAndEnergy) {
    const bool cheat = CheatingRaidTicketsAndEnergy(cheatRaidTicketsAndEnergy);
    const LocationConfig& location = *encounter->location;
    GrixLogger::LogDebug("Raiding location: {}", location.id);
    // Two clocks are in play: energy is reckoned in client time, the raid limit in server time.
    // Mixing them up would shift either result by the difference between the clocks.
    const DateTime clientNow = TimeManager::CurrentClientTimeUtc();
    const DateTime serverNow = TimeManager::ServerTimeUtc();

    // The callback runs before RaidLocation returns, so a caller gets the error code first and the
    // result value after it.
    const auto refuse = [&](const char* code, RaidLocationResult result) {
        CallIfSet(raidLocationCallback, 0, nullptr, MaybeError(Error(code, "")));
        return result;
    };
    ItemProgressionData& items = userProgressionData.items;
    EnergyProgressionData& energy = userProgressionData.energy;
    const ItemConfig* ticket = gameConfig.standardItems.raidTicketItem;
    // The first failing check decides the code: with neither ticket nor energy, the caller hears
    // about the ticket. Nothing is spent until all the checks have passed.
    if (items.GetAmountOf(ticket) < 1 && !cheat) {
        return refuse("TOO_FEW_ITEMS", RaidLocationResult::NotEnoughRaidTickets);
    }
    if (!energy.CanSpendEnergy(encounter->totalEnergyCost, clientNow) && !cheat) {
        return refuse("NOT_ENOUGH_ENERGY", RaidLocationResult::NotEnoughEnergy);
    }
    // Cheats do not lift the limit.
    if (MaxNumRaidsReached(userProgressionData.locations.GetLocationProgress(&location).get(), serverNow)) {
        return refuse("MAX_RAIDS_REACHED", RaidLocationResult::MaxRaidsReached);
    }

    // Topping up waits until the limit check has passed, so a refused raid adds nothing. With 5
    // energy and a cost of 20, kCheatEnergy (35) is added before the spend below.
    if (cheat) {
        if (items.GetAmountOf(ticket) < 1) {
            userProgression.itemProgression->Cheat_AddItem(ticket, 1, true);
        }
        if (!energy.CanSpendEnergy(encounter->totalEnergyCost, clientNow)) {
            energy.AddEnergy(kCheatEnergy, clientNow);
        }
    }

    // The cost is taken and saved before the request goes out, so another raid begun while this
    // one is pending is checked against what is left. OnRaidLocationResponse returns the same
    // amounts on an error.
    items.TryConsumeItem(ticket, 1);
    energy.SpendEnergy(encounter->totalEnergyCost, clientNow);
    userProgressionData.SaveNow();

    // Empty slots are left out, so positions here need not match the slots: a unit, a gap and a
    // unit give two ids.
    std::vector<std::string> lineup;
    for (const UnitTypeConfig* unit : encounter->playerUnitTypes) {
        if (unit != nullptr) {
            lineup.push_back(unit->id);
        }
    }
    // The handler holds the encounter by shared pointer, which keeps it and its location reachable
    // until the answer comes. It also carries clientNow, which a refund needs. The callback is
    // moved in, so it must not be used in this method after this call.
    gameEventService.RaidLocation(
        location.id, encounter->encounterIndex, lineup,
        Bind(this,
             [this, encounter, addDelayedLoot, clientNow, callback = std::move(raidLocationCallback)](
                 std::optional<RaidLocationResponseDto> answer, MaybeError error) {
                 OnRaidLocationResponse(encounter, addDelayedLoot, clientNow, callback, answer, error);
             }),
        settings.IsCheatMode());
    // Ok says only that the request was handed over; whether the raid succeeded is known when the
    // callback runs.
    return RaidLocationResult::Ok;
}

void RaidProgression::OnRaidLocationResponse(const std::shared_ptr<Encounter>& encounter, bool addDelayedLoot,
                                             DateTime requestClientTime, const RaidLocationCallback& callback,
                                             const std::optional<RaidLocationResponseDto>& answer,
                                             const MaybeError& error) {
    const LocationConfig& location = *encounter->location;
    // Both keep these values on an error, so the callback then gets 0 and null.
    int xpGained = 0;
    std::shared_ptr<RewardResult> rewardResult;
    // Mirrors the spend in RaidLocation: one ticket and the encounter's full energy cost. The
    // energy is returned with the time of the request, not that of the answer.
    if (error) {
        userProgressionData.items.AddItem(gameConfig.standardItems.raidTicketItem, 1);
        userProgressionData.energy.AddEnergy(encounter->totalEnergyCost, requestClientTime);
        userProgressionData.SaveNow();
    } else {
        // An answer that is missing without an error becomes a default response and is still
        // handled as a successful raid.
        const RaidLocationResponseDto response = answer.value_or(RaidLocationResponseDto());
        const std::shared_ptr<const Reward> reward = encounter->GetReward(true);
        const std::string context = "RaidLocation: " + location.id;
        rewardResult = userProgressionData.loot.ParseRewardResult(
            response.rewardResult, reward, userProgressionData.hero.level, context, addDelayedLoot);
        userProgressionData.inbox.AddRewardResult(rewardResult, context);
        userProgressionData.locations.RaidLocation(location, ResponseDtoTranslator::GetRaidState(response.raidState));
        // An encounter may have no reward, in which case no experience is added and the callback
        // reports 0.
        if (reward != nullptr) {
            userProgressionData.inbox.AddDelayedXp(reward->xp);
            xpGained = reward->xp;
        }
        userProgressionData.locations.SetLatestPlayedLocation(&location);
        userProgressionData.SaveNow();
        // Raised after the save and before the callback, so listeners find the raid already
        // applied.
        onLocationRaided(encounter);
    }

    GlobalEvents::RequestRedDotUpdate();
    CallIfSet(callback, xpGained, rewardResult, error);
}

// The limit itself counts as reached: if numRaidsPerRestart were 3, counts of 0 to 2 would allow a
// raid and 3 would refuse it.
bool RaidProgression::MaxNumRaidsReached(LocationProgressionData* locationProgress, DateTime serverTime) const {
    return userProgressionData.locations.GetNumRaidsAndUpdateRaidState(locationProgress, serverTime) >=
           gameConfig.raid.numRaidsPerRestart;
}

// The restart is recorded and saved before the caller's callback runs, so a caller that checks the
// raid count there sees it. The location is held as a plain pointer and must stay valid until the
// purchase is answered.
bool RaidProgression::RestartRaid(const LocationConfig* location, RestartRaidCallback callback) {
    return userProgression.productProgression->PurchaseProduct(
        gameConfig.standardProducts.restartRaidProduct, false, PurchaseContext::PreGame, 1, location, "",
        Bind(this, [this, location, callback = std::move(callback)](const std::shared_ptr<RewardResult>& result,
                                                                    const MaybeError& error) {
            if (!error) {
                userProgressionData.locations.SetRaidRestarted(location);
                userProgressionData.SaveNow();
            }
            CallIfSet(callback, result, error);
        }));
}

}  // namespace grix
