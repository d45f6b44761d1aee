#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "features/quests/screens/QuestStateBehavior.h"
#include "features/quests/screens/QuestStoreLayoutTabbedView.h"
#include "sdk/web/Error.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/lists/IClearable.h"
#include "ui/widgets/lists/UiElementPool.h"

namespace grix {

class OnlineButton;
class Effects;
class FocusOnBehavior;
class MenuInputBlocker;
class RewardList;
class UiTweenAnimation;
class ViewSemaphore;
struct LiveEventProgressionData;
struct Reward;
struct RewardResult;
struct ScoreRewardsProgressionData;

namespace engine {
class Column;
class Label;
}  // namespace engine

/// One lane's cell of a reward tier: the reward's items, or a mark for none, dressed for its display state.
class BattlePassRewardElement : public Component {
public:
    struct BattlePassRewardElementSetup {
        BattlePassRewardDisplayState displayState = BattlePassRewardDisplayState::Normal;
        std::shared_ptr<const Reward> rewards;
        /// Hides the items and the no-reward mark both.
        bool hideRewards = false;

        /// The state and the reward; `hideRewards` stays as it was.
        void CopyFrom(const BattlePassRewardElementSetup& other);
    };

    static constexpr const char* kUnlockEffect = "BattlePassRewardElement_Unlock";

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, const std::string& assetBundleGroup);
    void Show(const BattlePassRewardElementSetup& setup);
    /// Only the look: the cell keeps its state.
    void ShowState(BattlePassRewardDisplayState newState, bool isDebug);
    void UnlockSequence(BattlePassRewardDisplayState newState);
    /// Flies the shown items into the top bar at once.
    void FastClaimRewardsSequence();

    static BattlePassRewardDisplayState GetDisplayState(bool isLocked, bool isReached, bool isCurrent,
                                                        bool isClaimable);
    BattlePassRewardDisplayState GetState() const { return state; }
    const std::shared_ptr<const Reward>& ShownReward() const { return reward; }

    Ref<RewardList> rewardItems;
    Ref<Node> noRewardGroup;
    Ref<RewardStateBehavior> stateBehavior;
    OptionalRef<Effects> unlockEffects;
    OptionalRef<UiTweenAnimation> tweenAnimation;

private:
    const MenuReference* menuReference = nullptr;
    std::string assetBundleGroup;
    BattlePassRewardDisplayState state = BattlePassRewardDisplayState::None;
    std::shared_ptr<const Reward> reward;
};

/// One tier of the reward track: its number, the free and the VIP cell, and the claim button of the first claimable
/// tier. Made from a pool while its place is on screen.
class BattlePassRewardTierRow : public Component, public IClearable {
public:
    using ElementSetup = BattlePassRewardElement::BattlePassRewardElementSetup;

    /// What one tier shows.
    struct Config {
        int tierIndex = 0;
        bool isFirstClaimable = false;
        bool isClaimable = false;
        bool showDisabledClaimButton = false;
        ElementSetup freeElementSetup;
        ElementSetup vipElementSetup;

        explicit Config(int tier) : tierIndex(tier) {}
        /// All but `showDisabledClaimButton` and the cells' `hideRewards`.
        void CopyFrom(const Config& other);
    };

    static constexpr const char* kClaimEffect = "BattlePassRewardTierRow_Claim";

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, const std::string& assetBundleGroup);
    void Show(std::shared_ptr<Config> rowConfig, std::function<void()> claim, std::function<bool()> claiming);
    void Refresh(const Config& newConfig);
    void Setup();
    void UpdateState();
    void OnClaimButtonPressed();
    void ClaimRowSequence();
    void DebugSetState(BattlePassRewardDisplayState debugState);
    void Clear() override {}

    const std::shared_ptr<Config>& GetConfig() const { return config; }

    Ref<BattlePassRewardElement> vipReward;
    Ref<BattlePassRewardElement> freeReward;
    OptionalRef<Effects> claimEffects;
    OptionalRef<UiTweenAnimation> tweenAnimation;
    Ref<engine::Label> tierText;
    Ref<Node> claimableGroup;
    Ref<OnlineButton> claimButton;

    std::shared_ptr<Config> config;
    std::function<void()> onClaim;
    std::function<bool()> isClaiming;

protected:
    void OnFrame() override;
};

/// The place of one tier row in the track's list; its row exists only while the place is on screen.
class BattlePassRewardTierContainer : public UiElementContainer<BattlePassRewardTierRow> {};

/// The box around a run of claimable tiers, whose button claims them all.
class BattlePassRewardsClaimableContainer : public Component {
public:
    static constexpr const char* kClaimEffect = "BattlePassRewardsClaimableContainer_Claim";

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference);
    void Setup(std::function<void()> claim, std::function<bool()> claiming);
    void OnClaimButtonPressed();

    Ref<Node> container;
    Ref<OnlineButton> claimButton;
    OptionalRef<Effects> claimEffects;
    OptionalRef<UiTweenAnimation> tweenAnimation;

    std::function<void()> startClaim;
    std::function<bool()> isClaiming;

protected:
    void OnFrame() override;
};

/// The battle pass's reward track: a row per tier of the current season with its free and VIP reward, the runs of
/// claimable tiers boxed with a button that claims them all, the row of the first claimable tier with its own. Claims
/// one tier or a run under the view lock, flies the rewards, scrolls to the tier of interest and, once after the VIP
/// lane was bought, turns the VIP cells open one row after another.
class BattlePassRewardTab : public Component, public IQuestOverviewMenuTab {
public:
    using RowConfig = BattlePassRewardTierRow::Config;
    using RowConfigs = std::vector<std::shared_ptr<RowConfig>>;
    using ContainerCache = UiElementContainerCache<BattlePassRewardTierContainer, BattlePassRewardTierRow>;

    /// Off in every tab while set: only the live claim button shows.
    static inline bool hideDisabledClaimButtons = true;

    BattlePassRewardTab();
    ~BattlePassRewardTab() override;

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, ViewSemaphore& viewSemaphore, const std::string& assetBundleGroup);

    Node& GetTabSceneNode() override { return GetNode(); }
    void Show() override;
    void Show(bool vipProductJustPurchased);
    void Hide() override;
    void UpdateTabTextToggle(TextToggle&) override {}
    bool IsLocked() const override { return false; }

    /// Whether it played the VIP unlock; it does so once per season, while shown and with the lock free.
    bool TryTransitionUnlockSequence(MenuInputBlocker& menuInputBlocker, LiveEventProgressionData* liveEvent,
                                     bool debugTestUnlockSequence);
    /// Starts the VIP unlock routine: the VIP cells unlock one after the other, and `onDone` runs once they have.
    void UnlockVipRewards(LiveEventProgressionData& liveEvent, std::function<void()> onDone);
    bool ReadyForScrolling() const { return focusCountDown <= 0; }
    void OnDebugSetScrollToggle(bool value);
    void OnDebugSetHideClaimButtons(bool value);

    /// Every tier of the season's first lane.
    static RowConfigs GetRowConfigs(const LiveEventProgressionData& liveEvent, int points, bool vipProductJustPurchased,
                                    int& numClaimable, bool debugForceUnlocked);
    static std::shared_ptr<RowConfig> GetBattlePassRewardTierRowConfig(const LiveEventProgressionData& liveEvent,
                                                                       int tierIndex, bool isVipUnlocked,
                                                                       bool isReached, bool isCurrent,
                                                                       bool isFirstClaimable,
                                                                       bool vipProductJustPurchased);
    static BattlePassRewardElement::BattlePassRewardElementSetup GetBattlePassRewardElementSetup(
        std::shared_ptr<const Reward> reward, bool isLocked, bool isReached, bool isCurrent, bool isClaimable);
    static std::string GetIdFromTierIndex(int tierIndex) { return std::to_string(tierIndex); }

    /// The list that holds the rows, whose bottom padding the VIP panel adds to.
    engine::Column* content() const;
    const RowConfigs& Rows() const { return rowConfigs; }
    int NumClaimableRows() const { return numClaimableRows; }
    bool IsClaimSequenceRunning() const { return isClaimSequenceRunning; }
    BattlePassRewardsClaimableContainer* ClaimAllBox() const { return claimAllContainer.Get(); }
    BattlePassRewardTierContainer* GetContainer(int tierIndex) const;

    Ref<Node> rewardsRoot;
    Ref<Node> tierRowBlueprint;
    Ref<Node> rowContainerBlueprint;
    Ref<FocusOnBehavior> scrollFocus;
    Ref<Node> claimAllBlueprint;
    OptionalRef<Node> allClaimedContainer;

protected:
    void OnFrame() override;

private:
    void PopulateRows(const LiveEventProgressionData& liveEvent);
    void ClaimNextReward(int tierIndex);
    void ClaimRewards(int tierIndex);
    bool StartClaimSequence();
    void EndClaimSequence();
    void AfterClaim(const std::vector<std::shared_ptr<const Reward>>& claimed,
                    const std::vector<std::shared_ptr<RewardResult>>& results, int tierIndex, bool continuing);
    using ClaimAnswer = std::function<void(const std::optional<std::vector<std::shared_ptr<RewardResult>>>& results,
                                           const MaybeError& error)>;
    /// The answer of a claim, after the player is told of its refusal, as the other refused actions are told.
    ClaimAnswer ToldWhenRefused(ClaimAnswer answer) const;
    /// Settles the rows after a claim that the server refused; true when that settled the claim, whose sequence has
    /// then ended or waits for the loot to close.
    bool SettleRefusal(const std::optional<std::vector<std::shared_ptr<RewardResult>>>& results,
                       const MaybeError& error);
    void ShowLootThenRows(const std::vector<std::shared_ptr<RewardResult>>& results);
    void ClaimNextRow(int tierIndex, bool continuing);
    void ClaimRowSequence(int tierIndex, BattlePassRewardTierContainer& container, bool continuing);
    void ReParentFromClaimableContainer(BattlePassRewardTierContainer& container, int tierIndex);
    void DestroyClaimAllBox();
    /// The VIP unlock routine: after a moment the rows on screen are worked out anew with VIP unlocked, and a second
    /// later each VIP cell unlocks into its new state, one row after the other; then `onDone`.
    void UnlockVipRewardsSequence(const LiveEventProgressionData& liveEvent, std::function<void()> onDone);
    void DebugToggleVipCells();
    std::shared_ptr<LiveEventProgressionData> CurrentEvent() const;
    bool IsVipUnlockedNow() const;

    const MenuReference* menuReference = nullptr;
    ViewSemaphore* viewSemaphore = nullptr;
    std::string assetBundleGroup;
    std::unique_ptr<ContainerCache> containerCache;

    int focusCountDown = 0;
    int currentTierIndex = 0;
    bool vipProductJustPurchased = false;
    std::vector<Ref<BattlePassRewardTierContainer>> claimableRows;
    Ref<BattlePassRewardsClaimableContainer> claimAllContainer;
    std::vector<std::shared_ptr<const Reward>> freeRewards;
    std::vector<std::shared_ptr<const Reward>> vipRewards;
    bool debugUnlockToggled = false;
    bool scrollToFirstClaimableToggle = true;
    RowConfigs rowConfigs;
    int numClaimableRows = 0;
    bool isClaimSequenceRunning = false;
    bool hasPlayedRewardTransition = false;
};

}  // namespace grix
