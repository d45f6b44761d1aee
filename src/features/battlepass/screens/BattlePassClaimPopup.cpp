/*
 * Shows what a battle pass season still owes the player and claims it on a press. Show stores the
 * callbacks and has Fill work out tiers, rewards and visible elements. A press starts the sweep in
 * BattlePassProgression: a complete one claims the event and leads through a loot screen or a
 * flight of icons to FinishSequence, while a partial or failed one refills the popup for another
 * try. Buying the VIP pass moves the VIP lane's rewards in with the claimable ones. Init must run
 * before Show, as it supplies the references that the other methods use.
 */
#include "features/battlepass/screens/BattlePassClaimPopup.h"

#include <algorithm>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/loot/Reward.h"
#include "core/engine/KeyboardInputUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/battlepass/logic/BattlePassProgression.h"
#include "features/battlepass/screens/BattlePassPurchaseVipProductButtonWidget.h"
#include "features/battlepass/screens/BattlePassVisualsUtil.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/inbox/logic/InboxProgression.h"
#include "features/worldmap/screens/WorldLootPresenter.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/quests/BattlePassProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progress/scores/ScorePoolsProgressionData.h"
#include "progress/scores/ScoreRewardsProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/widgets/buttons/OnlineButton.h"
#include "ui/widgets/rewards/RewardList.h"
#include "ui/widgets/utils/UIUtilsTemplates.h"

namespace grix {

namespace {
// The experience flies a moment after the loot screen closed, and the popup waits for it to land.
constexpr float kXpDelaySeconds = 1;
constexpr float kXpFlightSeconds = 2;
}  // namespace

void BattlePassClaimPopup::StateToggledElement::Describe(Archive& archive) {
    GRIX_FIELDS(archive, element, state, show);
}

void BattlePassClaimPopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, promoAssetNode, headerText, claimButton, continueButton, tierText, completedQuestsText,
                failureText, rewardsGroup, rewardItemList, vipRewardItemList, purchaseButtonEndOfEvent,
                stateToggledElements);
    GRIX_METHODS(archive, OnClaimEventPressed, Back);
}

// The claim and continue buttons are used without a null check, here and in later methods, so the
// template must provide both. The failure text, tier text, quest text, purchase button and promo
// node may be left out.
void BattlePassClaimPopup::Init(const MenuReference& reference) {
    menuReference = reference;
    AModal::Init();
    // Both claim: the continue button ends a season with nothing left to get.
    for (auto [button, term] :
         {std::pair{claimButton.Get(), kClaimTerm}, std::pair{continueButton.Get(), kContinueTerm}}) {
        button->Init(reference.menuSystems->services.gameEventService);
        button->OnClick([this] { OnClaimEventPressed(); });
        if (auto* caption = button->GetComponentInChildren<engine::Label>(true)) {
            caption->SetText(LocalizationUtil::GetString(std::string(term)));
        }
    }
}

void BattlePassClaimPopup::Show(const std::string& eventId, std::function<void()> back, std::function<void()> completed,
                                bool debug) {
    // The popup can be shown repeatedly, so what an earlier showing left behind is reset first:
    // callbacks, the claiming flag, busy buttons and the failure text.
    liveEventId = eventId;
    onBack = std::move(back);
    onCompletedCallback = std::move(completed);
    debugShow = debug;
    claiming = false;
    headerText->SetText(LocalizationUtil::GetString(std::string(kHeaderTerm)));
    SetButtonsBusy(false);
    if (failureText) {
        failureText->GetNode().SetActive(false);
    }

    const std::shared_ptr<LiveEventProgressionData> liveEvent =
        menuReference.userProgression->userProgressionData.liveEvents.GetLiveEvent(liveEventId, false);
    // Taken before Fill, because GetState reads it there. It stays fixed for the whole showing,
    // which is how a pass bought in the popup is told from one that the player already had.
    wasVipOnShow = liveEvent != nullptr && liveEvent->IsAllScoreRewardLanesAvailable();
    Fill();

    const std::shared_ptr<const Product> vipProduct =
        liveEvent != nullptr ? BattlePassProgressionData::GetPurchasableVipProduct(*liveEvent) : nullptr;
    if (purchaseButtonEndOfEvent) {
        // Without a product to sell the button is hidden and its Setup is skipped.
        purchaseButtonEndOfEvent->GetNode().SetActive(vipProduct != nullptr);
        if (vipProduct != nullptr) {
            // A successful purchase rebuilds the lists and the state but keeps the tiers from
            // SetupTiers; what has to be read anew is whether the VIP lane is available.
            purchaseButtonEndOfEvent->Setup(vipProduct,
                                            Bind(this,
                                                 [this](bool success) {
                                                     if (success) {
                                                         UpdateRewards();
                                                         UpdateRewardLists();
                                                         UpdateState();
                                                     }
                                                 }),
                                            Bind(this, [this] { UpdateState(); }), *menuReference.userProgression,
                                            *menuReference.menuSystems, *menuReference.gameConfig,
                                            menuReference.soundPlayer);
        }
    }

    if (promoAssetNode && liveEvent != nullptr && liveEvent->battlePassConfig && menuReference.universe != nullptr) {
        UIUtils::SetupPromotionalAsset(liveEvent->battlePassConfig->endPopupPromoAsset, *promoAssetNode,
                                       *menuReference.universe, std::string(kAssetBundleGroup));
    }
    if (menuReference.soundPlayer != nullptr) {
        menuReference.soundPlayer->OnEventPopup();
    }
    menuReference.menuSystems->modalManager.Show(*this, "BattlePassClaimPopup", kModalDepth, false, true, false, false,
                                                 ModalGroup::Popups);
}

void BattlePassClaimPopup::Fill() {
    // The order matters: UpdateRewards needs the tier indexes from SetupTiers, and
    // UpdateRewardLists reads both the rewards and the claim button's visibility that
    // UpdateRewards sets.
    SetupTiers();
    UpdateRewards();
    UpdateRewardLists();
    UpdateState();
    const std::shared_ptr<LiveEventProgressionData> liveEvent =
        menuReference.userProgression->userProgressionData.liveEvents.GetLiveEvent(liveEventId, false);
    if (tierText) {
        // Tiers are counted from 0 but shown from 1, so index 4 reads as 5.
        tierText->SetText(std::to_string(currentEventTierAfterClaim + 1));
    }
    if (completedQuestsText) {
        // Quests waiting to be claimed count as completed: four claimed and two waiting show 6. An
        // event without quest data counts as 0 claimed.
        const int claimedQuests = liveEvent != nullptr && liveEvent->quests ? liveEvent->quests->numClaimedQuests : 0;
        completedQuestsText->SetText(std::to_string(claimedQuests + currentNumUnclaimedQuests));
    }
}

void BattlePassClaimPopup::SetupTiers() {
    // Everything is cleared before the early return, so a missing event or one without lanes
    // leaves an empty tier range instead of the previous one.
    currentEventTier = 0;
    currentEventTierAfterClaim = 0;
    currentEventTierIsPassed = false;
    currentEventTierAfterClaimIsPassed = false;
    currentNumUnclaimedQuests = 0;
    const UserProgressionData& player = menuReference.userProgression->userProgressionData;
    const std::shared_ptr<LiveEventProgressionData> liveEvent = player.liveEvents.GetLiveEvent(liveEventId, false);
    if (liveEvent == nullptr || liveEvent->scoreRewardLanes.empty()) {
        return;
    }
    const BattlePassProgressionData::UnclaimedQuestRewards unclaimed =
        BattlePassProgressionData::GetAllUnclaimedQuestRewards(*liveEvent, player);
    // The tier is worked out twice, for the score as it stands and for the score after the sweep.
    // With 450 points and another 100 in unclaimed quests, the second call asks about 550.
    const int points = player.scorePools.GetScore(liveEvent->scorePoolId);
    // The first lane's tiers are applied to all lanes in UpdateRewards, so the lanes must reach
    // their tiers at the same points.
    const ScoreRewardsProgressionData& firstLane = liveEvent->scoreRewardLanes.front();
    int pointsOnTier = 0;
    firstLane.GetPointsOnTier(points, pointsOnTier, currentEventTier, currentEventTierIsPassed);
    firstLane.GetPointsOnTier(points + unclaimed.unclaimedBattlePoints, pointsOnTier, currentEventTierAfterClaim,
                              currentEventTierAfterClaimIsPassed);
    currentNumUnclaimedQuests = unclaimed.unclaimedQuests;
}

bool BattlePassClaimPopup::IsVipAvailable() const {
    const std::shared_ptr<LiveEventProgressionData> liveEvent =
        menuReference.userProgression->userProgressionData.liveEvents.GetLiveEvent(liveEventId, false);
    return liveEvent != nullptr && liveEvent->IsAllScoreRewardLanesAvailable();
}

void BattlePassClaimPopup::UpdateRewards() {
    rewards.clear();
    vipRewards.clear();
    const UserProgressionData& player = menuReference.userProgression->userProgressionData;
    const std::shared_ptr<LiveEventProgressionData> liveEvent = player.liveEvents.GetLiveEvent(liveEventId, false);
    if (liveEvent != nullptr) {
        const bool vipAvailable = liveEvent->IsAllScoreRewardLanesAvailable();
        // The loop binds to a data member of the returned temporary, which keeps the whole
        // temporary alive until the loop ends, so its rewards can be moved out. A getter that
        // returned a reference would not extend its life like this.
        for (std::shared_ptr<const Reward>& reward :
             BattlePassProgressionData::GetAllUnclaimedQuestRewards(*liveEvent, player).unclaimedRewards) {
            rewards.push_back(std::move(reward));
        }
        for (const ScoreRewardsProgressionData& lane : liveEvent->scoreRewardLanes) {
            // A VIP lane without the pass fills the separate teaser list; other lanes, and the VIP
            // lane once the pass is held, go into what a press will claim.
            std::vector<std::shared_ptr<const Reward>>& target =
                lane.IsVIPLane() && !vipAvailable ? vipRewards : rewards;
            if (lane.claimableRewards) {
                for (const ScoreReward& claimable : *lane.claimableRewards) {
                    target.push_back(claimable.reward);
                }
            }
            // Past every tier, the tier in progress is the last one, and it is reached as well.
            const int firstReached = currentEventTier + (currentEventTierIsPassed ? 1 : 0);
            const int endReached = currentEventTierAfterClaim + (currentEventTierAfterClaimIsPassed ? 1 : 0);
            // These are the tiers that the unclaimed quests will unlock. Going from tier 3 in
            // progress to tier 5 adds 3 and 4. If the points instead pass a last tier 9, the end
            // becomes 10 and tier 9 is included. If the last tier was already passed before, both
            // bounds are 10 and nothing is added.
            for (int tier = firstReached; tier < endReached; ++tier) {
                target.push_back(lane.GetRewardOnTier(tier));
            }
        }
    }
    // Kept in a field because ShowRewardLootSequence needs it later to decide whether a flight
    // follows the loot screen.
    rewardContainsXp = BattlePassVisualsUtil::ContainsXp(rewards);
    // Null entries do not count, so a list made up of nulls leads to the continue button just as
    // an empty one does.
    const bool anything = std::ranges::any_of(rewards, [](const auto& reward) { return reward != nullptr; });
    claimButton->GetNode().SetActive(anything);
    continueButton->GetNode().SetActive(!anything);
}

void BattlePassClaimPopup::UpdateRewardLists() {
    const UserProgressionData& player = menuReference.userProgression->userProgressionData;
    const std::string group(kAssetBundleGroup);
    BattlePassVisualsUtil::ShowRewards(*rewardItemList, rewards, *menuReference.menuSetup, player, group);
    rewardItemList->GetNode().SetActive(true);
    // The group follows the claim button, so UpdateRewards has to run first; with nothing to
    // claim, the group is hidden together with the list if that lies inside it.
    rewardsGroup->SetActive(claimButton->GetNode().IsActive());
    // After a purchase the state is VipTeaserBought and `vipRewards` is empty, so the teaser list
    // is then set from an empty vector.
    if (GetState() != PopupState::NoVipTeaser) {
        BattlePassVisualsUtil::ShowRewards(*vipRewardItemList, vipRewards, *menuReference.menuSetup, player, group);
    }
}

BattlePassClaimPopup::PopupState BattlePassClaimPopup::GetState() const {
    // This check has to come first: IsVipAvailable is also true for a player who arrived with the
    // pass, who would otherwise be shown as having just bought it.
    if (wasVipOnShow) {
        return PopupState::NoVipTeaser;
    }
    if (IsVipAvailable()) {
        return PopupState::VipTeaserBought;
    }
    // The index compared counts from 0 and includes the unclaimed quests' points. With a minimum
    // of 5, index 5 brings the teaser and index 4 does not.
    return currentEventTierAfterClaim >= menuReference.gameConfig->minBattlePassTierToOfferVipOnEndPopup
               ? PopupState::ShowVipTeaser
               : PopupState::NoVipTeaser;
}

void BattlePassClaimPopup::UpdateState() {
    const PopupState state = GetState();
    for (const StateToggledElement& toggled : stateToggledElements) {
        if (Node* element = toggled.element.Get()) {
            // An entry with `show` set is visible in its own state and hidden in the others; with
            // `show` unset it is the other way round. For example, an unset entry for NoVipTeaser
            // appears in ShowVipTeaser and VipTeaserBought. An element listed twice ends up as its
            // last entry says.
            element->SetActive(toggled.show == (state == toggled.state));
        }
    }
}

void BattlePassClaimPopup::SetButtonsBusy(bool busy) {
    for (OnlineButton* button : {claimButton.Get(), continueButton.Get()}) {
        button->EnableSpinner(busy);
        button->SetInteractable(!busy);
    }
}

void BattlePassClaimPopup::OnClaimEventPressed() {
    // A debug showing plays through to the end without claiming anything.
    if (debugShow) {
        FinishSequence();
        return;
    }
    // A second press while the answer is pending would start another sweep for the same rewards.
    if (claiming) {
        return;
    }
    // The flag and the busy buttons must be set before the sweep starts. For a missing or active
    // event the sweep may answer before it returns, and setting them afterwards would undo the
    // reset and leave the popup locked.
    claiming = true;
    SetButtonsBusy(true);
    if (failureText) {
        failureText->GetNode().SetActive(false);
    }
    menuReference.userProgression->battlePassProgression->ClaimAllQuestsAndRewards(
        liveEventId, Bind(this, [this](const std::optional<BattlePassProgression::RewardResults>& results,
                                       bool complete) { OnClaimed(results, complete); }));
}

void BattlePassClaimPopup::OnClaimed(const std::optional<std::vector<std::shared_ptr<RewardResult>>>& results,
                                     bool complete) {
    claiming = false;
    UserProgression& progression = *menuReference.userProgression;
    progression.ftueProgression->SetStepCompleted(FtueStep::HasCompletedOneBattlePassSeason, true);
    // A season is claimed only once all of it has been handed out: a failed claim leaves it open to try again.
    if (!results.has_value() || !complete) {
        // A sweep that handed out nothing has no list, so an empty one stands in for it and
        // ShowClaimFailure skips the inbox.
        ShowClaimFailure(results.value_or(std::vector<std::shared_ptr<RewardResult>>{}));
        return;
    }
    // The event is claimed before the rewards are shown, so a show that is cut short does not
    // leave the season unclaimed.
    progression.battlePassProgression->ClaimEvent(liveEventId);
    ShowRewardLootSequence(*results);
}

void BattlePassClaimPopup::ShowClaimFailure(const std::vector<std::shared_ptr<RewardResult>>& handedOut) {
    // What the lanes that went through granted arrives now; the popup then lists what is still to claim.
    if (!handedOut.empty()) {
        menuReference.userProgression->inboxProgression->ClaimRewardResults(handedOut);
    }
    // Fill does not touch `wasVipOnShow`, so a pass bought during this showing still counts as
    // bought after a failed claim.
    Fill();
    SetButtonsBusy(false);
    if (failureText) {
        failureText->SetText(LocalizationUtil::GetString(std::string(kClaimFailedTerm)));
        failureText->GetNode().SetActive(true);
    }
}

void BattlePassClaimPopup::ShowRewardLootSequence(const std::vector<std::shared_ptr<RewardResult>>& results) {
    // An empty list passes this test too, so a season with nothing left goes straight to the end.
    const bool nothing = std::ranges::all_of(
        results, [](const std::shared_ptr<RewardResult>& result) { return result == nullptr || result->IsEmpty(); });
    if (nothing) {
        FinishSequence();
        return;
    }
    MenuSystems& menuSystems = *menuReference.menuSystems;
    // The decision takes both the rewards listed before the claim and the results that came back.
    if (WorldLootPresenter::ShouldShowLootOpeningSequence(rewards, results, true)) {
        HideModal();
        WorldLootPresenter::Show(menuSystems, results,
                                 Bind(this,
                                      [this] {
                                          UnHideModal();
                                          WorldLootPresenter::Hide(*menuReference.menuSystems);
                                          // Without experience the popup finishes as soon as the
                                          // loot screen is gone. Otherwise the flight starts 1
                                          // second later and the end follows 2 seconds after that,
                                          // so 3 seconds in total.
                                          if (!rewardContainsXp) {
                                              FinishSequence();
                                              return;
                                          }
                                          Schedule(kXpDelaySeconds, [this] {
                                              BattlePassVisualsUtil::FlyRewardsToTopBar(
                                                  *menuReference.menuSystems, rewards,
                                                  menuReference.userProgression->userProgressionData,
                                                  rewardItemList->GetNode().Position(), 0, true);
                                              Schedule(kXpFlightSeconds, [this] { FinishSequence(); });
                                          });
                                      }),
                                 {}, false);
        return;
    }
    menuReference.userProgression->inboxProgression->ClaimRewardResults(results);
    // The flight starts from the list's position, so when the list is not visible no icons fly and
    // a fixed delay applies instead.
    const float delay = rewardItemList->GetNode().IsActiveInHierarchy() ? FlyRewards() : kNoFlightSeconds;
    Schedule(delay, [this] { FinishSequence(); });
}

float BattlePassClaimPopup::FlyRewards() {
    BattlePassVisualsUtil::FlyRewardsToTopBar(*menuReference.menuSystems, rewards,
                                              menuReference.userProgression->userProgressionData,
                                              rewardItemList->GetNode().Position(), 0, true);
    // The wait grows with the number of icons: four icons take four times the time of one, and an
    // empty list gives 0.
    return kFlightSecondsPerItem * static_cast<float>(rewardItemList->GetItemIcons().size());
}

void BattlePassClaimPopup::FinishSequence() {
    // The season has been dealt with: leaving no longer counts as going back.
    onBack = {};
    GetNode().SetActive(false);
    // The callback is moved to a local and the field cleared before the call, so a Show made from
    // inside it can store a new callback without losing it. The explicit clearing is needed
    // because a moved-from std::function has an unspecified value.
    if (std::function<void()> completed = std::move(onCompletedCallback)) {
        onCompletedCallback = {};
        completed();
    }
}

void BattlePassClaimPopup::Back() {
    Close();
}

void BattlePassClaimPopup::Close() {
    // Whichever way it leaves, going back is told once, so that whoever opened it lets go of the screen.
    if (std::function<void()> back = std::move(onBack)) {
        onBack = {};
        onCompletedCallback = {};
        back();
    }
    GetNode().SetActive(false);
}

void BattlePassClaimPopup::OnModalBackButtonPressed(bool& consume) {
    consume = true;
    Back();
}

void BattlePassClaimPopup::OnFrame() {
    // Control with T replays the flight of the listed rewards without starting a claim or ending
    // the popup. The null check matters before Init, because FlyRewards dereferences the menu
    // systems.
    if (KeyboardInputUtil::ControlActive() && KeyboardInputUtil::GetKeyDown(KeyboardInputUtil::KeyCode::T) &&
        menuReference.menuSystems != nullptr) {
        FlyRewards();
    }
}

}  // namespace grix
