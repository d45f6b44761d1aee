/*
 * Plays the loot opening screen as a chain of coroutines that wait on one another. ShowSequence
 * takes the rewards one at a time: ShowSingleRewardInternal turns a reward into chest views and
 * starts LootSequence, which upgrades, opens and sums up each view in turn. Progress is shared
 * through members: state says how far the reward has come, currentChestIndex picks the view in
 * chestViews, and waitForClick with userClicked carries taps into the waits. SummarySequence is a
 * separate entry that shows a summary with no chest. Fast-forwarding is stopped again at several
 * points, so that a skip does not run on into the next step.
 */
#include "base/Numbers.h"
#include "content/GameConfig.h"
#include "core/logging/GrixLogger.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/inbox/logic/InboxProgression.h"
#include "features/postgame/logic/LootSorter.h"
#include "features/postgame/screens/ChestView.h"
#include "features/postgame/screens/ItemAmountCounter.h"
#include "features/postgame/screens/LootOpeningChestBoostView.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/postgame/screens/LootOpeningMenuSetup.h"
#include "features/postgame/screens/LootSequenceItemProgressCounter.h"
#include "features/postgame/screens/LootSummary.h"
#include "features/postgame/screens/SpawnItemSequence.h"
#include "features/postgame/screens/SpawnItemsSequence.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/rewards/RewardResult.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/animation/FastForwardController.h"
#include "ui/widgets/utils/WaitInstructions.h"

namespace grix {

namespace {

using engine::Wait;

// Seconds before loot without a chest opens by itself, in place of the wait for a tap.
constexpr float kLooseLootDelay = 0.25f;
constexpr float kChestClickedWait = 0.45f;
constexpr float kSummaryDelay = 0.25f;
// A scale factor, not a time: an upgraded chest begins at a thousandth of its size.
constexpr float kUpgradeStartScale = 0.001f;

}  // namespace

// The lists are coroutine parameters taken by value, so the references into them stay valid across
// the waits below. Rewards play strictly in order; the menu closes once, after the last, or at
// once if the list is empty.
engine::Routine LootOpeningMenu::ShowSequence(RewardList rewardResults, std::optional<ChestViewList> premadeChestViews,
                                              bool showFreeLootAsRecovered, ModalGroup modalGroup,
                                              std::function<void()> onShowLootDone) {
    // A mismatch is logged but does not stop the sequence. With three rewards and two premade
    // views, the third finds no view at its index, passes null on, and has its chests spawned
    // instead.
    if (premadeChestViews && premadeChestViews->size() != rewardResults.size()) {
        GrixLogger::LogError("number of premade chests does not match number of rewardResults");
    }
    for (size_t index = 0; index < rewardResults.size(); ++index) {
        const std::shared_ptr<RewardResult>& rewardResult = rewardResults[index];
        // The loop body normally runs once. In cheat mode with testChestSequence on, the first
        // reward is replayed until the switch is turned off.
        do {
            if (rewardResult != nullptr && rewardResult->HasMessage()) {
                // The popup's callback and the wait both hold this flag, so it lives as long as
                // either needs it. The callback ignores its argument, so either answer lets the
                // sequence go on.
                auto answered = std::make_shared<bool>(false);
                ShowRewardPopup(userProgression->userProgressionData, *rewardResult, *menuSystems,
                                [answered](bool) { *answered = true; });
                co_await Wait::Until([answered] { return *answered; });
            }
            std::shared_ptr<ChestView> premade;
            if (premadeChestViews && index < premadeChestViews->size()) {
                premade = (*premadeChestViews)[index];
            }
            ShowSingleRewardInternal(rewardResult, showFreeLootAsRecovered, modalGroup, premade);
            co_await Wait::Until([this] { return IsDone(); });
        } while (index == 0 && settings != nullptr && settings->IsCheatMode() &&
                 LootOpeningMenuSetup::testChestSequence);
    }
    if (soundPlayer != nullptr) {
        soundPlayer->SetPreviousMixerSnapshot();
    }
    // The menu is closed before the callback runs, so whatever the caller opens next comes after
    // this menu's Close.
    Close();
    if (onShowLootDone) {
        onShowLootDone();
    }
}

// Builds at most two entries from a reward: its chest first, then its loose items wrapped in a
// chest result of their own. The wrapping lets LootSequence treat both alike. A null reward, or
// one with neither, yields no entries.
void LootOpeningMenu::ShowSingleRewardInternal(const std::shared_ptr<RewardResult>& rewardResult,
                                               bool showFreeLootAsRecovered, ModalGroup modalGroup,
                                               std::shared_ptr<ChestView> premadeChestView) {
    debugRewardResult = rewardResult;
    debugValueText->SetText("VALUE: " + FormatNumber(rewardResult != nullptr ? rewardResult->GetValue() : 0.0, "#,0"));
    // Leftovers of the previous reward are cleared before new views are made, since the same menu
    // shows them all.
    ResetVisualsForNextLootSequence();

    std::vector<CollectedChest> chests;
    if (rewardResult != nullptr) {
        if (rewardResult->chestResult != nullptr) {
            chests.push_back({rewardResult->chestResult, rewardResult});
        }
        if (!rewardResult->lootResult.items.empty()) {
            auto looseLoot = std::make_shared<ChestResult>();
            // With a null chest here, CreateChestView spawns no graphics and plays no fall; the
            // recovered chest gives the same items a visible container.
            looseLoot->chest = showFreeLootAsRecovered ? gameConfig->standardChests.recoveredChest : nullptr;
            looseLoot->containedLoot.emplace().Add(rewardResult->lootResult.items);
            looseLoot->rewardSize = -1;
            chests.push_back({std::move(looseLoot), rewardResult});
        }
    }
    // Sorting comes before the views are made, because they are handed these same chest results.
    for (const CollectedChest& chest : chests) {
        LootSorter::SortChestResult(chest.chestResult.get());
    }
    menuContents->SetActive(true);

    // Nothing to play, so the reward is finished at once and no routine is started; ShowSequence
    // can then move on.
    if (chests.empty()) {
        state = State::Done;
    } else {
        AddToModalManager(modalGroup);
        currentChestIndex = 0;
        // A premade view becomes the whole list, and nothing is spawned for this reward.
        if (premadeChestView != nullptr) {
            chestViews = {std::move(premadeChestView)};
        } else {
            SpawnChests(chests);
        }
        spawnItemsSequence->GetSpawnItemSequence().PrebuildLootBlueprints();
        // Init lasts until LootSequence has waited its first frame and sets Active.
        state = State::Init;
        lootSequence = StartRoutine(LootSequence(), "LootSequence");
    }
    debugButton->SetActive(false);
}

void LootOpeningMenu::ResetVisualsForNextLootSequence() {
    chestTierText->SetText({});
    chestRarityText->SetText({});
    currencyCounter->GetNode().SetActive(false);
    itemProgressCounter->GetNode().SetActive(false);
    clickToOpenText->SetActive(false);
    tapToContinueText->SetActive(false);
    chestUpgradeText->SetActive(false);
    spawnItemsSequence->GetSpawnItemSequence().Clear();
    spawnItemsSequence->GetSpawnItemSequence().OnSkip();
    lootSummary->Clear();
    waitForClick = false;
    tweens.clear();
    fastForwardController->StopFastForwarding();
}

void LootOpeningMenu::SpawnChests(const std::vector<CollectedChest>& chests) {
    // The old loot and chests go first, because the loop below appends to chestViews.
    RemoveCurrentLootObjects();
    ClearChests();
    // These views were swapped out of chestViews by ChestUpgradeSequence, which only hid them, so
    // they have to be destroyed from their own list.
    for (const std::shared_ptr<ChestView>& replaced : replacedChests) {
        replaced->Destroy();
    }
    replacedChests.clear();
    for (const CollectedChest& chest : chests) {
        chestViews.push_back(CreateChestView(chest.chestResult, chest.rewardResult));
        if (soundPlayer != nullptr) {
            soundPlayer->OnLootChestSpawn();
        }
    }
}

std::shared_ptr<ChestView> LootOpeningMenu::CreateChestView(std::shared_ptr<ChestResult> chestResult,
                                                            std::shared_ptr<RewardResult> rewardResult) {
    // Read before chestResult is moved into the view, after which the pointer here would be null.
    const ChestConfig* chest = chestResult != nullptr ? chestResult->chest : nullptr;
    auto view = std::make_shared<ChestView>(chestContainer.Get(), *setup, std::move(chestResult),
                                            std::move(rewardResult), std::string(kAssetBundleGroup));
    if (chest != nullptr) {
        view->SpawnGraphics(chest);
        view->PlayFallAnimation();
    }
    return view;
}

void LootOpeningMenu::SetChestTexts() {
    const std::shared_ptr<ChestView> chest = CurrentChest();
    chestTierText->SetText(chest != nullptr ? chest->tierText : std::string());
    chestRarityText->SetText(chest != nullptr ? chest->qualityText : std::string());
}

// Walks chestViews from currentChestIndex to the end, then hands over to HideSequence. The index
// moves on only after a chest has been opened, not after an upgrade.
engine::Routine LootOpeningMenu::LootSequence() {
    if (const std::shared_ptr<ChestView> first = CurrentChest();
        first != nullptr && lootOpeningChestBoostView->IsBoostedChest(*first)) {
        lootOpeningChestBoostView->StartRoutine(lootOpeningChestBoostView->BoostInfoSequence(first), "BoostInfo");
    }
    SetChestTexts();
    fastForwardController->Enable();
    co_await Wait::NextFrame();

    fastForwardController->StopFastForwarding();
    state = State::Active;
    const std::shared_ptr<ChestView> first = CurrentChest();
    // A real chest waits for the player's tap. Loose loot has nothing to tap on and starts after a
    // quarter of a second. This applies to the first view alone; later ones follow without this
    // wait.
    if (first != nullptr && first->chestResult != nullptr && first->chestResult->HasChest()) {
        co_await WaitForUserClick();
    } else {
        co_await Wait::Seconds(kLooseLootDelay);
    }

    while (currentChestIndex < static_cast<int>(chestViews.size())) {
        SetChestTexts();
        const std::shared_ptr<ChestView> chest = CurrentChest();
        if (chest->containedChest != nullptr) {
            co_await ChestUpgradeSequence();
            // The index stays put, because the upgrade has put a new view in the same slot. If
            // chest A holds B and B holds C, index 0 goes through two upgrades, and C is the one
            // opened.
            continue;
        }
        fastForwardController->StopFastForwarding();
        co_await ChestOpeningSequence();
        RemoveCurrentLootObjects();
        const bool full = chest->HasMoreThanOneItemInChestResult();
        if (animateChestOut && full) {
            chest->AnimateChestOut();
        }
        lootOpeningChestBoostView->Hide();
        // A chest with a single item still goes through the summary step, which then shows no list
        // and just waits for a tap.
        if (showSummary) {
            co_await LootSummarySequence(chest->lootSummaryItems, chest->transmutedItems, full);
        }
        ++currentChestIndex;
    }
    co_await HideSequence();
}

// Returns when the player taps or fast-forwarding makes the tap needless. It clears userClicked
// first, so a tap made before the wait began does not count.
engine::Routine LootOpeningMenu::WaitForUserClick() {
    if (fastForwardController->IsFastForwarding()) {
        co_await Wait::NextFrame();
        co_return;
    }
    waitForClick = true;
    userClicked = false;
    for (int frame = 0;; ++frame) {
        if (userClicked || fast) {
            waitForClick = false;
            clickToOpenText->SetActive(false);
            co_await Wait::NextFrame();
            co_return;
        }
        // The hint stays hidden on the first check and appears on the second, one frame later, so
        // a chest opened at once does not flash it.
        if (frame >= 1) {
            clickToOpenText->SetActive(true);
        }
        co_await Wait::NextFrame();
    }
}

// Replaces the current view with one for the chest it contains. The old view stays visible while
// the new one appears in its place and is then hidden; it is kept in replacedChests until
// SpawnChests destroys it.
engine::Routine LootOpeningMenu::ChestUpgradeSequence() {
    co_await WaitForSecondsSkippable(setup->chestUpgradeDelay, *fastForwardController);

    SetChestTexts();
    replacedChest = CurrentChest();
    replacedChests.push_back(replacedChest);
    replacedChest->PlayUpgradeEffect();
    replacedChest->AnimateUpgrade();
    chestUpgradeText->SetActive(true);
    co_await WaitForSecondsSkippable(setup->chestUpgradeAppearDelay, *fastForwardController);

    upgradeChest = CreateChestView(replacedChest->containedChest, replacedChest->rewardResult);
    // The new chest takes over the old one's position before its spawn animation starts; otherwise
    // it would appear wherever its container puts it.
    if (upgradeChest->scaleRoot != nullptr && replacedChest->scaleRoot != nullptr) {
        upgradeChest->scaleRoot->SetPosition(replacedChest->scaleRoot->Position());
        upgradeChest->scaleRoot->SetLocalScale(kUpgradeStartScale);
    }
    // LootSequence reads this slot again on its next turn, so from here on the upgraded chest is
    // the current one.
    chestViews[currentChestIndex] = upgradeChest;
    upgradeChest->AnimateUpgradeSpawn();
    // A plain wait, unlike the two above: fast-forwarding does not shorten it.
    co_await Wait::Seconds(setup->chestUpgradedDissapearDelay);

    replacedChest->Hide();
    chestUpgradeText->SetActive(false);
}

// Reveals the contents of the current chest and leaves on its view the lists that the summary
// needs. A reward from the inbox is claimed only after the item reveal has ended.
engine::Routine LootOpeningMenu::ChestOpeningSequence() {
    const std::shared_ptr<ChestView> chest = CurrentChest();
    if (chest->HasSceneNode()) {
        chest->AnimateClicked();
        lootOpeningChestBoostView->PlayBoostOpenEffect(*chest);
        if (fastForwardController->IsFastForwarding()) {
            OnFastForward();
        }
        co_await WaitForSecondsSkippable(kChestClickedWait, *fastForwardController);
    }

    const std::shared_ptr<ChestResult> finalChest = ChestResult::GetFinalChestResult(chest->chestResult);
    std::vector<ChestDraft*> drafts;
    std::vector<ItemAmountConfig> items;
    if (finalChest != nullptr) {
        for (ChestDraft& draft : finalChest->drafts) {
            // These point into finalChest->drafts. The local finalChest keeps that list alive
            // during the reveal, and the list must not be resized meanwhile.
            drafts.push_back(&draft);
        }
        if (finalChest->containedLoot) {
            items = finalChest->containedLoot->items;
        }
    }
    // A lone item may stay on screen after its reveal; with more than one, each has to make way
    // for the next.
    const bool autoHide = chest->HasMoreThanOneItemInChestResult() || autoHideItemsIfOnlyOneItem;
    co_await spawnItemsSequence->SpawnItemSequences(chest, std::move(items), std::move(drafts), autoHide);

    if (chest->rewardResult != nullptr && !chest->rewardResult->inboxItemId.empty()) {
        userProgression->inboxProgression->ClaimRewardResult(chest->rewardResult);
    }
    // Saved on the view now, because LootSequence removes the loot objects before it shows the
    // summary.
    chest->lootSummaryItems = spawnItemsSequence->GetLootSummaryItems(true);
    chest->transmutedItems = spawnItemsSequence->GetTransmutedItems();
    co_await Wait::NextFrame();
    fastForwardController->StopFastForwarding();
}

// Here full means that there is a list to show. Without it, the method still waits for the
// player's tap but skips the list and its exit animation.
engine::Routine LootOpeningMenu::LootSummarySequence(std::vector<RewardItem> lootSummaryItems,
                                                     std::vector<RewardItem> transmutedItems, bool full) {
    lootOpeningChestBoostView->Hide();
    if (full) {
        co_await WaitForSecondsSkippable(kSummaryDelay, *fastForwardController);
        co_await lootSummary->Show(std::move(lootSummaryItems), std::move(transmutedItems));
    }
    fastForwardController->StopFastForwarding();
    co_await Wait::NextFrame();

    co_await WaitForUserInputToContinue();
    if (full) {
        if (backDrop->GetNode().IsActive()) {
            FadeBackdrop(0);
        }
        co_await lootSummary->AnimateOut();
    }
}

// Unlike WaitForUserClick, this does not look at fast-forwarding, so it takes a real tap to leave
// the screen. The hint appears once clickToOpenTextSummaryDelay seconds have passed.
engine::Routine LootOpeningMenu::WaitForUserInputToContinue() {
    waitForClick = true;
    userClicked = false;
    const float start = engine::Time::SinceSceneLoad();
    while (!userClicked) {
        if (engine::Time::SinceSceneLoad() - start > clickToOpenTextSummaryDelay) {
            tapToContinueText->SetActive(true);
        }
        co_await Wait::NextFrame();
    }
    waitForClick = false;
    tapToContinueText->SetActive(false);
}

// Ends a reward by setting Done, or starts the same one again when a debug restart was asked for.
// The restart flag is cleared before Show, so it causes one replay only.
engine::Routine LootOpeningMenu::HideSequence() {
    if (debugForcedRestart) {
        fastForwardController->DebugOverrideFastForward(false);
        debugForcedRestart = false;
        Show(debugRewardResult, {}, showSummary, true, ModalGroup::SlideUps, true, false);
    } else {
        state = State::Done;
        // Called with false, the lookup may give null, so the result is tested before use.
        if (UnitProfileMenu* profile = menuSystems->GetUnitProfileMenu(false);
            profile != nullptr && profile->GetNode().IsActive()) {
            profile->Back();
        }
    }
    co_await Wait::NextFrame();
}

// Passes full as true, so the list is shown even for a single item. The menu closes before onDone
// runs.
engine::Routine LootOpeningMenu::SummarySequence(std::vector<RewardItem> summaryItems,
                                                 std::vector<RewardItem> transmutedItems,
                                                 std::function<void()> onDone) {
    co_await LootSummarySequence(std::move(summaryItems), std::move(transmutedItems), true);
    Close();
    if (onDone) {
        onDone();
    }
}

}  // namespace grix
