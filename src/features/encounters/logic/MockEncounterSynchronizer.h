#pragma once

#include "features/encounters/logic/IEncounterSynchronizer.h"

namespace grix {

class GameConfig;
class UserProgressionData;
struct CompleteEncounterGameModeStateDto;
struct LocationConfig;
struct RewardResult;

/// Stands in for the server when playing without a back end: starts never fail and carry seeds drawn here,
/// completions are rewarded from the content, and every callback runs before the call returns. Nothing is sent.
class MockEncounterSynchronizer : public IEncounterSynchronizer {
public:
    MockEncounterSynchronizer(UserProgressionData& userProgressionData, const GameConfig& gameConfig)
        : userProgressionData(userProgressionData), gameConfig(gameConfig) {}

    void StartEncounter(const std::shared_ptr<Encounter>& encounter, DateTime clientNow, DateTime serverNow,
                        StartEncounterCompleted startEncounterCompletedCallback, bool cheat, bool cheatOffline,
                        bool payToPlay) override;
    void CompleteEncounter(const std::shared_ptr<Encounter>& encounter, bool victory, bool encounterCompletedBefore,
                           std::shared_ptr<const Reward> reward, const std::vector<EnemyKilledData>& enemiesKilled,
                           const LootResult& enemiesKilledLoot, const LevelPlayData* levelPlayData,
                           const std::string& gameRoundId, bool delayedLoot, int score,
                           CompleteEncounterCompleted completeCallback,
                           FailEncounterCompleted failEncounterCompletedCallback, bool cheat) override;
    void FailEncounterSilentlyForCrusade(const std::string& /*locationId*/, const std::string& /*gameRoundId*/,
                                         const std::vector<CrusadeGameRoundEvent>& /*events*/) override {}
    void FailEncounterSilently(const std::string& /*locationId*/, const std::string& /*gameRoundId*/) override {}
    void AutoWinEncounter(const std::shared_ptr<Encounter>& encounter, int power, int score, DateTime serverNow,
                          CompleteEncounterCompleted autoWinEncounterCompleteCallback, bool cheat) override;

private:
    /// The treasure-hunt state the server would answer with, and a high score of 100; applied to the record.
    std::optional<TreasureHuntResponse> ApplyFakeAnswer(const Encounter& encounter, bool victory);
    void HandleCompleteEncounter(const Encounter& encounter, const LocationConfig& location,
                                 const std::shared_ptr<RewardResult>& rewardResult, const LootResult* inGameLoot);
    void HandleFailEncounter(const Encounter& encounter, const LocationConfig& location, const LootResult& inGameLoot);
    std::vector<const BuffConfig*> GetBuffs(const Encounter& encounter, DateTime time) const;

    UserProgressionData& userProgressionData;
    const GameConfig& gameConfig;
};

}  // namespace grix
