/*
 * Sends the start, the end and the auto-win of a battle to the server through the event service
 * and books the results in the player's record. A step takes one of two paths: the device waits
 * for the answer, holding what it needs in a context struct, or it books the step at once and uses
 * the answer for checks, mode state and refusals. The round id made at the start ties together the
 * request, its end, the record on disk and late answers. Starting a battle marks it on disk for
 * the modes that count a cut-short one as lost, and ending it clears the mark. A mark still there
 * at construction is reported as a loss, before a new battle can overwrite it.
 */
#include "features/encounters/logic/EncounterSynchronizer.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "base/Bind.h"
#include "base/Json.h"
#include "battle/definitions/levels/Level.h"
#include "battle/flow/GameStats.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "battle/replay/BattleProgressionData.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/modes/PvpConfig.h"
#include "content/parser/RewardReaders.h"
#include "content/schedules/EnergyConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/events/DelegateHelper.h"
#include "core/events/GlobalEvents.h"
#include "core/logging/GrixLogger.h"
#include "core/math/GlobalRandom.h"
#include "core/text/IdGenerator.h"
#include "core/time/TimeManager.h"
#include "messages/client/LevelPlayData.h"
#include "messages/requests/events/EncounterRequests.h"
#include "messages/responses/EncounterResponses.h"
#include "platform/tracking/FtueTrackingService.h"
#include "progress/UserProgressionData.h"
#include "progress/buffs/BuffsProgressionData.h"
#include "progress/caves/TreasureCaveProgressionData.h"
#include "progress/caves/TreasureCavesProgressionData.h"
#include "progress/encounters/ActiveGameRounds.h"
#include "progress/encounters/CrusadeEncounter.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/GuildBossEncounter.h"
#include "progress/encounters/GuildChallengeEncounter.h"
#include "progress/encounters/HeroChallengeEncounter.h"
#include "progress/encounters/TreasureCavesEncounter.h"
#include "progress/encounters/TreasureHuntEncounter.h"
#include "progress/energy/EnergyProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/items/LootProgressionData.h"
#include "progress/leaderboards/LeaderboardTranslation.h"
#include "progress/leaderboards/LeaderboardsProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/pvp/PvpEncounter.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progress/rewards/LootResultValidator.h"
#include "progress/rewards/RewardResult.h"
#include "progress/rewards/RewardResultParser.h"
#include "progress/small/HighScoreProgressionData.h"
#include "progress/units/UnitCalculator.h"
#include "progress/units/UnitProgress.h"
#include "progress/units/UnitProgressionData.h"
#include "progress/units/UnitSpawnStats.h"
#include "progress/units/UnitTranslation.h"
#include "sdk/events/GameEvent.h"
#include "services/events/GameEventService.h"
#include "services/sync/GameStateSynchronizer.h"
#include "services/sync/ResponseDtoTranslator.h"
#include "settings/Settings.h"

namespace grix {

// What a start that waits for the server must remember until the answer comes. The shared pointer
// keeps the encounter alive for that time, and `location` points at that encounter's own location.
struct EncounterSynchronizer::StartContext {
    std::string gameRoundId;
    std::shared_ptr<Encounter> encounter;
    // The time of the request. A failed start gives the energy back with this time and a
    // successful one reports it as `startedOn`, while the location record takes the time of the
    // answer.
    DateTime clientNow;
    int encounterIndex = 0;
    // Read before the start is booked, because booking it is what makes the location count as
    // started; asking again in the answer could give the other result and spoil the first-time
    // tracking.
    bool locationStartedBefore = false;
    const LocationConfig* location = nullptr;
    StartEncounterInfoDto startEncounterInfoDto;
    bool payToPlay = false;
    bool cheat = false;
    std::optional<std::string> locationId;
    StartEncounterCompleted startEncounterCompletedCallback;
};

// What the answer to a battle's end needs, for wins and defeats alike. It is filled on both paths,
// since the answer is still checked when the device has already booked the result.
struct EncounterSynchronizer::CompleteContext {
    std::string gameRoundId;
    LootResult enemiesKilledLoot;
    std::shared_ptr<Encounter> encounter;
    const LocationConfig* location = nullptr;
    int encounterIndex = 0;
    // The reward that the device expects from its own config. The server's reward result is parsed
    // against it when a win waits for the answer.
    std::shared_ptr<const Reward> reward;
    bool delayedLoot = false;
    bool victory = false;
    // Tells the answer handlers whether the result has still to be booked. When false, the loot
    // and the callback were dealt with as the request went out, and doing them again would pay the
    // player twice.
    bool requiresOnline = false;
    // Filled only when the end waits for the server; otherwise the caller has its result already
    // and this stays empty.
    CompleteEncounterCompleted completeCallback;
    FailEncounterCompleted failEncounterCompletedCallback;
};

// What an auto-win needs when its answer comes. Start and completion are booked together at that
// point, so this holds the data of both.
struct EncounterSynchronizer::AutoWinContext {
    std::shared_ptr<Encounter> encounter;
    DateTime clientNow;
    std::shared_ptr<const Reward> reward;
    // The power that the device worked out. It is compared with the server's figure and a
    // difference is logged; the win is booked either way.
    int power = 0;
    const LocationConfig* location = nullptr;
    StartEncounterInfoDto startEncounterInfoDto;
    std::string gameRoundId;
    bool cheat = false;
    int encounterIndex = 0;
    int score = 0;
    CompleteEncounterCompleted autoWinEncounterCompletedCallback;
};

// The subscription comes first, so answers to events that an earlier run left in the queue are
// heard from here on. The cut-short battle is then reported before a start can overwrite the
// single record of the battle under way.
EncounterSynchronizer::EncounterSynchronizer(GameEventService& gameEventService,
                                             UserProgressionData& userProgressionData, const GameConfig& gameConfig,
                                             const Settings& settings, FtueTrackingService* ftueTrackingService)
    : gameEventService(gameEventService),
      userProgressionData(userProgressionData),
      gameConfig(gameConfig),
      settings(settings),
      ftueTrackingService(ftueTrackingService) {
    gameEventService.OnRestoredEventAnswered().Subscribe(this, &EncounterSynchronizer::OnRestoredEventAnswered);
    FailBattleCutShort();
}

// Decides which modes get a mark on disk in `SetBattleUnderWay`, and so which battles
// `FailBattleCutShort` can report. The switch has no default, which lets a compiler warn when a
// new location type is added without a decision here.
bool EncounterSynchronizer::CountsACutShortBattleAsLost(const LocationConfig& location) {
    switch (location.type) {
        case LocationType::Campaign:
        case LocationType::CampaignElite:
        case LocationType::CampaignBoss:
        case LocationType::TreasureCaves:
        case LocationType::TreasureCavesEvent:
        case LocationType::Bounty:
        case LocationType::Pvp:
        case LocationType::RainbowEvent:
        case LocationType::BossArena:
        case LocationType::TreasureHuntEvent:
            return true;
        // The crusade and the guild boss keep their own parts of the record, which their progressions end; the
        // tournament forfeits a duel under way when the next one is played, and a guild challenge's duel ends at its
        // time-out.
        case LocationType::GuildBoss:
        case LocationType::Crusade:
        case LocationType::PvpTournament:
        case LocationType::GuildChallenge:
            return false;
    }
    // Reached only by a value that is none of the listed enumerators. Such a location gets no
    // mark, so its battle is not reported as lost.
    return false;
}

// Turns a battle that is still marked as under way at start-up into a loss. It moves the mark to
// `cutShort`, where it waits for the server's answer, and queues the defeat with the report kept
// during the battle.
void EncounterSynchronizer::FailBattleCutShort() {
    StartedEncounterProgressionData& started = userProgressionData.gameRound.battle;
    if (!started.HasUnappliedState()) {
        return;
    }
    // As the crusade's and the guild boss's do, and as a battle given up from its menu: what its start took (the
    // energy, the mode's attempt or entry) stays spent, and the device and the server both count the battle as lost,
    // where it would stay open on the server for ever. The loss reports what was played up to the last turn's end, and
    // the map tells the player.
    GrixLogger::LogDebug("The battle of game round {} at {} was cut short: it counts as lost", started.gameRoundId,
                         started.locationId);
    BattleProgressionData& round = userProgressionData.gameRound;
    // Moving out of an optional leaves it engaged with a moved-from value, so `battleReport` still
    // has to be reset below before the record is saved.
    std::optional<LevelPlayDataDto> report = std::move(round.battleReport);
    // No report was kept when the game closed before one was stored. The server then gets an empty
    // one that ends in a loss, rather than none at all.
    if (!report) {
        const LevelPlayData nothingPlayed = LevelPlayData::Empty(LevelPlayData::LevelEndReason::Loss);
        report = GameEventService::ToLevelPlayDataDto(&nothingPlayed);
    }
    // Copied before `started` is reset. The copy is saved too, so when this run also closes before
    // the answer, `OnRestoredEventAnswered` can still match that answer to the battle in a later
    // run. There is one slot: a newer cut-short battle replaces one that is still unanswered, and
    // the older answer then matches nothing.
    round.cutShort = started;
    // The callback captures its own copy of the round id, because `started` is reset right after
    // this call while the answer may come much later.
    gameEventService.FailEncounter(started.locationId, report, started.gameRoundId,
                                   Bind(this, [this, gameRoundId = started.gameRoundId](
                                                  std::optional<CompleteEncounterResponseDto>, MaybeError error) {
                                       OnCutShortLossAnswered(gameRoundId, error);
                                   }));
    started.Reset();
    round.battleReport.reset();
    round.Save();
}

// Marks the battle as under way on disk, for the modes that count a cut-short one as lost. An
// encounter without a location, or of another mode, leaves the record as it was.
void EncounterSynchronizer::SetBattleUnderWay(const Encounter& encounter, const std::string& gameRoundId) {
    if (encounter.location == nullptr || !CountsACutShortBattleAsLost(*encounter.location)) {
        return;
    }
    userProgressionData.gameRound.battle.Init(encounter.location->id, gameRoundId);
    // The report belongs to the battle before this one. Left in place, it would be sent as this
    // battle's report if the game closed before a new one was kept.
    userProgressionData.gameRound.battleReport.reset();
    // Saved at once, because the mark serves the case where the game closes without warning; a
    // later save might not come.
    userProgressionData.gameRound.Save();
}

// Clears the mark of the battle under way when it belongs to this round. The comparison matters
// for late answers: if round A is refused after round B has begun, B's mark must stay, or B could
// no longer be counted as lost when it is cut short.
void EncounterSynchronizer::EndBattleUnderWay(const std::string& gameRoundId) {
    StartedEncounterProgressionData& started = userProgressionData.gameRound.battle;
    if (gameRoundId.empty() || started.gameRoundId != gameRoundId) {
        return;
    }
    started.Reset();
    userProgressionData.gameRound.battleReport.reset();
    userProgressionData.gameRound.Save();
}

// Writes the game-round record for the two modes that `SetBattleUnderWay` leaves out. It must run
// after the mode's own part has been filled in, since it saves the record as it stands.
void EncounterSynchronizer::SaveTheModesRecordOfTheStart(const Encounter& encounter) {
    // The player's file, which the start saves, does not hold the record: without this a battle of these modes cut
    // short before its first event never ends at the next start.
    if (encounter.crusade || encounter.guildBoss) {
        userProgressionData.gameRound.Save();
    }
}

// Settles the loss sent by `FailBattleCutShort`, whether the answer comes in the same run or,
// through `OnRestoredEventAnswered`, in a later one. An answer for another round does nothing,
// which also covers a battle that `ForgetCutShortBattleWonSince` has dropped in the meantime.
void EncounterSynchronizer::OnCutShortLossAnswered(const std::string& gameRoundId, const MaybeError& error) {
    BattleProgressionData& round = userProgressionData.gameRound;
    if (gameRoundId.empty() || round.cutShort.gameRoundId != gameRoundId) {
        return;
    }
    // An answer that could not be read is still an accepted loss.
    const bool taken = !error || error->ErrorCode() == ErrorCodes::unreadable_error;
    // Copied because the reset below clears the record, while the id is still needed for the event
    // at the end.
    const std::string locationId = round.cutShort.locationId;
    // An accepted loss leaves its place behind for the notice to the player. After a refusal there
    // is no loss to tell, so the pending record goes without a notice.
    if (taken) {
        round.cutShortLocationId = locationId;
    }
    round.cutShort.Reset();
    round.Save();
    // Raised after the save, so the notice is on disk even if the game closes while listeners are
    // at work.
    if (taken) {
        onCutShortLossTaken(locationId);
    }
}

// Drops the news of a cut-short battle at a location that has since been won. The battle can be in
// either of two stages: the loss is sent but unanswered (`cutShort`), or it is accepted and the
// player has yet to hear of it (`cutShortLocationId`).
void EncounterSynchronizer::ForgetCutShortBattleWonSince(const std::string& locationId) {
    BattleProgressionData& round = userProgressionData.gameRound;
    const bool lossUnanswered = !round.cutShort.gameRoundId.empty() && round.cutShort.locationId == locationId;
    const bool lossUntold = round.cutShortLocationId == locationId;
    // The test for an empty id is needed because `cutShortLocationId` is empty when there is
    // nothing to tell, and two empty ids would count as a match.
    if (locationId.empty() || (!lossUnanswered && !lossUntold)) {
        return;
    }
    // The new player's first battle, cut short, is played again at once at the next start: once it is won, "it
    // counts as lost" would be false news on the map. The loss itself stays sent.
    if (lossUnanswered) {
        // Once this is cleared, the answer that comes later finds no matching round in
        // `OnCutShortLossAnswered`, so it sets no notice.
        round.cutShort.Reset();
    }
    if (lossUntold) {
        round.cutShortLocationId.clear();
    }
    round.Save();
}

// Handles answers to events that an earlier run queued, whose callbacks went with that run. It
// works from the event's saved text, since no context survives, and deals with two cases: the loss
// of a cut-short battle and a refused start. Other events pass through without effect.
void EncounterSynchronizer::OnRestoredEventAnswered(const GameEvent& gameEvent, const std::string& response,
                                                    const MaybeError& error) {
    static_cast<void>(response);
    // The loss of a battle cut short, sent by an earlier run that was closed before its answer came.
    if (gameEvent.gameEventType == "FAIL_LOCATION" && !userProgressionData.gameRound.cutShort.gameRoundId.empty()) {
        // The saved text may fail to parse. The fault is logged and the pending loss stays
        // recorded, so nothing is told to the player on the strength of an answer that cannot be
        // matched.
        try {
            OnCutShortLossAnswered(FromJson<FailEncounterRequestDto>(gameEvent.eventData.text).gameRoundId, error);
        } catch (const std::exception& fault) {
            GrixLogger::LogError("Unreadable loss {} of an earlier run: {}", gameEvent.eventId, fault.what());
        }
        // Loss events end here, whatever their round; one that is not the pending round has been
        // ignored by `OnCutShortLossAnswered`.
        return;
    }
    // An answer that could not be read is still an accepted start.
    if (gameEvent.gameEventType != "START_LOCATION_3" || !error || error->ErrorCode() == ErrorCodes::unreadable_error) {
        return;
    }
    // Declared outside the try block because the steps after it need the id. When the text cannot
    // be read, the method leaves before it marks or announces an unknown round.
    std::string gameRoundId;
    try {
        gameRoundId = FromJson<StartEncounterRequestDto>(gameEvent.eventData.text).gameRoundId;
    } catch (const std::exception& fault) {
        GrixLogger::LogError("Unreadable start {} of an earlier run: {}", gameEvent.eventId, fault.what());
        return;
    }
    GrixLogger::LogWarning("The server refused the start of game round {} that an earlier run sent: {}", gameRoundId,
                           error->ToString());
    EndBattleUnderWay(gameRoundId);
    // Inserted before the event is raised, so a listener that asks about this round finds it
    // refused already.
    roundsRefusedAfterTheyBegan.insert(gameRoundId);
    onStartRefusedAfterItBegan(gameRoundId, *error);
}

// Starting

void EncounterSynchronizer::StartEncounter(const std::shared_ptr<Encounter>& encounterPointer, DateTime clientNow,
                                           DateTime serverNow, StartEncounterCompleted startEncounterCompletedCallback,
                                           bool cheat, bool cheatOffline, bool payToPlay) {
    // The start follows one order for both paths: gather ids, buffs and line-up, open the round,
    // send the request. Then either the answer books the start, in `OnStartEncounterResponse`, or
    // the device books it here and the battle begins without waiting.
    const Encounter& encounter = *encounterPointer;
    const LocationConfig& location = *encounter.location;
    const int encounterIndex = encounter.encounterIndex;
    const bool locationStartedBefore = userProgressionData.locations.IsLocationStartedBefore(&location);
    std::optional<std::string> locationId = location.id;

    // Each later rule overrides the earlier.
    std::string encounterSetId;
    if (encounter.pvp) {
        encounterSetId = encounter.pvp->encounterSetId;
    }
    if (encounter.guildBoss) {
        encounterSetId = encounter.guildBoss->setId;
    }
    if (encounter.heroChallenge) {
        encounterSetId = encounter.heroChallenge->boutId;
        // A hero challenge is sent without a location id and is known to the server by its bout.
        // The device still uses the encounter's location for its own records.
        locationId.reset();
    }
    if (encounter.guildChallenge) {
        encounterSetId = encounter.guildChallenge->encounterSetId;
    }
    // A bounty that belongs to a Bounty live event is left out here, so it keeps whatever id an
    // earlier rule set, or the empty one.
    if (encounter.bounty && encounter.liveEventType != LiveEventType::Bounty) {
        encounterSetId = encounter.GetBountyProgressId();
    }
    if (encounter.treasureCavesEncounter) {
        encounterSetId = encounter.GetTreasureCaveProgressId();
    }
    if (encounter.crusade) {
        encounterSetId = encounter.GetCrusadeProgressId();
    }

    // Decides who books the start and where the seeds come from. With `cheatOffline` a developer
    // can ask for the path that does not wait.
    const bool requiresOnline = encounter.StartEncounterRequiresOnline(cheatOffline);
    if (ftueTrackingService != nullptr) {
        ftueTrackingService->TrackStartEncounterGameSpeed(settings.GetGameSpeed());
    }

    // Buffs are judged at the server's time when the server will confirm them, and at the device's
    // time when the battle begins at once. The list stays empty for an encounter that uses no
    // buffs.
    std::vector<const BuffConfig*> buffs;
    if (encounter.UseBuffs(userProgressionData, false)) {
        buffs = userProgressionData.buffs.GetAvailableBuffs(&location, location.GetGameMode(),
                                                            requiresOnline ? serverNow : clientNow);
    }
    const std::vector<std::string> buffIds = BuffConfig::GetBuffIds(buffs);
    const std::string levelId = encounter.level != nullptr ? encounter.level->data.id : std::string();
    // The device makes the round id itself, so the battle has a name before the server has heard
    // of it. Without that, a battle on the device path could not be matched to a later refusal.
    const std::string gameRoundId = IdGenerator::GenerateId();
    StartEncounterInfoDto startEncounterInfo = GetStartEncounterInfo(encounter, &buffs);
    const std::vector<std::string> spellIds =
        GetItemIds(encounter.playerHeroSpells).value_or(std::vector<std::string>());

    // Opened before the request goes out, on both paths. It is closed when the start fails or is
    // refused, or else when the battle's end is answered.
    userProgressionData.activeGameRounds.Start(gameRoundId, clientNow);

    if (requiresOnline) {
        StartContext context{
            .gameRoundId = gameRoundId,
            .encounter = encounterPointer,
            .clientNow = clientNow,
            .encounterIndex = encounterIndex,
            .locationStartedBefore = locationStartedBefore,
            .location = &location,
            .startEncounterInfoDto = startEncounterInfo,
            .payToPlay = payToPlay,
            .cheat = cheat,
            .locationId = locationId,
            .startEncounterCompletedCallback = std::move(startEncounterCompletedCallback),
        };
        // The two empty arguments are the seeds. On this path the server draws them and returns
        // them in its answer, which is why the battle cannot begin earlier.
        gameEventService.StartEncounter(
            locationId, levelId, encounterIndex, cheat, gameRoundId, std::nullopt, std::nullopt, encounterSetId,
            encounter.liveEventId, clientNow, buffIds, spellIds, startEncounterInfo,
            Bind(this, [this, context = std::move(context)](std::optional<StartEncounterResponseDto> answer,
                                                            MaybeError error) {
                OnStartEncounterResponse(context, answer, error);
            }));
    } else {
        // The gameplay seed is drawn first.
        const int gameplaySeed = SeedGenerator::GetSeed();
        // Both seeds go out with the request and into the response for the battle below, so the
        // server is told the very numbers that the device plays with.
        const int unitLootSeed = SeedGenerator::GetSeed();
        // The battle begins on the device at once; the answer matters only when the server refuses the start, which
        // it then never began.
        gameEventService.StartEncounter(
            locationId, levelId, encounterIndex, cheat, gameRoundId, gameplaySeed, unitLootSeed, encounterSetId,
            encounter.liveEventId, clientNow, buffIds, spellIds, startEncounterInfo,
            Bind(this, [this, encounterPointer, gameRoundId, clientNow](std::optional<StartEncounterResponseDto>,
                                                                        MaybeError error) {
                // An answer that could not be read is still an accepted start.
                if (error && error->ErrorCode() != ErrorCodes::unreadable_error) {
                    // The refusal can come while the battle runs, or after its end has been
                    // queued, so the handler has to undo a start that is already booked.
                    OnStartRefusedAfterItBegan(*encounterPointer, gameRoundId, clientNow, *error);
                }
            }));
        TrackFirstTimeStart(locationStartedBefore, location.id, encounterIndex);
        // The mark is on disk before the caller is told to begin, so a battle cut short right
        // after its start is still found at the next one.
        SetBattleUnderWay(encounter, gameRoundId);
        userProgressionData.locations.OnEncounterStarted(encounter, gameRoundId);
        userProgressionData.buffs.UseBuffsAtStartEncounter(buffs);
        userProgressionData.locations.StartEncounter(encounter, location, std::nullopt, &startEncounterInfo, buffIds,
                                                     gameRoundId, clientNow, !location.training, payToPlay, cheat);
        // Comes after the location has booked the start, so the saved record holds what that step
        // put into it.
        SaveTheModesRecordOfTheStart(encounter);
        if (cheat) {
            userProgressionData.locations.Cheat_RaidIfRaidable(&location, encounterIndex);
        }
        StartEncounterResponse response{
            .startGameSeeds = {.gameplaySeed = gameplaySeed, .unitLootSeed = unitLootSeed},
            .gameRoundId = gameRoundId,
            .raidState = std::nullopt,
            .requestReplay = false,
            .startedOn = clientNow,
            .droppableUnits = {},
            .buffs = buffs,
        };
        // The caller is answered here without waiting for the server. A refusal that comes later
        // reaches it through `onStartRefusedAfterItBegan`, not through this callback.
        CallIfSet(startEncounterCompletedCallback, std::move(response), MaybeError());
    }
    // On the device path this saves the booked start together with whatever the callback changed.
    // On the waiting path it saves the opened round while the request is on its way.
    userProgressionData.SaveNow();
}

// Undoes a start that the device had booked. It closes the round, remembers it as refused, clears
// the mark on disk, holds back an end that was not sent yet, returns the energy and then tells the
// listeners.
void EncounterSynchronizer::OnStartRefusedAfterItBegan(const Encounter& encounter, const std::string& gameRoundId,
                                                       DateTime startedOn, const Error& error) {
    GrixLogger::LogWarning("The server refused the start of the battle at {} that began on the device: {}",
                           encounter.location->id, error.ToString());
    userProgressionData.activeGameRounds.End(gameRoundId);
    // `OnEndAnswered` and `OnEndRefused` look this up. An end of this round that was already sent
    // may still be answered, and must then neither close the round again nor be announced as a
    // second refusal.
    roundsRefusedAfterTheyBegan.insert(gameRoundId);
    EndBattleUnderWay(gameRoundId);
    // An end of that battle that is still queued behind its start would only be refused in turn: it stays here.
    if (const auto end = endEventsOfRounds.find(gameRoundId); end != endEventsOfRounds.end()) {
        // This works only while the end is still unsent. If it has gone out already, its answer
        // comes back as usual and is recognised by the refused round id.
        if (gameEventService.WithdrawUnsentEvent(end->second)) {
            GrixLogger::LogWarning("The end of that battle is not sent, since the server never started it");
        }
        endEventsOfRounds.erase(end);
    }
    // The amount is worked out anew from the encounter, by the same rule that
    // `OnStartEncounterResponse` uses. It is the start's share of the cost, not the total that a
    // failed auto-win returns.
    userProgressionData.energy.AddEnergy(
        gameConfig.energy->GetStartEncounterEnergyCost(encounter.totalEnergyCost, encounter.liveEventId), startedOn);
    userProgressionData.SaveNow();
    // Raised last, so listeners that leave the battle find the energy returned and the data saved.
    onStartRefusedAfterItBegan(gameRoundId, error);
}

// Books or undoes a start that waited for the server. The battle begins with the callback at the
// end, so until then nothing but the opened round and the energy spent has to be taken back.
void EncounterSynchronizer::OnStartEncounterResponse(const StartContext& context,
                                                     const std::optional<StartEncounterResponseDto>& answer,
                                                     const MaybeError& error) {
    const DateTime clientNow = TimeManager::CurrentClientTimeUtc();
    const Encounter& encounter = *context.encounter;
    std::optional<StartEncounterResponse> response;
    // An unreadable answer counts as a failure here, unlike on the device path, because the seeds
    // that the battle needs would have come in it.
    if (error || !answer) {
        userProgressionData.activeGameRounds.End(context.gameRoundId);
        // Only the start part of the cost was spent when the request went out, so only that comes back.
        const int spentAtStart =
            gameConfig.energy->GetStartEncounterEnergyCost(encounter.totalEnergyCost, encounter.liveEventId);
        userProgressionData.energy.AddEnergy(spentAtStart, context.clientNow);
        PvpProgressionData::AbortPvpEncounter(encounter.pvp.get());
        userProgressionData.SaveNow();
        // The server says that this guild boss encounter is done already. The device marks it
        // complete as well, which brings its record in line, although this start still fails.
        if (error && error->ErrorCode() == "ENCOUNTER_ALREADY_COMPLETED" && encounter.guildBoss) {
            userProgressionData.guild.CompleteGuildBossEncounter(context.encounterIndex, 0, encounter.guildBoss->setId,
                                                                 true);
        }
    } else {
        TrackFirstTimeStart(context.locationStartedBefore, context.location->id, context.encounterIndex);
        SetBattleUnderWay(encounter, context.gameRoundId);
        const std::optional<RaidState> raidState = ResponseDtoTranslator::GetRaidState(answer->raidState);
        const std::vector<const BuffConfig*> buffs = gameConfig.GetBuffs(answer->buffIds);
        userProgressionData.locations.OnEncounterStarted(encounter, context.gameRoundId);
        userProgressionData.buffs.UseBuffsAtStartEncounter(buffs);
        // False only when the location is a training one and the encounter is a tutorial one;
        // either alone still updates the last played location.
        const bool updateLastPlayedLocation = !(context.location->training && encounter.isTutorialEncounter);
        userProgressionData.locations.StartEncounter(
            encounter, *context.location, raidState, &context.startEncounterInfoDto, answer->buffIds,
            context.gameRoundId, clientNow, updateLastPlayedLocation, context.payToPlay, context.cheat);
        // Buffs, raid state and droppable units come from the answer, not from what the device
        // sent, so the battle runs on what the server granted.
        response = StartEncounterResponse{
            .startGameSeeds = {.gameplaySeed = answer->gameplaySeed, .unitLootSeed = answer->unitLootSeed},
            .gameRoundId = context.gameRoundId,
            .raidState = raidState,
            .requestReplay = answer->requestReplay,
            .startedOn = context.clientNow,
            .droppableUnits = answer->droppableUnitIds,
            .buffs = buffs,
        };
        if (encounter.guildBoss) {
            // Filled in before the save below, which is what puts this record on disk. In the
            // other order, a guild boss battle cut short early would leave no trace of its round.
            userProgressionData.gameRound.guildBoss.Init(context.location->id, context.gameRoundId);
        }
        SaveTheModesRecordOfTheStart(encounter);
    }
    MaybeError passedError = error;
    // With neither an error nor an answer, the caller would get two empty values. This gives it an
    // error, so exactly one of response and error is set.
    if (!response && !passedError) {
        passedError = Error("unreadable_error", "Missing start answer");
    }
    CallIfSet(context.startEncounterCompletedCallback, std::move(response), std::move(passedError));
    // Saved after the callback, so changes that it makes to the player's data are kept as well.
    userProgressionData.SaveNow();
}

// Completing

void EncounterSynchronizer::CompleteEncounter(const std::shared_ptr<Encounter>& encounterPointer, bool victory,
                                              bool encounterCompletedBefore, std::shared_ptr<const Reward> reward,
                                              const std::vector<EnemyKilledData>& enemiesKilled,
                                              const LootResult& enemiesKilledLoot, const LevelPlayData* levelPlayData,
                                              const std::string& gameRoundId, bool delayedLoot, int score,
                                              CompleteEncounterCompleted completeCallback,
                                              FailEncounterCompleted failEncounterCompletedCallback, bool cheat) {
    // Ends a battle on one of four routes: win or defeat, each either booked here at once or left
    // to the answer. The end is sent on every route, and what differs is who books the loot and
    // when the caller hears of it.
    const Encounter& encounter = *encounterPointer;
    const LocationConfig& location = *encounter.location;
    std::optional<std::vector<CompleteEncounterEventDto>> crusadeEvents;
    std::optional<CompleteCrusadeLocationDto> crusadeState;
    // The crusade's events and state are read from the saved round while they are still there; for
    // other modes both stay empty.
    if (encounter.crusade) {
        crusadeEvents = GetCrusadeEvents(userProgressionData.gameRound.crusade.events);
        crusadeState = GetCrusadeState();
    }
    // The end goes into the queue, which is kept on disk: a battle left after this is ended all the same.
    EndBattleUnderWay(gameRoundId);
    if (victory && encounter.GetGameMode() == GameMode::Campaign) {
        ForgetCutShortBattleWonSince(location.id);
    }

    // The callbacks are left out here and added below only when the answer has to deliver the
    // result.
    CompleteContext context{
        .gameRoundId = gameRoundId,
        .enemiesKilledLoot = enemiesKilledLoot,
        .encounter = encounterPointer,
        .location = &location,
        .encounterIndex = encounter.encounterIndex,
        .reward = reward,
        .delayedLoot = delayedLoot,
        .victory = victory,
    };

    if (victory) {
        if (!encounterCompletedBefore && ftueTrackingService != nullptr) {
            ftueTrackingService->TrackCompleteEncounter(location.id, encounter.encounterIndex);
        }
        context.requiresOnline =
            EncounterRequiresOnlineComplete(reward.get(), location, encounter.treasureHuntEncounter.get());
        // Copied out because `context` is moved into the callback below and must not be read after
        // that.
        const bool requiresOnline = context.requiresOnline;
        if (requiresOnline) {
            context.completeCallback = completeCallback;
        }
        // The id of the queued end is kept until its answer comes. If the start of the same round
        // is refused first, `OnStartRefusedAfterItBegan` uses it to withdraw the end.
        endEventsOfRounds[gameRoundId] = gameEventService.CompleteEncounter(
            location.id, levelPlayData, &enemiesKilled, score, cheat, gameRoundId, crusadeEvents, crusadeState,
            Bind(this, [this, context = std::move(context)](std::optional<CompleteEncounterResponseDto> answer,
                                                            MaybeError error) {
                OnCompleteEncounterResponse(context, answer, error);
            }));
        // The reward is worked out from the config and booked now. When the answer arrives,
        // `OnCompleteEncounterResponse` checks the loot, takes over the mode's state and stops
        // before booking a second time.
        if (!requiresOnline) {
            std::shared_ptr<RewardResult> rewardResult = RewardResultParser::GetRewardResultFromOfflineReward(
                userProgressionData.items, reward.get(), delayedLoot);
            HandleCompleteEncounter(encounter, location, rewardResult, &enemiesKilledLoot);
            if (DelegateHelper::IsValidCallback(completeCallback)) {
                completeCallback(MaybeError(),
                                 CompleteEncounterResponse(rewardResult, std::nullopt, std::nullopt, false));
            }
        }
        return;
    }

    // A defeat earns no encounter reward, so null is passed and the location type or the treasure
    // hunt decides alone. A lost PvP duel waits for the server, while a lost campaign battle is
    // booked here.
    context.requiresOnline = EncounterRequiresOnlineComplete(nullptr, location, encounter.treasureHuntEncounter.get());
    const bool requiresOnline = context.requiresOnline;
    if (requiresOnline) {
        context.failEncounterCompletedCallback = failEncounterCompletedCallback;
    }
    endEventsOfRounds[gameRoundId] = gameEventService.FailEncounter(
        location.id, levelPlayData, &enemiesKilled, score, gameRoundId, crusadeEvents, crusadeState,
        Bind(this, [this, context = std::move(context)](std::optional<CompleteEncounterResponseDto> answer,
                                                        MaybeError error) {
            OnFailEncounterResponse(context, answer, error);
        }));
    if (!requiresOnline) {
        HandleFailEncounter(encounter, location, enemiesKilledLoot);
        CallIfSet(failEncounterCompletedCallback, MaybeError(), CompleteEncounterResponse());
    }
}

// Runs for each answered win on both paths. The first half, closing the round, checking loot and
// applying the mode's state, is common; the second half books the reward for wins that waited.
void EncounterSynchronizer::OnCompleteEncounterResponse(const CompleteContext& context,
                                                        const std::optional<CompleteEncounterResponseDto>& answer,
                                                        const MaybeError& error) {
    const Encounter& encounter = *context.encounter;
    OnEndAnswered(context, error);
    ValidateInGameLoot(
        &context.enemiesKilledLoot, answer ? &*answer : nullptr, false,
        fmt::format("{} {} {}", encounter.GetGameModeProgressId(), context.location->id, context.encounterIndex));
    const CompleteEncounterGameModeStateDto* gameMode = answer && answer->gameMode ? &*answer->gameMode : nullptr;
    // The mode's state is taken over even when the device booked the win, because standings, high
    // scores and leaderboards come from the server.
    if (!error && answer) {
        HandleCompleteEncounterResponse(gameMode);
    }
    if (!context.requiresOnline) {
        return;
    }
    std::optional<std::vector<LeaderboardResponse>> leaderboards = GetLeaderboardResponse(gameMode);
    // Stays null when the server refuses the win: nothing is booked, and the caller gets the error
    // with an empty reward.
    std::shared_ptr<RewardResult> rewardResult;
    if (!error && answer) {
        rewardResult = userProgressionData.loot.ParseRewardResult(
            answer->rewardResult, context.reward, userProgressionData.hero.level,
            "CompleteEncounter: " + context.location->id + " - EncounterLoot", context.delayedLoot);
        HandleCompleteEncounter(encounter, *context.location, rewardResult, &context.enemiesKilledLoot);
    }
    if (DelegateHelper::IsValidCallback(context.completeCallback)) {
        context.completeCallback(
            error, CompleteEncounterResponse(rewardResult, GetTreasureHuntResponse(gameMode, encounter, true),
                                             std::move(leaderboards), WasOutOfTime(answer ? &*answer : nullptr)));
    }
}

// The counterpart for defeats. It shares the first half with `OnCompleteEncounterResponse`, but
// differs after an error: a defeat that waited is booked all the same and the callback gets no
// error. Listeners still learn of a refusal through `onEndRefused`, which `OnEndAnswered` raises
// first.
void EncounterSynchronizer::OnFailEncounterResponse(const CompleteContext& context,
                                                    const std::optional<CompleteEncounterResponseDto>& answer,
                                                    const MaybeError& error) {
    const Encounter& encounter = *context.encounter;
    OnEndAnswered(context, error);
    ValidateInGameLoot(&context.enemiesKilledLoot, answer ? &*answer : nullptr, encounter.noLootOnFail,
                       "FailEncounter");
    const CompleteEncounterGameModeStateDto* gameMode = answer && answer->gameMode ? &*answer->gameMode : nullptr;
    if (!error && answer) {
        HandleCompleteEncounterResponse(gameMode);
    }
    std::optional<std::vector<LeaderboardResponse>> leaderboards = GetLeaderboardResponse(gameMode);
    if (!context.requiresOnline) {
        return;
    }
    // The defeat stands whatever the server said.
    HandleFailEncounter(encounter, *context.location, context.enemiesKilledLoot);
    CallIfSet(context.failEncounterCompletedCallback, MaybeError(),
              CompleteEncounterResponse(nullptr, GetTreasureHuntResponse(gameMode, encounter, false),
                                        std::move(leaderboards), WasOutOfTime(answer ? &*answer : nullptr)));
}

// The common first step for each answered win or defeat. The end has left the queue, so its id is
// forgotten before anything else, and the round is closed whether the server accepted the end or
// not.
void EncounterSynchronizer::OnEndAnswered(const CompleteContext& context, const MaybeError& error) {
    endEventsOfRounds.erase(context.gameRoundId);
    // A round whose start was refused after it began was closed then; its end may still be answered.
    if (!roundsRefusedAfterTheyBegan.contains(context.gameRoundId)) {
        userProgressionData.activeGameRounds.End(context.gameRoundId);
    }
    OnEndRefused(context, error);
}

// Takes back what the device keeps outside the server's next state and tells listeners that the
// end was refused. It runs before the answer handler books anything, so on the waiting path the
// event comes ahead of the caller's own callback.
void EncounterSynchronizer::OnEndRefused(const CompleteContext& context, const MaybeError& error) {
    // An answer that could not be read is still an accepted end; a round whose start was refused has been taken back
    // already.
    if (!error || error->ErrorCode() == ErrorCodes::unreadable_error ||
        roundsRefusedAfterTheyBegan.contains(context.gameRoundId)) {
        return;
    }
    GrixLogger::LogWarning("The server refused the {} at {} that the device had counted: {}",
                           context.victory ? "win" : "defeat", context.location->id, error->ToString());
    // The state that takes the duel back sets the standing, not what the device counted and waits to show of it.
    if (context.encounter->pvp != nullptr) {
        userProgressionData.pvp.DropUnclaimedGains();
    }
    // A refused duel of a guild challenge is over on the device, but the server still holds it under way, with the
    // line-up kept for it and the player's Play locked until its time-out: it is told that the duel was given up.
    if (context.encounter->guildChallenge != nullptr) {
        // This end is not entered in `endEventsOfRounds` and its answer is ignored, so a second
        // refusal cannot lead back here.
        FailEncounterSilently(context.location->id, context.gameRoundId);
    }
    onEndRefused(context.gameRoundId, *error);
}

// Reports a crusade battle as lost with an empty report, no kills and a score of 0. The events
// come from the caller, but the state is read from the saved crusade round, so this must be called
// before that round is cleared.
void EncounterSynchronizer::FailEncounterSilentlyForCrusade(
    const std::string& locationId, const std::string& gameRoundId,
    const std::vector<CrusadeGameRoundEvent>& crusadeGameRoundEvents) {
    const LevelPlayData levelPlayData = LevelPlayData::Empty(LevelPlayData::LevelEndReason::Loss);
    const std::vector<EnemyKilledData> noKills;
    gameEventService.FailEncounter(locationId, &levelPlayData, &noKills, 0, gameRoundId,
                                   GetCrusadeEvents(crusadeGameRoundEvents), GetCrusadeState(),
                                   [](std::optional<CompleteEncounterResponseDto>, MaybeError) {});
}

// Reports a battle as lost without booking anything on the device: no loot, no callback, and no
// change to the active rounds or to the mark on disk. A caller that needs those cleared must do it
// itself.
void EncounterSynchronizer::FailEncounterSilently(const std::string& locationId, const std::string& gameRoundId) {
    const LevelPlayData levelPlayData = LevelPlayData::Empty(LevelPlayData::LevelEndReason::Loss);
    const std::vector<EnemyKilledData> noKills;
    gameEventService.FailEncounter(locationId, &levelPlayData, &noKills, 0, gameRoundId, std::nullopt, std::nullopt,
                                   [](std::optional<CompleteEncounterResponseDto>, MaybeError) {});
}

// Auto-winning

void EncounterSynchronizer::AutoWinEncounter(const std::shared_ptr<Encounter>& encounterPointer, int power, int score,
                                             DateTime serverNow,
                                             CompleteEncounterCompleted autoWinEncounterCompleteCallback, bool cheat) {
    // Unlike a battle, an auto-win has a single request that covers both start and completion, and
    // it waits for the answer on every call. Until then the device has booked nothing for it here.
    const Encounter& encounter = *encounterPointer;
    const LocationConfig& location = *encounter.location;
    const DateTime clientNow = TimeManager::CurrentClientTimeUtc();
    // Asked before the win is booked, because the answer picks the reward: a first win gets the
    // first-time reward and a later one the repeat reward.
    const bool encounterCompletedBefore =
        userProgressionData.locations.HasCompletedEncounterOnce(&location, encounter.encounterIndex);
    std::shared_ptr<const Reward> reward = encounter.GetReward(!encounterCompletedBefore);
    // Null means hero stats with equipment but without buffs. The buffs go to the server
    // separately, as ids.
    StartEncounterInfoDto startEncounterInfo = GetStartEncounterInfo(encounter, nullptr);

    std::vector<const BuffConfig*> buffs;
    if (encounter.UseBuffs(userProgressionData, false)) {
        buffs = userProgressionData.buffs.GetAvailableBuffs(&location, location.GetGameMode(), serverNow);
    }
    // An auto-win opens no round: there is no battle to wait for.
    const std::string gameRoundId = IdGenerator::GenerateId();

    AutoWinContext context{
        .encounter = encounterPointer,
        .clientNow = clientNow,
        .reward = reward,
        .power = power,
        .location = &location,
        .startEncounterInfoDto = startEncounterInfo,
        .gameRoundId = gameRoundId,
        .cheat = cheat,
        .encounterIndex = encounter.encounterIndex,
        .score = score,
        .autoWinEncounterCompletedCallback = std::move(autoWinEncounterCompleteCallback),
    };
    gameEventService.AutoWinEncounter(
        location.id, encounter.liveEventId, encounter.encounterIndex, BuffConfig::GetBuffIds(buffs), startEncounterInfo,
        cheat,
        Bind(this,
             [this, context = std::move(context)](std::optional<AutoWinEncounterResponseDto> answer, MaybeError error) {
                 OnAutoWinEncounterResponse(context, answer, error);
             }));
    // Saves the player's data as it stands once the request is queued, with the energy that was
    // spent on it, which is returned if the answer is an error.
    userProgressionData.SaveNow();
}

// Books a whole battle in one go when the server accepts it, or returns the energy when it does
// not. The callback is told in either case.
void EncounterSynchronizer::OnAutoWinEncounterResponse(const AutoWinContext& context,
                                                       const std::optional<AutoWinEncounterResponseDto>& answer,
                                                       const MaybeError& error) {
    const Encounter& encounter = *context.encounter;
    const LocationConfig& location = *context.location;
    std::optional<std::vector<LeaderboardResponse>> leaderboards;
    std::shared_ptr<RewardResult> rewardResult;
    const CompleteEncounterGameModeStateDto* gameMode = answer && answer->gameMode ? &*answer->gameMode : nullptr;
    if (answer) {
        leaderboards = GetLeaderboardResponse(gameMode);
    }
    if (error) {
        // The auto-win spent the whole cost.
        userProgressionData.energy.AddEnergy(encounter.totalEnergyCost, context.clientNow);
    } else if (answer) {
        const DateTime clientNow = TimeManager::CurrentClientTimeUtc();
        if (context.reward) {
            userProgressionData.inbox.AddDelayedXp(context.reward);
        }
        // The server's result stands when the two differ. The log entry is there to show that the
        // power rules of the two sides have drifted apart.
        if (answer->power != context.power) {
            GrixLogger::LogError("Auto win power out of sync, client: {} server: {}", context.power, answer->power);
        }
        const std::optional<RaidState> raidState = ResponseDtoTranslator::GetRaidState(answer->raidState);
        const std::vector<const BuffConfig*> buffs = gameConfig.GetBuffs(answer->buffIds);
        userProgressionData.buffs.UseBuffsAtStartEncounter(buffs);
        // No earlier step has booked this start, so it is done here and the completion follows at
        // once. The order is that of a played battle, so the location record sees a start before
        // its completion.
        userProgressionData.locations.StartEncounter(encounter, location, raidState, &context.startEncounterInfoDto,
                                                     answer->buffIds, context.gameRoundId, clientNow,
                                                     !location.training, false, context.cheat);
        userProgressionData.locations.CompleteEncounter(&location, encounter.liveEventType, context.encounterIndex);
        userProgressionData.liveEvents.CompleteLiveEventEncounter(encounter.liveEventId, context.encounterIndex, true,
                                                                  0, encounter.enemyStartHp, context.score);
        HandleCompleteEncounterResponse(gameMode);
        rewardResult = userProgressionData.loot.ParseRewardResult(
            answer->rewardResult, context.reward, userProgressionData.hero.level,
            "CompleteEncounter: " + location.id + " - EncounterLoot", true);
        // No enemies were fought on the device, so there is no loot from kills, and null is passed
        // for it.
        HandleCompleteEncounter(encounter, location, rewardResult, nullptr);
    }
    if (DelegateHelper::IsValidCallback(context.autoWinEncounterCompletedCallback)) {
        context.autoWinEncounterCompletedCallback(
            error, CompleteEncounterResponse(rewardResult, GetTreasureHuntResponse(gameMode, encounter, true),
                                             std::move(leaderboards), false));
    }
    userProgressionData.SaveNow();
}

// The start info

StartEncounterInfoDto EncounterSynchronizer::GetStartEncounterInfo(const Encounter& encounter,
                                                                   const std::vector<const BuffConfig*>* buffs) const {
    // Describes the player's side to the server as it is at the start. With a buff list, even an
    // empty one, the hero's stats include buffs and units; without one they include equipment
    // alone.
    const HeroStats heroStats = buffs != nullptr ? userProgressionData.hero.GetHeroStatsIncludingBuffsEquipmentUnits(
                                                       *buffs, encounter.playerUnits)
                                                 : userProgressionData.hero.GetHeroStatsIncludingEquipment();
    StartEncounterInfoDto info;
    info.heroLevel = heroStats.level;
    info.heroHp = heroStats.health();
    info.enemyHp = encounter.enemyMaxHp;
    info.teamPower = encounter.playerTeamPower;
    // Looks up the unit's type and its battle config by the same element, so both describe the
    // same slot. A line-up of a red and a green unit fills `unitRed` and `unitGreen`, and leaves
    // `unitYellow` and `unitPurple` empty.
    const auto unitData = [&](UnitElement element) {
        return GetUnitData(GetUnitOfElement(encounter.playerUnitTypes, element),
                           GetUnitConfigOfElement(encounter.playerUnits, element));
    };
    info.unitRed = unitData(UnitElement::RED);
    info.unitGreen = unitData(UnitElement::GREEN);
    info.unitYellow = unitData(UnitElement::YELLOW);
    info.unitPurple = unitData(UnitElement::PURPLE);
    info.heroSpells = GetHeroSpellsData(encounter.playerHeroSpells);
    return info;
}

// Returns the first match, so of two red units the earlier one is reported. Empty slots are
// skipped, and null means that the line-up lacks the element.
const UnitTypeConfig* EncounterSynchronizer::GetUnitOfElement(const std::vector<const UnitTypeConfig*>& units,
                                                              UnitElement element) {
    for (const UnitTypeConfig* unit : units) {
        if (unit != nullptr && unit->element == element) {
            return unit;
        }
    }
    return nullptr;
}

// The result points into the given vector and is good only as long as that vector is neither
// changed nor destroyed; here it is used at once.
const UnitConfig* EncounterSynchronizer::GetUnitConfigOfElement(const std::vector<UnitConfig>& units,
                                                                UnitElement element) {
    for (const UnitConfig& unit : units) {
        if (unit.unit != nullptr && unit.unit->element == element) {
            return &unit;
        }
    }
    return nullptr;
}

// Fills in as much as is known of the unit. No unit gives an empty result, a unit without progress
// keeps the defaults for what the player has built up, and a missing config leaves out the values
// computed from battle stats.
std::optional<UnitDataDto> EncounterSynchronizer::GetUnitData(const UnitTypeConfig* unit,
                                                              const UnitConfig* unitConfig) const {
    if (unit == nullptr) {
        return std::nullopt;
    }
    const UnitProgress* progress = userProgressionData.units.GetUnitProgress(unit);
    UnitDataDto data;
    data.unitId = unit->id;
    data.unitRank = UnitProgressionData::GetUnitRank(unit, progress);
    if (progress != nullptr) {
        data.slotsFilled = progress->filledRuneSlots;
        data.idols = progress->idols;
        data.attackLevel = progress->attackLevel;
        data.spellLevel = progress->spellLevel;
        data.statues.Left = progress->GetIdol(IdolSlot::Left);
        data.statues.Right = progress->GetIdol(IdolSlot::Right);
        // The power needs both the player's progress and the battle config, so with either missing
        // it keeps its default.
        if (unitConfig != nullptr) {
            data.power = UnitCalculator::GetTotalUnitPowerWithIdolsAndEquipment(
                *unitConfig, userProgressionData.items.GetTotalHeroGearLevel(true), gameConfig);
        }
    }
    // These two need the config alone, so they are also filled for a unit on which the player has
    // no progress.
    if (unitConfig != nullptr) {
        data.cfs = UnitCalculator::GetFinalStats(*unitConfig, UnitForm::Column).strength;
        data.bfs = UnitCalculator::GetFinalStats(*unitConfig, UnitForm::Large2x2).strength;
    }
    return data;
}

// Reports for each equipped spell how many of its items the player owns at this moment, so it has
// to run before the battle uses any up.
std::vector<StartEncounterHeroSpellDto> EncounterSynchronizer::GetHeroSpellsData(
    const std::vector<SpellConfig>& spells) const {
    std::vector<StartEncounterHeroSpellDto> data;
    for (const SpellConfig& spell : spells) {
        data.push_back({.spellItemId = spell.spellItemId,
                        .level = spell.level,
                        .availableActivations = userProgressionData.items.GetAmountOf(spell.spellItemId)});
    }
    return data;
}

// Tells no spells apart from a list of ids by returning an empty optional. `StartEncounter` turns
// that back into an empty list for its request.
std::optional<std::vector<std::string>> EncounterSynchronizer::GetItemIds(const std::vector<SpellConfig>& spells) {
    if (spells.empty()) {
        return std::nullopt;
    }
    std::vector<std::string> ids;
    for (const SpellConfig& spell : spells) {
        ids.push_back(spell.spellItemId);
    }
    return ids;
}

std::vector<UnitInfo> EncounterSynchronizer::GetUnitInfos(const StartEncounterInfoDto& startEncounterInfo) {
    return ResponseDtoTranslator::GetUnitInfos(startEncounterInfo);
}

// The flag is about the location, not the encounter: once one encounter there has been started,
// starting the second is not tracked. Nothing is tracked where no tracking service runs.
void EncounterSynchronizer::TrackFirstTimeStart(bool locationStartedBefore, const std::string& locationId,
                                                int encounterIndex) const {
    if (!locationStartedBefore && ftueTrackingService != nullptr) {
        ftueTrackingService->TrackStartEncounter(locationId, encounterIndex);
    }
}

// Crusade parts

std::optional<std::vector<CompleteEncounterEventDto>> EncounterSynchronizer::GetCrusadeEvents(
    const std::vector<CrusadeGameRoundEvent>& events) {
    // A crusade battle without events sends no list at all, rather than an empty one.
    if (events.empty()) {
        return std::nullopt;
    }
    std::vector<CompleteEncounterEventDto> dtos;
    for (const CrusadeGameRoundEvent& event : events) {
        dtos.push_back(GetCrusadeEvent(event));
    }
    return dtos;
}

// The type is sent as text, taken from the name of the request's own enum and not of the saved
// one. A `KillBox` event is therefore sent under the name of `CrusadeKillBox`, and renaming a
// request enumerator would change what the server receives.
CompleteEncounterEventDto EncounterSynchronizer::GetCrusadeEvent(const CrusadeGameRoundEvent& event) {
    return {.type = std::string(EnumName(GetCrusadeEventType(event.type))), .units = event.units};
}

// Keeps the saved enum and the request enum apart, so either can change its order without
// affecting the other. A new saved type needs a case here.
CompleteEncounterEventType EncounterSynchronizer::GetCrusadeEventType(CrusadeGameRoundEventType type) {
    switch (type) {
        case CrusadeGameRoundEventType::SacrificeUnits:
            return CompleteEncounterEventType::CrusadeSacrificeUnits;
        case CrusadeGameRoundEventType::ReplaceUnits:
            return CompleteEncounterEventType::CrusadeReplaceUnits;
        case CrusadeGameRoundEventType::KillBox:
            return CompleteEncounterEventType::CrusadeKillBox;
        case CrusadeGameRoundEventType::ClaimBox:
            return CompleteEncounterEventType::CrusadeClaimBox;
        case CrusadeGameRoundEventType::BuyEgp:
            return CompleteEncounterEventType::CrusadeBuyEgp;
    }
    // Reached by a value outside the listed cases, for example from a damaged record. It stops the
    // request from being built with a wrong event.
    throw std::invalid_argument("Unknown crusade game round event type");
}

// Reads the crusade's saved round as it stands at the call, and returns a value even when nothing
// was saved there; callers decide whether the mode calls for it.
std::optional<CompleteCrusadeLocationDto> EncounterSynchronizer::GetCrusadeState() const {
    const CrusadeBattleProgressionData& crusade = userProgressionData.gameRound.crusade;
    CompleteCrusadeLocationDto state;
    state.playerHp = crusade.playerHp;
    state.enemies = crusade.persistedUnits;
    // Without a saved sacrificer, the fields keep the defaults of the request type.
    if (crusade.sacrificerState) {
        state.sacrificer.hp = crusade.sacrificerState->hp;
        state.sacrificer.posX = crusade.sacrificerState->posX;
        state.sacrificer.attackDelay = crusade.sacrificerState->attackDelay;
    }
    return state;
}

// Results

bool EncounterSynchronizer::EncounterRequiresOnlineComplete(const Reward* reward, const LocationConfig& location,
                                                            const TreasureHuntEncounter* treasureHuntEncounter) {
    // The end waits when the server must settle the result: a reward marked for it, the two PvP
    // kinds, the boss arena or a treasure hunt. A campaign win whose reward has no such mark is
    // booked at once. Adding a location type here moves both its wins and its defeats to the
    // waiting path.
    return (reward != nullptr && reward->requiresOnline) || location.type == LocationType::Pvp ||
           location.type == LocationType::PvpTournament || location.type == LocationType::BossArena ||
           treasureHuntEncounter != nullptr;
}

// Books the gains of a win: the encounter's reward through the inbox, the loot from kills straight
// into the items. It must run once for a win, so the device path calls it when the end is sent,
// and the waiting path and the auto-win when the answer comes.
void EncounterSynchronizer::HandleCompleteEncounter(const Encounter& encounter, const LocationConfig& location,
                                                    const std::shared_ptr<RewardResult>& rewardResult,
                                                    const LootResult* enemiesKilledLoot) {
    userProgressionData.inbox.AddRewardResult(rewardResult, "CompleteEncounter, encounter reward: " + location.id);
    userProgressionData.items.AddLoot(enemiesKilledLoot, "CompleteEncounter, in game loot: " + location.id, true);
    if (encounter.treasureCavesEncounter) {
        // The cave may no longer be in the record when the answer comes, in which case the gem
        // count is skipped and the loot above is still booked.
        if (const auto cave =
                userProgressionData.treasureCaves.GetTreasureCave(encounter.GetTreasureCaveProgressId())) {
            cave->AddCollectedSunGems(enemiesKilledLoot, rewardResult ? &rewardResult->everything : nullptr);
        }
    }
    userProgressionData.SaveAfterFrame();
    GlobalEvents::RequestRedDotUpdate();
}

// Books what a defeat leaves the player, which is at most the loot from kills.
void EncounterSynchronizer::HandleFailEncounter(const Encounter& encounter, const LocationConfig& location,
                                                const LootResult& enemiesKilledLoot) {
    if (encounter.treasureCavesEncounter) {
        if (const auto cave =
                userProgressionData.treasureCaves.GetTreasureCave(encounter.GetTreasureCaveProgressId())) {
            // Stands before the `noLootOnFail` test, so the cave's gem count takes this loot even
            // when the items themselves are withheld.
            cave->AddCollectedSunGems(&enemiesKilledLoot, nullptr);
        }
    }
    if (!encounter.noLootOnFail) {
        userProgressionData.items.AddLoot(enemiesKilledLoot, "FailEncounter, in game loot: " + location.id, true);
    }
    userProgressionData.SaveAfterFrame();
}

// Takes over the server's state for the modes that have one. It runs on both paths and does not
// touch rewards, so a win that the device has already booked is not paid twice.
void EncounterSynchronizer::HandleCompleteEncounterResponse(const CompleteEncounterGameModeStateDto* gameMode) {
    if (gameMode == nullptr) {
        return;
    }
    userProgressionData.liveEvents.ApplyTreasureHuntState(gameMode->treasureHunt ? &*gameMode->treasureHunt : nullptr);
    userProgressionData.highScore.UpdateHighScores(gameMode->highScores);
    userProgressionData.leaderboards.UpdateLeaderboards(gameMode->leaderboardDetails);
    if (gameMode->pvp) {
        ApplyPvpCompleteEncounterResponse(*gameMode->pvp);
    }
}

void EncounterSynchronizer::ApplyPvpCompleteEncounterResponse(const PvpCompleteEncounterStateDto& pvp) {
    userProgressionData.pvp.playerPosition = pvp.newPosition;
    // The buffs of the old position go before those of the new one are set below. In the other
    // order, the new buffs of the same group would be removed again.
    userProgressionData.buffs.RemoveBuffsWithBuffGroupId(gameConfig.pvp->positionBuffGroupId);
    userProgressionData.pvp.period.UpdatePeriodResult(
        ResponseDtoTranslator::GetPeriodResult(gameConfig, pvp.periodResult));
    for (const BuffStateDto& buff : pvp.positionBasedBuffs) {
        userProgressionData.buffs.SetBuffProgression(GameStateSynchronizer::GetBuff(&buff));
    }
}

// Compares the loot that the device counted from kills with the server's list and logs a
// difference. It changes nothing and stops nothing: the device's loot is what gets booked.
void EncounterSynchronizer::ValidateInGameLoot(const LootResult* enemiesKilledLoot,
                                               const CompleteEncounterResponseDto* response, bool noLoot,
                                               const std::string& logHint) const {
    // An empty list from the server counts as nothing to compare, not as a mismatch, so loot that
    // the device alone counted passes without a log entry.
    if (response == nullptr || response->inGameLootItems.empty()) {
        return;
    }
    if (noLoot) {
        GrixLogger::LogError("Got in-game loot from server, expected no loot - {}", logHint);
        return;
    }
    if (enemiesKilledLoot == nullptr) {
        GrixLogger::LogError("Got unexpected in-game loot from server - {}", logHint);
        return;
    }
    const std::vector<ItemAmountConfig> serverItems = GameConfigParser::GetItemAmountConfigList(
        gameConfig, response->inGameLootItems, "CompleteEncounterResponse", true);
    if (!LootResultValidator::ValidateItems(enemiesKilledLoot->items, serverItems, "enemiesKilledLoot - " + logHint)) {
        GrixLogger::LogError("Failed to validate in-game loot");
    }
}

// Gives an empty optional, not an empty list, when the answer names no leaderboard, so the caller
// can tell that there is no standing to show.
std::optional<std::vector<LeaderboardResponse>> EncounterSynchronizer::GetLeaderboardResponse(
    const CompleteEncounterGameModeStateDto* gameMode) {
    if (gameMode == nullptr || gameMode->leaderboardDetails.empty()) {
        return std::nullopt;
    }
    std::vector<LeaderboardResponse> leaderboards;
    for (const auto& [id, details] : gameMode->leaderboardDetails) {
        leaderboards.push_back(
            {.leaderboardId = details.leaderboardId, .score = details.score, .position = details.rank});
    }
    return leaderboards;
}

std::optional<TreasureHuntResponse> EncounterSynchronizer::GetTreasureHuntResponse(
    const CompleteEncounterGameModeStateDto* gameMode, const Encounter& encounter, bool victory) const {
    // The battle was no treasure hunt, or the answer failed; both give an empty result.
    if (gameMode == nullptr || !gameMode->treasureHunt) {
        return std::nullopt;
    }
    const TreasureHuntStateDto& state = *gameMode->treasureHunt;
    TreasureHuntResponse response{.treasureHuntProgressId = state.treasureHuntProgressId,
                                  .tier = state.tier,
                                  .highestTier = state.highestTier,
                                  .highScore = 0,
                                  .numConsecutiveLosses = state.numConsecutiveLosses};
    // The high score stays 0 when the answer has none for this hunt.
    if (encounter.treasureHuntEncounter && gameMode->highScores) {
        if (const HighScoreDto* highScore =
                gameMode->highScores->GetHighScore(encounter.treasureHuntEncounter->highScoreId)) {
            response.highScore = highScore->score;
        }
    }
    // The server's numbers are returned even when they differ from the device's own reckoning; the
    // check only leaves a log entry.
    if (!ValidateTreasureHuntResponse(response, encounter, victory)) {
        GrixLogger::LogError("Failed to validate treasure hunt response");
    }
    return response;
}

// Works out from the state before the battle what tier, highest tier and loss count the server
// should report, and compares. False also when the encounter is no hunt or the answer is about
// another one.
bool EncounterSynchronizer::ValidateTreasureHuntResponse(const TreasureHuntResponse& response,
                                                         const Encounter& encounter, bool victory) {
    const TreasureHuntEncounter* hunt = encounter.treasureHuntEncounter.get();
    if (hunt == nullptr || hunt->treasureHuntProgressId != response.treasureHuntProgressId) {
        return false;
    }
    const int gnomeLevel = hunt->gnomeLevel;
    const int numTiers = static_cast<int>(hunt->tiers.size());
    if (victory) {
        // A win moves up one tier and stops at the last. With 5 tiers, level 3 gives min(4, 4) =
        // 4, and level 4 gives min(5, 4) = 4, so the player stays at the top.
        const int tier = std::min(gnomeLevel + 1, numTiers - 1);
        const int highestTier = std::max(hunt->highestTier, tier);
        return response.tier == tier && response.highestTier == highestTier && response.numConsecutiveLosses == 0;
    }
    const int losses = hunt->numConsecutiveLosses;
    int tier = gnomeLevel;
    int numConsecutiveLosses = losses + 1;
    // A defeat drops the tier once the losses reach the limit, except at level 0, where they go on
    // counting. With a limit of 3, a second loss gives 2 < 3 and the tier stays; the third gives 3
    // < 3, which is false, so the tier drops and the count returns to 0.
    if (!(losses + 1 < hunt->numLossesForTierDown || gnomeLevel < 1)) {
        // Stops at the lowest tier: level 4 with a drop of 2 gives 2, while level 1 with the same
        // drop gives max(0, -1) = 0.
        tier = std::max(0, gnomeLevel - hunt->numTiersDecreasedWhenTierDown);
        numConsecutiveLosses = 0;
    }
    // A defeat leaves the highest tier as it was, even when the current one drops.
    return response.tier == tier && response.numConsecutiveLosses == numConsecutiveLosses &&
           response.highestTier == hunt->highestTier;
}

// A missing answer counts as in time, so a failed request is not shown to the player as a battle
// that ran out of time.
bool EncounterSynchronizer::WasOutOfTime(const CompleteEncounterResponseDto* response) {
    return response != nullptr && response->outOfTime;
}

}  // namespace grix
