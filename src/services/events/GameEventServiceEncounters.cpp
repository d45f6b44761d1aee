// The events that open and close a battle, and the battle report of a completion.

#include <algorithm>
#include <stdexcept>

#include "base/Require.h"
#include "battle/flow/BattleConfig.h"
#include "battle/modes/GameEndData.h"
#include "content/units/UnitTypeConfig.h"
#include "messages/client/LevelPlayData.h"
#include "messages/requests/events/EncounterRequests.h"
#include "messages/responses/EncounterResponses.h"
#include "progress/encounters/Encounter.h"
#include "services/events/EncounterCrashContext.h"
#include "services/events/GameEventService.h"

namespace grix {

// Sends the start of a battle, then hands the same request to the crash context. Location and both
// seeds are optional and go out as given, so a missing seed stays missing instead of becoming 0.
// No event id comes back, so the callback is the caller's only answer.
void GameEventService::StartEncounter(const std::optional<std::string>& locationId, const std::string& levelId,
                                      int encounterIndex, bool cheat, const std::string& gameRoundId,
                                      std::optional<int> offlineGamePlaySeed, std::optional<int> offlineUnitLootSeed,
                                      const std::string& encounterSetId, const std::string& liveEventId,
                                      DateTime createdOn, const std::vector<std::string>& buffIds,
                                      const std::vector<std::string>& spellIds,
                                      const StartEncounterInfoDto& startEncounterInfo,
                                      EventCallback<StartEncounterResponseDto> callback) {
    std::string levelIdWithoutSpaces = levelId;
    // Only the level id loses its spaces, and only the plain space character: "wood 12 b" becomes
    // "wood12b", while a tab would stay.
    std::erase(levelIdWithoutSpaces, ' ');
    const StartEncounterRequestDto request{
        .locationId = locationId,
        .levelId = std::move(levelIdWithoutSpaces),
        .encounterIndex = encounterIndex,
        .gameRoundId = gameRoundId,
        .offlineGameplaySeed = offlineGamePlaySeed,
        .offlineUnitLootSeed = offlineUnitLootSeed,
        .encounterSetId = encounterSetId,
        .liveEventId = liveEventId,
        .buffIds = buffIds,
        .spellIds = spellIds,
        .startLocationInfo = startEncounterInfo,
    };
    SendGameEvent<StartEncounterResponseDto>("START_LOCATION_3", request, GameEventSettings(cheat), std::move(callback),
                                             createdOn);
    // Still sees the full request, which is const and so was not moved from. If the send throws,
    // the crash context is not told of this battle.
    EncounterCrashContext::StartEncounter(request);
}

// Returns the id of the sent event. Both pointers may be null: without play data the request has
// no report and a damage of 0, without kills its loot is empty. Conversion comes first, so an
// exception there means that no event is sent and the crash context stays as it was.
std::string GameEventService::CompleteEncounter(const std::string& locationId, const LevelPlayData* levelPlayData,
                                                const std::vector<EnemyKilledData>* enemiesKilled, int score,
                                                bool cheat, const std::string& gameRoundId,
                                                const std::optional<std::vector<CompleteEncounterEventDto>>& events,
                                                const std::optional<CompleteCrusadeLocationDto>& crusade,
                                                EventCallback<CompleteEncounterResponseDto> callback) {
    std::optional<LevelPlayDataDto> report = ToLevelPlayDataDto(levelPlayData);
    LootDataDto lootData = ToLootData(enemiesKilled);
    // The damage goes out twice, beside the score and within the report. Taken from the converted
    // report, it is already raised to at least 0.
    const int damageDealt = report ? report->damageDealt : 0;
    const CompleteEncounterRequestDto request{
        .locationId = locationId,
        .gameRoundId = gameRoundId,
        .damageDealt = damageDealt,
        .score = score,
        .events = events,
        .lootData = std::move(lootData),
        .levelPlayData = std::move(report),
        .crusade = crusade,
    };
    std::string eventId = SendGameEvent<CompleteEncounterResponseDto>("COMPLETE_LOCATION_3", request,
                                                                      GameEventSettings(cheat), std::move(callback));
    EncounterCrashContext::CompleteEncounter();
    return eventId;
}

// Converts the raw battle data and leaves the sending to SendFailEncounter. Null pointers are
// allowed as in CompleteEncounter. The end reason in the data is not examined here, so the choice
// between completing and failing is the caller's.
std::string GameEventService::FailEncounter(const std::string& locationId, const LevelPlayData* levelPlayData,
                                            const std::vector<EnemyKilledData>* enemiesKilled, int score,
                                            const std::string& gameRoundId,
                                            const std::optional<std::vector<CompleteEncounterEventDto>>& events,
                                            const std::optional<CompleteCrusadeLocationDto>& crusadeState,
                                            EventCallback<CompleteEncounterResponseDto> callback) {
    return SendFailEncounter(locationId, ToLevelPlayDataDto(levelPlayData), ToLootData(enemiesKilled), score,
                             gameRoundId, events, crusadeState, std::move(callback));
}

// For a caller that holds a converted report instead of the battle data. Loot is empty and the
// score 0, yet the damage still comes from the report.
std::string GameEventService::FailEncounter(const std::string& locationId,
                                            const std::optional<LevelPlayDataDto>& report,
                                            const std::string& gameRoundId,
                                            EventCallback<CompleteEncounterResponseDto> callback) {
    return SendFailEncounter(locationId, report, ToLootData(nullptr), 0, gameRoundId, std::nullopt, std::nullopt,
                             std::move(callback));
}

// Shared end of both FailEncounter overloads. Report and loot come by value so that they can be
// moved into the request. The answer has the same type as that of a completion, so one kind of
// callback serves both outcomes.
std::string GameEventService::SendFailEncounter(const std::string& locationId, std::optional<LevelPlayDataDto> report,
                                                LootDataDto lootData, int score, const std::string& gameRoundId,
                                                const std::optional<std::vector<CompleteEncounterEventDto>>& events,
                                                const std::optional<CompleteCrusadeLocationDto>& crusadeState,
                                                EventCallback<CompleteEncounterResponseDto> callback) {
    const int damageDealt = report ? report->damageDealt : 0;
    const FailEncounterRequestDto request{
        .locationId = locationId,
        .gameRoundId = gameRoundId,
        .damageDealt = damageDealt,
        .score = score,
        .events = events,
        .levelPlayData = std::move(report),
        .lootData = std::move(lootData),
        .crusade = crusadeState,
    };
    std::string eventId =
        SendGameEvent<CompleteEncounterResponseDto>("FAIL_LOCATION", request, GameEventSettings(), std::move(callback));
    EncounterCrashContext::CompleteEncounter();
    return eventId;
}

// Needs a single event, with no battle report, score or loot, and leaves the crash context alone.
// The second settings flag, which StartEncounter does not pass, is also set in kUrgentAgeing for
// the guild events that go at once.
void GameEventService::AutoWinEncounter(const std::string& locationId, const std::string& liveEventId,
                                        int encounterIndex, const std::vector<std::string>& buffIds,
                                        const StartEncounterInfoDto& startEncounterInfoDto, bool cheat,
                                        EventCallback<AutoWinEncounterResponseDto> callback) {
    const AutoWinEncounterRequestDto request{.locationId = locationId,
                                             .liveEventId = liveEventId,
                                             .encounterIndex = encounterIndex,
                                             .buffIds = buffIds,
                                             .startEncounterInfo = startEncounterInfoDto};
    SendGameEvent<AutoWinEncounterResponseDto>("AUTO_WIN_ENCOUNTER", request, GameEventSettings(cheat, true),
                                               std::move(callback));
}

// Sends the line-up as ids and, like AutoWinEncounter, does not touch the crash context. Unlike
// there, cheat stands after the callback and no second settings flag is passed.
void GameEventService::RaidLocation(const std::string& locationId, int encounterIndex,
                                    const std::vector<std::string>& lineupIds,
                                    EventCallback<RaidLocationResponseDto> callback, bool cheat) {
    const RaidLocationRequestDto request{
        .locationId = locationId, .encounterIndex = encounterIndex, .lineup = lineupIds};
    SendGameEvent<RaidLocationResponseDto>("RAID_LOCATION_3", request, GameEventSettings(cheat), std::move(callback));
}

// Names only the location, so the choice of locks is not made here.
void GameEventService::UnlockLock(const std::string& locationId, EmptyEventCallback callback) {
    SendGameEvent2("UNLOCK_LOCKS_AT_LOCATION", UnlockLocksAtLocationRequestDto{.locationId = locationId},
                   GameEventSettings(false, true), std::move(callback));
}

// Flattens the end record, statistics and starting values of a battle into one report. Null gives
// no report, which the senders turn into a damage of 0. Play data that is present must have an end
// record.
std::optional<LevelPlayDataDto> GameEventService::ToLevelPlayDataDto(const LevelPlayData* levelPlayData) {
    if (levelPlayData == nullptr) {
        return std::nullopt;
    }
    Require(levelPlayData->gameEndData != nullptr, "a battle report without its end record");
    const GameEndData& end = *levelPlayData->gameEndData;
    const GameStats& stats = end.gameStats;
    const GameRoundValues& round = end.gameRoundValues;
    // Borrowed from the round, which keeps ownership. When it is null, hero health and level,
    // enemy health and both powers are reported as 0, so a 0 there can also mean that the
    // configuration was absent.
    const BattleConfig* battle = round.battleConfig.get();

    std::string levelEndReason;
    // Translated by hand because the names differ: Loss becomes LOSE. A new end reason needs its
    // own case, or the default throws and no report is made.
    switch (end.endReason) {
        case LevelPlayData::LevelEndReason::Win:
            levelEndReason = EnumName(LevelEndReasonDto::WIN);
            break;
        case LevelPlayData::LevelEndReason::Loss:
            levelEndReason = EnumName(LevelEndReasonDto::LOSE);
            break;
        case LevelPlayData::LevelEndReason::Quit:
            levelEndReason = EnumName(LevelEndReasonDto::QUIT);
            break;
        default:
            throw std::out_of_range("levelEndReason");
    }

    // Damage below 0 is reported as 0, so -5 becomes 0 and 120 stays 120. The enemiesKilled number
    // counts the list in the statistics, not the one given to ToLootData. The line-up power needs
    // both configuration and encounter. The turn limit is read from the result reason, a field
    // apart from the end reason above.
    LevelPlayDataDto report{
        .levelId = levelPlayData->levelId,
        .turnsPlayed = end.numberOfRoundsPlayed,
        .heroHpLeft = end.playerHpLeft,
        .enemyHpLeft = end.enemyHpLeft,
        .damageDealt = std::max(0, end.damageDealtToEnemy),
        .secondsPlayed = end.secondsToPlayMax15Minutes,
        .egpUsed = stats.numberOfEgpPurchases,
        .levelEndReason = levelEndReason,
        .spellsUsed = stats.numSpells,
        .wallsCreated = stats.numWalls,
        .unitsMatched = stats.numColumnMatches,
        .unitsMerged = stats.numMerges,
        .unitsDiscarded = stats.numDiscarded,
        .reinforcementsUsed = stats.numReinforcements,
        .bigUnitsMatched = stats.num2x2Matches,
        .bigUnitsMerged = stats.num2x2Merges,
        .enemiesKilled = static_cast<int>(stats.enemiesKilled.size()),
        .heroUnitsKilled = stats.enemyStats.numUnitsKilled,
        .movesPlayed = stats.numMoves,
        .colorBombsCreated = stats.numColorBombs,
        .tlMatched = stats.numTlMatches,
        .heroHp = battle != nullptr ? battle->playerHeroStats.health() : 0,
        .heroLevel = battle != nullptr ? battle->playerHeroStats.level : 0,
        .numSpamInputs = stats.numSpamInputs,
        .numMoveWrongTutorials = stats.numMoveWrongTutorials,
        .numInvalidDropsInTutorial = stats.numInvalidDropsInTutorial,
        .numInvalidDropsOnFullColumn = stats.numInvalidDropsOnFullColumn,
        .numCancelledMoves = stats.numCancelledMoves,
        .numInvalidReinforce = stats.numInvalidReinforce,
        .maxTurnsReached = end.gameResultReason == ResultReason::NoMoreTurns,
        .enemyStartHp = battle != nullptr ? battle->enemyStartHp : 0,
        .enemyMaxHp = battle != nullptr ? battle->enemyMaxHp : 0,
        .playerLineupPower = battle != nullptr && round.encounter != nullptr ? round.encounter->playerTeamPower : 0,
        .enemyPower = battle != nullptr ? battle->power : 0,
        .autoplayUsed = stats.autoPlayUsed ? 1 : 0,
        .minSpeed = stats.minGameSpeedUsed,
        .maxSpeed = stats.maxGameSpeedUsed,
        // The statistics always keep their log of in-game events.
        .s = stats.inGameEvents.Ses(),
        .m = stats.inGameEvents.Mes(),
        .e = stats.inGameEvents.Ies(),
        .u = std::nullopt,
        .redUnitPlayData = GetUnitStats(stats.red),
        .yellowUnitPlayData = GetUnitStats(stats.yellow),
        .greenUnitPlayData = GetUnitStats(stats.green),
        .purpleUnitPlayData = GetUnitStats(stats.purple),
    };
    // Replay data is passed on as raw JSON, not rebuilt field by field. Without a replay, u stays
    // unset instead of holding empty text.
    if (!end.replayData.empty()) {
        report.u = RawJson{end.replayData};
    }
    return report;
}

// Here unitsMatched comes from a counter that joins column and TL matches, whereas the whole
// report keeps unitsMatched and tlMatched apart.
UnitPlayDataDto GameEventService::GetUnitStats(const GameUnitStats& stats) {
    return {
        .wallsCreated = stats.wallsCreated,
        .unitsMatched = stats.unitsMatchedColumnAndTL,
        .unitsMerged = stats.unitsMerged,
        .unitsDiscarded = stats.unitsDiscarded,
        .bigUnitsMatched = stats.bigUnitsMatched,
        .bigUnitsMerged = stats.bigUnitsMerged,
    };
}

// Joins neighbouring kills of the same unit and level, keeping their order. Kills of wolf 2, wolf
// 2, bat 1, wolf 2 give three entries with amounts 2, 1 and 1, because only the previous entry is
// compared. The amounts add up to the number of kills.
LootDataDto GameEventService::ToLootData(const std::vector<EnemyKilledData>* enemiesKilled) {
    LootDataDto lootData;
    if (enemiesKilled == nullptr) {
        return lootData;
    }
    for (const EnemyKilledData& kill : *enemiesKilled) {
        // A kill without a unit is kept under an empty id, so it still counts.
        const std::string unitId = kill.unit != nullptr ? kill.unit->id : std::string();
        // Calling back() on an empty vector is undefined, so the first kill goes straight to
        // push_back.
        if (!lootData.lootEvents.empty()) {
            UnitKilledLootEvent& last = lootData.lootEvents.back();
            if (last.params.unitId == unitId && last.params.unitLevel == kill.unitLevel) {
                last.amount++;
                continue;
            }
        }
        lootData.lootEvents.push_back(
            UnitKilledLootEvent{.params = {.unitId = unitId, .unitLevel = kill.unitLevel}, .amount = 1});
    }
    return lootData;
}

}  // namespace grix
