/*
 * Plays both the device's and the back end's part of an encounter directly on the player's record.
 * A start draws seeds and a round id, uses up buffs and notes the round; a completion or failure
 * books loot and rewards; an auto-win does both in one call. Completions and auto-wins share
 * ApplyFakeAnswer for the invented mode state and HandleCompleteEncounter for the booking, while
 * defeats go through HandleFailEncounter. The order matters within each path: whatever depends on
 * the earlier state, such as available buffs or an earlier completion, is read before the record
 * is changed.
 */
#include "features/encounters/logic/MockEncounterSynchronizer.h"

#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/loot/LootResult.h"
#include "content/loot/Reward.h"
#include "content/world/LocationConfig.h"
#include "core/events/DelegateHelper.h"
#include "core/events/GlobalEvents.h"
#include "core/math/GlobalRandom.h"
#include "core/text/IdGenerator.h"
#include "core/time/TimeManager.h"
#include "messages/state/GameModeStateDtos.h"
#include "progress/UserProgressionData.h"
#include "progress/buffs/BuffsProgressionData.h"
#include "progress/caves/TreasureCaveProgressionData.h"
#include "progress/caves/TreasureCavesProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/TreasureHuntEncounter.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/locations/LocationProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progress/rewards/RewardResultParser.h"
#include "progress/small/HighScoreProgressionData.h"

namespace grix {

// Returns an empty list when the encounter takes no buffs, so callers can pass the result on
// without a check. The time decides which buffs count as available, which is why each caller
// chooses the clock it hands in.
std::vector<const BuffConfig*> MockEncounterSynchronizer::GetBuffs(const Encounter& encounter, DateTime time) const {
    if (!encounter.UseBuffs(userProgressionData, false)) {
        return {};
    }
    return userProgressionData.buffs.GetAvailableBuffs(encounter.location, encounter.location->GetGameMode(), time);
}

// Both clocks matter here: an encounter that needs a connection is judged by server time, one that
// does not by the client's. The error handed to the callback is empty on every path.
void MockEncounterSynchronizer::StartEncounter(const std::shared_ptr<Encounter>& encounterPointer, DateTime clientNow,
                                               DateTime serverNow,
                                               StartEncounterCompleted startEncounterCompletedCallback, bool cheat,
                                               bool cheatOffline, bool payToPlay) {
    const Encounter& encounter = *encounterPointer;
    const LocationConfig& location = *encounter.location;
    const int gameplaySeed = SeedGenerator::GetSeed();
    const int unitLootSeed = SeedGenerator::GetSeed();
    const bool requiresOnline = encounter.StartEncounterRequiresOnline(cheatOffline);
    // Collected before UseBuffsAtStartEncounter changes the buff record. The same list is then
    // used up, stored by id with the round and returned in the response, so the three agree.
    const std::vector<const BuffConfig*> buffs = GetBuffs(encounter, requiresOnline ? serverNow : clientNow);
    // One id ties the start together: it goes to OnEncounterStarted, to the stored round and to
    // the caller, and must be the same in all three.
    const std::string gameRoundId = IdGenerator::GenerateId();

    userProgressionData.locations.OnEncounterStarted(encounter, gameRoundId);
    userProgressionData.buffs.UseBuffsAtStartEncounter(buffs);
    // Stays absent for a start that needs no connection, and also when the location has no
    // progress yet. The stored round and the response carry the same value.
    std::optional<RaidState> raidState;
    DateTime storedTime = clientNow;
    if (requiresOnline) {
        storedTime = TimeManager::CurrentClientTimeUtc();
        if (const auto progress = userProgressionData.locations.GetLocationProgress(&location)) {
            raidState = progress->raidState;
        }
    }
    // Training locations pass false for the flag before payToPlay; other locations pass true.
    userProgressionData.locations.StartEncounter(encounter, location, raidState, nullptr, BuffConfig::GetBuffIds(buffs),
                                                 gameRoundId, storedTime, !location.training, payToPlay, cheat);
    // Comes after the round is stored, and applies just to starts that need no connection.
    if (!requiresOnline && cheat) {
        userProgressionData.locations.Cheat_RaidIfRaidable(&location, encounter.encounterIndex);
    }
    CallIfSet(startEncounterCompletedCallback,
              StartEncounterResponse{.startGameSeeds = {.gameplaySeed = gameplaySeed, .unitLootSeed = unitLootSeed},
                                     .gameRoundId = gameRoundId,
                                     .raidState = raidState,
                                     .requestReplay = false,
                                     .startedOn = clientNow,
                                     .droppableUnits = {},
                                     .buffs = buffs},
              MaybeError());
    // Saved after the callback has run, so changes that the callback makes to the record are
    // written as well.
    userProgressionData.SaveNow();
}

// Changes the record as well as building the answer, so it must run once per result. Outside a
// treasure hunt the returned response is absent, though a PvP encounter may still have moved the
// player's position.
std::optional<TreasureHuntResponse> MockEncounterSynchronizer::ApplyFakeAnswer(const Encounter& encounter,
                                                                               bool victory) {
    std::optional<TreasureHuntResponse> response;
    if (encounter.treasureHuntEncounter) {
        // The prediction is made before ApplyTreasureHuntState below, so it starts from the state
        // before this result. The same predicted state then feeds both the record and the
        // response, which keeps them in step.
        const TreasureHuntStateDto state = encounter.treasureHuntEncounter->PredictResponse(victory, gameConfig);
        HighScoresDto highScores;
        highScores.highScores[encounter.treasureHuntEncounter->highScoreId] = HighScoreDto{.score = 100};
        userProgressionData.liveEvents.ApplyTreasureHuntState(&state);
        userProgressionData.highScore.UpdateHighScores(highScores);
        response = TreasureHuntResponse{.treasureHuntProgressId = state.treasureHuntProgressId,
                                        .tier = state.tier,
                                        .highestTier = state.highestTier,
                                        .highScore = 100,
                                        .numConsecutiveLosses = state.numConsecutiveLosses};
    }
    // The position goes down by one and stops at zero: 3 becomes 2, 1 becomes 0, and 0 stays as it
    // is. An absent position is left absent.
    if (encounter.pvp && userProgressionData.pvp.playerPosition && *userProgressionData.pvp.playerPosition >= 1) {
        *userProgressionData.pvp.playerPosition -= 1;
    }
    return response;
}

// Serves real wins and auto-wins. The reward goes through the inbox while loot from the battle
// goes straight to the items; an auto-win has no battle, so its inGameLoot is null.
void MockEncounterSynchronizer::HandleCompleteEncounter(const Encounter& encounter, const LocationConfig& location,
                                                        const std::shared_ptr<RewardResult>& rewardResult,
                                                        const LootResult* inGameLoot) {
    userProgressionData.inbox.AddRewardResult(rewardResult, "CompleteEncounter, encounter reward: " + location.id);
    userProgressionData.items.AddLoot(inGameLoot, "CompleteEncounter, in game loot: " + location.id, true);
    if (location.type == LocationType::TreasureCaves) {
        if (const auto cave =
                userProgressionData.treasureCaves.GetTreasureCave(encounter.GetTreasureCaveProgressId())) {
            // Sun gems can come from the battle's loot and from the reward, so both are handed
            // over; the reward's part is null when there was no reward result.
            cave->AddCollectedSunGems(inGameLoot, rewardResult ? &rewardResult->everything : nullptr);
        }
    }
    userProgressionData.SaveNow();
    GlobalEvents::RequestRedDotUpdate();
}

// A defeat has no reward, so just the battle's loot is booked. The cave's sun gems are counted
// outside the noLootOnFail check, which holds back the items alone. Unlike a win, this requests no
// red dot update.
void MockEncounterSynchronizer::HandleFailEncounter(const Encounter& encounter, const LocationConfig& location,
                                                    const LootResult& inGameLoot) {
    if (location.type == LocationType::TreasureCaves) {
        if (const auto cave =
                userProgressionData.treasureCaves.GetTreasureCave(encounter.GetTreasureCaveProgressId())) {
            cave->AddCollectedSunGems(&inGameLoot, nullptr);
        }
    }
    if (!encounter.noLootOnFail) {
        userProgressionData.items.AddLoot(inGameLoot, "FailEncounter, in game loot: " + location.id, true);
    }
    userProgressionData.SaveNow();
}

void MockEncounterSynchronizer::CompleteEncounter(
    const std::shared_ptr<Encounter>& encounterPointer, bool victory, bool /*encounterCompletedBefore*/,
    std::shared_ptr<const Reward> reward, const std::vector<EnemyKilledData>& /*enemiesKilled*/,
    const LootResult& enemiesKilledLoot, const LevelPlayData* /*levelPlayData*/, const std::string& /*gameRoundId*/,
    bool delayedLoot, int /*score*/, CompleteEncounterCompleted completeCallback,
    FailEncounterCompleted failEncounterCompletedCallback, bool /*cheat*/) {
    const Encounter& encounter = *encounterPointer;
    const LocationConfig& location = *encounter.location;
    // Runs before the branch because a defeat changes the treasure hunt's state too, and both
    // callbacks report it.
    std::optional<TreasureHuntResponse> treasureHunt = ApplyFakeAnswer(encounter, victory);
    if (!victory) {
        HandleFailEncounter(encounter, location, enemiesKilledLoot);
        CallIfSet(failEncounterCompletedCallback, MaybeError(),
                  CompleteEncounterResponse(nullptr, treasureHunt, std::nullopt, false));
        return;
    }
    // The reward pointer may be null, and delayedLoot is passed through as the caller gave it. The
    // result is booked before the callback, so the caller finds the record already up to date and
    // saved.
    std::shared_ptr<RewardResult> rewardResult =
        RewardResultParser::GetRewardResultFromOfflineReward(userProgressionData.items, reward.get(), delayedLoot);
    HandleCompleteEncounter(encounter, location, rewardResult, &enemiesKilledLoot);
    if (DelegateHelper::IsValidCallback(completeCallback)) {
        completeCallback(MaybeError(), CompleteEncounterResponse(rewardResult, treasureHunt, std::nullopt, false));
    }
}

// Start and completion in one step: the round is noted as started and then completed at once, with
// the victory taken as given. The power plays no part in the result.
void MockEncounterSynchronizer::AutoWinEncounter(const std::shared_ptr<Encounter>& encounterPointer, int /*power*/,
                                                 int score, DateTime serverNow,
                                                 CompleteEncounterCompleted autoWinEncounterCompleteCallback,
                                                 bool cheat) {
    const Encounter& encounter = *encounterPointer;
    const LocationConfig& location = *encounter.location;
    // Must be read before CompleteEncounter below marks the encounter as completed; otherwise a
    // first win would be paid with the reward of a repeated one.
    const bool completedBefore =
        userProgressionData.locations.HasCompletedEncounterOnce(&location, encounter.encounterIndex);
    std::shared_ptr<const Reward> reward = encounter.GetReward(!completedBefore);
    if (reward) {
        // The experience is booked as delayed, in line with the reward result below, which is
        // built with delayed loot set to true.
        userProgressionData.inbox.AddDelayedXp(reward->xp);
    }
    const std::vector<const BuffConfig*> buffs = GetBuffs(encounter, serverNow);
    const std::string gameRoundId = IdGenerator::GenerateId();
    std::optional<TreasureHuntResponse> treasureHunt = ApplyFakeAnswer(encounter, true);
    userProgressionData.buffs.UseBuffsAtStartEncounter(buffs);
    std::optional<RaidState> raidState;
    if (const auto progress = userProgressionData.locations.GetLocationProgress(&location)) {
        raidState = progress->raidState;
    }
    // The round is stored before CompleteEncounter is called for it, the same order as in a played
    // battle. Pay-to-play is fixed to false here.
    userProgressionData.locations.StartEncounter(encounter, location, raidState, nullptr, BuffConfig::GetBuffIds(buffs),
                                                 gameRoundId, TimeManager::CurrentClientTimeUtc(), !location.training,
                                                 false, cheat);
    userProgressionData.locations.CompleteEncounter(&location, encounter.liveEventType, encounter.encounterIndex);
    userProgressionData.liveEvents.CompleteLiveEventEncounter(encounter.liveEventId, encounter.encounterIndex, true, 0,
                                                              encounter.enemyStartHp, score);
    std::shared_ptr<RewardResult> rewardResult =
        RewardResultParser::GetRewardResultFromOfflineReward(userProgressionData.items, reward.get(), true);
    HandleCompleteEncounter(encounter, location, rewardResult, nullptr);
    userProgressionData.SaveNow();
    CallIfSet(autoWinEncounterCompleteCallback, MaybeError(),
              CompleteEncounterResponse(rewardResult, treasureHunt, std::nullopt, false));
}

}  // namespace grix
