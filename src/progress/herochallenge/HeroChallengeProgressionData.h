#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Enum.h"
#include "base/OrderedMap.h"
#include "content/heroes/EquipmentMap.h"
#include "content/items/ItemType.h"
#include "content/lineups/LineupFiltersConfig.h"
#include "content/units/UnitElement.h"
#include "content/units/UnitInfo.h"
#include "messages/config/FilterConfigDto.h"
#include "messages/state/HeroChallengeStateDto.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "progress/cooldowns/TimeUntilTimerReady.h"
#include "progress/pvp/PvpOpponentProgressionData.h"
#include "progress/units/UnitProgressionData.h"

namespace grix {

class GameConfig;
class UserProgressionData;
struct Encounter;
struct ItemConfig;
struct LiveEventProgressionData;
struct Product;
struct Reward;
struct SpellConfig;
struct UnitConfig;
struct UnitTypeConfig;

GRIX_ENUM(EncounterStatus, NotStarted, InProgress, Win, Loss);
GRIX_ENUM(HeroChallengeLeaderboardState, NotJoined, EventRunning, CalculatingResult, ResultReady, ResultClaimed,
          NoLeaderboard, Unknown);

/// One side of a match: its units, spells and buffs.
struct HeroChallengeEncounterPlayer {
    std::vector<UnitInfo> units;
    std::vector<SpellInfo> spells;
    std::vector<std::string> buffIds;

    /// This side's battle units, with the buffs that the local player has at the tournament as the other side's.
    std::vector<UnitConfig> CreateUnitConfigs(const UserProgressionData& userProgression,
                                              const GameConfig& gameConfig) const;
    std::vector<SpellConfig> CreateSpellConfigs(const GameConfig& gameConfig) const;

    void Describe(Archive& archive);
};

/// One match of a bout.
struct HeroChallengeEncounterData {
    HeroChallengeEncounterPlayer player;
    HeroChallengeEncounterPlayer opponent;
    int encounterPower = 0;
    EncounterStatus status = EncounterStatus::NotStarted;
    std::string gameRoundId;
    /// The install that started it.
    std::string clientInstallId;
    /// For winning it.
    int pointsReward = 0;
    /// Earned.
    int score = 0;

    bool IsCompleted() const { return status == EncounterStatus::Win || status == EncounterStatus::Loss; }
    bool HasStarted() const { return status != EncounterStatus::NotStarted; }
    void Start(const std::vector<std::string>& buffIds, const std::vector<UnitInfo>& units,
               const std::string& newGameRoundId);
    bool WasStartedOnThisClient() const { return clientInstallId == GetThisClientInstallId(); }
    static std::string GetThisClientInstallId();

    void Describe(Archive& archive);
};

/// The player that a bout is fought against.
struct HeroChallengeOpponentData {
    std::string userId;
    /// Not saved: filled from the player profiles.
    std::string displayName;
    std::string avatarId;
    std::string pvpTitleId;
    int level = 0;
    std::optional<EquipmentMap> equipment;
    int totalEquipmentLevel = 0;

    void Describe(Archive& archive);
};

/// The bout being played: the matches against one opponent, in play order.
struct HeroChallengeBoutData {
    std::string encounterSetId;
    HeroChallengeOpponentData opponent;
    std::vector<HeroChallengeEncounterData> encounters;
    /// The bonus for winning the bout.
    int pointsReward = 0;
    int opponentIndex = 0;

    int GetNumWins() const;
    int GetNumLosses() const;
    int GetNumCompleted() const { return GetNumWins() + GetNumLosses(); }
    /// False without matches.
    bool IsLastEncounterCompleted() const;
    /// The first match not completed.
    HeroChallengeEncounterData* GetCurrentEncounter();
    HeroChallengeEncounterData* GetEncounterInProgress();
    const HeroChallengeEncounterData* GetEncounterInProgress() const;
    HeroChallengeEncounterData* GetEncounter(int index);
    int GetEncounterScores() const;

    void Describe(Archive& archive);
};

/// A finished bout.
struct HeroChallengeCompletedBoutData {
    HeroChallengeOpponentData opponent;
    int matchesPlayed = 0;
    int matchesWon = 0;
    int score = 0;

    bool WasWin() const { return matchesPlayed < 2 * matchesWon; }

    void Describe(Archive& archive);
};

/// An opponent on offer for the next bout.
struct HeroChallengePickableBoutData {
    std::string userId;
    /// Not saved: filled from the player profiles.
    std::string displayName;
    std::string avatarId;
    std::string pvpTitleId;
    int level = 0;
    int maxPointsReward = 0;
    int boutPower = 0;
    bool boutPowerIsBoosted = false;
    int opponentIndex = 0;

    void Describe(Archive& archive);
};

/// The line-up rules of the match at one index.
struct BoutEncounterConfig {
    std::vector<LineupFilterConfigDto> lineupRestrictions;

    void Describe(Archive& archive);
};

struct BoutConfig {
    int numMatches = 0;
    bool playAllMatchesInBout = false;
    /// Percent, by the length of the win streak.
    std::vector<int> streakBonusFactors;
    std::vector<BoutEncounterConfig> encounters;

    void Describe(Archive& archive);
};

/// The player's run in one hero challenge, the tournament of bouts: the opponents on offer, the bout being played,
/// the finished bouts, the score and the tier. Saved inside its live event and replaced by each full synchronisation.
struct HeroChallengeProgressionData {
    struct Score {
        int points = 0;
        /// Earned but not yet shown to the player.
        int unclaimedPoints = 0;

        int GetVisiblePoints() const { return points - unclaimedPoints; }

        void Describe(Archive& archive);
    };

    /// From 0.
    int tier = 0;
    Score score;
    std::optional<HeroChallengeBoutData> bout;
    /// For the next match, at most one unit of each element.
    std::optional<std::vector<std::string>> lineup;
    /// For the next match, at most one spell of each slot.
    std::optional<std::vector<std::string>> lineupSpells;
    /// Oldest first.
    std::optional<std::vector<HeroChallengeCompletedBoutData>> boutHistory;
    std::vector<HeroChallengePickableBoutData> pickableBouts;
    /// The daily tickets for starting bouts.
    std::optional<GeneralCooldownData> pickBoutCooldown;
    std::optional<BoutConfig> boutConfig;
    std::optional<TournamentEndConfigDto> endCriteriaConfig;
    std::optional<DraftConfigDto> draftConfig;
    std::string gmsPosterBlueprintId;
    std::string gmsPanelBlueprintId;

    // Not saved.
    /// The one unit of the event's featured creatures, when it names exactly one.
    const UnitTypeConfig* featuredCreature = nullptr;

    void Describe(Archive& archive);

    void OnLoad(UserProgressionData& root) { userProgressionData = &root; }
    void InitModel(const GameConfig& content, const OrderedMap<std::string, std::string>& parameters);

    // State
    bool HasJoined() const;
    bool HasJoinedAndNotEnded(const LiveEventProgressionData& liveEvent) const;
    static bool LiveEventExpired(const LiveEventProgressionData& liveEvent);
    bool HasPickableBouts() const { return !pickableBouts.empty(); }
    bool NeedsNewOpponents() const { return HasJoined() && pickableBouts.empty(); }
    bool HasActiveBout() const { return bout.has_value(); }
    /// Wins are a strict majority of the bout's matches.
    bool IsBoutWon() const;
    /// The wins and the matches left are fewer than the losses.
    bool IsBoutLost() const;
    bool IsBoutInProgress(const LiveEventProgressionData& liveEvent) const;
    /// Wins are a majority of the configured number of matches.
    bool HasWonBout() const;
    bool IsLastEncounterCompleted() const;
    bool HasLineupForNextMatch() const { return true; }
    HeroChallengeLeaderboardState GetHeroChallengeLeaderboardState(const LiveEventProgressionData& liveEvent) const;
    std::shared_ptr<const Reward> GetChallengeEndedReward(const LiveEventProgressionData& liveEvent) const;
    int GetBoutNumber() const;
    /// From 1.
    std::string GetPlayerTier() const { return std::to_string(tier + 1); }
    static int GetNumLineups() { return 3; }
    /// Enough units for three full line-ups.
    static bool HasEnoughUnitsToJoin(const GameConfig& gameConfig,
                                     const UnitProgressionData::UnitMap& allUnlockedUnits);
    static int GetPotentialBoutPower(const GameConfig& gameConfig, const UserProgressionData& userProgressionData);
    std::shared_ptr<const Product> GetStartEncounterProduct() const;
    std::optional<LineupFiltersConfig> GetLineupRestriction(int encounterIndex, std::string_view logHint) const;
    int GetNumBoutAttemptsLeft(DateTime serverNow) const;
    TimeUntilTimerReady GetTimeUntilBoutAttemptsRefresh(DateTime serverNow) const;
    int GetNumBoutTicketsPerDay() const;
    static bool CanForfeitCurrentEncounterInProgress(const LiveEventProgressionData& liveEvent);
    static HeroChallengeEncounterData* GetCurrentEncounterInProgress(const LiveEventProgressionData& liveEvent);
    HeroChallengeEncounterData* GetCurrentEncounterInProgress2(const LiveEventProgressionData& liveEvent);

    // Score
    int GetBoutScore() const;
    int GetBoutHistoryScore() const;
    int GetTotalScore() const { return GetBoutScore() + GetBoutHistoryScore(); }
    void UpdateScore(bool handOutUnclaimedPoints);
    /// Also moves the event's score-reward lanes.
    void UpdateScore(LiveEventProgressionData& liveEvent);
    void ClaimPoints() { score.unclaimedPoints = 0; }
    int GetBoutWinStreak() const;
    float GetBoutWinStreakBonusFactor(int boutWinStreak) const;
    int GetCurrentBoutPointsRewardWithoutBonus() const;

    // Changes
    void OnStartEncounter(const Encounter& encounter, const std::vector<std::string>& buffIds,
                          const std::vector<UnitInfo>& units, const std::string& gameRoundId, bool cheat,
                          const std::string& logHint);
    /// After the match's result is set.
    void CompleteEncounter(LiveEventProgressionData& liveEvent) { UpdateScore(liveEvent); }
    void ClaimBout();
    /// The offline stand-in for the server's claim.
    void MockClaimBout();
    static bool ValidateCanClaimBout(const LiveEventProgressionData* liveEvent);
    void UpdateTier(bool victory);
    void GiveBackNumActivations(int numActivations);
    bool UpdateLineup(const std::vector<std::string>* unitIds, std::string_view logHint);
    bool UpdateLineup(const std::string& unitId);
    void RemoveUnitsOfColor(UnitElement element);
    const UnitTypeConfig* GetUnitInLineup(UnitElement element) const;
    bool UpdateLineupSpell(const std::vector<std::string>* spellItemIds);
    bool UpdateLineupSpell(const std::string& spellItemId);
    void RemoveSpellsOfSlotType(SpellSlotType slotType);
    const ItemConfig* GetSpellInLineup(SpellSlotType slotType) const;
    void RefreshDisplayNames();

    /// Lets the once-a-run message appear again, as in a new process.
    static void ResetForTests() { logOnce = false; }

private:
    /// Makes one message appear once a run.
    static inline bool logOnce = false;

    UserProgressionData* userProgressionData = nullptr;
    const GameConfig* gameConfig = nullptr;
};

}  // namespace grix
