/*
 * Flies rewards into the top bar, follows them with level-up screens, and slides the bar in and
 * out. TriggerReward sends an item to a counter of its own or queues it for the shared currency
 * slot, which NextQueuedReward and TriggerCurrencyReward serve one reward at a time. Amounts held
 * back by WillTriggerReward return with the count-up or through FlushHiddenRewards. queuedRewards
 * and inReward together say whether the slot is busy, and the waiting routines poll them. A
 * level-up screen hides the bar until OnLevelUpScreenClosed shows it again.
 */
#include <algorithm>
#include <string>

#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/StandardAssets.h"
#include "content/catalogue/Universe.h"
#include "content/heroes/LevelXpTable.h"
#include "content/items/ItemConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"
#include "features/hero/logic/HeroSpellsProgression.h"
#include "features/postgame/screens/DiskLevelUpMenu.h"
#include "features/postgame/screens/LevelUpMenu.h"
#include "features/postgame/screens/PostGameBackdrop.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/hero/HeroSpellsProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/animation/MenuReward.h"
#include "ui/widgets/topbar/EnergyBar.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

/// How far above its place the bar starts a slide, in local units.
constexpr float kSlideHeight = 200;
// Has to stay below kSlideSettleSeconds: the sequences wait 0.45 s for a tween of 0.4 s, so the
// movement has ended before they reset the position or give input back.
constexpr float kSlideSeconds = 0.4f;
constexpr float kSlideSettleSeconds = 0.45f;
// How long a coin foreign to the context stays in the slot after its fade.
constexpr float kCurrencyRewardStay = 0.5f;
constexpr float kAfterFixedCurrencyReward = 0.2f;
constexpr float kBeforeDeferredContext = 0.4f;
constexpr float kAfterRewards = 0.5f;

// With an amount of 50 this gives the localized term followed by " + 50". The empty string makes
// the reward fly without a text.
std::string XpText(bool showXpText, std::string_view term, int amount) {
    if (!showXpText) {
        return {};
    }
    return LocalizationUtil::GetString(term) + " + " + std::to_string(amount);
}

}  // namespace

bool TopBar::IsPlayTicketItem(const Item& item) const {
    // Compares addresses and not ids, so the item has to be the very asset that the ticket's
    // config refers to.
    return std::ranges::any_of(playTicketItems, [&](const ItemConfig* ticket) { return AssetOf(ticket) == &item; });
}

// Holds the amount back from the counter it will fly to, so that the number does not show the
// reward before it lands. The first match wins. An item that matches no counter is left alone,
// since no number on show contains it.
void TopBar::WillTriggerReward(const Item& item, int amount) {
    const StandardItems& looks = Looks();
    const standard::StandardItems& items = gameConfig->standardItems;
    // XP is not hidden on a counter: TriggerReward takes it out of the delayed XP in the inbox.
    if (&item == looks.xpItem) {
        return;
    }
    if (&item == looks.atunementXpItem) {
        diskXpCounter->Hide(amount);
    } else if (&item == AssetOf(items.goldItem)) {
        // Another coin may be on show: the gold waits for its own number, never taken off the coin's.
        currencyCounter->HideFor(item.id, amount);
    } else if (&item == AssetOf(items.hcItem)) {
        hcCounter->Hide(amount);
    } else if (playTicketCounter->ItemId() && item.id == *playTicketCounter->ItemId()) {
        // The slot shows one kind of ticket at a time. Another kind must not lower its number,
        // hence the comparison with the id on show.
        playTicketCounter->Hide(amount);
    } else if (liveItemCounter != nullptr && &item == AssetOf(liveItem)) {
        liveItemCounter->Hide(amount);
    } else if (currentCurrency != nullptr && &item == AssetOf(currentCurrency)) {
        currencyCounter->HideFor(item.id, amount);
    } else if (&item == AssetOf(items.energyCampaign)) {
        energyBar->Hide(amount);
    }
}

// Routes one reward. XP, attunement XP, tickets, gems, campaign energy, spell items and the live
// item each have a display of their own and start at once, even side by side. What is left, gold
// included, shares the currency slot and is queued. The order of the checks matters, as the first
// match returns.
void TopBar::TriggerReward(const Item& item, int amount, Vector3 position, bool hideItemAmountFromInventory,
                           std::function<void()> onLevelUp, std::function<void()> onLevelUpCompleted,
                           std::function<void()> onNoLevelUp, bool showXpText, float zOffset) {
    if (hideItemAmountFromInventory) {
        WillTriggerReward(item, amount);
    }
    const StandardItems& looks = Looks();
    const standard::StandardItems& items = gameConfig->standardItems;
    UserProgressionData& player = userProgression->userProgressionData;
    const std::string group(assetBundleGroup);

    if (&item == looks.xpItem) {
        // Level and XP are read before ConsumeDelayedXp, because HandleLevelUp must later judge
        // the step from the state before this reward.
        const int beforeLevel = player.hero.level;
        const int beforeXp = player.hero.xpOnLevel;
        // No more than the inbox still holds is paid out. For an amount of 100 with 60 left, 60 is
        // consumed and used for the level check, while the flying text still says 100.
        const int adjusted = std::min(amount, player.inbox.xpReward);
        // Or-ed in, so that a second reward without a level-up does not wipe out one still pending
        // from the first. OnLevelUpScreenClosed clears the flag.
        hasPendingLevelUp |= gameConfig->playerLevelXpTable->WillChangeLevelAfter(beforeLevel, beforeXp, adjusted);
        player.inbox.ConsumeDelayedXp(adjusted);
        xpReward->ShowReward(position, XpText(showXpText, "term:ui/xp", amount), amount, zOffset, Bind(this, [=, this] {
                                 HandleLevelUp(beforeLevel, beforeXp, adjusted, onLevelUp, onLevelUpCompleted,
                                               onNoLevelUp);
                             }));
        xpCounter->CountUpFull(xpReward->GetCountupDuration(), xpReward->GetCountupDelay());
        return;
    }
    if (&item == looks.atunementXpItem) {
        const LevelXpTable& table = *gameConfig->playerAttunementXpTable;
        // Attunement XP is already booked when the reward flies, so the state before it is found
        // by going back by the amount. With 30 XP on the level and a reward of 10, the start is 20
        // on the same level.
        const LevelXpTable::LevelAndXp before =
            table.GetLevelAndXpAfter(player.heroSpells.attunementLevel, player.heroSpells.attunementXp, -amount);
        hasPendingLevelUp |= table.WillChangeLevelAfter(before.level, before.xp, amount);
        bool unlockedNow = false;
        // Called for its out parameter. Unlocking the feature counts as a level-up below, even if
        // the XP crosses no level.
        userProgression->heroSpellsProgression->IsHeroSpellsFeatureUnlocked(unlockedNow);
        hasPendingLevelUp |= unlockedNow;
        diskXpReward->ShowReward(position, XpText(showXpText, "term:items/atunementXp_name", amount), amount, zOffset,
                                 Bind(this, [=, this] {
                                     HandleDiskLevelUp(before.level, before.xp, amount, unlockedNow, onLevelUp,
                                                       onLevelUpCompleted, onNoLevelUp);
                                 }));
        diskXpCounter->CountUpFull(diskXpReward->GetCountupDuration(), diskXpReward->GetCountupDelay());
        return;
    }
    if (IsPlayTicketItem(item)) {
        playTicketReward->SetCustomIconBlueprint(item.LoadBlueprint(group));
        playTicketReward->ShowReward(position - Vector3(0, 0, 1), "", amount, zOffset);
        // A ticket of another kind still flies in, but the number on show is not its own and must
        // not count up.
        if (playTicketCounter->ItemId() && item.id == *playTicketCounter->ItemId()) {
            playTicketCounter->CountUpFull(playTicketReward->GetCountupDuration(), playTicketReward->GetCountupDelay());
        }
        return;
    }
    if (&item == AssetOf(items.hcItem)) {
        hcReward->ShowReward(position, "", amount, zOffset);
        hcCounter->CountUpFull(hcReward->GetCountupDuration(), hcReward->GetCountupDelay());
        return;
    }
    if (&item == AssetOf(items.energyCampaign)) {
        energyReward->ShowReward(position, "", amount, zOffset);
        // The energy held back for this fly-in is counted in by it: held on, the bar would show that much less
        // once the count-up ends, until the next flush.
        energyBar->Hide(0);
        energyBar->ManualEnergyCountup(amount);
        return;
    }
    if (&item == AssetOf(items.gemTransmutationItem)) {
        ShowSpellReward(item, amount, position, zOffset);
        return;
    }
    if (liveItemCounter != nullptr && &item == AssetOf(liveItem)) {
        liveItemReward->ShowReward(position, "", amount, zOffset);
        liveItemCounter->CountUpFull(liveItemReward->GetCountupDuration(), liveItemReward->GetCountupDelay());
        return;
    }
    // A null config is no error here: the reward then simply goes to the queue like an ordinary
    // currency.
    const ItemConfig* config = gameConfig->GetItem(item.id, false);
    if (config != nullptr && (config->itemType == ItemType::SpellDust || config->itemType == ItemType::SpellMastery ||
                              config->itemType == ItemType::SpellReagent)) {
        ShowSpellReward(item, amount, position, zOffset);
        return;
    }
    // Only the address of the item is stored, so the item has to outlive its time in the queue.
    queuedRewards.push_back({.amount = amount, .position = position, .item = &item, .zOffset = zOffset});
    // While a reward is running, nothing is started here: its routine calls NextQueuedReward when
    // it ends and finds this entry.
    if (!inReward) {
        NextQueuedReward();
    }
}

void TopBar::ShowSpellReward(const Item& item, int amount, Vector3 position, float zOffset) {
    spellReward->SetCustomIconBlueprint(item.LoadBlueprint(std::string(assetBundleGroup)));
    spellReward->ShowReward(position, "", amount, zOffset, [] {});
}

// Starts the oldest queued reward if the slot is free. While the bar is not active in the
// hierarchy the entries stay queued until a later call, and RewardAnimationIsOver stays false.
void TopBar::NextQueuedReward() {
    if (queuedRewards.empty() || inReward || !GetNode().IsActiveInHierarchy()) {
        return;
    }
    // Copied out before the erase, which would leave a reference to the front element dangling.
    const QueuedReward reward = queuedRewards.front();
    queuedRewards.erase(queuedRewards.begin());
    StartRoutine(TriggerCurrencyReward(reward, kCurrencyRewardStay));
}

// Plays one reward in the currency slot, swapping the coin on show if needed. The reward is taken
// by value because the routine outlives the caller's local variable.
Routine TopBar::TriggerCurrencyReward(QueuedReward reward, float stayDuration) {
    inReward = true;
    // While the slot fades out of a change of coin, its icon and number are still the coin before: a reward waits
    // for the change, so that it never flies toward another coin's icon nor counts into its number.
    co_await Wait::While([this] { return currencyFadingOut; });
    if (currentCurrency != nullptr && reward.item == AssetOf(currentCurrency)) {
        // Another coin's reward just before this one may still hold the slot: bring the context's coin back first,
        // so that its amount counts under its own icon.
        const bool swapBack = currentDisplayedCurrency != currentCurrency;
        if (swapBack) {
            SetCurrentDisplayedCurrency(currentCurrency, true,
                                        Bind(this, [this, reward] { ShowCurrencyReward(reward); }));
        } else {
            ShowCurrencyReward(reward);
        }
        // The fade is added only if the coin had to be swapped. With a count-up of 1 s and a delay
        // of 0.5 s, an unswapped reward holds the slot for 1.7 s.
        co_await Wait::Seconds((swapBack ? rotatingItemsFadeTime : 0) + currencyReward->GetCountupDuration() +
                               currencyReward->GetCountupDelay() + kAfterFixedCurrencyReward);
    } else {
        // Keeps the rotation of coins from replacing the foreign one while its reward is on show;
        // lifted once the stay is over.
        pauseRotatingItems = true;
        const ItemConfig* config = gameConfig->GetItem(reward.item->id, false);
        SetCurrentDisplayedCurrency(config, true, Bind(this, [this, reward] { ShowCurrencyReward(reward); }));
        co_await Wait::Seconds(rotatingItemsFadeTime + stayDuration);
        pauseRotatingItems = false;
        // The context's coin returns only after the last reward. With B and C queued over the coin
        // A, the slot goes from A to B to C and back to A, without showing A in between.
        if (queuedRewards.empty() && currentCurrency != nullptr) {
            SetCurrentDisplayedCurrency(currentCurrency, true);
        }
    }
    // Must be cleared first, as NextQueuedReward returns at once while the flag is set.
    inReward = false;
    NextQueuedReward();
}

// Counts into whatever coin the slot shows, so after a swap it has to run as the callback of
// SetCurrentDisplayedCurrency and not before.
void TopBar::ShowCurrencyReward(const QueuedReward& reward) {
    currencyCounter->CountUpTo(currencyReward->GetCountupDuration(), currencyReward->GetCountupDelay(), reward.amount);
    currencyReward->SetCustomIconBlueprint(reward.item->LoadBlueprint(std::string(assetBundleGroup)));
    currencyReward->ShowReward(reward.position, "", reward.amount, reward.zOffset);
}

// Calls either onNoLevelUp alone, or onLevelUp and later onLevelUpCompleted. The second pair also
// holds when the level-up menu is missing, so a caller waiting for completion is not left hanging.
void TopBar::HandleLevelUp(int beforeLevel, int beforeXp, int xpAmount, std::function<void()> onLevelUp,
                           std::function<void()> onLevelUpCompleted, std::function<void()> onNoLevelUp) {
    if (!gameConfig->playerLevelXpTable->WillChangeLevelAfter(beforeLevel, beforeXp, xpAmount)) {
        if (onNoLevelUp) {
            onNoLevelUp();
        }
        return;
    }
    if (onLevelUp) {
        onLevelUp();
    }
    LevelUpMenu* levelUpMenu = menuSystems != nullptr ? menuSystems->GetLevelUpMenu() : nullptr;
    if (levelUpMenu == nullptr) {
        OnLevelUpScreenClosed(std::move(onLevelUpCompleted));
        return;
    }
    // The bar is switched off before the modal stack is updated, so the update already sees it
    // gone. OnLevelUpScreenClosed switches it on again.
    GetNode().SetActive(false);
    menuSystems->modalManager.UpdateModalStack();
    levelUpMenu->Show({beforeLevel, beforeXp}, xpAmount,
                      [this, onLevelUpCompleted = std::move(onLevelUpCompleted)]() mutable {
                          // The callback is moved out, which is why the lambda is mutable. It can
                          // be handed on only once.
                          OnLevelUpScreenClosed(std::move(onLevelUpCompleted));
                      },
                      {});
}

// The counterpart of HandleLevelUp for attunement, with the same promise about the callbacks. The
// unlock is passed in as a flag because it was determined when the reward was triggered and cannot
// be derived from the XP.
void TopBar::HandleDiskLevelUp(int beforeLevel, int beforeXp, int xpAmount, bool featureUnlockedNow,
                               std::function<void()> onLevelUp, std::function<void()> onLevelUpCompleted,
                               std::function<void()> onNoLevelUp) {
    const bool levelUp = gameConfig->playerAttunementXpTable->WillChangeLevelAfter(beforeLevel, beforeXp, xpAmount) ||
                         featureUnlockedNow;
    if (!levelUp) {
        if (onNoLevelUp) {
            onNoLevelUp();
        }
        return;
    }
    if (onLevelUp) {
        onLevelUp();
    }
    DiskLevelUpMenu* diskLevelUp = menuSystems != nullptr ? menuSystems->GetDiskLevelUpMenu() : nullptr;
    if (diskLevelUp == nullptr) {
        OnLevelUpScreenClosed(std::move(onLevelUpCompleted));
        return;
    }
    GetNode().SetActive(false);
    menuSystems->modalManager.UpdateModalStack();
    diskLevelUp->Show({beforeLevel, beforeXp}, xpAmount,
                      [this, onLevelUpCompleted = std::move(onLevelUpCompleted)]() mutable {
                          OnLevelUpScreenClosed(std::move(onLevelUpCompleted));
                      },
                      {});
}

void TopBar::OnLevelUpScreenClosed(std::function<void()> onLevelUpCompleted) {
    // Still active if there was no level-up menu to hide it for; Show is then not needed.
    if (!GetNode().IsActive()) {
        Show();
    }
    if (PostGameBackdrop* backdrop = menuSystems != nullptr ? menuSystems->GetPostGameBackdrop(false) : nullptr) {
        backdrop->Close();
    }
    // Cleared before the callback runs, so that code called from there no longer sees a level-up
    // pending.
    hasPendingLevelUp = false;
    if (onLevelUpCompleted) {
        onLevelUpCompleted();
    }
}

// Gives up on rewards still held back: the counters drop their hidden amounts, and the delayed XP
// is consumed without a fly-in.
void TopBar::FlushHiddenRewards() {
    for (CurrencyCounter* counter : {currencyCounter.get(), hcCounter.get(), playTicketCounter.get(),
                                     liveItemCounter.get(), xpCounter.get(), diskXpCounter.get()}) {
        // A bar may lack some of these counters; the live item's, for one, is treated as optional
        // elsewhere too.
        if (counter != nullptr) {
            counter->Reset();
        }
    }
    energyBar->Hide(0);

    UserProgressionData& player = userProgression->userProgressionData;
    const int delayed = player.inbox.PeekDelayedXp();
    // Checked before the XP is consumed. A level crossed here brings up no level-up screen, only
    // this warning.
    if (gameConfig->playerLevelXpTable->WillChangeLevelAfter(player.hero.level, player.hero.xpOnLevel, delayed)) {
        GrixLogger::LogWarning("Missed level up sequence!");
    }
    player.inbox.ConsumeDelayedXp(delayed);
}

bool TopBar::RewardAnimationIsOver() const {
    // Both parts are needed: the last reward leaves the queue as soon as it starts, and inReward
    // covers it from then on. Rewards with displays of their own, such as XP or gems, are not
    // counted.
    return queuedRewards.empty() && !inReward;
}

Routine TopBar::WaitForRewards() {
    co_await Wait::Until([this] { return RewardAnimationIsOver(); });
    co_await Wait::Seconds(kAfterRewards);
}

Routine TopBar::SlideOutWaitForRewards() {
    co_await WaitForRewards();
    SlideOut(0);
}

Routine TopBar::ResetContextWhenTriggerQueueEmpty() {
    co_await Wait::While([this] { return !RewardAnimationIsOver(); });
    co_await Wait::Seconds(kBeforeDeferredContext);
    // The stored context is read only now, so if it was replaced during the wait, the latest one
    // applies.
    SetContext(topBarContextAfterTriggers, rarityContextAfterTriggers);
}

// Slides

void TopBar::SlideIn() {
    // A bar already on is left where it is, without a jump to the top and a second slide.
    if (GetNode().IsActive()) {
        return;
    }
    isTransitioning = true;
    Show();
    isInteractable = false;
    SetInputEnabled(false);
    // Placed 200 units up before the sequence starts, so the tween has a way to come down.
    menuLocator->SetLocalPosition(Vector3(0, kSlideHeight, 0));
    StartRoutine(SlideInSequence());
}

Routine TopBar::SlideInSequence() {
    Tweens::LocalPosition(*menuLocator, Vector3(0), kSlideSeconds).Eased(Ease::ExpoOut);
    co_await Wait::Seconds(kSlideSettleSeconds);
    isTransitioning = false;
    isInteractable = true;
    SetInputEnabled(true);
    modalManager->RemoveDisabledModals(false, nullptr);
    ShowTopMenu();
}

void TopBar::SlideOut(float delay) {
    // A bar that is not on screen has nothing to slide; raising the flag then would hold whoever waits for it.
    if (!GetNode().IsActiveInHierarchy()) {
        return;
    }
    // Raised before the delay, so the bar counts as in transition while it is still standing
    // still.
    isTransitioning = true;
    StartRoutine(SlideOutSequence(delay));
}

Routine TopBar::SlideOutSequence(float delay) {
    if (delay > 0) {
        co_await Wait::Seconds(delay);
    }
    Tweens::LocalPosition(*menuLocator, Vector3(0, kSlideHeight, 0), kSlideSeconds).Eased(Ease::ExpoOut);
    co_await Wait::Seconds(kSlideSettleSeconds);
    // Back in its place before closing, so that a later Show without a slide does not find the bar
    // 200 units too high.
    menuLocator->SetLocalPosition(Vector3(0));
    isTransitioning = false;
    Close();
}

}  // namespace grix
