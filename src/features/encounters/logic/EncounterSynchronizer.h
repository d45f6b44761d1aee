#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/Tracked.h"
#include "features/encounters/logic/IEncounterSynchronizer.h"

namespace grix {

class FtueTrackingService;
class GameConfig;
class GameEventService;
struct GameEvent;
class Settings;
class UserProgressionData;
enum class CompleteEncounterEventType;
enum class CrusadeGameRoundEventType;
struct AutoWinEncounterResponseDto;
struct CompleteCrusadeLocationDto;
struct CompleteEncounterEventDto;
struct CompleteEncounterGameModeStateDto;
struct CompleteEncounterResponseDto;
struct LocationConfig;
struct PvpCompleteEncounterStateDto;
struct RewardResult;
struct StartEncounterHeroSpellDto;
struct StartEncounterResponseDto;
struct StartEncounterInfoDto;
struct SpellConfig;
struct TreasureHuntEncounter;
struct UnitConfig;
struct UnitDataDto;
struct UnitInfo;
struct UnitTypeConfig;
enum class UnitElement;

/// The server side of an encounter: turns the starts, completions, failures and auto-wins that the encounter
/// progression decided into game events, keeps the open game rounds, applies the local part of each result, and
/// checks and applies the server's answers. Encounters that the content lets start or end without a connection are
/// answered at once with seeds or a reward made here, while their event still goes to the server.
class EncounterSynchronizer : public IEncounterSynchronizer, public Tracked {
public:
    EncounterSynchronizer(GameEventService& gameEventService, UserProgressionData& userProgressionData,
                          const GameConfig& gameConfig, const Settings& settings,
                          FtueTrackingService* ftueTrackingService);

    void StartEncounter(const std::shared_ptr<Encounter>& encounter, DateTime clientNow, DateTime serverNow,
                        StartEncounterCompleted startEncounterCompletedCallback, bool cheat, bool cheatOffline,
                        bool payToPlay) override;
    void CompleteEncounter(const std::shared_ptr<Encounter>& encounter, bool victory, bool encounterCompletedBefore,
                           std::shared_ptr<const Reward> reward, const std::vector<EnemyKilledData>& enemiesKilled,
                           const LootResult& enemiesKilledLoot, const LevelPlayData* levelPlayData,
                           const std::string& gameRoundId, bool delayedLoot, int score,
                           CompleteEncounterCompleted completeCallback,
                           FailEncounterCompleted failEncounterCompletedCallback, bool cheat) override;
    void FailEncounterSilentlyForCrusade(const std::string& locationId, const std::string& gameRoundId,
                                         const std::vector<CrusadeGameRoundEvent>& crusadeGameRoundEvents) override;
    void FailEncounterSilently(const std::string& locationId, const std::string& gameRoundId) override;
    void AutoWinEncounter(const std::shared_ptr<Encounter>& encounter, int power, int score, DateTime serverNow,
                          CompleteEncounterCompleted autoWinEncounterCompleteCallback, bool cheat) override;

    /// Whether a battle at the location that the closing of the game cuts short counts as lost at the next start,
    /// which then tells the player: for every mode whose battles the back end counts from their start, but those
    /// that end a battle under way themselves (the crusade and the guild boss by their own records, the tournament
    /// and the guild challenge by their duels' forfeit and time-out).
    static bool CountsACutShortBattleAsLost(const LocationConfig& location);

    // The start info sent with starts and auto-wins.

    /// With the buffs in use, equipment and the player's units for a start; with equipment only for an auto-win.
    StartEncounterInfoDto GetStartEncounterInfo(const Encounter& encounter,
                                                const std::vector<const BuffConfig*>* buffs) const;
    static const UnitTypeConfig* GetUnitOfElement(const std::vector<const UnitTypeConfig*>& units, UnitElement element);
    static const UnitConfig* GetUnitConfigOfElement(const std::vector<UnitConfig>& units, UnitElement element);
    /// Absent without a unit.
    std::optional<UnitDataDto> GetUnitData(const UnitTypeConfig* unit, const UnitConfig* unitConfig) const;
    std::vector<StartEncounterHeroSpellDto> GetHeroSpellsData(const std::vector<SpellConfig>& spells) const;
    /// Absent for an empty list.
    static std::optional<std::vector<std::string>> GetItemIds(const std::vector<SpellConfig>& spells);
    /// Red, yellow, green and purple, skipping those that are absent.
    static std::vector<UnitInfo> GetUnitInfos(const StartEncounterInfoDto& startEncounterInfo);
    void TrackFirstTimeStart(bool locationStartedBefore, const std::string& locationId, int encounterIndex) const;

    // Crusade parts of a completion.

    static std::optional<std::vector<CompleteEncounterEventDto>> GetCrusadeEvents(
        const std::vector<CrusadeGameRoundEvent>& events);
    static CompleteEncounterEventDto GetCrusadeEvent(const CrusadeGameRoundEvent& event);
    /// Throws for a type outside the five of the crusade.
    static CompleteEncounterEventType GetCrusadeEventType(CrusadeGameRoundEventType type);
    std::optional<CompleteCrusadeLocationDto> GetCrusadeState() const;

    // Results.

    /// Whether the caller must wait for the server's reward.
    static bool EncounterRequiresOnlineComplete(const Reward* reward, const LocationConfig& location,
                                                const TreasureHuntEncounter* treasureHuntEncounter);
    void HandleCompleteEncounter(const Encounter& encounter, const LocationConfig& location,
                                 const std::shared_ptr<RewardResult>& rewardResult,
                                 const LootResult* enemiesKilledLoot);
    void HandleFailEncounter(const Encounter& encounter, const LocationConfig& location,
                             const LootResult& enemiesKilledLoot);
    void HandleCompleteEncounterResponse(const CompleteEncounterGameModeStateDto* gameMode);
    void ApplyPvpCompleteEncounterResponse(const PvpCompleteEncounterStateDto& pvp);
    void ValidateInGameLoot(const LootResult* enemiesKilledLoot, const CompleteEncounterResponseDto* response,
                            bool noLoot, const std::string& logHint) const;
    static std::optional<std::vector<LeaderboardResponse>> GetLeaderboardResponse(
        const CompleteEncounterGameModeStateDto* gameMode);
    std::optional<TreasureHuntResponse> GetTreasureHuntResponse(const CompleteEncounterGameModeStateDto* gameMode,
                                                                const Encounter& encounter, bool victory) const;
    static bool ValidateTreasureHuntResponse(const TreasureHuntResponse& response, const Encounter& encounter,
                                             bool victory);
    static bool WasOutOfTime(const CompleteEncounterResponseDto* response);

private:
    struct StartContext;
    struct CompleteContext;
    struct AutoWinContext;

    /// The server's refusal of a start that the device answered itself: what the start took comes back.
    void OnStartRefusedAfterItBegan(const Encounter& encounter, const std::string& gameRoundId, DateTime startedOn,
                                    const Error& error);
    /// A start that an earlier run sent was refused: the server's state gives back what it took, and the player is
    /// to be told as for a refusal of this run.
    void OnRestoredEventAnswered(const GameEvent& gameEvent, const std::string& response, const MaybeError& error);
    /// A battle of an earlier run that never sent its end counts as lost: the server ends its round.
    void FailBattleCutShort();
    /// Notes or forgets the battle under way of a mode that counts it as lost when it is cut short, on disk at once.
    void SetBattleUnderWay(const Encounter& encounter, const std::string& gameRoundId);
    void EndBattleUnderWay(const std::string& gameRoundId);
    /// The crusade's and the guild boss's parts of the record, which the start has just filled, on disk at once.
    void SaveTheModesRecordOfTheStart(const Encounter& encounter);
    /// The back end's answer to the loss of a battle cut short: an accepted loss is told on the map.
    void OnCutShortLossAnswered(const std::string& gameRoundId, const MaybeError& error);
    /// A place won since its battle was cut short: the loss is no news to tell any more.
    void ForgetCutShortBattleWonSince(const std::string& locationId);
    void OnStartEncounterResponse(const StartContext& context, const std::optional<StartEncounterResponseDto>& answer,
                                  const MaybeError& error);
    void OnCompleteEncounterResponse(const CompleteContext& context,
                                     const std::optional<CompleteEncounterResponseDto>& answer,
                                     const MaybeError& error);
    void OnFailEncounterResponse(const CompleteContext& context,
                                 const std::optional<CompleteEncounterResponseDto>& answer, const MaybeError& error);
    /// Any answer to an end, a win's or a loss's: the round's end events and the round under way are let go of, and a
    /// refusal is told.
    void OnEndAnswered(const CompleteContext& context, const MaybeError& error);
    /// Raises onEndRefused when the answer to an end is the server's refusal.
    void OnEndRefused(const CompleteContext& context, const MaybeError& error);
    void OnAutoWinEncounterResponse(const AutoWinContext& context,
                                    const std::optional<AutoWinEncounterResponseDto>& answer, const MaybeError& error);

    GameEventService& gameEventService;
    UserProgressionData& userProgressionData;
    const GameConfig& gameConfig;
    const Settings& settings;
    /// Null where nothing tracks.
    FtueTrackingService* ftueTrackingService;
    /// The rounds of this run whose start the server refused after they had begun on the device.
    std::unordered_set<std::string> roundsRefusedAfterTheyBegan;
    /// The completion or failure sent for each round, by game round id, until its answer.
    std::unordered_map<std::string, std::string> endEventsOfRounds;
};

}  // namespace grix
