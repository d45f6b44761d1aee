/*
 * Takes an encounter through its life: it checks and pays for a start, records the result on the
 * device and hands both to the synchronizer, which deals with the back end. StartEncounter and
 * AutoWinEncounter refuse through their callback before anything is sent; CompleteEncounter raises
 * its events around CompleteEncounterInternal, which writes the records. The device's records
 * change ahead of the back end's answer, so a refusal that comes later makes the device fetch the
 * server's state again. The cheat methods drive the same steps with made-up results.
 */
#include "features/encounters/logic/EncounterProgression.h"

#include <algorithm>
#include <utility>

#include "base/Bind.h"
#include "battle/definitions/levels/Level.h"
#include "battle/flow/GameStats.h"
#include "battle/modes/EncounterEndData.h"
#include "battle/modes/GameEndData.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "battle/modes/UnitLootDecider.h"
#include "battle/replay/BattleProgressionData.h"
#include "content/GameConfig.h"
#include "content/loot/Reward.h"
#include "content/schedules/EnergyConfig.h"
#include "content/store/PurchaseContext.h"
#include "content/world/LocationConfig.h"
#include "core/events/DelegateHelper.h"
#include "core/events/GlobalEvents.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "features/energy/logic/EnergyProgression.h"
#include "features/quests/logic/QuestsProgression.h"
#include "features/store/logic/ProductProgression.h"
#include "features/units/logic/UnitProgression.h"
#include "messages/client/LevelPlayData.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "platform/tracking/UserAcquisitionAlgorithmsTrackingService.h"
#include "progress/UserProgressionData.h"
#include "progress/bounties/BountiesProgressionData.h"
#include "progress/bounties/BountyProgressionData.h"
#include "progress/caves/TreasureCaveProgressionData.h"
#include "progress/caves/TreasureCavesProgressionData.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progress/encounters/BossArenaEncounter.h"
#include "progress/encounters/BountyEncounter.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/EncounterUtil.h"
#include "progress/encounters/GuildBossEncounter.h"
#include "progress/encounters/GuildChallengeEncounter.h"
#include "progress/encounters/HeroChallengeEncounter.h"
#include "progress/encounters/TreasureCavesEncounter.h"
#include "progress/energy/EnergyProgressionData.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/hero/HeroSpellsProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/locations/LocationProgressionData.h"
#include "progress/locations/LocationState.h"
#include "progress/locations/LocationStateResolver.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progress/store/StoreProgressionData.h"
#include "progress/units/GameModeLineups.h"
#include "progress/units/TeamGenerator.h"
#include "progress/units/UnitCalculator.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "services/events/GameEventService.h"
#include "services/sync/GameStateSynchronizer.h"
#include "settings/Settings.h"

namespace grix {

// The synchronizer is owned here and must not be null. `gameServices` may be null, and the methods
// that use it test for that.
EncounterProgression::EncounterProgression(UserProgression& userProgression, UserProgressionData& userProgressionData,
                                           Settings& settings, const GameConfig& gameConfig,
                                           std::unique_ptr<IEncounterSynchronizer> encounterSynchronizer,
                                           GameServices* gameServices)
    : userProgression(userProgression),
      userProgressionData(userProgressionData),
      settings(settings),
      gameConfig(gameConfig),
      encounterSynchronizer(std::move(encounterSynchronizer)),
      gameServices(gameServices) {
    // The `this->` is needed: the parameter of the same name hides the member and has been moved
    // from, so without it these lines would go through a null pointer.
    this->encounterSynchronizer->onStartRefusedAfterItBegan.Subscribe(this, &EncounterProgression::OnStartRefused);
    this->encounterSynchronizer->onEndRefused.Subscribe(this, &EncounterProgression::OnEndRefused);
    this->encounterSynchronizer->onCutShortLossTaken.Subscribe(this, &EncounterProgression::OnCutShortLossTaken);
}

EncounterProgression::~EncounterProgression() = default;

// Starting

bool EncounterProgression::WasStartRefused(const std::string& gameRoundId) const {
    // An empty id means no round and never counts as refused.
    return !gameRoundId.empty() && refusedGameRounds.contains(gameRoundId);
}

void EncounterProgression::OnStartRefused(const std::string& gameRoundId, const Error& error) {
    static_cast<void>(error);
    // Recorded before the event below is raised, so that a listener asking WasStartRefused already
    // gets true.
    refusedGameRounds.insert(gameRoundId);
    startRefusalUntold = true;
    // Whatever the device made of the battle: its start, and perhaps its end and loot.
    TakeBackTheServersRecord();
    onEncounterStartRefused(gameRoundId);
}

void EncounterProgression::KeepReportOfBattle(const std::string& gameRoundId, const LevelPlayData& levelPlayData) {
    BattleProgressionData& round = userProgressionData.gameRound;
    // A report is kept only for the round now stored. The empty id is ruled out first, since it
    // would otherwise match a stored round that has no id.
    if (gameRoundId.empty() || round.battle.gameRoundId != gameRoundId) {
        return;
    }
    round.battleReport = GameEventService::ToLevelPlayDataDto(&levelPlayData);
    round.Save();
}

const std::string& EncounterProgression::GetUntoldCutShortBattle() const {
    // Returns a reference into the stored round, empty when there is nothing to tell.
    // CutShortBattleTold clears that same string, so a caller that needs the id afterwards must
    // copy it first.
    return userProgressionData.gameRound.cutShortLocationId;
}

std::string EncounterProgression::GetCutShortNotice() const {
    const std::string& locationId = GetUntoldCutShortBattle();
    const LocationConfig* location = locationId.empty() ? nullptr : gameConfig.GetLocation(locationId, false);
    // Without an id, or with one the config does not know, the type falls back to Campaign. That
    // has no case of its own below and so ends in the general notice.
    switch (location != nullptr ? location->type : LocationType::Campaign) {
        case LocationType::Bounty:
            return "term:ui/battle_cut_short_bounty";
        case LocationType::TreasureCaves:
            return "term:ui/battle_cut_short_treasure_caves";
        case LocationType::Pvp:
            return "term:ui/battle_cut_short_arena";
        case LocationType::GuildBoss:
            return "term:ui/battle_cut_short_guild_boss";
        case LocationType::Crusade:
            return "term:ui/battle_cut_short_crusade";
        case LocationType::TreasureCavesEvent:
        case LocationType::RainbowEvent:
        case LocationType::BossArena:
        case LocationType::TreasureHuntEvent:
            return "term:ui/battle_cut_short_event";
        default:
            return "term:ui/battle_cut_short";
    }
}

void EncounterProgression::CutShortBattleTold() {
    // Clearing the id is what marks the battle as told; saving at once keeps the notice from
    // coming back after a restart.
    userProgressionData.gameRound.cutShortLocationId.clear();
    userProgressionData.gameRound.Save();
}

void EncounterProgression::OnCutShortLossTaken(const std::string& locationId) {
    // The back end counted the loss as its mode counts one (a cave's run, the arena's rating, an event's tries and
    // score), which the device never played out: it takes the back end's record. A campaign loss changes nothing that
    // the device keeps. (The crusade and the guild boss end their battles themselves, as their records hold them.)
    const LocationConfig* location = gameConfig.GetLocation(locationId, false);
    if (location != nullptr && !location->IsCampaignLocationType()) {
        TakeBackTheServersRecord();
    }
}

bool EncounterProgression::WasEndRefused(const std::string& gameRoundId) const {
    return !gameRoundId.empty() && refusedEndRounds.contains(gameRoundId);
}

void EncounterProgression::OnEndRefused(const std::string& gameRoundId, const Error& error) {
    static_cast<void>(error);
    // As with a refused start, the round is recorded before listeners hear of it, so WasEndRefused
    // answers true inside their handlers.
    refusedEndRounds.insert(gameRoundId);
    // The battle's result and its loot.
    TakeBackTheServersRecord();
    onEncounterEndRefused(gameRoundId);
}

void EncounterProgression::TakeBackTheServersRecord() {
    if (gameServices == nullptr) {
        return;
    }
    // Set before the state is asked for: after a refusal the device's records are expected to
    // differ from the server's, and that difference is not to be treated as a discrepancy.
    gameServices->gameStateSynchronizer.Debug_SetSkipNextDiscrepancyCheck();
    // The refusal's answer may carry no state; the device then asks for the whole of it.
    gameServices->clientApi.SyncGameStateFromServer();
}

// Starts with the server's present time. The overload below takes the time as a parameter, so that
// its checks and the synchronizer all work with the same moment.
void EncounterProgression::StartEncounter(const std::shared_ptr<Encounter>& encounter,
                                          StartEncounterCompleted startEncounterCompletedCallback,
                                          std::shared_ptr<const Product> startEncounterProduct, bool cheat,
                                          bool cheatOffline, bool cheatEnergy) {
    StartEncounter(encounter, TimeManager::ServerTimeUtc(), std::move(startEncounterCompletedCallback),
                   std::move(startEncounterProduct), cheat, cheatOffline, cheatEnergy);
}

// Returns the reason for a refusal, or an empty string when the event may be played. A missing
// event is refused even for a cheat, because callers go on to use the event's record; a cheat
// waives both the availability and the cooldown, `waiveCooldown` the cooldown alone.
std::string EncounterProgression::CheckLiveEvent(const Encounter& encounter, DateTime serverNow, bool cheat,
                                                 bool waiveCooldown) const {
    const std::shared_ptr<LiveEventProgressionData> liveEvent =
        userProgressionData.liveEvents.GetLiveEventProgressionData(encounter.liveEventId);
    if (liveEvent == nullptr) {
        return "Missing live event: " + encounter.liveEventId;
    }
    if (!cheat && !liveEvent->IsAvailableToPlay()) {
        return "Live event is not available to play " + encounter.liveEventId;
    }
    if (!waiveCooldown && !cheat && liveEvent->IsStartEncounterOnCooldown(serverNow)) {
        return "Live event start encounter is on cooldown " + encounter.liveEventId;
    }
    return {};
}

// Empty when the start is allowed. Any one of four things allows it: the location's own state, a
// product given for the start, the location being the game's first, or a cheat. A location without
// a state counts as one that can't start.
std::string EncounterProgression::CheckLocationState(const Encounter& encounter, DateTime serverNow,
                                                     bool startProductGiven, bool cheat) const {
    const std::shared_ptr<LocationState> state =
        userProgressionData.locationStateResolver.GetLocationState(*encounter.location, serverNow, false);
    const bool canStart = state != nullptr && state->canStart;
    if (canStart || startProductGiven || encounter.location == gameConfig.standardLocations.firstLocation || cheat) {
        return {};
    }
    return "Can't start encounter";
}

// The order matters: the checks that merely look come first, the purchase is the last step that
// can refuse, and the start's energy is spent after it. A check added after the purchase could
// refuse a player who has already paid.
void EncounterProgression::StartEncounter(const std::shared_ptr<Encounter>& encounterPointer, DateTime serverNow,
                                          StartEncounterCompleted startEncounterCompletedCallback,
                                          std::shared_ptr<const Product> startEncounterProduct, bool cheat,
                                          bool cheatOffline, bool cheatEnergy) {
    const Encounter& encounter = *encounterPointer;
    const LocationConfig& location = *encounter.location;
    // Reports a refusal through the callback. The energy check below goes to StartEncounterError
    // directly, because it has an error code of its own.
    const auto refuse = [&](const std::string& message) {
        StartEncounterError(startEncounterCompletedCallback, "NOT_ALLOWED", message);
    };

    if (encounter.lineupRestriction && !encounter.PlayerLineupMatchesRestrictions(userProgressionData)) {
        return refuse("Lineup not allowed");
    }
    if (encounter.equippedSpellsFilters && !encounter.PlayerSpellsMatchesRestrictions()) {
        return refuse("Equipped spell not allowed");
    }
    if (!IsValidPvpLineup(location.GetGameMode())) {
        return refuse("Can't play PvP without full lineup");
    }
    if (encounter.treasureCavesEncounter) {
        const std::string progressId = encounter.GetTreasureCaveProgressId();
        const auto cave = userProgressionData.treasureCaves.GetTreasureCave(progressId);
        // A cave without a record yet has no completed set, so it passes.
        if (cave != nullptr && cave->IsSetCompleted()) {
            return refuse("Can't start treasure caves when set is completed: " + progressId);
        }
    }
    if (!encounter.liveEventId.empty()) {
        // A product given for the start buys off the event's cooldown but not its availability.
        const std::string refusal = CheckLiveEvent(encounter, serverNow, cheat, startEncounterProduct != nullptr);
        if (!refusal.empty()) {
            return refuse(refusal);
        }
    }
    const DateTime clientNow = TimeManager::CurrentClientTimeUtc();
    {
        const std::string refusal = CheckLocationState(encounter, serverNow, startEncounterProduct != nullptr, cheat);
        if (!refusal.empty()) {
            return refuse(refusal);
        }
    }

    // The check asks for the whole cost, though only the start part is spent now.
    const int startEnergyCost =
        gameConfig.energy->GetStartEncounterEnergyCost(encounter.totalEnergyCost, encounter.liveEventId);
    // With a total cost of 6, of which 2 falls due at the start, a player who can spend only 5 is
    // refused although 2 would do for now. CompleteEncounterInternal charges what the completion
    // costs.
    if (!userProgressionData.energy.CanSpendEnergy(encounter.totalEnergyCost, clientNow)) {
        if (!cheatEnergy) {
            return StartEncounterError(startEncounterCompletedCallback, "NOT_ENOUGH_ENERGY",
                                       "Not enough energy to start encounter");
        }
        // Tops the energy up so that the spending below has something to draw on. The balance is
        // not checked a second time.
        userProgression.energyProgression->Cheat_Energy(cheatEnergyAmount);
    }

    // A cheat skips the purchase, yet the product it was given still counts in the cooldown and
    // location checks above.
    if (startEncounterProduct != nullptr && !cheat) {
        int amount = 1;
        if (encounter.bossArenaEncounter || encounter.heroChallenge) {
            const std::shared_ptr<LiveEventProgressionData> liveEvent =
                userProgressionData.liveEvents.GetLiveEventProgressionData(encounter.liveEventId);
            const int cost = liveEvent != nullptr && !liveEvent->lineup.lineup.empty()
                                 ? liveEvent->GetPlayPassCostForUnits(encounter.playerUnitTypes, serverNow)
                                 : 0;
            // At least one is bought: a cost of 0, as for an event with an empty line-up, gives 1,
            // while a cost of 3 gives 3. Other kinds of encounter keep the amount of 1.
            amount = std::max(1, cost);
        }
        if (!userProgressionData.store.CanPurchaseProduct(startEncounterProduct, amount, false)) {
            return refuse("Can't start encounter, can't purchase product");
        }
        if (!userProgression.productProgression->PurchaseProduct(startEncounterProduct, false, PurchaseContext::PreGame,
                                                                 amount, &location, encounter.liveEventId, nullptr,
                                                                 ProductProgression::PurchaseProductSettings{})) {
            return refuse("Can't start encounter, failed to purchase product");
        }
    }

    // Raised once nothing can refuse any more and before the energy is spent, so listeners still
    // see the energy as it was.
    onEncounterStarting();
    userProgressionData.energy.SpendEnergy(startEnergyCost, clientNow);
    if (gameServices != nullptr && &location == gameConfig.standardLocations.firstLocation) {
        const std::shared_ptr<LocationProgressionData> progress =
            userProgressionData.locations.GetLocationProgress(&location);
        // The tutorial's beginning is tracked while the first location has no record of an earlier
        // start, so playing it again later does not count as another beginning.
        if (progress == nullptr || !progress->startedOnce) {
            gameServices->userAcquisitionAlgorithmsTrackingService->TrackTutorialBegin();
        }
    }
    // The same condition as for the purchase above, so a cheat that was given a product is not
    // reported as paid.
    const bool payToPlay = startEncounterProduct != nullptr && !cheat;
    encounterSynchronizer->StartEncounter(encounterPointer, clientNow, serverNow,
                                          Bind(this,
                                               [this, callback = std::move(startEncounterCompletedCallback)](
                                                   std::optional<StartEncounterResponse> response, MaybeError error) {
                                                   // The caller hears the answer before the event's
                                                   // listeners do. The event follows an answer with an
                                                   // error too, so it tells that the start was
                                                   // answered, not that it succeeded.
                                                   CallIfSet(callback, std::move(response), std::move(error));
                                                   onEncounterStarted();
                                               }),
                                          cheat, cheatOffline, payToPlay);
}

// Auto-winning

void EncounterProgression::AutoWinEncounter(const std::shared_ptr<Encounter>& encounterPointer, DateTime serverNow,
                                            CompleteEncounterCompleted autoWinEncounterCompletedCallback, bool cheat,
                                            bool cheatEnergy) {
    // Wins without a battle. The checks run much as in StartEncounter, but no product can stand in
    // for the cooldown or the location's state, and a live event must also allow the auto-win for
    // the team's power.
    const Encounter& encounter = *encounterPointer;
    const LocationConfig& location = *encounter.location;
    const auto refuse = [&](const std::string& errorCode, const std::string& message) {
        CompleteEncounterError(autoWinEncounterCompletedCallback, errorCode, message);
    };
    if (encounter.lineupRestriction && !encounter.PlayerLineupMatchesRestrictions(userProgressionData)) {
        return refuse("NOT_ALLOWED", "Lineup not allowed");
    }
    if (!IsValidPvpLineup(location.GetGameMode())) {
        return refuse("NOT_ALLOWED", "Can't play PvP without full lineup");
    }
    if (encounter.treasureCavesEncounter) {
        const std::string progressId = encounter.GetTreasureCaveProgressId();
        const auto cave = userProgressionData.treasureCaves.GetTreasureCave(progressId);
        if (cave != nullptr && cave->IsSetCompleted()) {
            return refuse("NOT_ALLOWED", "Can't start treasure caves when set is completed: " + progressId);
        }
    }
    // Both stay 0 outside live events, where no power is required and no score is given.
    int power = 0;
    int score = 0;
    if (!encounter.liveEventId.empty()) {
        const std::string refusal = CheckLiveEvent(encounter, serverNow, cheat, false);
        if (!refusal.empty()) {
            return refuse("NOT_ALLOWED", refusal);
        }
        const std::shared_ptr<LiveEventProgressionData> liveEvent =
            userProgressionData.liveEvents.GetLiveEventProgressionData(encounter.liveEventId);
        // `liveEvent` needs no null test here, since CheckLiveEvent has already refused a missing
        // event, for cheats as well.
        const LiveEventEncounterProgressionData* record = liveEvent->GetEncounter(encounter.encounterIndex);
        if (record == nullptr || !record->autoWinPower) {
            return refuse("NOT_ALLOWED", "Live event encounter doesn't support auto win");
        }
        const HeroStats heroStats = userProgressionData.hero.GetHeroStatsIncludingBuffsEquipmentUnits(
            &location, encounter.playerUnits, encounter.unitModifiers);
        power = UnitCalculator::GetTeamPowerFromHeroStatsWithHeroContribution(encounter.playerUnits, heroStats.stats,
                                                                              gameConfig, false);
        // Equal power is enough: with 1000 required, 999 is refused and 1000 passes. A cheat is
        // held to this as well.
        if (power < *record->autoWinPower) {
            return refuse("NOT_ALLOWED", fmt::format("Live event encounter doesn't support auto win for power: {} "
                                                     "expected at least {}",
                                                     power, *record->autoWinPower));
        }
        score = record->autoWinScore;
    }
    {
        const std::string refusal = CheckLocationState(encounter, serverNow, false, cheat);
        if (!refusal.empty()) {
            return refuse("NOT_ALLOWED", refusal);
        }
    }
    const DateTime clientNow = TimeManager::CurrentClientTimeUtc();
    if (!userProgressionData.energy.CanSpendEnergy(encounter.totalEnergyCost, clientNow)) {
        if (!cheatEnergy) {
            return refuse("NOT_ENOUGH_ENERGY", "Not enough energy to start encounter");
        }
        userProgression.energyProgression->Cheat_Energy(cheatEnergyAmount);
    }
    // The whole cost is spent at once. StartEncounter spends the start's part alone and leaves the
    // rest to CompleteEncounterInternal, which an auto-win does not pass through here.
    userProgressionData.energy.SpendEnergy(encounter.totalEnergyCost, clientNow);
    encounterSynchronizer->AutoWinEncounter(encounterPointer, power, score, serverNow,
                                            std::move(autoWinEncounterCompletedCallback), cheat);
}

// Completing

void EncounterProgression::CompleteEncounter(const std::shared_ptr<Encounter>& encounter,
                                             const LevelPlayData* levelPlayData,
                                             const EncounterEndData& encounterEndData,
                                             CompleteEncounterCompleted completeCallback,
                                             FailEncounterCompleted failEncounterCallback) {
    const LocationConfig* location = encounter->location;
    // The first location's end is settled before listeners hear of it: all states are worked out
    // anew, and those of the first two locations are saved.
    if (location == gameConfig.standardLocations.firstLocation) {
        userProgressionData.locationStateResolver.RecalculateAllLocationStates();
        userProgressionData.locationStateResolver.SaveStateForLocation(gameConfig.standardLocations.firstLocation);
        userProgressionData.locationStateResolver.SaveStateForLocation(gameConfig.standardLocations.secondLocation);
    }
    // Raised before CompleteEncounterInternal writes the result, so listeners still find the
    // records as they were before this battle. Those that need the new state listen to
    // onEncounterCompletedAndStateUpdated.
    onEncounterCompleted(encounter, encounterEndData, false);
    if (!encounterEndData.victory) {
        // A raid attempt is used up by victories only, so a loss gives it back.
        userProgressionData.locations.ReturnRaidableLocationAttempt(*encounter);
    }
    // The end record is copied, since the answer may come after the caller's has gone.
    auto endData = std::make_shared<EncounterEndData>(encounterEndData);
    CompleteEncounterInternal(encounter, levelPlayData, encounterEndData,
                              Bind(this,
                                   [this, encounter, endData, callback = std::move(completeCallback)](
                                       MaybeError error, std::optional<CompleteEncounterResponse> response) {
                                       // On success the caller hears first and the event's
                                       // listeners second; on failure, below, it is the other way
                                       // round. Code that relies on one order must not assume it
                                       // for both outcomes.
                                       CallIfSet(callback, error, response);
                                       onEncounterCompletedAndStateUpdated(encounter, *endData, response);
                                   }),
                              Bind(this, [this, encounter, endData, callback = std::move(failEncounterCallback)](
                                             MaybeError error, std::optional<CompleteEncounterResponse> response) {
                                  onEncounterCompletedAndStateUpdated(encounter, *endData, response);
                                  CallIfSet(callback, error, response);
                              }));
}

// Writes the battle's result into the player's records and hands it to the synchronizer. It raises
// no encounter events of its own: callers raise them before and after. `levelPlayData` may be
// null, and then the damage and the health left count as 0 and no spells are consumed.
void EncounterProgression::CompleteEncounterInternal(const std::shared_ptr<Encounter>& encounterPointer,
                                                     const LevelPlayData* levelPlayData,
                                                     const EncounterEndData& encounterEndData,
                                                     CompleteEncounterCompleted completeCallback,
                                                     FailEncounterCompleted failEncounterCompletedCallback) {
    const Encounter& encounter = *encounterPointer;
    const LocationConfig& location = *encounter.location;
    const int encounterIndex = encounter.encounterIndex;
    const bool victory = encounterEndData.victory;
    const DateTime clientNow = TimeManager::CurrentClientTimeUtc();

    // Read from the battle's live state, so a caller that wants another score must set it there
    // before calling, as the cheat does. Without a battle config the score is 0.
    const int bossScore = encounter.bossArenaEncounter && encounter.bossArenaEncounter->battleConfig
                              ? encounter.bossArenaEncounter->battleConfig->state.currentScore
                              : 0;
    userProgressionData.ftue.OnCompleteEncounter(gameConfig, clientNow);
    // Not const although the play data is: the spells' step at the end adds the experience gained
    // to this shared record, where the caller can read it after the return.
    GameEndData* gameEndData = levelPlayData != nullptr ? levelPlayData->gameEndData.get() : nullptr;
    // A win's last strike may take the other side past zero, where the report keeps it; the records of what is left
    // of an encounter's health stop at 0.
    const int enemyHpLeft = gameEndData != nullptr ? std::max(0, gameEndData->enemyHpLeft) : 0;
    // Unlike the health left, the damage is passed on as reported: a last strike that takes the
    // enemy from 40 to -10 leaves 0 health here, while the damage stays whatever the battle
    // counted.
    const int damageDealtToEnemy = gameEndData != nullptr ? gameEndData->damageDealtToEnemy : 0;
    if (const auto progress = userProgressionData.locations.GetLocationProgress(&location)) {
        progress->AddStartLocationLockBufferedAttempts(location.startLocationLockCooldown, 1);
    }
    // Must be read before the locations record the win further down. Read after it, a first
    // victory would look like a repeat and get a repeat's reward and energy cost.
    const bool encounterCompletedBefore =
        userProgressionData.locations.HasCompletedEncounterOnce(&location, encounterIndex);

    const int completionEnergy =
        gameConfig.energy->GetCompleteEncounterEnergyCost(location, encounterIndex, encounterCompletedBefore, victory);
    if (completionEnergy >= 1) {
        userProgressionData.energy.SpendEnergy(completionEnergy, clientNow, true);
    }
    if (encounter.guildChallenge) {
        userProgressionData.liveEvents.CompleteGuildChallengeEncounter(
            encounter.liveEventId, encounter.guildChallenge->encounterSetId, encounterIndex, enemyHpLeft);
    }
    if (encounter.heroChallenge) {
        userProgressionData.liveEvents.CompleteHeroChallengeEncounter(
            encounter.liveEventId, encounter.heroChallenge->boutId, encounterIndex, victory);
    }
    if (location.type == LocationType::BossArena) {
        userProgressionData.liveEvents.UpdateBestRunOnBoss(
            userProgressionData.liveEvents.GetLiveEventProgressionData(encounter.liveEventId).get(), encounterIndex,
            damageDealtToEnemy);
    }
    // Wins and losses are both recorded for a cave, together with the loot of the enemies killed.
    // Without a battle config the score is 0.
    if (encounter.treasureCavesEncounter) {
        const int score = encounter.treasureCavesEncounter->battleConfig
                              ? encounter.treasureCavesEncounter->battleConfig->state.currentScore
                              : 0;
        userProgressionData.treasureCaves.CompleteEncounter(encounter.GetTreasureCaveProgressId(), victory, score,
                                                            &encounterEndData.enemiesKilledLoot);
    }
    std::shared_ptr<const Reward> reward;
    if (victory) {
        userProgressionData.locations.CompleteEncounter(&location, encounter.liveEventType, encounterIndex);
        if (encounter.bounty) {
            // A bounty that belongs to a live event is recorded with the event; an ordinary one is
            // found by its progress id, and if there is no such bounty nothing is recorded.
            if (encounter.liveEventType == LiveEventType::Bounty) {
                userProgressionData.liveEvents.OnCompleteBountyEventEncounter(encounter.liveEventId);
            } else if (const auto bounty =
                           userProgressionData.bounties.GetBounty(encounter.GetBountyProgressId(), true)) {
                bounty->CompleteEncounter(encounterIndex);
            }
        }
        // Set for a victory alone, so the synchronizer gets a null reward after a loss. The
        // argument tells a first completion from a repeat.
        reward = encounter.GetReward(!encounterCompletedBefore);
        if (reward) {
            // The experience waits in the inbox until PopAndApplyDelayedXp gives it to the hero.
            // The cheat methods below call that themselves.
            userProgressionData.inbox.AddDelayedXp(reward->xp);
        }
    }
    // Called for wins and losses alike, and with an empty event id when the encounter belongs to
    // no event.
    userProgressionData.liveEvents.CompleteLiveEventEncounter(encounter.liveEventId, encounterIndex, victory,
                                                              enemyHpLeft, damageDealtToEnemy, bossScore);

    // An encounter that completes offline is answered inside this call.
    encounterSynchronizer->CompleteEncounter(
        encounterPointer, victory, encounterCompletedBefore, reward, encounterEndData.enemiesKilled,
        encounterEndData.enemiesKilledLoot, levelPlayData, encounterEndData.gameRoundId, encounterEndData.delayedLoot,
        bossScore, std::move(completeCallback), std::move(failEncounterCompletedCallback), encounterEndData.cheated);

    // The records from here on are written after the result has been handed over. When the answer
    // comes inside that call, its callbacks have already run and have seen these records as they
    // were before the battle.
    userProgressionData.pvp.CompletePvpEncounter(encounter.pvp.get(), victory, encounterEndData.reducedPvpRatingLoss);
    userProgressionData.crusades.CompleteEncounter(encounter, victory);
    if (location.type == LocationType::TreasureCavesEvent) {
        userProgressionData.liveEvents.CompleteTreasureCavesEventEncounter(encounter.liveEventId,
                                                                           &encounterEndData.enemiesKilledLoot);
    }
    if (location.GetGameMode() == GameMode::GuildBoss && encounter.guildBoss) {
        // The member tables show the battle's damage as the boss's health shows it.
        userProgressionData.guild.CountOwnGuildBossBattle(encounterIndex, encounter.guildBoss->setId,
                                                          encounterEndData.gameRoundId, damageDealtToEnemy);
        userProgressionData.guild.CompleteGuildBossEncounter(encounterIndex, enemyHpLeft, encounter.guildBoss->setId,
                                                             victory);
    }
    if (gameEndData != nullptr) {
        // One charge goes for each logged use, so a spell cast three times loses three charges,
        // and the experience from all three is added up.
        for (const SpellInGameEvent& spellEvent : gameEndData->gameStats.inGameEvents.GetEvents<SpellInGameEvent>()) {
            const ItemConfig* spellItem = gameConfig.GetItem(spellEvent.itemId, false);
            gameEndData->actualDiskXpGained += userProgressionData.heroSpells.ConsumeHeroSpell(spellItem, 1, true);
        }
    }
    // Saved once at the end, so that the one save covers all the changes above.
    userProgressionData.SaveNow();
}

// Hands the loss straight to the synchronizer, with no callback, no event and none of the records
// that CompleteEncounterInternal writes.
void EncounterProgression::FailEncounterSilently(const std::string& locationId, const std::string& gameRoundId) {
    encounterSynchronizer->FailEncounterSilently(locationId, gameRoundId);
}

void EncounterProgression::FailEncounterSilentlyForCrusade(
    const std::string& gameRoundId, const std::vector<CrusadeGameRoundEvent>& crusadeGameRoundEvents) {
    // The crusade's location may be missing from the config, and then an empty id is sent with the
    // round's events.
    const LocationConfig* crusade = gameConfig.standardLocations.crusade;
    encounterSynchronizer->FailEncounterSilentlyForCrusade(crusade != nullptr ? crusade->id : std::string(),
                                                           gameRoundId, crusadeGameRoundEvents);
}

// Only PvP demands that all units of the line-up are in place; other modes pass without looking.
bool EncounterProgression::IsValidPvpLineup(GameMode gameMode) const {
    if (gameMode != GameMode::Pvp) {
        return true;
    }
    return userProgression.unitProgression->HasAllUnitsInLineup(GameMode::Pvp,
                                                                GameModeLineups::GetLineupId(GameMode::Pvp));
}

void EncounterProgression::StartEncounterError(const StartEncounterCompleted& callback, const std::string& errorCode,
                                               const std::string& message) {
    Error error(errorCode, message);
    // Logged before the error is moved into the callback, because it can't be read after that. If
    // the callback is unset, the log is all that remains of the refusal.
    GrixLogger::LogError(error.GetErrorMessage());
    CallIfSet(callback, std::nullopt, std::move(error));
}

void EncounterProgression::CompleteEncounterError(const CompleteEncounterCompleted& callback,
                                                  const std::string& errorCode, const std::string& message) {
    Error error(errorCode, message);
    GrixLogger::LogError(error.GetErrorMessage());
    // The completion's callback takes the error first and the response second, the reverse of the
    // start's callback in StartEncounterError.
    CallIfSet(callback, std::move(error), std::nullopt);
}

// Developer operations

void EncounterProgression::Cheat_StartAndCompleteEncounter(const std::shared_ptr<Encounter>& encounter,
                                                           StartEncounterCompleted encounterStartedCallback,
                                                           CompleteEncounterCompleted encounterCompletedCallback,
                                                           bool cheat, bool cheatEnergy, bool cheatStartOffline) {
    GlobalEvents::RequestRedDotUpdate();
    StartEncounter(encounter, TimeManager::ServerTimeUtc(),
                   Bind(this,
                        [this, encounter, cheat, startedCallback = std::move(encounterStartedCallback),
                         completedCallback = std::move(encounterCompletedCallback)](
                            std::optional<StartEncounterResponse> response, MaybeError error) {
                            if (DelegateHelper::IsValidCallback(startedCallback)) {
                                // Both values are passed without being moved, since they are read
                                // again below.
                                startedCallback(response, error);
                            }
                            // A start refused by StartEncounter's own checks comes through here
                            // too. The completed callback is then never called, so a caller must
                            // look for errors in the started callback.
                            if (error || !response) {
                                return;
                            }
                            // The loot is rolled with the seed that the start's answer gave for
                            // this round.
                            LevelPlayData levelPlayData =
                                GetLevelPlayDataForCheat(*encounter, response->startGameSeeds.unitLootSeed, gameConfig);
                            const GameEndData& gameEndData = *levelPlayData.gameEndData;
                            const DummyEncounterEndData endData(
                                response->gameRoundId, true, cheat, gameEndData.gameStats.enemiesKilledLoot,
                                gameEndData.gameStats.enemiesKilled, gameEndData.damageDealtToEnemy);
                            // Follows the order of CompleteEncounter: this event, then the
                            // records, then the event for the updated state.
                            onEncounterCompleted(encounter, endData, false);
                            if (encounter->treasureCavesEncounter && encounter->treasureCavesEncounter->battleConfig) {
                                auto& battleConfig = *encounter->treasureCavesEncounter->battleConfig;
                                // The scores are set before CompleteEncounterInternal, which reads
                                // them from the battle configs. Reaching the cave's target makes
                                // the faked run a full one.
                                battleConfig.state.currentScore = battleConfig.targetScore;
                            }
                            if (encounter->bossArenaEncounter && encounter->bossArenaEncounter->battleConfig) {
                                encounter->bossArenaEncounter->battleConfig->state.currentScore = 1000;
                            }
                            // No failure callback is given, so what the caller hears of the
                            // completion comes through `completedCallback` alone.
                            CompleteEncounterInternal(encounter, &levelPlayData, endData, completedCallback, nullptr);
                            // Must follow the completion, which is what puts the victory's
                            // experience into the inbox.
                            userProgressionData.inbox.PopAndApplyDelayedXp();
                            // Raised with an empty response and without waiting for the back end's
                            // answer.
                            onEncounterCompletedAndStateUpdated(encounter, endData, CompleteEncounterResponse());
                            GlobalEvents::RequestRedDotUpdate();
                        }),
                   nullptr, cheat, cheatStartOffline, cheatEnergy);
}

// Makes up the record of a won battle for an encounter that nobody played. Apart from cave kills
// and the damage set near the end, the values keep their defaults, so no spell uses are reported.
LevelPlayData EncounterProgression::GetLevelPlayDataForCheat(const Encounter& encounter, int unitLootSeed,
                                                             const GameConfig& /*gameConfig*/) {
    auto gameEndData = std::make_shared<GameEndData>();
    gameEndData->endReason = LevelPlayData::LevelEndReason::Win;
    if (encounter.treasureCavesEncounter && encounter.treasureCavesEncounter->battleConfig) {
        const TreasureCavesBattleConfig& battleConfig = *encounter.treasureCavesEncounter->battleConfig;
        std::optional<MaxLootConfigDto> maxLoot;
        if (encounter.maxLoot) {
            maxLoot = *encounter.maxLoot;
        }
        UnitLootDecider decider(unitLootSeed, std::nullopt, maxLoot, encounter.unitLootNodeOverrides);
        constexpr int lootUnitLevel = 10;
        // One kill is made up for each point of the target: a target of 20 gives 20 kills of the
        // loot unit at level 10. The decider turns them into loot from the seed, within the
        // encounter's loot limits.
        for (int kill = 0; kill < battleConfig.targetScore; ++kill) {
            decider.UnitKilled(battleConfig.lootUnit, lootUnitLevel);
            gameEndData->gameStats.enemiesKilled.push_back({.unit = battleConfig.lootUnit, .unitLevel = lootUnitLevel});
        }
        gameEndData->gameStats.enemiesKilledLoot = decider.GetEnemiesKilledLoot();
    }
    // Where an enemy's health carries over between battles, the damage is set to the health there
    // was to take: a guild boss's current health, or the enemy's health at the start of this
    // encounter.
    if (encounter.guildBoss) {
        gameEndData->damageDealtToEnemy = encounter.guildBoss->currentHp;
    } else if (encounter.persistedEnemyHp) {
        gameEndData->damageDealtToEnemy = encounter.enemyStartHp;
    }
    return LevelPlayData(encounter.level != nullptr ? encounter.level->data.id : std::string(), std::move(gameEndData));
}

void EncounterProgression::Cheat_CompleteEncounterAndStartNext(const std::shared_ptr<Encounter>& encounter,
                                                               const std::shared_ptr<Encounter>& nextEncounter,
                                                               const std::string& currentLocationGameRoundId,
                                                               StartEncounterCompleted startEncounterCallback) {
    // Without a round there is nothing to complete, so the next encounter starts at once. The last
    // argument leaves the energy cheat off here and below, so a player short of energy is still
    // refused.
    if (currentLocationGameRoundId.empty()) {
        StartEncounter(nextEncounter, TimeManager::ServerTimeUtc(), std::move(startEncounterCallback), nullptr, true,
                       true, false);
        return;
    }
    const DummyEncounterEndData endData(currentLocationGameRoundId, true, true);
    onEncounterCompleted(encounter, endData, false);
    // Null play data means no damage and no spells used; the victory comes from `endData`, whose
    // first flag is true.
    CompleteEncounterInternal(encounter, nullptr, endData,
                              Bind(this,
                                   [this, nextEncounter, callback = std::move(startEncounterCallback)](
                                       MaybeError error, std::optional<CompleteEncounterResponse> /*response*/) {
                                       // The quest at the next location is claimed or started
                                       // before that encounter starts, and whether or not the
                                       // completion succeeded.
                                       userProgression.questsProgression->TryClaimOrStartAnActiveQuestAtLocation(
                                           nextEncounter->location, nullptr);
                                       // After an error the next encounter is not started and its
                                       // callback is not called.
                                       if (!error) {
                                           StartEncounter(nextEncounter, TimeManager::ServerTimeUtc(), callback,
                                                          nullptr, true, true, false);
                                       }
                                   }),
                              nullptr);
    // No result screen follows to show the victory's experience, which the back end has given at once: the hero
    // takes it now, as a developer's whole encounter does, rather than holding it back for the next visit to the map.
    userProgressionData.inbox.PopAndApplyDelayedXp();
}

// Returns false when the encounter can't be cheated, in which case nothing has started and
// `callback` is never called. True means that a start was requested; its outcome, good or bad,
// then comes through `callback`.
bool EncounterProgression::CheatMainStoryEncounter(const LocationConfig* location, int encounterIndex,
                                                   std::function<void(MaybeError)> callback, bool cheat,
                                                   bool cheatEnergy, bool cheatStartOffline) {
    if (location == nullptr || !location->IsMainStory()) {
        return false;
    }
    // Tested here so that a lack of energy shows in the return value. With `cheatEnergy` the test
    // is skipped, and StartEncounter tops the energy up if needed.
    if (!cheatEnergy && !userProgressionData.energy.CanSpendEnergy(location->GetEnergyCost(encounterIndex),
                                                                   TimeManager::CurrentClientTimeUtc())) {
        return false;
    }
    userProgression.unitProgression->AddUnitsToLineupIfNotAlreadyAdded(location->GetGameMode());
    const std::shared_ptr<const LocationState> state =
        userProgressionData.locationStateResolver.GetLocationState(*location, TimeManager::ServerTimeUtc(), false);
    // StartEncounter lets a cheat into a location whose state forbids it, so whether the player
    // has reached the location must be settled here. A missing state counts as locked.
    const bool locked = state == nullptr || !state->reached;
    const Level* level = LocationConfigExtension::GetLevelAsset(*location, encounterIndex);
    // An encounter that is already completed is not won again, and a location meant for
    // development needs its setting switched on.
    if (locked || userProgressionData.locations.IsEncounterCompleted(location->id, encounterIndex) ||
        level == nullptr || (location->dev && !settings.IsDevLocationsEnabled())) {
        return false;
    }
    GrixLogger::LogDebug("Cheat complete encounter: {} {}", location->id, encounterIndex);
    // As the campaign builds it, with its energy cost, which the start and the victory spend as the back end does.
    const std::shared_ptr<Encounter> encounter = EncounterUtil::CreateCampaignEncounter(*location, encounterIndex);
    std::vector<UnitConfig> lineup;
    for (std::optional<UnitConfig>& unit : TeamGenerator::GetStrongestLineupWithRestrictions(
             userProgressionData, encounter->lineupRestriction ? &*encounter->lineupRestriction : nullptr,
             gameConfig)) {
        // Slots that could not be filled come back empty and are skipped: five slots with two
        // empty give a team of three.
        if (unit) {
            lineup.push_back(std::move(*unit));
        }
    }
    encounter->UpdatePlayerUnits(lineup, false);
    Cheat_StartAndCompleteEncounter(
        encounter,
        [callback](std::optional<StartEncounterResponse> /*response*/, MaybeError error) {
            // A start that succeeds says nothing here; the completion's answer below reports it. A
            // start that fails must be reported here, because the completion then never runs.
            if (error) {
                CallIfSet(callback, error);
            }
        },
        [callback](MaybeError error, std::optional<CompleteEncounterResponse> /*response*/) {
            CallIfSet(callback, error);
        },
        cheat, cheatEnergy, cheatStartOffline);
    return true;
}

}  // namespace grix
