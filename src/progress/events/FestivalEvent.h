#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "sdk/web/Error.h"

namespace grix {

class Archive;
class GameConfig;
class LeaderboardProgression;
class ScoreRewardsLiveEventProgression;
class UserProgression;
class UserProgressionData;
struct ItemConfig;
struct LeaderboardProgressionData;
struct LeaderboardRewardScheduleData;
struct LiveEventProgressionData;
struct Reward;
struct RewardResult;
struct UnitTypeConfig;

GRIX_ENUM(FestivalEncounterStyle, HpBoss = 0, ScoreBoss = 1, BonusScoreBoss = 2, Unknown = 99999);

/// The festival side of one encounter: its phase, style, group and the creatures it promotes.
struct FestivalEventEncounterData {
    std::optional<int> phase;
    FestivalEncounterStyle encounterStyle = FestivalEncounterStyle::Unknown;
    std::optional<int> encounterGroup;
    std::vector<std::string> promotedCreatureIds;
    /// Bound by InitModel.
    std::vector<const UnitTypeConfig*> promotedCreatures;

    void Describe(Archive& archive);
    /// False when a promoted creature is not in the content. `logHint` is the event's config id.
    bool InitModel(const GameConfig& gameConfig, const std::string& logHint);
};

/// A season event that is a festival: four leaderboard phases with their rewards, a daily reward, milestones on its
/// reward lane, boss rewards in its child events, and the creatures that it promotes. Saved as an empty object in its
/// event, whose parameters it reads at every binding.
struct FestivalEvent {
    /// A festival has this many leaderboard phases, each rewarded by the schedule of its index.
    static constexpr int kNumPhases = 4;

    /// Set once the festival is valid.
    std::weak_ptr<LiveEventProgressionData> mainEvent;
    const ItemConfig* playPassItem = nullptr;
    const UnitTypeConfig* mainCreature = nullptr;
    std::vector<const UnitTypeConfig*> featuredCreatures;
    std::vector<const UnitTypeConfig*> newCreatures;
    /// -1 when unknown.
    int nextGuildBossSeasonNumber = -1;
    std::string posterPromotionalAssetId;
    bool showSpecialMessage = false;
    std::string specialMessageHeaderStringId;
    std::string specialMessageDescriptionStringId;

    // Notices that the server may one day raise; each is cleared by its claim.
    static inline bool showClaimDailyPopup = false;
    static inline bool showDailyRewardChangedPopup = false;
    static inline bool showPhaseRewardPopup = false;
    static inline bool showMilestoneRewardPopup = false;
    static inline bool showBossRewardPopup = false;

    struct PromotedItem {
        const UnitTypeConfig* unit = nullptr;
        const ItemConfig* item = nullptr;
        bool isNew = false;
        bool isBoosted = false;
    };

    void Describe(Archive&) {}
    /// Reads the settings from the event's parameters; every problem is logged. True when the festival is valid.
    bool InitModel(const GameConfig& gameConfig, const std::shared_ptr<LiveEventProgressionData>& liveEvent);

    bool HasDailyRewardChanged() const { return showDailyRewardChangedPopup; }
    void ClaimDailyRewardChanged() { showDailyRewardChangedPopup = false; }
    /// (the reward result or null, the error or none).
    using OnClaimed = std::function<void(std::shared_ptr<RewardResult>, const MaybeError&)>;

    /// A period of the main event's leaderboard can be claimed.
    bool HasUnclaimedDailyReward(const UserProgression& userProgression) const;
    /// The reward of the leaderboard period's next claimable result; null when there is none.
    std::shared_ptr<const Reward> GetUnclaimedDailyReward() const;
    /// Claims the next claimable period of the main event's leaderboard.
    void ClaimDailyReward(OnClaimed callback, UserProgression& userProgression);

    /// The first phase whose reward is fixed and not yet claimed, if any.
    std::optional<int> GetUnclaimedPhase(const LeaderboardProgressionData* leaderboard) const;
    /// Whether a phase reward waits for the player.
    bool HasUnclaimedPhase(const LeaderboardProgressionData* leaderboard) const;
    /// The same for the main event's leaderboard; a fixed phase that gives the player nothing is claimed on the way,
    /// quietly.
    bool HasUnclaimedPhase(LeaderboardProgression& leaderboardProgression) const;
    /// Claims the first unclaimed phase's schedule of the main event's leaderboard.
    void ClaimPhaseReward(OnClaimed callback, LeaderboardProgression& leaderboardProgression) const;
    const LeaderboardRewardScheduleData* GetLastPhase(const LeaderboardProgressionData* leaderboard) const;

    bool HasUnclaimedMilestoneReward() const;
    /// The placeholder chest when none waits.
    std::shared_ptr<const Reward> GetUnclaimedMilestoneReward(const GameConfig& gameConfig) const;
    int GetUnclaimedMilestoneRewardTier() const;
    /// The next tier reward of the main event; without one, calls back with no result and no error.
    void ClaimMilestoneReward(OnClaimed callback, ScoreRewardsLiveEventProgression& scoreRewards) const;
    bool HasUnclaimedBossReward() const;
    /// The placeholder chest when none waits.
    std::shared_ptr<const Reward> GetUnclaimedBossReward(const GameConfig& gameConfig) const;
    /// The boss reward itself is claimed with its encounter.
    void ClaimBossReward() { showBossRewardPopup = false; }

    /// Featured first, then new, each once.
    std::vector<std::string> GetPromotedCreatureIds() const;
    std::vector<PromotedItem> GetPromotedCreatures() const;
    /// The festival is over and its last phase claimed.
    bool ReadyForEndPopup(const LeaderboardProgressionData* leaderboard) const;

private:
    const LeaderboardRewardScheduleData* GetPhase(const LeaderboardProgressionData* leaderboard, int phase) const;
    /// Null when none waits.
    std::shared_ptr<const Reward> FindMilestoneReward() const;
    std::shared_ptr<const Reward> FindBossReward() const;
};

}  // namespace grix
