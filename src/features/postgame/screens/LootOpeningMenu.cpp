/*
 * Drives the outer life of the reward reveal: it connects the helper views, starts the routines
 * that play the showing, and turns taps, skips and closing into changes those routines can see.
 * Init must run before anything is shown, because the other methods dereference the pointers it
 * stores. Show keeps its options in fields and hands the rewards to a routine, while ShowSummary
 * plays a summary alone. Taps reach the waiting code through waitForClick and userClicked, and
 * skipping or closing first lets the item spawner clean up. The chest list with its current index
 * decides which chest the scale punch and the animator speeds apply to.
 */
#include "features/postgame/screens/LootOpeningMenu.h"

#include <algorithm>

#include "base/Archive.h"
#include "base/Bind.h"
#include "base/Numbers.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/settings/StandardRecords.h"
#include "content/store/Cost.h"
#include "content/store/Product.h"
#include "core/assets/GrixAssets.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/device/Browser.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/inbox/logic/InboxProgression.h"
#include "features/postgame/logic/LootSorter.h"
#include "features/postgame/screens/ChestView.h"
#include "features/postgame/screens/ItemAmountCounter.h"
#include "features/postgame/screens/LootOpeningChestBoostView.h"
#include "features/postgame/screens/LootOpeningMenuSetup.h"
#include "features/postgame/screens/LootSequenceItemProgressCounter.h"
#include "features/postgame/screens/LootSummary.h"
#include "features/postgame/screens/SpawnItemSequence.h"
#include "features/postgame/screens/SpawnItemsSequence.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "presentation/effects/Effects.h"
#include "presentation/hero/avatar/HeroGearCustomization.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progress/store/PlayerProducts.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/NotificationView.h"
#include "ui/widgets/animation/FastForwardController.h"

namespace grix {

namespace {

constexpr float kCounterAmountPerSecond = 20;
constexpr float kMostCounterDuration = 0.5f;
constexpr float kFastForwardAnimatorSpeed = 100;
constexpr float kBackdropFade = 0.5f;

// Larger amounts take longer to count, up to a cap: 4 items last 4 / 20 = 0.2 seconds, 10 reach
// the limit of 0.5, and 200 also take 0.5. An amount of zero gives a duration of zero.
float CounterDuration(int amount) {
    return std::min(static_cast<float>(amount) / kCounterAmountPerSecond, kMostCounterDuration);
}

}  // namespace

// Both are defined here rather than in the header, which only forward-declares
// FastForwardController: a unique_ptr needs the complete type wherever it may have to destroy its
// object.
LootOpeningMenu::LootOpeningMenu() = default;
LootOpeningMenu::~LootOpeningMenu() = default;

void LootOpeningMenu::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, chestContainer, menuContents, chestTierText, chestRarityText, clickToOpenText,
                clickToOpenTextSummaryDelay, introSkipButton, currencyCounter, currencyCounterEffects,
                itemProgressCounter, debugButton, tapToContinueText, chestUpgradeText, lootOpeningChestBoostView,
                spawnItemsSequence, lootSummary, cheatGroup, debugValueText, setup, backDrop, animator);
    GRIX_METHODS(archive, ScreenPressed, OnSkip, OnRestart, OnDebugBreak);
}

// The arguments taken by reference are kept as plain pointers, so they must outlive the screen.
// Settings and the sound player may be null, and their uses here are guarded by a test.
void LootOpeningMenu::Init(MenuSystems& newMenuSystems, Settings* newSettings, UserProgression& newUserProgression,
                           const GameConfig& newGameConfig, const MenuSetup& newMenuSetup, const Unlocks* newUnlocks,
                           SoundPlayer* newSoundPlayer) {
    menuSystems = &newMenuSystems;
    settings = newSettings;
    userProgression = &newUserProgression;
    gameConfig = &newGameConfig;
    menuSetup = &newMenuSetup;
    unlocks = newUnlocks;
    soundPlayer = newSoundPlayer;
    // Checked before the helpers below are set up, since two of them receive the dereferenced
    // setup.
    Require(setup != nullptr, "The loot opening screen's template names no setup");

    introSkipButton->SetActive(false);
    cheatGroup->SetActive(false);
    // Must exist before the spawner and the summary are set up, as both are handed this object.
    // The screen keeps ownership and the helpers only borrow it.
    fastForwardController = std::make_unique<FastForwardController>(Bind(this, &LootOpeningMenu::OnFastForward),
                                                                    Bind(this, &LootOpeningMenu::OnFastForwardStopped));
    lootOpeningChestBoostView->Init(newMenuSetup, newSettings, newGameConfig, newUserProgression, newSoundPlayer,
                                    std::string(kAssetBundleGroup));
    spawnItemsSequence->Init(newGameConfig, newSettings, newMenuSetup, newUserProgression, *setup,
                             *fastForwardController, newMenuSystems, newSoundPlayer, *this,
                             std::string(kAssetBundleGroup));
    lootSummary->Init(newMenuSetup, *setup, newSoundPlayer, fastForwardController.get(), newMenuSystems, newGameConfig,
                      std::string(kAssetBundleGroup));
}

void LootOpeningMenu::Show(RewardList rewardResults, std::function<void()> onShowLootDone, bool newShowSummary,
                           bool showFreeLootAsRecovered, ModalGroup modalGroup, bool newAnimateChestOut,
                           bool newAutoHideItemsIfOnlyOneItem, std::optional<ChestViewList> premadeChestViews,
                           std::function<void()> newOnSkip, bool newFast, bool introHack) {
    onSkip = std::move(newOnSkip);
    showSummary = newShowSummary;
    animateChestOut = newAnimateChestOut;
    autoHideItemsIfOnlyOneItem = newAutoHideItemsIfOnlyOneItem;
    fast = newFast;
    // With nothing to reveal, the screen closes and the callback runs inside this very call, so a
    // caller must be ready for it before Show returns. No routine is started.
    if (rewardResults.empty()) {
        Close();
        if (onShowLootDone) {
            onShowLootDone();
        }
        return;
    }

    // A copy, because the list itself is moved into the routine at the end. Both lists share the
    // same reward objects, so a later skip claims exactly the rewards being shown. The start
    // amounts are also worked out before that move.
    rewardResultsToClaimOnSkip = rewardResults;
    spawnItemsSequence->CalculateStartAmounts(introHack ? RewardList{} : rewardResults);
    menuContents->SetActive(false);
    lootOpeningChestBoostView->Hide();
    // The screen passes itself as the one that hides the notifications, and Close passes the same
    // object to bring them back.
    if (NotificationView* notifications = ActiveNotificationView()) {
        notifications->Hide(*this, -1);
    }
    if (soundPlayer != nullptr) {
        soundPlayer->SetMainMenuMixerSnapshot();
    }
    GetNode().SetActive(true);
    StartRoutine(ShowSequence(std::move(rewardResults), std::move(premadeChestViews), showFreeLootAsRecovered,
                              modalGroup, std::move(onShowLootDone)),
                 "ShowSequence");
}

void LootOpeningMenu::Show(std::shared_ptr<RewardResult> rewardResult, std::function<void()> onShowLootDone,
                           bool newShowSummary, bool showFreeLootAsRecovered, ModalGroup modalGroup,
                           bool newAnimateChestOut, bool newAutoHideItemsIfOnlyOneItem,
                           std::shared_ptr<ChestView> premadeChestView, std::function<void()> newOnSkip, bool newFast,
                           bool introHack) {
    RewardList rewards;
    // A null reward leaves the list empty, which sends the call down the other overload's
    // immediate close-and-callback path.
    if (rewardResult != nullptr) {
        rewards.push_back(std::move(rewardResult));
    }
    std::optional<ChestViewList> premade;
    // A null view must stay an absent list: a list holding one null would instead claim that a
    // premade chest was supplied.
    if (premadeChestView != nullptr) {
        premade = ChestViewList{std::move(premadeChestView)};
    }
    Show(std::move(rewards), std::move(onShowLootDone), newShowSummary, showFreeLootAsRecovered, modalGroup,
         newAnimateChestOut, newAutoHideItemsIfOnlyOneItem, std::move(premade), std::move(newOnSkip), newFast,
         introHack);
}

bool LootOpeningMenu::ShowRewardPopup(UserProgressionData& userProgressionData, RewardResult& rewardResult,
                                      MenuSystems& menuSystems, std::function<void(bool)> callback) {
    MessagePopup* popup = menuSystems.GetMessagePopup();
    // When there is no popup or none is due, the callback runs before this returns. Otherwise it
    // waits for the player's answer, and the return value only says that the popup went up.
    if (popup == nullptr || !userProgressionData.inbox.ShouldShowRewardPopup(rewardResult)) {
        callback(false);
        return false;
    }
    // Set when the popup goes up, not when it is answered.
    rewardResult.messageShown = true;
    const std::string text = LocalizationUtil::GetString(rewardResult.message.value_or(std::string()), true);
    // The popup may hold two copies of the answer handler, one for each button. They share this
    // one function, so whichever answers first uses it up and the callback runs at most once.
    auto answered = std::make_shared<std::function<void(bool)>>(std::move(callback));
    const auto answer = [answered] {
        // Taken out and cleared before it is called, so an answer that arrives during the callback
        // finds nothing left to run. The explicit clearing matters because a moved-from
        // std::function has no specified content.
        const std::function<void(bool)> done = std::move(*answered);
        *answered = {};
        if (done) {
            done(true);
        }
    };
    // With a link, confirming opens it and then answers, while cancelling only answers. Both
    // report true, so the callback cannot tell whether the link was opened.
    if (rewardResult.link && !rewardResult.link->empty()) {
        // The address comes from the server: the browser opens only web addresses, through the platform's opener.
        popup->Show(
            text, true,
            [answer, link = *rewardResult.link] {
                engine::Browser::OpenUrl(link);
                answer();
            },
            answer, true, "buttons/ok", "buttons/cancel", false, false, 0, false);
    } else {
        popup->Show(text, false, answer, {}, true, "buttons/ok", "buttons/cancel", false, false, 0, false);
    }
    return true;
}

void LootOpeningMenu::AddToModalManager(ModalGroup modalGroup) {
    menuSystems->modalManager.Show(*this, std::string(kTrackingId), kModalDepth, false, true, false, false, modalGroup);
}

void LootOpeningMenu::ClearChests() {
    for (const std::shared_ptr<ChestView>& chest : chestViews) {
        if (chest != nullptr) {
            chest->Destroy();
        }
    }
    // Once the list is empty, CurrentChest returns null whatever the index still says, so the
    // destroyed chests cannot be reached through it.
    chestViews.clear();
}

void LootOpeningMenu::ScreenPressed() {
    // While something waits for a tap, the tap is only recorded for that code to pick up.
    // Returning here keeps one tap from both answering the wait and fast-forwarding what follows.
    if (waitForClick) {
        userClicked = true;
        return;
    }
    fastForwardController->FastForward();
}

void LootOpeningMenu::OnSkip() {
    spawnItemsSequence->GetSpawnItemSequence().OnSkip();
    // The skipped reward's sequence must not go on beside the next one, whose set-up destroys its chests.
    StopLootSequence();
    // Set before the skip handler runs, so IsDone already answers true inside it.
    state = State::Done;
    // A handler given to Show replaces everything below: with one set, this method neither summons
    // units nor claims rewards.
    if (onSkip) {
        // Called through a copy because the handler may show the next reward, and Show assigns
        // onSkip anew. Without the copy, the function would be replaced while it is running.
        const std::function<void()> skip = onSkip;
        skip();
        return;
    }
    SummonAllUnitsInChests();
    for (const std::shared_ptr<RewardResult>& rewardResult : rewardResultsToClaimOnSkip) {
        userProgression->inboxProgression->ClaimRewardResult(rewardResult);
    }
}

void LootOpeningMenu::StopLootSequence() {
    // The handle is tested and then emptied, so this can be called with no sequence running, or
    // twice in a row.
    if (lootSequence) {
        lootSequence.Stop();
    }
    lootSequence = {};
    // It counts on the item panel, which the next reward's set-up destroys.
    StopRoutine("KeyCountup");
}

void LootOpeningMenu::OnModalBackButtonPressed(bool& consume) {
    consume = true;
    if (settings != nullptr && settings->IsCheatMode()) {
        OnSkip();
    }
}

// Runs no completion callback and leaves the state as it is; whoever closes the screen deals with
// both.
void LootOpeningMenu::Close() {
    if (UnitProfileMenu* profile = menuSystems->GetUnitProfileMenu(false);
        profile != nullptr && profile->GetNode().IsActive()) {
        profile->Back();
    }
    // Closing ends the routines that would have taken the draft cards away.
    spawnItemsSequence->GetSpawnItemSequence().OnSkip();
    GetNode().SetActive(false);
    // ShowSummary switches the backdrop on separately from the screen, so it is switched off
    // separately too.
    backDrop->GetNode().SetActive(false);
    if (NotificationView* notifications = ActiveNotificationView()) {
        notifications->UnHide(*this);
    }
    // This is the group name that Init gave to the helpers. It is unloaded last, after the screen
    // and backdrop have been turned off.
    GrixAssets::UnloadAssetBundleGroup(std::string(kAssetBundleGroup));
}

void LootOpeningMenu::OnRestart() {
    if (settings == nullptr || !settings->IsCheatMode()) {
        return;
    }
    // Nothing restarts within this call: it raises a flag and forces fast-forward.
    debugForcedRestart = true;
    fastForwardController->DebugOverrideFastForward(true);
}

void LootOpeningMenu::OnFrame() {
    // Refreshed each frame, so switching cheat mode during a showing takes effect at once.
    cheatGroup->SetActive(settings != nullptr && settings->IsCheatMode());
    // The request is repeated every frame, so a fast showing speeds up again after any point where
    // fast-forwarding stopped.
    if (fast) {
        fastForwardController->FastForward();
    }
}

bool LootOpeningMenu::HasMoreThanOneItemInChestResult() const {
    const std::shared_ptr<ChestView> chest = CurrentChest();
    return chest != nullptr && chest->HasMoreThanOneItemInChestResult();
}

void LootOpeningMenu::DoScalePunchTween() {
    if (const std::shared_ptr<ChestView> chest = CurrentChest()) {
        chest->DoScalePunchTween();
    }
}

std::shared_ptr<ChestView> LootOpeningMenu::CurrentChest() const {
    // The index can lie outside the list, for example 0 when there are no chests. Callers get null
    // then and must test for it.
    if (currentChestIndex < 0 || currentChestIndex >= static_cast<int>(chestViews.size())) {
        return nullptr;
    }
    return chestViews[currentChestIndex];
}

void LootOpeningMenu::RemoveCurrentLootObjects() {
    // The objects are only switched off and forgotten here, not destroyed. References that no
    // longer point to a node are passed over.
    for (const OptionalRef<Node>& node : currentLootObjects) {
        if (node != nullptr) {
            node->SetActive(false);
        }
    }
    currentLootObjects.clear();
}

void LootOpeningMenu::ShowItemCounter(const RewardItem& rewardItem) {
    const float duration = CounterDuration(rewardItem.amount);
    // The count starts from the stock recorded before this reward: with 30 before and an amount of
    // 8, it runs from 30 to 38 in 0.4 seconds.
    const int start = rewardItem.inventoryAmountBeforeCountUp;
    const int end = start + rewardItem.amount;
    const ItemVisuals visuals = rewardItem.item->ToItemVisuals(rewardItem.variantIndex);
    Effects* effects = currencyCounterEffects.Get();
    const std::string group(kAssetBundleGroup);
    // An item that serves as currency for a chest gets the progress counter, measured against that
    // chest's price. Other items get the plain counter. Only the first entry of the cost is used
    // as the goal.
    if (const std::shared_ptr<const Product> chestProduct =
            standard::StandardProducts::GetChestProductForCurrency(*rewardItem.item, *gameConfig)) {
        const int needed =
            ProductExtension::GetCost(*chestProduct, userProgression->userProgressionData).GetFirstCost().amount;
        itemProgressCounter->Show(visuals, start, end, needed, duration, effects, fastForwardController.get(), group);
        return;
    }
    currencyCounter->Show(visuals, start, end, duration, effects, fastForwardController.get(), group);
}

void LootOpeningMenu::HideItemCounter() {
    // Both are hidden because the screen does not record which of the two ShowItemCounter chose.
    currencyCounter->Hide();
    itemProgressCounter->Hide();
}

bool LootOpeningMenu::IsItemCounterSlidingIn() const {
    return !(currencyCounter->IsSlidingIn() && itemProgressCounter->IsSlidingIn());
}

void LootOpeningMenu::OnFastForward() {
    SetAnimatorSpeeds(kFastForwardAnimatorSpeed, true);
    tweens.clear();
}

void LootOpeningMenu::OnFastForwardStopped() {
    // Passing false skips the chest filter, so the animators of chests that were left out of the
    // speed-up are also set to 1.
    SetAnimatorSpeeds(1, false);
}

void LootOpeningMenu::SetAnimatorSpeeds(float speed, bool fastForwarding) {
    const std::shared_ptr<ChestView> current = CurrentChest();
    for (engine::Animator* each : GetNode().GetComponentsInChildren<engine::Animator>(false)) {
        // A hero shown among the rewards keeps its own pace.
        if (each->GetComponentInParent<HeroGearCustomization>(true) != nullptr) {
            continue;
        }
        // After the Init state, speeding up must not touch chests that are not being opened. With
        // three chests and index 1, the animators of chests 0 and 2 keep their speed and that of
        // chest 1 changes. The chest being replaced is the exception and is sped up as well.
        // During Init, all chests speed up together.
        if (fastForwarding && state != State::Init) {
            const auto isOtherChests = [each, &current](const std::shared_ptr<ChestView>& chest) {
                return chest != nullptr && chest != current && chest->animator == each;
            };
            const bool replaced = replacedChest != nullptr && replacedChest->animator == each;
            if (std::ranges::any_of(chestViews, isOtherChests) && !replaced) {
                continue;
            }
        }
        each->SetSpeed(speed);
    }
}

void LootOpeningMenu::ShowSummary(std::vector<RewardItem> summaryItems, std::vector<RewardItem> transmutedItems,
                                  std::function<void()> onDone) {
    // Clears what an earlier showing left behind before the screen and its contents are switched
    // on.
    ResetVisualsForNextLootSequence();
    GetNode().SetActive(true);
    menuContents->SetActive(true);
    lootOpeningChestBoostView->Hide();
    if (NotificationView* notifications = ActiveNotificationView()) {
        notifications->Hide(*this, -1);
    }
    StartRoutine(SummarySequence(std::move(summaryItems), std::move(transmutedItems), std::move(onDone)),
                 "SummarySequence");
    backDrop->GetNode().SetActive(true);
    // Made transparent first because the fade starts from the image's current alpha; a backdrop
    // left opaque would have nothing to fade.
    backDrop->SetAlpha(0);
    FadeBackdrop(1);
}

NotificationView* LootOpeningMenu::ActiveNotificationView() const {
    NotificationView* notifications = MenuOf(menuSystems->notificationView, false);
    // Notifications that exist but are not visible in the hierarchy count as absent, so callers
    // need just the null test.
    return notifications != nullptr && notifications->GetNode().IsActiveInHierarchy() ? notifications : nullptr;
}

void LootOpeningMenu::FadeBackdrop(float alpha) {
    // The getter supplies the starting alpha and the setter writes only alpha, so the backdrop
    // keeps its colour while it fades over half a second.
    engine::Tweens::Property(
        *backDrop, [](const engine::UiImage& image) { return image.GetColor().a; },
        [](engine::UiImage& image, float value) { image.SetAlpha(value); }, alpha, kBackdropFade);
}

}  // namespace grix
