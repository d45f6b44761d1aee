/*
 * Runs the part of the loot screen that deals with unit shards. For a maxed-out unit,
 * StartGemCountup starts a routine that turns shards into keys; for others it counts up the item's
 * progress bar. CountUnitShards is the longer route: it shows the item, moves to the unit's
 * profile menu, counts the shards there and, if there are enough, waits for the player to summon.
 * That wait hangs on waitForSummon, set before the button is shown and cleared by OnSummonButton.
 * The profile menu can go away during a wait, so several routines hold it by Ref and test it again
 * afterwards.
 */
#include <algorithm>
#include <functional>
#include <memory>

#include "battle/definitions/UnitType.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/Unlocks.h"
#include "content/items/GemTransmutationConfig.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "features/postgame/screens/ChestView.h"
#include "features/postgame/screens/ItemInfo.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/postgame/screens/LootOpeningMenuSetup.h"
#include "features/postgame/screens/SpawnItemSequence.h"
#include "features/postgame/screens/SpawnItemsSequence.h"
#include "features/units/logic/UnitProgression.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "features/units/screens/UnitProgressBar.h"
#include "presentation/effects/Effects.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/rewards/ChestResult.h"
#include "progress/rewards/RewardResult.h"
#include "progress/units/GameModeLineups.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/animation/FastForwardController.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/utils/WaitInstructions.h"

namespace grix {

namespace {

using engine::Wait;

// Counting 20 a second with a cap of half a second means that 10 or more shards take equally long.
constexpr float kCounterAmountPerSecond = 20;
constexpr float kMostCounterDuration = 0.5f;
constexpr float kShardCountUpDelay = 1;
constexpr float kKeyPassWait = 1;
constexpr float kMostKeyPassTime = 1;
constexpr float kFirstBeat = 0.3f;
constexpr float kSecondBeat = 0.2f;
// Taken off the setup's show duration twice, once for the middle part and once for the end.
constexpr float kMiddleAndEndTime = 0.5f;
constexpr float kHideBeat = 0.5f;
constexpr float kAfterSummonWait = 0.8f;
/// The profile's shard count-up: its length for a number of stones, and how long the wait for it lasts at most.
constexpr float kMostShardCountUpSeconds = 1.5f;
constexpr float kShardCountUpSecondsEach = 0.125f;
constexpr float kShardCountUpBase = 0.2f;
// Twice the longest count-up, so this limit matters only when the profile does not report that it
// has finished.
constexpr float kMostShardCountSeconds = 3;
constexpr float kProfileCloseSeconds = 0.1f;
/// After the summon, before the player gets the summoned unit's profile.
constexpr float kAfterSummonSeconds = 2;

}  // namespace

// onDone is handed to whichever count-up is chosen. The maxed-out route runs as a routine of its
// own, so this call returns before the counting is over.
void LootOpeningMenu::StartGemCountup(const RewardItem& rewardItem, ItemInfo* itemInfo, std::function<void()> onDone) {
    if (rewardItem.maxedOut) {
        StartRoutine(KeyCountupSequence(rewardItem, itemInfo, std::move(onDone)), "KeyCountup");
        return;
    }
    // Four shards take 4 / 20 = 0.2 s, while 30 would take 1.5 s and are held to 0.5 s.
    const float duration =
        std::min(static_cast<float>(rewardItem.amount) / kCounterAmountPerSecond, kMostCounterDuration);
    // Only the start is clamped to 0; the end uses the amount as given. With 3 owned and 4 gained,
    // the bar runs from 3 to 7.
    itemInfo->CountUpUnitProgress(std::max(rewardItem.inventoryAmountBeforeCountUp, 0),
                                  rewardItem.inventoryAmountBeforeCountUp + rewardItem.amount, rewardItem.needed,
                                  duration, kShardCountUpDelay, fastForwardController.get(), std::move(onDone));
}

// Converts shards to keys, one batch a pass, and ends with a pass that shows the remainder. With
// 10 shards for 2 keys, 3 owned and 20 gained, the total of 23 gives two converting passes and a
// last one, leaving 4 keys and 3 shards. The item is taken by value because the routine outlives
// the call that starts it.
engine::Routine LootOpeningMenu::KeyCountupSequence(RewardItem rewardItem, ItemInfo* itemInfo,
                                                    std::function<void()> onDone) {
    const GemTransmutationConfig* transmutation = gameConfig->gemTransmutationConfig.get();
    // Without a transmutation config both amounts are 0, which the code below takes to mean that
    // nothing converts.
    const auto [gemsPerConversion, keysPerConversion] =
        transmutation != nullptr ? transmutation->GetConversionAmounts(rewardItem.item->rarity)
                                 : std::pair<int, int>{0, 0};
    int inventory = rewardItem.inventoryAmountBeforeCountUp;
    int rewarded = rewardItem.amount;
    if (itemInfo != nullptr) {
        itemInfo->SetupConversionItem(gameConfig->standardItems.gemTransmutationItem);
        // The total falls short of one batch, so no pass will convert.
        if (inventory + rewarded < gemsPerConversion && itemInfo->unitProgressBar != nullptr &&
            itemInfo->unitProgressBar->transmuteItem != nullptr) {
            itemInfo->unitProgressBar->transmuteItem->SetActive(true);
        }
    }
    fastForwardController->StopFastForwarding();
    co_await WaitForSecondsSkippable(kKeyPassWait, *fastForwardController);

    // Without a conversion there is only the one pass that fills the bar.
    const int iterations = gemsPerConversion >= 1 ? std::max((inventory + rewarded) / gemsPerConversion, 1) : 1;
    int keyCount = 0;
    for (int pass = 0;; ++pass) {
        const int total = inventory + rewarded;
        const bool converts = gemsPerConversion >= 1 && total >= gemsPerConversion;
        int target = total;
        if (converts) {
            // The leftover of the whole total moves into rewarded, and inventory is set to 0
            // further down. The next total is therefore smaller by one batch, which is what makes
            // the loop end.
            rewarded = total - gemsPerConversion;
            keyCount += keysPerConversion;
            target = gemsPerConversion;
        }
        // The converting passes after the first share about a second: with four conversions, each
        // lasts 0.25 s.
        float duration = 1.0f / static_cast<float>(iterations);
        const bool fastForwarding = fastForwardController->IsFastForwarding();
        if (itemInfo != nullptr && !fastForwarding) {
            // The bar is counted up only on the first and the last pass; the full batches between
            // them play an effect instead. The maximum is capped at 1 s, but a larger minimum
            // still wins.
            if (pass == 0 || !converts) {
                duration =
                    std::max(std::min(setup->maxedOutMaxCountupTime, kMostKeyPassTime), setup->maxedOutMinCountupTime);
                itemInfo->CountUpUnitProgress(inventory, target, gemsPerConversion, duration, 0,
                                              fastForwardController.get(), {});
            } else if (itemInfo->unitProgressBar != nullptr && itemInfo->unitProgressBar->effects != nullptr) {
                itemInfo->unitProgressBar->effects->PlayEffect2("CT_ProgressStop");
            }
        }
        if (converts) {
            inventory = 0;
        }
        // Asked again rather than reusing the earlier value. Once fast-forwarding is on, the
        // passes no longer wait, and the remaining ones run through without a pause.
        if (!fastForwardController->IsFastForwarding()) {
            co_await WaitForSecondsSkippable(duration, *fastForwardController);
        }
        if (converts && itemInfo != nullptr && !fastForwardController->IsFastForwarding()) {
            itemInfo->ShowConversionItem(keyCount, keysPerConversion);
            itemInfo->SetAmount(rewarded, true, true);
        }
        if (!converts) {
            break;
        }
    }

    // The final figures are set whether or not passes were skipped, so a player who fast-forwards
    // ends up with the same keys and remainder on screen.
    if (itemInfo != nullptr) {
        itemInfo->ShowConversionItem(keyCount, keysPerConversion);
        if (keyCount >= 1) {
            itemInfo->HideArrow();
        }
        if (soundPlayer != nullptr) {
            soundPlayer->OnTransmutationKeyReward();
        }
        itemInfo->SetAmount(rewarded, true, true);
        itemInfo->SetProgress(rewarded, gemsPerConversion);
    }
    fastForwardController->StopFastForwarding();
    co_await WaitForSecondsSkippable(kKeyPassWait, *fastForwardController);
    if (onDone) {
        onDone();
    }
}

// Leads one unit's shards from the item reveal to the profile menu and back. The order matters:
// the item is hidden before the profile opens, the count-up ends before the summon button appears,
// and the profile is closed before the routine returns.
engine::Routine LootOpeningMenu::CountUnitShards(RewardItem rewardItem, ItemInfo* itemInfo, ItemIcon* lootIcon,
                                                 std::shared_ptr<ChestView> fromChest) {
    // Shards owned before count too: with 15 owned, 6 gained and 20 needed, 21 is enough. The skip
    // button is then hidden, as the player has a summon to make.
    const bool canSummon = rewardItem.amount + rewardItem.inventoryAmountBeforeCountUp >= rewardItem.needed;
    if (canSummon) {
        introSkipButton->SetActive(false);
    }
    itemInfo->HideProgressBar();
    const Item* asset = rewardItem.item->GetItemAsset();
    lootIcon->EnableRotation(asset != nullptr && asset->rotateBlueprint);
    debugButton->SetActive(settings != nullptr && settings->IsCheatMode());

    co_await WaitForSecondsSkippable(kFirstBeat, *fastForwardController);
    co_await Wait::NextFrame();
    // A fast-forward that began earlier ends here, so the second beat and what follows need a new
    // one to be skipped.
    fastForwardController->StopFastForwarding();
    co_await WaitForSecondsSkippable(kSecondBeat, *fastForwardController);

    itemInfo->PlayLootOpeningMiddleEffect();
    if (soundPlayer != nullptr) {
        soundPlayer->OnLootRewardMiddle(rewardItem.item);
    }
    ShowBoostedRewardItem(rewardItem, itemInfo);
    co_await WaitForSecondsSkippable(setup->shardToSummonShowDuration - kMiddleAndEndTime - kMiddleAndEndTime,
                                     *fastForwardController);

    HideItemCounter();
    co_await WaitForSecondsSkippable(kHideBeat, *fastForwardController);
    co_await spawnItemsSequence->GetSpawnItemSequence().HideItem(itemInfo);
    itemInfo->HideName();
    itemInfo->HideAmount();

    UnitProfileMenu* profile = menuSystems->GetUnitProfileMenu();
    co_await ShowUnitInProfileMenu(rewardItem, fromChest, profile);
    // The first stones of a creature announce it.
    const UnitTypeConfig* shownUnit = profile->GetUnit();
    const UnitType* shownAsset = shownUnit != nullptr ? shownUnit->GetUnitAsset() : nullptr;
    // Zero or less before this reward means that the player had no shards of this unit yet.
    if (rewardItem.inventoryAmountBeforeCountUp <= 0 && shownAsset != nullptr) {
        profile->ShowNewSunGemPopup(*shownAsset);
    }
    bool countedUp = false;
    CountUpUnitShards(rewardItem, *profile, [&countedUp] { countedUp = true; });
    if (!fromChest->HasSceneNode()) {
        spawnItemsSequence->GetSpawnItemSequence().MoveLootContainerToLootTarget();
    }
    float counted = 0;
    // Three things end this wait: the callback, the profile no longer showing progress, or the
    // time limit. The last two keep the screen from hanging if the callback does not come.
    while (!countedUp && profile->IsShowingProgress() && counted < kMostShardCountSeconds) {
        counted += engine::Time::Delta();
        co_await Wait::NextFrame();
    }

    profile = menuSystems->GetUnitProfileMenu();
    profile->HideNewSunGemPopup();
    if (canSummon) {
        // Raised before the button can be pressed, so that a press is not overwritten by this
        // line.
        waitForSummon = true;
        // Unsubscribing first leaves a single subscription for this menu, even if an earlier
        // unit's summon left one behind.
        profile->onSummonButtonComplete.Unsubscribe(this);
        profile->onSummonButtonComplete.Subscribe(this, [this] { OnSummonButton(); });
        profile->ShowSummonButton();
    }
    fastForwardController->StopFastForwarding();
    if (canSummon) {
        co_await WaitForSummonButtonPressed(*profile);
    }
    co_await WaitForSecondsSkippable(kAfterSummonWait, *fastForwardController);
    co_await WaitForProfileMenuToBeClosed();

    // With a lone item there is nothing to make room for, so its hide animation is not played.
    if (fromChest->HasMoreThanOneItemInChestResult()) {
        itemInfo->TriggerItemAnimation("Hide");
    }
}

// Fills the profile menu with the unit that the shard item unlocks, looked up by the item's id in
// the game config. With debugBreak set, it does not return until DebugSequence ends.
engine::Routine LootOpeningMenu::ShowUnitInProfileMenu(RewardItem rewardItem, std::shared_ptr<ChestView> fromChest,
                                                       UnitProfileMenu* unitProfileMenu) {
    // A profile still open from an earlier unit is closed first and given a tenth of a second
    // before it is filled again.
    if (UnitProfileMenu* open = menuSystems->GetUnitProfileMenu(false); open != nullptr && open->IsOpen()) {
        open->Close();
        co_await Wait::Seconds(kProfileCloseSeconds);
    }
    if (soundPlayer != nullptr) {
        soundPlayer->OnLootOpeningShowLockedCreature();
    }
    const ItemConfig* item = gameConfig->GetItem(rewardItem.item->id);
    const UnitTypeConfig* unit = item != nullptr && item->gem ? item->gem->unlocks : nullptr;
    unitProfileMenu->ShowUnitOnly(unit, fromChest != nullptr ? fromChest->rewardResult : nullptr);
    const bool allBoosted =
        settings != nullptr && settings->IsCheatMode() && LootOpeningMenuSetup::allItemsInChestBoosted;
    if (rewardItem.boosted || allBoosted) {
        unitProfileMenu->PlayCrystalBoostEffect();
    }
    if (debugBreak && unit != nullptr) {
        co_await DebugSequence(*unit, *unitProfileMenu);
    }
    debugButton->SetActive(false);
}

void LootOpeningMenu::CountUpUnitShards(const RewardItem& rewardItem, UnitProfileMenu& unitProfileMenu,
                                        std::function<void()> onDone) {
    const int from = std::max(rewardItem.inventoryAmountBeforeCountUp, 0);
    const int to = rewardItem.inventoryAmountBeforeCountUp + rewardItem.amount;
    const float duration = std::min(
        kMostShardCountUpSeconds, static_cast<float>(rewardItem.amount) * kShardCountUpSecondsEach + kShardCountUpBase);
    unitProfileMenu.CountUpShards(from, to, duration, fastForwardController.get(), {}, std::move(onDone));
}

// Replays the count from 0 to the full cost of the unit for as long as debugBreak is on and the
// profile exists. A unit without a shard item counts to 0 in 0.2 s.
engine::Routine LootOpeningMenu::DebugSequence(const UnitTypeConfig& unit, UnitProfileMenu& unitProfileMenu) {
    Ref<UnitProfileMenu> profile = &unitProfileMenu;
    const int needed = unit.gem != nullptr && unit.gem->gem ? unit.gem->gem->numGemsToUnlockUnit : 0;
    while (debugBreak && profile) {
        bool done = false;
        const float duration = std::min(kMostShardCountUpSeconds,
                                        static_cast<float>(needed) * kShardCountUpSecondsEach + kShardCountUpBase);
        profile->CountUpShards(0, needed, duration, fastForwardController.get(), {}, [&done] { done = true; });
        // Also ends when the profile has gone, since its callback may then not arrive.
        co_await Wait::Until([&done, profile]() mutable { return done || !profile; });
        fastForwardController->StopFastForwarding();
    }
}

// Waits first for the press, then for the summon to play out, and last for the player to leave the
// unit's profile. The Ref is tested after each wait before the menu is used again.
engine::Routine LootOpeningMenu::WaitForSummonButtonPressed(UnitProfileMenu& unitProfileMenu) {
    Ref<UnitProfileMenu> profile = &unitProfileMenu;
    co_await Wait::While([this] { return waitForSummon; });
    if (profile) {
        profile->onSummonButtonComplete.Unsubscribe(this);
    }
    co_await Wait::Seconds(kAfterSummonSeconds);
    if (!profile) {
        co_return;
    }
    profile->ShowUI();
    profile->HideMenu();
    co_await Wait::While([profile]() mutable { return profile && profile->IsOpen(); });
    if (animator != nullptr) {
        // Brings this screen back after the HideDown trigger that OnSummonButton fired.
        animator->SetTrigger("ShowUp");
    }
}

// Returns at once if no profile is showing. Otherwise it steps back and waits until the menu's
// node is inactive, so that the caller does not continue behind it.
engine::Routine LootOpeningMenu::WaitForProfileMenuToBeClosed() {
    Ref<UnitProfileMenu> profile = menuSystems->GetUnitProfileMenu(false);
    if (!profile || !profile->GetNode().IsActive()) {
        co_return;
    }
    profile->Back();
    co_await Wait::While([profile]() mutable { return profile && profile->GetNode().IsActive(); });
}

void LootOpeningMenu::ShowBoostedRewardItem(const RewardItem& rewardItem, ItemInfo* itemInfo) {
    // The developer switch counts only in cheat mode; otherwise the reward's own flag decides.
    const bool allBoosted =
        settings != nullptr && settings->IsCheatMode() && LootOpeningMenuSetup::allItemsInChestBoosted;
    if ((rewardItem.boosted || allBoosted) && itemInfo != nullptr) {
        itemInfo->PlayEffect(ItemInfo::kBoostedEffect);
    }
}

// Summons the units whose shards lie in the current chests, with no profile or button involved.
// Views without a reward or chest result, and entries that are not creature stones, are passed
// over.
void LootOpeningMenu::SummonAllUnitsInChests() {
    UserProgressionData& player = userProgression->userProgressionData;
    for (const std::shared_ptr<ChestView>& chest : chestViews) {
        if (chest == nullptr || chest->rewardResult == nullptr || chest->chestResult == nullptr) {
            continue;
        }
        const LootResult* loot = chest->chestResult->GetFinalLoot();
        if (loot == nullptr) {
            continue;
        }
        for (const ItemAmountConfig& entry : loot->items) {
            if (entry.item == nullptr || entry.item->itemType != ItemType::CreatureStone || !entry.item->gem) {
                continue;
            }
            const UnitTypeConfig* unit = entry.item->gem->unlocks;
            // Asked of the player's own data, not worked out from the amounts in the loot, so
            // shards owned before count as well.
            if (unit == nullptr || !player.units.CanSummonUnit(unit)) {
                continue;
            }
            userProgression->unitProgression->SummonUnit(unit, true, true);
            // Units on this list also go into the default line-up, in the place for their element.
            // The summon comes first, so the line-up gets a unit the player already has.
            const bool ftueUnit =
                unlocks != nullptr &&
                std::ranges::find(unlocks->ftueUnlockedUnits, unit->GetUnitAsset()) != unlocks->ftueUnlockedUnits.end();
            if (ftueUnit) {
                userProgression->unitProgression->UpdateLineup(unit->element, GameModeLineups::GetDefaultLineupId(),
                                                               unit->id, true, true);
            }
        }
    }
}

// Clearing the flag releases WaitForSummonButtonPressed, which polls it. The screen moves down out
// of the way until that routine sends ShowUp.
void LootOpeningMenu::OnSummonButton() {
    waitForSummon = false;
    if (animator != nullptr) {
        animator->SetTrigger("HideDown");
    }
}

}  // namespace grix
