#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "engine/scene/Ref.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

class BattlePassPurchaseVipProductButtonWidget;
class OnlineButton;
class RewardList;
struct Reward;
struct RewardResult;

namespace engine {
class Label;
}

/// The end of a battle-pass season: everything the player still gets from it (the completed quests not yet claimed,
/// the claimable tiers and the tiers that those quests' points reach), the tier they end on and the quests done, all
/// claimed with one button. A player without the VIP lane who ends high enough is shown its rewards as a teaser with
/// the VIP product to buy. A claim that fails in part hands out what arrived, keeps the season open and lets the
/// player try again.
class BattlePassClaimPopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    GRIX_NESTED_ENUM(PopupState, NoVipTeaser = 0, ShowVipTeaser = 1, VipTeaserBought = 2);

    /// A node shown in one state only (`show` true), or in every state but that one (`show` false).
    struct StateToggledElement {
        Ref<Node> element;
        PopupState state = PopupState::NoVipTeaser;
        bool show = true;

        void Describe(Archive& archive);
    };

    static constexpr std::string_view kAssetBundleGroup = "BattlePassClaimPopup";
    static constexpr std::string_view kHeaderTerm = "ui/battlepass_claim_event_header";
    static constexpr std::string_view kClaimFailedTerm = "ui/battlepass_claim_event_failed";
    static constexpr std::string_view kClaimTerm = "ui/battlepass_claim_event_claim";
    static constexpr std::string_view kContinueTerm = "ui/battlepass_claim_event_continue";
    static constexpr int kModalDepth = 450;
    /// Each reward item's flight to the top bar.
    static constexpr float kFlightSecondsPerItem = 0.25f;
    static constexpr float kNoFlightSeconds = 0.5f;

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference);
    /// `onBack` runs when the player leaves it, `onCompletedCallback` when the claim has been presented.
    void Show(const std::string& liveEventId, std::function<void()> onBack, std::function<void()> onCompletedCallback,
              bool debugShow);
    void OnClaimEventPressed();
    void Back();
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }
    bool CanBeReleased() const { return !IsOpen(); }
    void OnModalBackButtonPressed(bool& consume) override;

    PopupState GetState() const;
    const std::vector<std::shared_ptr<const Reward>>& Rewards() const { return rewards; }
    const std::vector<std::shared_ptr<const Reward>>& VipRewards() const { return vipRewards; }
    int CurrentEventTier() const { return currentEventTier; }
    int CurrentEventTierAfterClaim() const { return currentEventTierAfterClaim; }

    OptionalRef<Node> promoAssetNode;
    Ref<engine::Label> headerText;
    Ref<OnlineButton> claimButton;
    Ref<OnlineButton> continueButton;
    OptionalRef<engine::Label> tierText;
    OptionalRef<engine::Label> completedQuestsText;
    /// Shown after a claim that did not go through whole.
    OptionalRef<engine::Label> failureText;
    Ref<Node> rewardsGroup;
    Ref<RewardList> rewardItemList;
    Ref<RewardList> vipRewardItemList;
    OptionalRef<BattlePassPurchaseVipProductButtonWidget> purchaseButtonEndOfEvent;
    std::vector<StateToggledElement> stateToggledElements;

protected:
    void OnFrame() override;

private:
    void Fill();
    void SetupTiers();
    void UpdateRewards();
    void UpdateRewardLists();
    void UpdateState();
    void SetButtonsBusy(bool busy);
    void OnClaimed(const std::optional<std::vector<std::shared_ptr<RewardResult>>>& results, bool complete);
    void ShowRewardLootSequence(const std::vector<std::shared_ptr<RewardResult>>& results);
    void ShowClaimFailure(const std::vector<std::shared_ptr<RewardResult>>& handedOut);
    void FinishSequence();
    float FlyRewards();
    bool IsVipAvailable() const;

    MenuReference menuReference;
    std::function<void()> onBack;
    std::function<void()> onCompletedCallback;
    std::string liveEventId;
    std::vector<std::shared_ptr<const Reward>> rewards;
    std::vector<std::shared_ptr<const Reward>> vipRewards;
    int currentEventTier = 0;
    int currentEventTierAfterClaim = 0;
    /// The points pass every tier, so that the last of them is reached too: now, and once the quests are claimed.
    bool currentEventTierIsPassed = false;
    bool currentEventTierAfterClaimIsPassed = false;
    int currentNumUnclaimedQuests = 0;
    bool wasVipOnShow = false;
    bool rewardContainsXp = false;
    bool debugShow = false;
    bool claiming = false;
};

}  // namespace grix
