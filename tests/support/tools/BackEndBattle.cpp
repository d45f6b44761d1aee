/*
 * Takes a player through whole encounters against the back end, from preparing the account to
 * delivering the result. The start answer from Start feeds both Play and Complete, and the end
 * data that Play produces feeds TakeThePlayersTime and Complete, so the calls go in that order.
 * Requests are answered through callbacks, and the functions step frames until a flag is set or
 * kAnswerSeconds runs out. Most trouble is recorded as a non-fatal test failure, so the test runs
 * on and the caller has to check the returned value.
 */
#include "support/tools/BackEndBattle.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Tracked.h"
#include "battle/modes/EncounterEndData.h"
#include "battle/modes/GameEndData.h"
#include "content/GameConfig.h"
#include "content/GameMode.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/events/GlobalEvents.h"
#include "core/time/TimeManager.h"
#include "engine/device/DeviceClock.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "features/units/logic/UnitProgression.h"
#include "messages/client/LevelPlayData.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/CompleteEncounterResponse.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/encounters/StartEncounterResponse.h"
#include "progress/events/LiveEventType.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/hero/HeroStats.h"
#include "progress/locations/LocationStateResolver.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/pvp/PvpEncounter.h"
#include "progress/pvp/PvpMatch.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progress/units/GameModeLineups.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "services/events/GameEventService.h"
#include "tools/headless/BotLevelTester.h"
#include "tools/qa/screens/QaClient.h"

namespace grix::BackEndBattle {

// Puts one unit of each listed element into the campaign lineup and into that of the given mode,
// summoning those the player does not have yet. A unit missing from the content is reported and
// skipped, so the result may hold fewer than four.
std::vector<const UnitTypeConfig*> SummonTheLineup(UserProgression& progression, GameMode mode) {
    std::vector<const UnitTypeConfig*> units;
    const struct {
        const char* unitId;
        UnitElement element;
    } lineup[] = {{"unit_nisse", UnitElement::RED},
                  {"unit_bear", UnitElement::YELLOW},
                  {"unit_landwight", UnitElement::GREEN},
                  {"unit_beaver_warrior", UnitElement::PURPLE}};
    for (const auto& [unitId, element] : lineup) {
        const UnitTypeConfig* unit = progression.gameConfig.GetUnit(unitId, false);
        if (unit == nullptr) {
            ADD_FAILURE() << "the content has no " << unitId;
            continue;
        }
        units.push_back(unit);
        if (!progression.userProgressionData.units.HasCollectedUnit(unit)) {
            progression.unitProgression->Cheat_SummonUnit(unit, true, true);
        }
        // With mode Campaign the same lineup is written twice, with the same unit both times.
        for (const GameMode lineupMode : {GameMode::Campaign, mode}) {
            progression.unitProgression->UpdateLineup(element, GameModeLineups::GetLineupId(lineupMode), unitId, true,
                                                      true);
        }
    }
    return units;
}

// Marks the locations as won in the local record and passes the same ids to the game event
// service, so that both sides are given the same progress. Ids missing from the content are left
// out of both.
void WinTheFirstWorld(UserProgression& progression) {
    UserProgressionData& player = progression.userProgressionData;
    std::vector<std::string> won;
    for (const char* id :
         {"world1_ms_0010", "world1_ms_0020", "world1_ms_0030", "world1_ms_0040", "world1_ms_0050", "world1_ms_0060"}) {
        const LocationConfig* location = progression.gameConfig.GetLocation(id);
        if (location == nullptr) {
            ADD_FAILURE() << "the content has no " << id;
            continue;
        }
        player.locations.CompleteEncounter(location, LiveEventType::Unknown, 0);
        won.emplace_back(id);
    }
    progression.gameEventService.Cheat_SetProgress(won, {}, {});
    // Runs once after the whole batch, as location states are derived from the completed
    // encounters.
    player.locationStateResolver.RecalculateAllLocationStates();
}

// Builds the encounter from an offered opponent without contacting the server; Start does that.
// Returns null, with no test failure recorded, when the content has no PvP location, so the caller
// must check before going on.
std::shared_ptr<Encounter> Duel(UserProgression& progression, const PvpEncounterProgressionData& offered,
                                const std::string& encounterSetId, const std::vector<const UnitTypeConfig*>& lineup) {
    const UserProgressionData& player = progression.userProgressionData;
    const PvpProgressionData& pvp = player.pvp;
    auto duel = std::make_shared<PvpEncounter>(
        player, progression.universe, progression.gameConfig, nullptr, offered.opponent, offered.ratingGain,
        offered.ratingLoss, offered.reducedRatingLoss, PvpEncounterProgressionData::GetScoreGain(), encounterSetId,
        false, false, pvp.GetActualSeasonNumber(), pvp.leagueIndex, pvp.GetCurrentPosition());
    const LocationConfig* location = progression.gameConfig.standardLocations.pvp;
    if (location == nullptr) {
        return nullptr;
    }
    auto encounter = std::make_shared<Encounter>(location, LocationConfigExtension::GetLevelAsset(*location, 0), 0);
    encounter->pvp = duel;
    // Level, equipment and spells of the opponent come from the PvpEncounter built above, while
    // the player's equipment comes from the current record. Changes to the player after this point
    // are not picked up by the assignments here.
    encounter->enemyLevel = duel->match->opponentLevel;
    encounter->playerEquipment = player.hero.equipmentMap;
    encounter->opponentEquipment = duel->opponentProgressionData.equipment;
    encounter->SetOpponentSpellsLimitedByPlayerProgression(duel->match->spellConfigs, player);
    encounter->UpdatePlayerUnits(lineup, lineup, player, progression.gameConfig);
    return encounter;
}

// The result is empty both when the server refuses the start and when no answer comes in time; the
// recorded failure tells the two apart.
std::optional<StartEncounterResponse> Start(UserProgression& progression, const std::shared_ptr<Encounter>& encounter) {
    std::optional<StartEncounterResponse> answer;
    bool answered = false;
    progression.encounterProgression->StartEncounter(
        encounter,
        [&answer, &answered](std::optional<StartEncounterResponse> response, MaybeError error) {
            EXPECT_FALSE(error.has_value()) << "the start was refused: " << error->Message();
            answer = std::move(response);
            answered = true;
        },
        nullptr, true, false, false);
    if (!QaClient::StepUntil([&answered] { return answered; }, kAnswerSeconds)) {
        ADD_FAILURE() << "the start was not answered";
    }
    return answer;
}

LevelTestResult Play(const UserProgression& progression, const std::shared_ptr<Encounter>& encounter,
                     const StartEncounterResponse& start, const AiConfig& playerAi, const AiConfig& enemyAi,
                     int limitMs) {
    BotLevelTester tester;
    // Gives the tester a copy of the server's start answer, so the battle is played on the terms
    // of that start. It has to be set before TestPlay.
    tester.SetStartContext(std::make_shared<StartEncounterContext>(start));
    // The battle scene stamps its start on the server's clock, which the quests count the battle by.
    const DateTime startedOn = TimeManager::ServerTimeUtc();
    LevelTestResult result = tester.TestPlay(encounter, HeroStats(progression.userProgressionData.hero.level, {}),
                                             false, limitMs, playerAi, enemyAi);
    // No game result means that the battle reached no end, for instance within limitMs. The result
    // is still returned, so check gameResult before passing it to TakeThePlayersTime or Complete,
    // which both read it unconditionally.
    if (result.gameResult == nullptr) {
        ADD_FAILURE() << "the battle did not end";
    } else {
        result.gameResult->gameStartServerTime = startedOn;
    }
    return result;
}

void TakeThePlayersTime(const GameEndData& end) {
    // A turn with moves lasts 205 ticks of the battle at least, 60 to a second at a game speed of 1.
    constexpr double kSecondsATurn = 4;
    // Moves the device clock instead of waiting. 205 ticks at 60 a second are about 3.4 seconds,
    // rounded up to 4. Ten rounds advance the clock by 4 * 11 = 44 seconds, and a battle with no
    // full round still by 4.
    engine::DeviceClock::Advance(TimeSpan::FromSeconds(kSecondsATurn * (end.numberOfRoundsPlayed + 1)));
}

// Returns true only when the server answered and accepted the end. Pass `refusal` when a refusal
// is an expected outcome; `answer` may be null if the response does not matter.
bool Complete(UserProgression& progression, const std::shared_ptr<Encounter>& encounter,
              const StartEncounterResponse& start, const std::shared_ptr<GameEndData>& end,
              std::optional<CompleteEncounterResponse>* answer, MaybeError* refusal) {
    const LevelPlayData playData(encounter->level->data.id, end);
    // The round id ties the end to the server's start answer, and the start time is the one that
    // Play stamped on the result.
    const EncounterEndData endData(start.gameRoundId, end->gameStartServerTime, end->IsVictory(), false, false, false,
                                   true, end->gameStats.enemiesKilledLoot, end->gameStats.enemiesKilled,
                                   end->damageDealtToEnemy, {});
    bool completed = false;
    bool refused = false;
    const auto done = [&completed, &refused, answer, refusal](MaybeError error,
                                                              std::optional<CompleteEncounterResponse> response) {
        // With `refusal` given, the error goes to the caller and records no test failure; without
        // it, an error fails the test. Either way the return value is false on an error.
        if (refusal != nullptr) {
            *refusal = error;
        } else {
            EXPECT_FALSE(error.has_value()) << "the end was refused: " << error->Message();
        }
        refused = error.has_value();
        completed = true;
        if (answer != nullptr) {
            *answer = std::move(response);
        }
    };
    // The same callback is passed for both slots, so whichever of them is called ends the wait
    // below.
    progression.encounterProgression->CompleteEncounter(encounter, &playData, endData, done, done);
    if (!QaClient::StepUntil([&completed] { return completed; }, kAnswerSeconds)) {
        ADD_FAILURE() << "the end was not answered";
        return false;
    }
    return !refused;
}

bool TakeFullState(UserProgression& progression) {
    Tracked listener;
    bool synced = false;
    // Subscribed before the request, so that a sync that finishes at once is not missed.
    GlobalEvents::onGameStateSynced.Subscribe(&listener, [&synced] { synced = true; });
    progression.gameServices.SyncGameState();
    if (!QaClient::StepUntil([&synced] { return synced; }, kAnswerSeconds)) {
        ADD_FAILURE() << "the full state did not come";
        return false;
    }
    return true;
}

}  // namespace grix::BackEndBattle
