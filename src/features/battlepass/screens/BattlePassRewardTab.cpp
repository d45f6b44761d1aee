/*
 * Draws the current battle pass as one row per tier and runs the claims and the VIP unlock
 * animation on it. PopulateRows turns the event's record into row configs and queues the claimable
 * rows, with their rewards in lists beside them. A press locks the view semaphore and requests the
 * claim; the answer either opens the loot and rebuilds the rows, or takes rows off the queue while
 * their rewards fly out. Buttons poll `isClaimSequenceRunning`, so a started sequence must reach
 * EndClaimSequence. Init has to precede Show.
 */
#include "features/battlepass/screens/BattlePassRewardTab.h"

#include <algorithm>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/loot/Reward.h"
#include "core/engine/KeyboardInputUtil.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "features/battlepass/logic/BattlePassProgression.h"
#include "features/battlepass/screens/BattlePassVisualsUtil.h"
#include "features/inbox/logic/InboxProgression.h"
#include "features/worldmap/screens/WorldLootPresenter.h"
#include "presentation/effects/Effects.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/quests/BattlePassProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progress/scores/ScorePoolsProgressionData.h"
#include "progress/scores/ScoreRewardsProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/NotificationView.h"
#include "ui/input/MenuInputBlocker.h"
#include "ui/widgets/animation/UiTweenAnimation.h"
#include "ui/widgets/buttons/OnlineButton.h"
#include "ui/widgets/layout/PanelBehaviours.h"
#include "ui/widgets/lists/ScrollCulling.h"
#include "ui/widgets/rewards/RewardList.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {

namespace {

using State = BattlePassRewardDisplayState;

// The rows of a claim-all run animate this far apart; the rows the unlock turns, closer.
constexpr float kNextRowSeconds = 1;
// The pause between the rebuilt rows appearing after the loot and the claim buttons working again.
constexpr float kEndAfterLootSeconds = 0.4f;
constexpr float kRefusalNoticeSeconds = 5;
// The unlock timings add up. With three rows on screen the first turns at 0.1 + 1 = 1.1 seconds,
// the others at 1.43 and 1.76, and the chain ends one step later, at 2.09.
constexpr float kUnlockStartSeconds = 0.1f;
constexpr float kUnlockFirstRowSeconds = 1;
constexpr float kUnlockRowSeconds = 0.33f;
constexpr float kUnlockReleaseSeconds = 0.4f;
// The flight starts below the popups that may stand over the track.
constexpr float kFlightDepthOffset = -100;

// Effects and tweens are optional in the blueprints, so a missing one is passed over here and
// callers need no test of their own.
void PlayEffect(OptionalRef<Effects>& effects, const char* name) {
    if (Effects* player = effects.Get()) {
        player->PlayEffect(name);
    }
}

void PlayTween(OptionalRef<UiTweenAnimation>& tween) {
    if (UiTweenAnimation* animation = tween.Get()) {
        animation->Play();
    }
}

void InitClaimButton(OnlineButton& button, const MenuReference& menuReference, std::function<void()> onClick) {
    button.Init(menuReference.menuSystems->services.gameEventService);
    button.OnClick(std::move(onClick));
}

}  // namespace

// Cell

void BattlePassRewardElement::BattlePassRewardElementSetup::CopyFrom(const BattlePassRewardElementSetup& other) {
    // `hideRewards` is not copied: a cell that is refreshed keeps the setting it was first built
    // with.
    displayState = other.displayState;
    rewards = other.rewards;
}

void BattlePassRewardElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, rewardItems, noRewardGroup, stateBehavior, unlockEffects, tweenAnimation);
}

void BattlePassRewardElement::Init(const MenuReference& reference, const std::string& group) {
    menuReference = &reference;
    assetBundleGroup = group;
}

// The order of the tests is the priority. A locked VIP cell reads Locked even with a reward
// waiting, and a waiting reward wins over the current tier. The current tier also counts as
// reached, so Active has to be tested before Collected.
BattlePassRewardDisplayState BattlePassRewardElement::GetDisplayState(bool isLocked, bool isReached, bool isCurrent,
                                                                      bool isClaimable) {
    if (isLocked) {
        return State::Locked;
    }
    if (isClaimable) {
        return State::Claimable;
    }
    if (isCurrent) {
        return State::Active;
    }
    return isReached ? State::Collected : State::Normal;
}

// Stores the state and reward that the later claim flight reads, then picks between the reward
// items and the no-reward group. A null or empty reward shows the group; `hideRewards` switches
// both off and returns before the reward is drawn.
void BattlePassRewardElement::Show(const BattlePassRewardElementSetup& setup) {
    state = setup.displayState;
    reward = setup.rewards;
    stateBehavior->Show(state);
    if (setup.hideRewards) {
        rewardItems->GetNode().SetActive(false);
        noRewardGroup->SetActive(false);
        return;
    }
    const bool none = reward == nullptr || reward->IsEmpty();
    noRewardGroup->SetActive(none);
    rewardItems->GetNode().SetActive(!none);
    if (!none && menuReference != nullptr) {
        BattlePassVisualsUtil::ShowRewards(*rewardItems, std::span(&reward, 1), *menuReference->menuSetup,
                                           menuReference->userProgression->userProgressionData, assetBundleGroup);
    }
}

// A debug call changes the picture and leaves `state` alone, so claim decisions that read the
// state still go by the real one.
void BattlePassRewardElement::ShowState(BattlePassRewardDisplayState newState, bool isDebug) {
    stateBehavior->Show(newState);
    if (!isDebug) {
        state = newState;
    }
}

// Changes what is shown without storing it in `state`. In the unlock chain the row's Refresh
// follows directly and stores the new state through Show.
void BattlePassRewardElement::UnlockSequence(BattlePassRewardDisplayState newState) {
    stateBehavior->Show(newState);
    if (menuReference != nullptr && menuReference->soundPlayer != nullptr) {
        menuReference->soundPlayer->OnBattlePassRewardElementUnlock();
    }
    PlayEffect(unlockEffects, kUnlockEffect);
    PlayTween(tweenAnimation);
}

// The flight starts from where the items stand at this moment, so it has to run before the row is
// moved or refreshed. Hidden items, a missing reward or a cell without Init start no flight.
void BattlePassRewardElement::FastClaimRewardsSequence() {
    if (menuReference == nullptr || !rewardItems->GetNode().IsActiveInHierarchy() || reward == nullptr) {
        return;
    }
    BattlePassVisualsUtil::FlyRewardsToTopBar(*menuReference->menuSystems, std::span(&reward, 1),
                                              menuReference->userProgression->userProgressionData,
                                              rewardItems->GetNode().Position(), kFlightDepthOffset, true);
}

// Row

void BattlePassRewardTierRow::Config::CopyFrom(const Config& other) {
    // `showDisabledClaimButton` is left out, so a refreshed row keeps the value it was built with;
    // changing that option takes a rebuild of the rows.
    tierIndex = other.tierIndex;
    isFirstClaimable = other.isFirstClaimable;
    isClaimable = other.isClaimable;
    freeElementSetup.CopyFrom(other.freeElementSetup);
    vipElementSetup.CopyFrom(other.vipElementSetup);
}

void BattlePassRewardTierRow::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, vipReward, freeReward, claimEffects, tweenAnimation, tierText, claimableGroup, claimButton);
}

void BattlePassRewardTierRow::Init(const MenuReference& reference, const std::string& group) {
    vipReward->Init(reference, group);
    freeReward->Init(reference, group);
    InitClaimButton(*claimButton, reference, [this] { OnClaimButtonPressed(); });
}

// The config is shared with the caller and not copied. The tab passes the entry of its own
// `rowConfigs`, so later changes to the object are seen on both sides.
void BattlePassRewardTierRow::Show(std::shared_ptr<Config> rowConfig, std::function<void()> claim,
                                   std::function<bool()> claiming) {
    config = std::move(rowConfig);
    onClaim = std::move(claim);
    isClaiming = std::move(claiming);
    Setup();
}

// Writes into the shared config instead of replacing it. The tab's entry for this tier changes
// along with it, and a row created again from that entry shows the refreshed state.
void BattlePassRewardTierRow::Refresh(const Config& newConfig) {
    if (config == nullptr) {
        config = std::make_shared<Config>(newConfig);
    } else {
        config->CopyFrom(newConfig);
    }
    Setup();
}

void BattlePassRewardTierRow::Setup() {
    if (config == nullptr) {
        return;
    }
    // Tiers count from zero in the code and from one on screen: tier index 0 reads "1".
    tierText->SetText(std::to_string(config->tierIndex + 1));
    vipReward->Show(config->vipElementSetup);
    freeReward->Show(config->freeElementSetup);
    UpdateState();
}

// Runs on each frame as well as after Setup, because the claiming flag belongs to the tab and
// changes without the row being told. Of the claimable rows, just the first has a working button,
// which fits a claim that takes the tiers in order.
void BattlePassRewardTierRow::UpdateState() {
    if (config == nullptr) {
        return;
    }
    const bool claiming = isClaiming && isClaiming();
    claimButton->EnableSpinner(config->isFirstClaimable && claiming);
    claimButton->SetInteractable(config->isFirstClaimable && !claiming);
    // A row that is not first in line still shows its button group when disabled buttons are
    // wanted; the line above has already made that button unresponsive.
    claimableGroup->SetActive(config->showDisabledClaimButton || config->isFirstClaimable);
}

void BattlePassRewardTierRow::OnFrame() {
    UpdateState();
}

// The claim request goes out first, and the row's effect plays at the press without waiting for
// the answer.
void BattlePassRewardTierRow::OnClaimButtonPressed() {
    if (onClaim) {
        onClaim();
    }
    ClaimRowSequence();
}

void BattlePassRewardTierRow::ClaimRowSequence() {
    PlayEffect(claimEffects, kClaimEffect);
    PlayTween(tweenAnimation);
}

void BattlePassRewardTierRow::DebugSetState(BattlePassRewardDisplayState debugState) {
    vipReward->ShowState(debugState, true);
    freeReward->ShowState(debugState, true);
}

// Claim-all box

void BattlePassRewardsClaimableContainer::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, container, claimButton, claimEffects, tweenAnimation);
}

void BattlePassRewardsClaimableContainer::Init(const MenuReference& menuReference) {
    InitClaimButton(*claimButton, menuReference, [this] { OnClaimButtonPressed(); });
}

// Called again whenever a row leaves the box, to replace the tier that the next claim-all starts
// from. The button reads `startClaim` at the press, so the newest one applies.
void BattlePassRewardsClaimableContainer::Setup(std::function<void()> claim, std::function<bool()> claiming) {
    startClaim = std::move(claim);
    isClaiming = std::move(claiming);
}

void BattlePassRewardsClaimableContainer::OnClaimButtonPressed() {
    if (startClaim) {
        startClaim();
    }
    PlayEffect(claimEffects, kClaimEffect);
    PlayTween(tweenAnimation);
}

// The box has no first-in-line rule like the rows have: its button works whenever no claim is
// running.
void BattlePassRewardsClaimableContainer::OnFrame() {
    const bool claiming = isClaiming && isClaiming();
    claimButton->EnableSpinner(claiming);
    claimButton->SetInteractable(!claiming);
}

// Tab

BattlePassRewardTab::BattlePassRewardTab() = default;
BattlePassRewardTab::~BattlePassRewardTab() = default;

void BattlePassRewardTab::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, rewardsRoot, tierRowBlueprint, rowContainerBlueprint, scrollFocus, claimAllBlueprint,
                allClaimedContainer);
}

// The cache is built from the container blueprint here, and PopulateRows uses it and the menu
// reference without a test, so this has to run before the tab is shown.
void BattlePassRewardTab::Init(const MenuReference& reference, ViewSemaphore& semaphore, const std::string& group) {
    menuReference = &reference;
    viewSemaphore = &semaphore;
    assetBundleGroup = group;
    containerCache = std::make_unique<ContainerCache>(*rowContainerBlueprint);
}

engine::Column* BattlePassRewardTab::content() const {
    return rewardsRoot->GetComponent<engine::Column>();
}

std::shared_ptr<LiveEventProgressionData> BattlePassRewardTab::CurrentEvent() const {
    return menuReference != nullptr
               ? menuReference->userProgression->userProgressionData.liveEvents.GetCurrentBattlePassEvent()
               : nullptr;
}

// False right after a purchase even though the record already opens the lane: the VIP cells are to
// look locked until the unlock animation has turned them.
bool BattlePassRewardTab::IsVipUnlockedNow() const {
    const std::shared_ptr<LiveEventProgressionData> liveEvent = CurrentEvent();
    return liveEvent != nullptr && liveEvent->IsAllScoreRewardLanesAvailable() && !vipProductJustPurchased;
}

// Does nothing while the tab's own node is active, so a repeated call neither rebuilds the rows
// nor disturbs a running claim.
void BattlePassRewardTab::Show() {
    if (!GetNode().IsActive()) {
        Show(false);
    }
}

// The rows are built while the node may still be inactive, and it is activated last. Without a
// current event the rows from before are left as they are.
void BattlePassRewardTab::Show(bool justPurchased) {
    vipProductJustPurchased = justPurchased;
    isClaimSequenceRunning = false;
    if (const std::shared_ptr<LiveEventProgressionData> liveEvent = CurrentEvent()) {
        PopulateRows(*liveEvent);
    }
    // Puts the scroll off to the second frame: the first OnFrame takes the count from 2 to 1 and
    // returns, the next takes it to 0 and scrolls.
    focusCountDown = 2;
    GetNode().SetActive(true);
}

void BattlePassRewardTab::Hide() {
    // The lock is given back before the routines stop, since the scheduled steps that would have
    // released it can't be counted on afterwards.
    if (isClaimSequenceRunning) {
        EndClaimSequence();
    }
    StopAllRoutines();
    GetNode().SetActive(false);
}

BattlePassRewardElement::BattlePassRewardElementSetup BattlePassRewardTab::GetBattlePassRewardElementSetup(
    std::shared_ptr<const Reward> reward, bool isLocked, bool isReached, bool isCurrent, bool isClaimable) {
    return {.displayState = BattlePassRewardElement::GetDisplayState(isLocked, isReached, isCurrent, isClaimable),
            .rewards = std::move(reward),
            .hideRewards = false};
}

// Builds a tier's config from the lanes: each lane fills either the VIP or the free cell, so a
// second lane of the same kind would replace the first one's cell.
std::shared_ptr<BattlePassRewardTab::RowConfig> BattlePassRewardTab::GetBattlePassRewardTierRowConfig(
    const LiveEventProgressionData& liveEvent, int tierIndex, bool isVipUnlocked, bool isReached, bool isCurrent,
    bool isFirstClaimable, bool justPurchased) {
    auto config = std::make_shared<RowConfig>(tierIndex);
    for (const ScoreRewardsProgressionData& lane : liveEvent.scoreRewardLanes) {
        const bool vipLane = lane.IsVIPLane();
        const bool locked = vipLane && !isVipUnlocked;
        // A reward is claimable when the lane's waiting list names this tier; the points play no
        // part. A lane without a list has nothing to claim.
        const bool claimable =
            lane.claimableRewards && std::ranges::any_of(*lane.claimableRewards, [&](const ScoreReward& waiting) {
                return waiting.scoreTierIndex == tierIndex;
            });
        (vipLane ? config->vipElementSetup : config->freeElementSetup) =
            GetBattlePassRewardElementSetup(lane.GetRewardOnTier(tierIndex), locked, isReached, isCurrent, claimable);
    }
    const State free = config->freeElementSetup.displayState;
    const State vip = config->vipElementSetup.displayState;
    // The last case covers a pass bought a moment ago. The VIP cell is still drawn as Locked and
    // the free one is Collected, say on tier 2, yet the tier's VIP reward has just become
    // available, so the row counts as claimable.
    config->isClaimable = free == State::Claimable || (isVipUnlocked && vip == State::Claimable) ||
                          (free == State::Collected && justPurchased);
    config->isFirstClaimable = isFirstClaimable && config->isClaimable;
    config->showDisabledClaimButton = !hideDisabledClaimButtons;
    return config;
}

// Returns one config per tier of the first lane, whose tiers and points stand for the other lanes
// as well, and counts the claimable rows in `numClaimable`. No lanes gives no rows and a count of
// zero.
BattlePassRewardTab::RowConfigs BattlePassRewardTab::GetRowConfigs(const LiveEventProgressionData& liveEvent,
                                                                   int points, bool justPurchased, int& numClaimable,
                                                                   bool debugForceUnlocked) {
    numClaimable = 0;
    RowConfigs configs;
    if (liveEvent.scoreRewardLanes.empty()) {
        return configs;
    }
    const ScoreRewardsProgressionData& firstLane = liveEvent.scoreRewardLanes.front();
    int pointsOnTier = 0;
    int currentTier = 0;
    bool full = false;
    firstLane.GetPointsOnTier(points, pointsOnTier, currentTier, full);
    const bool vipUnlocked = debugForceUnlocked || (liveEvent.IsAllScoreRewardLanesAvailable() && !justPurchased);
    for (int tier = 0; tier < static_cast<int>(firstLane.tiers.size()); ++tier) {
        // With the current tier at 3 and the track not full, tiers 0 to 3 are reached, 3 is the
        // current one and 4 is neither. On a full track no tier is current, so the last one can
        // show as Collected.
        const bool reached = tier <= currentTier;
        const bool current = !full && tier == currentTier;
        // The count is passed before this tier is added to it. With tiers 2, 3 and 4 claimable,
        // tier 2 sees zero and becomes the first, 3 and 4 see one and two, and the total ends at
        // three.
        std::shared_ptr<RowConfig> config = GetBattlePassRewardTierRowConfig(liveEvent, tier, vipUnlocked, reached,
                                                                             current, numClaimable == 0, justPurchased);
        numClaimable += config->isClaimable ? 1 : 0;
        configs.push_back(std::move(config));
    }
    return configs;
}

BattlePassRewardTierContainer* BattlePassRewardTab::GetContainer(int tierIndex) const {
    return containerCache != nullptr ? containerCache->GetContainer(GetIdFromTierIndex(tierIndex)) : nullptr;
}

void BattlePassRewardTab::PopulateRows(const LiveEventProgressionData& liveEvent) {
    // The cache lets go of its containers before their nodes are destroyed. The queue and both
    // reward lists are emptied with them, since their entries belong to the old rows.
    containerCache->Release();
    for (Node* child : rewardsRoot->Children()) {
        child->DestroyNow();
    }
    claimableRows.clear();
    freeRewards.clear();
    vipRewards.clear();
    claimAllContainer = nullptr;

    const UserProgressionData& player = menuReference->userProgression->userProgressionData;
    const int points = player.scorePools.GetScore(liveEvent.scorePoolId);
    // This tier serves the scroll position and comes from the first free lane. Without a free lane
    // the view falls back to the first tier.
    const auto firstFree = std::ranges::find_if(
        liveEvent.scoreRewardLanes, [](const ScoreRewardsProgressionData& lane) { return !lane.IsVIPLane(); });
    currentTierIndex = firstFree != liveEvent.scoreRewardLanes.end() ? firstFree->GetTier(points) : 0;
    rowConfigs = GetRowConfigs(liveEvent, points, vipProductJustPurchased, numClaimableRows, false);

    Node* parent = rewardsRoot.Get();
    bool inRun = false;
    for (int tier = 0; tier < static_cast<int>(rowConfigs.size()); ++tier) {
        const std::shared_ptr<RowConfig>& config = rowConfigs[tier];
        // Neighbouring claimable rows share one box, and it takes at least two claimable rows to
        // make one. With tiers 2 to 4 of six claimable, 0 and 1 go to the root, 2 opens the box, 3
        // and 4 join it and 5 returns to the root.
        if (!config->isClaimable) {
            parent = rewardsRoot.Get();
            inRun = false;
        } else if (!inRun) {
            inRun = true;
            if (numClaimableRows >= 2) {
                auto* box = RenderUtil::InstantiateBlueprint<BattlePassRewardsClaimableContainer>(
                    claimAllBlueprint.Get(), rewardsRoot.Get());
                if (box != nullptr) {
                    box->Init(*menuReference);
                    box->Setup([this, tier] { ClaimRewards(tier); }, [this] { return isClaimSequenceRunning; });
                    claimAllContainer = box;
                    parent = box->container.Get();
                }
            }
        }
        // The parent's child count as the index appends the container, which keeps the rows in
        // tier order both in the root and inside the box.
        BattlePassRewardTierContainer* container = containerCache->GetContainer(
            GetIdFromTierIndex(tier), *parent, static_cast<int>(parent->Children().size()));
        if (container == nullptr) {
            continue;
        }
        // The config is looked up when the row is set up, not captured now. A row set up after the
        // unlock animation has replaced `rowConfigs` therefore gets the new entry for its tier.
        container->Init(
            [this, tier](BattlePassRewardTierRow& row) {
                row.Init(*menuReference, assetBundleGroup);
                row.Show(
                    rowConfigs.at(tier), [this, tier] { ClaimNextReward(tier); },
                    [this] { return isClaimSequenceRunning; });
            },
            tierRowBlueprint.Get());
        // The queue and the reward lists grow together in tier order. ClaimNextReward relies on
        // this when it takes the front entries as the rewards of the next tier.
        if (config->isClaimable) {
            claimableRows.emplace_back(container);
            for (const ScoreRewardsProgressionData& lane : liveEvent.scoreRewardLanes) {
                (lane.IsVIPLane() ? vipRewards : freeRewards).push_back(lane.GetRewardOnTier(tier));
            }
        }
    }
    if (Node* allClaimed = allClaimedContainer.Get()) {
        allClaimed->SetActive(liveEvent.HasClaimedAllScoreRewards(false));
    }
}

// The semaphore decides: if it can't be locked, the flag stays off and the callers drop the press.
// The flag is set only once the lock is held.
bool BattlePassRewardTab::StartClaimSequence() {
    if (viewSemaphore == nullptr || !viewSemaphore->Lock()) {
        return false;
    }
    isClaimSequenceRunning = true;
    return true;
}

// Each way out of a claim has to come through here. If one were missed, the flag would keep the
// claim buttons disabled and spinning, and the semaphore would stay locked.
void BattlePassRewardTab::EndClaimSequence() {
    isClaimSequenceRunning = false;
    if (viewSemaphore != nullptr) {
        viewSemaphore->ReleaseIfLocked();
    }
}

// Claims the lowest waiting tier. `tierIndex` is not part of the request and just tells the
// animation which row to redraw; the two agree because the first claimable row alone has a working
// button.
void BattlePassRewardTab::ClaimNextReward(int tierIndex) {
    if (!StartClaimSequence()) {
        return;
    }
    const std::shared_ptr<LiveEventProgressionData> liveEvent = CurrentEvent();
    if (liveEvent == nullptr) {
        EndClaimSequence();
        return;
    }
    menuReference->userProgression->battlePassProgression->ClaimNextClaimableRewardTier(
        ToldWhenRefused(
            Bind(this,
                 [this, tierIndex, liveEvent](const std::optional<BattlePassProgression::RewardResults>& results,
                                              const MaybeError& error) {
                     // The refusal is settled before the results are used. Past this line there
                     // was no error, and the code counts on `results` holding a value whenever
                     // that is so.
                     if (!GetNode().IsActiveInHierarchy() || SettleRefusal(results, error)) {
                         return;
                     }
                     if (menuReference->soundPlayer != nullptr) {
                         menuReference->soundPlayer->PlayClaimQuestSoundEvent();
                     }
                     std::vector<std::shared_ptr<const Reward>> claimed;
                     // The list serves the choice between loot screen and flying rewards. The VIP
                     // reward is left out for a player without the pass, who did not receive it
                     // with this tier.
                     if (BattlePassProgressionData::IsVipProductPurchased(*liveEvent) && !vipRewards.empty()) {
                         claimed.push_back(vipRewards.front());
                     }
                     if (!freeRewards.empty()) {
                         claimed.push_back(freeRewards.front());
                     }
                     AfterClaim(claimed, *results, tierIndex, false);
                 })),
        *liveEvent);
}

// Here `tierIndex` is the tier of the first row still in the box, from which the row animation
// counts upwards. The sound plays at the press, whereas a single claim waits for the answer.
void BattlePassRewardTab::ClaimRewards(int tierIndex) {
    if (!StartClaimSequence()) {
        return;
    }
    if (menuReference->soundPlayer != nullptr) {
        menuReference->soundPlayer->PlayClaimQuestSoundEvent();
    }
    const std::shared_ptr<LiveEventProgressionData> liveEvent = CurrentEvent();
    if (liveEvent == nullptr) {
        EndClaimSequence();
        return;
    }
    menuReference->userProgression->battlePassProgression->ClaimAllClaimableRewards(
        *liveEvent,
        ToldWhenRefused(Bind(this, [this, tierIndex](const std::optional<BattlePassProgression::RewardResults>& results,
                                                     const MaybeError& error) {
            if (!GetNode().IsActiveInHierarchy() || SettleRefusal(results, error)) {
                return;
            }
            // All waiting rewards of both lanes were requested, so the two full lists are passed
            // on instead of their front entries.
            std::vector<std::shared_ptr<const Reward>> claimed = freeRewards;
            claimed.insert(claimed.end(), vipRewards.begin(), vipRewards.end());
            AfterClaim(claimed, *results, tierIndex, true);
        })));
}

// Either path hands the results on once: the loot screen receives them, or the inbox progression
// claims them while the rows animate. `continuing` tells a claim-all run from a single tier.
void BattlePassRewardTab::AfterClaim(const std::vector<std::shared_ptr<const Reward>>& claimed,
                                     const std::vector<std::shared_ptr<RewardResult>>& results, int tierIndex,
                                     bool continuing) {
    if (WorldLootPresenter::ShouldShowLootOpeningSequence(claimed, results, true)) {
        ShowLootThenRows(results);
        return;
    }
    menuReference->userProgression->inboxProgression->ClaimRewardResults(results);
    ClaimNextRow(tierIndex, continuing);
}

BattlePassRewardTab::ClaimAnswer BattlePassRewardTab::ToldWhenRefused(ClaimAnswer answer) const {
    // The refusal is told whether or not the tab still shows, or still is, when the answer comes; what it settles on
    // the rows is the tab's own.
    MenuSystems* menus = menuReference->menuSystems;
    return [menus, answer = std::move(answer)](const std::optional<BattlePassProgression::RewardResults>& results,
                                               const MaybeError& error) {
        if (error) {
            // An error together with results means that part of the claim went through, so the
            // message speaks of a refused lane. An error without results means that nothing was
            // granted. The menus may have no notification view, and then the answer is still
            // passed on.
            if (NotificationView* notifications = menus->NotificationView()) {
                notifications->ShowNotification(
                    LocalizationUtil::GetString(results ? "notification/refused_battle_pass_lane"
                                                        : "notification/refused_reward_claim"),
                    kRefusalNoticeSeconds);
            }
        }
        answer(results, error);
    };
}

// Returns true when there was an error and it has been dealt with, so the caller has to stop.
// False means that nothing was done and the normal claim path goes on.
bool BattlePassRewardTab::SettleRefusal(const std::optional<std::vector<std::shared_ptr<RewardResult>>>& results,
                                        const MaybeError& error) {
    if (!error) {
        return false;
    }
    // Nothing was granted, so the rows and the queue still match the record and ending the
    // sequence is enough for another try.
    if (!results) {
        EndClaimSequence();
        return true;
    }
    // The rows that the claim would fly out hold the refused lane's tiers too, which stay claimable: what the other
    // lanes granted is handed out and shown, and the rows are built again from the record.
    if (WorldLootPresenter::ShouldShowLootOpeningSequence({}, *results, true)) {
        ShowLootThenRows(*results);
        return true;
    }
    // The granted results are handed out before the rows are rebuilt, and the sequence ends last,
    // so the claim buttons stay disabled until the new rows are in place.
    menuReference->userProgression->inboxProgression->ClaimRewardResults(*results);
    if (const std::shared_ptr<LiveEventProgressionData> liveEvent = CurrentEvent()) {
        PopulateRows(*liveEvent);
    }
    EndClaimSequence();
    return true;
}

// The semaphore stays locked while the loot is open and for 0.4 seconds after the rows are
// rebuilt. The new rows therefore appear with their buttons disabled and can't start a second
// claim before the first has ended.
void BattlePassRewardTab::ShowLootThenRows(const std::vector<std::shared_ptr<RewardResult>>& results) {
    WorldLootPresenter::Show(*menuReference->menuSystems, results,
                             Bind(this,
                                  [this] {
                                      WorldLootPresenter::Hide(*menuReference->menuSystems);
                                      if (const std::shared_ptr<LiveEventProgressionData> liveEvent = CurrentEvent()) {
                                          PopulateRows(*liveEvent);
                                      }
                                      Schedule(kEndAfterLootSeconds, [this] { EndClaimSequence(); });
                                  }),
                             {}, false);
}

// Handles rows until one on screen starts its animation or the queue is empty. In a run where tier
// 2 is visible, 3 and 4 are not and 5 is, tier 2 animates, and a second later 3 and 4 leave the
// box and 5 animates within the same call.
void BattlePassRewardTab::ClaimNextRow(int tierIndex, bool continuing) {
    for (;;) {
        if (claimableRows.empty()) {
            DestroyClaimAllBox();
            EndClaimSequence();
            return;
        }
        BattlePassRewardTierContainer* container = claimableRows.front().Get();
        // Taken off the queue before it is handled, because ClaimRowSequence reads the queue's
        // size as the number of rows still waiting.
        claimableRows.erase(claimableRows.begin());
        if (container != nullptr && container->GetElement() != nullptr) {
            ClaimRowSequence(tierIndex, *container, continuing);
            return;
        }
        // Off screen: it leaves the box at once, and its row shows the claim once it is made again.
        if (container != nullptr) {
            ReParentFromClaimableContainer(*container, tierIndex);
        }
        ++tierIndex;
        if (!continuing) {
            EndClaimSequence();
            return;
        }
    }
}

// Needs a container whose row exists, which ClaimNextRow has tested. The order matters: the
// rewards fly from where the row stands, then it leaves the box, and only then is it redrawn as
// claimed.
void BattlePassRewardTab::ClaimRowSequence(int tierIndex, BattlePassRewardTierContainer& container, bool continuing) {
    const std::shared_ptr<LiveEventProgressionData> liveEvent = CurrentEvent();
    BattlePassRewardTierRow& row = *container.GetElement();
    if (liveEvent != nullptr && BattlePassProgressionData::IsVipProductPurchased(*liveEvent)) {
        row.vipReward->FastClaimRewardsSequence();
    }
    // After a late purchase a row can be waiting for its VIP reward alone. Its free cell is then
    // already Collected, and flying that reward again would show something the player received
    // earlier.
    if (row.freeReward->GetState() != State::Collected) {
        row.freeReward->FastClaimRewardsSequence();
    }
    ReParentFromClaimableContainer(container, tierIndex);
    if (claimableRows.empty()) {
        DestroyClaimAllBox();
    }
    // A box needs at least two rows, as in PopulateRows. With 2 and 3 claimable, claiming 2 alone
    // leaves one row, so 3 moves out as well and the box goes. A claim-all run skips this, since
    // its last row leaves on its own turn.
    if (!continuing && claimableRows.size() == 1 && claimAllContainer.Get() != nullptr) {
        if (BattlePassRewardTierContainer* last = claimableRows.front().Get()) {
            ReParentFromClaimableContainer(*last, tierIndex + 1);
        }
        DestroyClaimAllBox();
    }
    if (liveEvent != nullptr) {
        const bool vipUnlocked = liveEvent->IsAllScoreRewardLanesAvailable() && !vipProductJustPurchased;
        // The claimed tier is redrawn as reached, neither current nor first in line. Whether it
        // still has something waiting is read from the event's lanes again, not assumed.
        row.Refresh(*GetBattlePassRewardTierRowConfig(*liveEvent, tierIndex, vipUnlocked, true, false, false, false));
        if (!claimableRows.empty()) {
            if (BattlePassRewardTierContainer* next = claimableRows.front().Get();
                next != nullptr && next->GetElement() != nullptr) {
                // The next row becomes first in line, which switches on its claim button. A next
                // row that is off screen has no element to refresh and is passed over.
                next->GetElement()->Refresh(*GetBattlePassRewardTierRowConfig(*liveEvent, tierIndex + 1, vipUnlocked,
                                                                              true, false, true, false));
            }
        }
    }
    // A single claim gives the lock back at once, while its rewards are still flying. A run keeps
    // it until the queue is found empty, one step after the last row.
    if (!continuing) {
        EndClaimSequence();
        return;
    }
    Schedule(kNextRowSeconds, [this, tierIndex] { ClaimNextRow(tierIndex + 1, true); });
}

// Moves a claimed row out to the root, just ahead of the box, so the track stays in tier order.
// Without a box the row already stands in the root and there is nothing to do.
void BattlePassRewardTab::ReParentFromClaimableContainer(BattlePassRewardTierContainer& container, int tierIndex) {
    BattlePassRewardsClaimableContainer* box = claimAllContainer.Get();
    if (box == nullptr) {
        return;
    }
    // The box's next claim starts one tier further on: once tier 2 has left it, the button passes
    // 3.
    box->Setup([this, tierIndex] { ClaimRewards(tierIndex + 1); }, [this] { return isClaimSequenceRunning; });
    Node& node = container.GetNode();
    node.SetParent(rewardsRoot.Get(), engine::Keep::Local);
    // The row takes the index the box holds at this moment, which pushes the box down by one. With
    // the box at 2, the first row out lands at 2 and the next one at 3.
    node.SetSiblingIndex(box->GetNode().SiblingIndex());
    if (auto* culling = node.GetComponent<ScrollRectCullableElement2>()) {
        // Done after the move, so that the culling component attaches with its new parent and
        // position in effect.
        culling->DetachFromOwner();
        culling->AttachToOwner();
    }
}

// The callers move the remaining rows out beforehand, as destroying the box's node takes its
// children with it. The reference is cleared in either case, and later calls then find no box.
void BattlePassRewardTab::DestroyClaimAllBox() {
    if (BattlePassRewardsClaimableContainer* box = claimAllContainer.Get()) {
        box->GetNode().DestroyNow();
    }
    claimAllContainer = nullptr;
}

void BattlePassRewardTab::OnFrame() {
    if (KeyboardInputUtil::ControlActive() && KeyboardInputUtil::ShiftActive() &&
        KeyboardInputUtil::GetKeyDown(KeyboardInputUtil::KeyCode::U)) {
        DebugToggleVipCells();
    }
    if (focusCountDown < 1) {
        return;
    }
    if (--focusCountDown > 0) {
        return;
    }
    const Node* target = nullptr;
    // The first claimable row is the target just when that option is on and its container still
    // exists. Otherwise the view goes to the current tier's container, if there is one.
    if (scrollToFirstClaimableToggle && !claimableRows.empty() && claimableRows.front().Get() != nullptr) {
        target = &claimableRows.front()->GetNode();
    } else if (BattlePassRewardTierContainer* current = GetContainer(currentTierIndex)) {
        target = &current->GetNode();
    }
    scrollFocus->ScrollTo(target);
}

// Returns true when the animation has started, and `hasPlayedRewardTransition` holds the same
// answer for later. The lock is tried after the other conditions, so no early return leaves it
// held.
bool BattlePassRewardTab::TryTransitionUnlockSequence(MenuInputBlocker& menuInputBlocker,
                                                      LiveEventProgressionData* liveEvent,
                                                      bool debugTestUnlockSequence) {
    hasPlayedRewardTransition = false;
    if (liveEvent == nullptr || !GetNode().IsActiveInHierarchy()) {
        return false;
    }
    if (!BattlePassProgressionData::ShouldShowVipUnlockSequenceForRewards(liveEvent) && !debugTestUnlockSequence) {
        return false;
    }
    if (viewSemaphore == nullptr || !viewSemaphore->LockWithInputBlocking(menuInputBlocker)) {
        return false;
    }
    hasPlayedRewardTransition = true;
    // Recorded as the animation starts and not when it ends, so a player who leaves halfway has
    // still been marked as having seen it.
    menuReference->userProgression->battlePassProgression->SetVipUnlockSequenceOnRewardsSeen(liveEvent);
    // The blocker is kept as a plain pointer until the last row has turned, so the caller's object
    // has to outlive the whole animation.
    MenuInputBlocker* blocker = &menuInputBlocker;
    UnlockVipRewards(*liveEvent,
                     [this, blocker] { viewSemaphore->ReleaseWithInputBlocking(*blocker, kUnlockReleaseSeconds); });
    return true;
}

void BattlePassRewardTab::UnlockVipRewards(LiveEventProgressionData& liveEvent, std::function<void()> onDone) {
    UnlockVipRewardsSequence(liveEvent, std::move(onDone));
}

void BattlePassRewardTab::UnlockVipRewardsSequence(const LiveEventProgressionData& liveEvent,
                                                   std::function<void()> onDone) {
    // The event is read again after the first wait, since a refresh of the player's record may have replaced it.
    const std::string liveEventId = liveEvent.liveEventId;
    Schedule(kUnlockStartSeconds, [this, liveEventId, onDone = std::move(onDone)] {
        const std::shared_ptr<LiveEventProgressionData> event =
            menuReference->userProgression->userProgressionData.liveEvents.GetLiveEvent(liveEventId, false);
        // Even with the event gone, the flag is cleared and `onDone` is called, because `onDone`
        // is what releases the semaphore and the input blocking.
        if (event == nullptr) {
            vipProductJustPurchased = false;
            onDone();
            return;
        }
        const int points = menuReference->userProgression->userProgressionData.scorePools.GetScore(event->scorePoolId);
        int numClaimable = 0;
        // The VIP lane is forced open for these configs, whatever `vipProductJustPurchased` says.
        // They replace the old ones before the first row turns, so a row set up in the meantime is
        // already unlocked. The claimable count goes to a local, leaving `numClaimableRows` as it
        // was.
        rowConfigs = GetRowConfigs(*event, points, false, numClaimable, true);
        // The rows on screen now, in tier order, with what each turns into.
        auto turning = std::make_shared<std::vector<std::pair<Ref<BattlePassRewardTierContainer>, int>>>();
        if (const ScoreRewardsProgressionData* vipLane = event->GetScoreRewardsForVip(true)) {
            for (int tier = 0; tier < static_cast<int>(vipLane->tiers.size()); ++tier) {
                if (BattlePassRewardTierContainer* container = GetContainer(tier);
                    container != nullptr && tier < static_cast<int>(rowConfigs.size())) {
                    turning->emplace_back(container, tier);
                }
            }
        }
        // The function holds itself weakly, since a shared pointer to itself would be a cycle that
        // is never freed. The scheduled call carries the strong one, which lasts until the next
        // step has run.
        auto step = std::make_shared<std::function<void(size_t)>>();
        *step = [this, turning, onDone, weakStep = std::weak_ptr(step)](size_t index) {
            // Rows that have scrolled away are passed over without a wait. One visible row turns
            // per call, and the return after it leaves the rest to the next step; the lines after
            // the loop run once no row is left.
            for (; index < turning->size(); ++index) {
                BattlePassRewardTierContainer* container = (*turning)[index].first.Get();
                BattlePassRewardTierRow* row = container != nullptr ? container->GetElement() : nullptr;
                if (row == nullptr) {
                    continue;
                }
                const RowConfig& config = *rowConfigs.at((*turning)[index].second);
                // The effect comes first and Refresh second: the first changes just the picture,
                // the second stores the unlocked state in the row's config and cells.
                row->vipReward->UnlockSequence(config.vipElementSetup.displayState);
                row->Refresh(config);
                if (std::shared_ptr<std::function<void(size_t)>> next = weakStep.lock()) {
                    Schedule(kUnlockRowSeconds, [next, index] { (*next)(index + 1); });
                }
                return;
            }
            vipProductJustPurchased = false;
            onDone();
        };
        // The chain keeps itself alive until its last row.
        Schedule(kUnlockFirstRowSeconds, [step] { (*step)(0); });
    });
}

// Switches the visible VIP cells between a locked look and the unlock animation. The record and
// the row configs are not touched, so a rebuild brings the real states back.
void BattlePassRewardTab::DebugToggleVipCells() {
    debugUnlockToggled = !debugUnlockToggled;
    containerCache->CallOnAllVisibleElements([this](BattlePassRewardTierRow* row) {
        if (row == nullptr) {
            return;
        }
        if (debugUnlockToggled) {
            row->vipReward->ShowState(State::Locked, true);
        } else {
            row->vipReward->UnlockSequence(State::Normal);
        }
    });
}

void BattlePassRewardTab::OnDebugSetScrollToggle(bool value) {
    scrollToFirstClaimableToggle = value;
    // Starts the countdown again, so the new target is scrolled to without the tab being reopened.
    focusCountDown = 2;
}

void BattlePassRewardTab::OnDebugSetHideClaimButtons(bool value) {
    hideDisabledClaimButtons = value;
    // The option is read while the row configs are built, so the rows have to be made again. This
    // also clears the just-purchased flag, and the VIP cells then follow the record.
    Show(false);
}

}  // namespace grix
