#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "base/Event.h"
#include "progress/rewards/ItemAmount.h"

namespace grix {

class GameConfig;
class GameEventService;
class GameServices;
class UserProgression;
class UserProgressionData;
struct BountyProgressionData;
struct BountyStateDto;
struct BountyStatesDto;
struct Encounter;
struct LiveEventProgressionData;
struct Reward;
struct RewardResult;
struct Universe;

/// The bounty mode and the bounty live events ("mobs"): when the bounties are fetched again, fetching them, claiming
/// a finished set, building a mob event's encounters and arranging them into bosses, middles and bottoms.
class BountyProgression : public Tracked {
public:
    using OnClaimBountyReward = std::function<void(bool success, std::shared_ptr<RewardResult> rewardResult)>;

    /// A mob event's encounters of one rarity, as the mob screens show them. Indices are positions in the event's
    /// encounter list.
    struct Group {
        GRIX_NESTED_ENUM(Category, Lieutenants, Bosses, HeadOfFamily);

        Category category = Category::Lieutenants;
        int bossIndex = -1;
        std::vector<int> middleIndices;
        std::vector<int> bottomIndices;
        /// The certain loot that the group's encounters still give.
        std::vector<ItemMinMaxAmount> rewards;

        bool IsEmpty() const { return bossIndex == -1; }
    };

    struct BountyMobStructure {
        Group mythicals{.category = Group::Category::HeadOfFamily};
        Group legendaries{.category = Group::Category::Bosses};
        Group epics;
        Group rares;
    };

    BountyProgression(UserProgression& userProgression, GameServices& gameServices, const Universe& universe,
                      const GameConfig& gameConfig);

    /// With whether the fetch succeeded. Screens add and remove themselves.
    Event<bool> onGetBounties;

    void GetBounties(bool forceRefresh, bool cheatGetAll);
    void GetBountiesFromServer(bool cheatGetAll);
    /// Always true the first time in a run.
    bool NeedsRefresh();
    bool BountyNeedRefresh(const BountyProgressionData& bounty) const;
    bool HasUnlockedBountyWithoutProgression() const;
    /// False for an unknown bounty or while a claim is in flight; true, without a claim, when the set has nothing to
    /// claim.
    bool ClaimSetReward(const std::string& bountyProgressId, std::shared_ptr<const Reward> reward,
                        OnClaimBountyReward callback);
    void UpdateBountyProgression(const BountyStateDto& bountyStateDto);
    void SaveToUserProgressionData(const BountyStatesDto* bountyStatesDto);

    // Bounty live events

    /// One per encounter record whose level and villain exist; the encounter index stays the record's position.
    std::vector<std::shared_ptr<Encounter>> GetBountyLiveEventEncounters(const std::string& liveEventId) const;
    /// The encounter of that live-event encounter index among those built, or none when it was left out.
    static std::shared_ptr<Encounter> FindEncounter(const std::vector<std::shared_ptr<Encounter>>& encounters,
                                                    int position);
    BountyMobStructure CalculateMobStructure(const LiveEventProgressionData& liveEvent) const;
    static Group CalculateGangIndices(const LiveEventProgressionData& liveEvent,
                                      const std::vector<int>& encounterIndices);
    /// The summary of the game-mode panels: the top group's boss and two encounters below it.
    void CalculateGangIndices(const LiveEventProgressionData& liveEvent, int& bossIndex,
                              std::vector<int>& middleIndices) const;
    std::vector<ItemMinMaxAmount> GetRemainingMobGroupRewards(const LiveEventProgressionData& liveEvent,
                                                              const Group& group) const;
    /// How many required encounters of the list lie below it; a cycle of requirements counts no further.
    static int GetDependencyDepth(int position, const LiveEventProgressionData& liveEvent,
                                  const std::vector<int>& encounterIndices);
    static std::vector<int> FilterList(const std::vector<int>* listToFilter, const std::vector<int>& validEntries);
    static int FindIndexOf(const std::vector<int>& list, int value);
    std::vector<int> SortByLevel(const std::vector<int>& encounterIndices,
                                 const LiveEventProgressionData& liveEvent) const;

    // Developer cheats

    void Cheat_ResetEnergy();
    void Cheat_SetTierAndSet(int tier, int set, const std::string& bountyId);
    void Cheat_TierUp(const std::string& bountyProgressId);
    void Cheat_TierDown(const std::string& bountyProgressId);

private:
    static int GetDependencyDepth(int position, const LiveEventProgressionData& liveEvent,
                                  const std::vector<int>& encounterIndices, std::vector<int>& visiting);

    UserProgression& userProgression;
    const Universe& universe;
    const GameConfig& gameConfig;
    UserProgressionData& userProgressionData;
    GameEventService& gameEventService;
    bool waitingForGetBounties = false;
    bool waitingForClaimSetReward = false;
    bool firstTimeSinceAppStartRefreshed = false;
};

/// The developer cooldown reset of bounty live events.
class BountyMobProgression {
public:
    BountyMobProgression(UserProgression& userProgression, const GameConfig& gameConfig);

    void Cheat_ResetCooldowns(const std::string& liveEventId);

private:
    UserProgression& userProgression;
    const GameConfig& gameConfig;
};

}  // namespace grix
