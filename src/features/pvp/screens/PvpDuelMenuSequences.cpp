// The duel panel's sequences: the gains counted onto the tier bar when the arena opens again, the move in the league
// after them, the tier-up and day claims, and the snapshot of buff and day reward taken before a battle.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/GameMode.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Loot.h"
#include "content/loot/Reward.h"
#include "content/tuning/BuffConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"
#include "engine/ui/canvas/Label.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/gamemodes/screens/GameModeMenu.h"
#include "features/inbox/logic/InboxProgression.h"
#include "features/leaderboards/logic/PvpPeriodProgression.h"
#include "features/leaderboards/screens/TierUpPopup.h"
#include "features/postgame/screens/LevelProgressElement.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/postgame/screens/PostGameBackdrop.h"
#include "features/pvp/logic/PvpProgression.h"
#include "features/pvp/screens/PvpDuelMenu.h"
#include "features/pvp/screens/PvpLeaderboardMenu.h"
#include "features/pvp/screens/PvpMenu.h"
#include "features/pvp/screens/PvpStatusUpdatedPopup.h"
#include "features/store/screens/ClaimRewardPopup.h"
#include "messages/state/PvpStateDto.h"
#include "presentation/battle/hud/PvpMenuSetup.h"
#include "progress/UserProgressionData.h"
#include "progress/buffs/BuffsProgressionData.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "services/events/GameEventService.h"
#include "ui/framework/MenuStates.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/utils/UIUtilsCounters.h"

namespace grix {
namespace {

// Plays the arena's reward steps one after another. The reward sequence counts gains onto the tier
// bar and, unless that raised a tier-up, hands over to the position step, which offers a claimable
// day reward first and otherwise shows the move in the league. A tier-up paid without a chest and
// an answered day claim both start the reward sequence again, so steps not yet reached get their
// turn. The two routine handles let a running step be stopped or replaced. The snapshot in `state`
// must be compared before SaveCurrentPositionBuffAndReward overwrites it.
constexpr float kSecondsPerPlace = 0.2f;
// Caps the count of the place: 3 places take 0.6 seconds, 5 take the full second, and 40 take no
// longer than 5.
constexpr float kMostCountSeconds = 1.0f;
// Added to the hide time of the floating text, so that the place starts counting only after the
// text has gone.
constexpr float kAfterTextSeconds = 0.75f;
constexpr float kCloseDailyPopupSeconds = 0.75f;

/// The least amount of each item of a reward.
std::vector<std::pair<const ItemConfig*, int>> ItemsOf(const Reward* reward) {
    std::vector<std::pair<const ItemConfig*, int>> items;
    // A missing reward and one without loot both give an empty list, which lets HasChanged compare
    // them like any other reward.
    if (reward == nullptr || !reward->loot) {
        return items;
    }
    reward->loot->IterateOverItemsIncludingVariants(
        [&](const LootItem& item, int /*variant*/) { items.emplace_back(item.item, item.GetMin()); });
    return items;
}

}  // namespace

// Without league data it returns before touching the routine that may be running. Otherwise the
// old routine is stopped first, since two at once would claim the same gains and draw on the same
// bar.
void PvpDuelMenu::StartClaimRewardSequence(bool quickStart) {
    if (!userProgressionData->pvp.HasLeagueData()) {
        return;
    }
    claimRewardRoutine.Stop();
    claimRewardRoutine = StartRoutine(ClaimRewardSequence(quickStart), "ClaimRewardSequence");
}

// Waits until the bar can be seen, lets it climb while the gains are claimed, then chooses the
// next step. `quickStart` skips only the opening pause, not the waits for loading or for a
// covering popup.
Routine PvpDuelMenu::ClaimRewardSequence(bool quickStart) {
    GrixLogger::LogDebug("Enter PvpDuelMenu.ClaimRewardSequence");
    // Set ahead of the waits, so RewardSequenceIsRunning also covers the time before the bar
    // moves. A stopped routine never reaches the reset at its end, which is why
    // CompleteCountUpSequences resets the flag as well.
    rewardSequenceIsRunning = true;
    co_await Wait::Until([] { return !Loader::IsLoading(); });
    if (!quickStart && pvpMenuSetup) {
        co_await Wait::Seconds(pvpMenuSetup->timeBetweenShowAndReward);
    }
    // A popup over the arena as it opens (the day's login reward after a battle) hides the tier bar, which cannot
    // animate then: the climb waits for the player to see it.
    co_await Wait::Until([this] { return !IsCovered(); });

    // A callback below writes this local by reference. It stays valid because the coroutine does
    // not go past the wait on `done` while the bar is still animating.
    bool showPositionChange = true;
    if (progressionModel.HasLevelData()) {
        PvpProgressionData& pvp = userProgressionData->pvp;
        // ShowChange returns a test for whether the animation is over, which the routine then
        // waits on. The first callback marks the gains as claimed; the second redraws the bar from
        // the progression read afresh and opens the tier-up popup if a reward is waiting.
        const std::function<bool()> done = tierProgress->ShowChange(
            GetLevelProgression(), progressionModel,
            [&pvp](const LevelProgression&) {
                pvp.ClaimRating();
                pvp.ClaimScore();
                pvp.ClaimTierUp();
                pvp.ClaimScore();
            },
            [this, &showPositionChange](const LevelProgression&) {
                GrixLogger::LogDebug("PvpDuelMenu.ClaimRewardSequence.ClaimLevelUpReward");
                tierProgress->ShowProgress(GetLevelProgression().progress, progressionModel, assetBundleGroup);
                if (userProgressionData->pvp.HasUnclaimedTierUpReward()) {
                    ShowTierUpPopup();
                    // Holds the position step back, so that it does not play behind the popup.
                    // OnTierUpClaimed restarts the whole sequence after a reward without a chest,
                    // and the move is shown then.
                    showPositionChange = false;
                }
            },
            assetBundleGroup);
        co_await Wait::Until(done);
    }
    // A lost duel moves the rating and not the bar, whose claim then never came: the card shows the rating as it is,
    // so the loss counts as seen.
    userProgressionData->pvp.ClaimRating();
    RefreshPlayer();

    // The profile prompt is considered only when this run came to a tier-up, and only if no tier
    // reward is still unclaimed by now.
    if (showPositionChange) {
        StartClaimPositionChangeSequence();
    } else if (const PvpProgressionData& pvp = userProgressionData->pvp;
               pvp.rating > 0 && !pvp.HasUnclaimedTierUpReward() &&
               userProgression->ftueProgression->ShowEditProfilePrompt()) {
        // After the first climb, the name and picture that the other players will see.
        ShowEditProfilePopup(true);
    }
    // The position step has its own handle and may still be running here; this flag does not cover
    // it.
    rewardSequenceIsRunning = false;
    claimRewardRoutine = {};
}

// A claimable day reward goes first, and the position change is left unclaimed meanwhile. Once
// that claim is answered, OnDailyRewardClaimed runs the reward sequence again, which leads back
// here.
void PvpDuelMenu::StartClaimPositionChangeSequence() {
    claimPositionChangeRoutine.Stop();
    if (userProgression->pvpPeriodProgression->CanClaim()) {
        ShowClaimDailyRewardPopup();
        return;
    }
    claimPositionChangeRoutine = StartRoutine(ClaimPositionChangeSequence(), "ClaimPositionChangeSequence");
}

// Shows the move in one of two ways: the status popup when the buff or day reward differs from the
// snapshot in a way that counts, or else a floating text followed by a count of the place on the
// card.
Routine PvpDuelMenu::ClaimPositionChangeSequence() {
    PvpProgressionData& pvp = userProgressionData->pvp;
    const int64_t change = pvp.GetUnclaimedPositionChange();
    // Claimed before anything is shown, so stopping the animation midway does not make the same
    // move play again. The amount lives on in `change`, which both ways of showing it use.
    pvp.ClaimPositionChange();

    if (HasCurrentPositionBuffOrRewardIncreased()) {
        ShowStatusUpdatedPopup(change);
        claimPositionChangeRoutine = {};
        co_return;
    }
    if (change != 0) {
        // Places are counted from the top, so a negative change is a climb. A change of -3 gives 3
        // and the text "+3"; a change of 2 gives -2, whose minus sign the format writes itself.
        const int64_t moved = -change;
        const std::string text = moved > 0 ? fmt::format("+{}", moved) : fmt::format("{}", moved);
        Node* popup = LevelProgressElement::TextPopup(playerPositionText->GetNode().Position(), text, *textContainer,
                                                      tierProgress->setup, -0.1f);
        co_await Wait::Seconds(LevelProgressElement::GetTextDuration(tierProgress->setup));
        if (popup != nullptr) {
            LevelProgressElement::HideTextPopup(*popup, tierProgress->setup);
        } else {
            co_await Wait::EndOfFrame();
        }
        co_await Wait::Seconds(tierProgress->setup.textHideDuration + kAfterTextSeconds);

        // Without a current position there is nothing to count to, so the count and the indicator
        // refresh are both skipped.
        if (const std::optional<int64_t> position = pvp.GetCurrentPosition()) {
            // The position is counted from zero and the card from one. With position 6 and change
            // -3, `to` is 7 and `from` is 10, so the text counts down from 10 to 7 in 0.6 seconds.
            const int to = static_cast<int>(*position + 1);
            const int from = static_cast<int>(to - change);
            const float duration =
                std::min(static_cast<float>(std::llabs(change)) * kSecondsPerPlace, kMostCountSeconds);
            if (change < 0) {
                UIUtils::CountDownText(*playerPositionText, from, to, duration, 0);
            } else {
                UIUtils::CountUpText(*playerPositionText, from, to, duration, 0);
            }
            co_await Wait::Seconds(duration);
            // Comes after the wait, so the indicator is refreshed once the number has reached the
            // new place.
            RefreshLeagueUpIndicator();
        }
    }
    claimPositionChangeRoutine = {};
}

// Takes the change as an argument because the caller has already claimed it, so it can no longer
// be read from the progression.
void PvpDuelMenu::ShowStatusUpdatedPopup(int64_t change) {
    PvpStatusUpdatedPopup* popup = menuSystems->GetPvpStatusUpdatedPopup();
    const PvpProgressionData& pvp = userProgressionData->pvp;
    const PvpLeagueDto* league = pvp.GetCurrentPvpLeagueConfigData();

    // What got better is worked out against the snapshot before the battle, which is then taken afresh.
    const BuffConfig* buff = GetCurrentPositionBuff();
    const BuffProgressionData* buffRecord =
        buff != nullptr ? userProgressionData->buffs.GetBuff(buff->buffId) : nullptr;
    // Both stay empty unless the player has a position buff and a record of it; the popup is then
    // given no buff and no buff change.
    std::optional<SimpleBuffEffect> buffs;
    std::optional<SimpleBuffEffect> buffChange;
    DateTime buffEndTime;
    if (buff != nullptr && buffRecord != nullptr) {
        buffs = SimpleBuffEffect(buff);
        SimpleBuffEffect difference;
        // `state->currentBuffId` still names the buff from before the battle here. Saving the
        // snapshot any earlier would compare the buff with itself.
        PvpLeaderboardMenu::GetBuffRewardLevelChange(buff, gameConfig->GetBuff(state->currentBuffId), difference);
        buffChange = difference;
        if (buffRecord->availableTime) {
            buffEndTime = buffRecord->availableTime->end;
        }
    }
    // Read without moving the day's reward icons on: they rebuild when they see the reward change.
    const PeriodResultProgressionData* today = pvp.period.GetCurrentPeriodResult(TimeManager::ServerTimeUtc());
    const std::optional<std::vector<ItemAmountConfig>> rewards =
        PvpLeaderboardMenu::GetPositionReward(today != nullptr ? today->reward.get() : nullptr);
    // Saved before the check for a missing popup, so the improvement is used up either way and the
    // next position change is not measured against the old snapshot.
    SaveCurrentPositionBuffAndReward();
    if (popup == nullptr) {
        RefreshPlayer();
        return;
    }
    // Where there is no league, -1 stands in for the promotion and demotion places.
    popup->Show(
        "simplepopup_pvp", pvp.GetVisiblePosition().value_or(0), change,
        league != nullptr ? league->overPositionPromoted : -1, league != nullptr ? league->underPositionDemoted : -1,
        buffs, buffChange, buffEndTime, rewards, std::nullopt, GetCurrentPeriodEndTime().value_or(DateTime()),
        league != nullptr ? std::optional(league->positionBuffs) : std::nullopt, pvp.period.GetPositionRewards(), true,
        [] {}, "PvpStatusUpdatedPopup", PvpStatusUpdatedPopup::Style::Pvp);
    RefreshPlayer();
}

// Jumps to the end state. Both routines are stopped before the card and bar are redrawn, so that
// neither can go on animating over the final values.
void PvpDuelMenu::CompleteCountUpSequences() {
    claimRewardRoutine.Stop();
    claimRewardRoutine = {};
    claimPositionChangeRoutine.Stop();
    claimPositionChangeRoutine = {};
    RefreshPlayer();
    if (progressionModel.HasLevelData()) {
        tierProgress->ShowProgress(GetLevelProgression().progress, progressionModel, assetBundleGroup);
    }
    // A sequence that is cut short has shown what it held back: it holds back no popup after it.
    rewardSequenceIsRunning = false;
}

// The tier-up claim.

void PvpDuelMenu::ShowTierUpPopup() {
    // The reward is claimed only when the popup calls back; OnTierUpClaimed then closes the popup
    // and decides what follows.
    GrixLogger::LogDebug("Enter PvpDuelMenu.ShowTierUpPopup");
    const PvpProgressionData& pvp = userProgressionData->pvp;
    if (!pvp.HasLeagueData()) {
        GrixLogger::LogWarning("PvpDuelMenu.ShowTierUpPopup, no leagueData");
        return;
    }
    TierUpPopup* popup = menuSystems->GetPvpTierUpPopup();
    if (popup == nullptr) {
        return;
    }
    const int tier = pvp.eligibleForTierRewardIndex;
    const PvpLeagueDto* league = pvp.GetCurrentPvpLeagueConfigData();
    const int tierCount = league != nullptr ? static_cast<int>(league->tiers.size()) : 0;
    // Tiers count from zero, and -1 means that no tier follows. With 5 tiers and `tier` 2, the
    // score is the end score of index 3, the popup gets tier number 3 and the name gets rank 4.
    // With `tier` 4, the test 5 < 5 fails and the score is -1.
    const int requiredScore = tier + 1 < tierCount ? pvp.GetEndScore(tier + 1) : -1;
    // The tier that the player is in now, the one after the tier completed, as the player's card numbers it.
    StringReplaceParameters rank;
    rank.AddParameter("rank", tier + 2);
    const std::string tierName = LocalizationUtil::GetString("term:pvp/pvp_player_rank", rank);
    popup->Show(Bind(this,
                     [this] {
                         userProgression->pvpProgression->ClaimTierUpReward(
                             Bind(this, [this](bool success, const std::shared_ptr<RewardResult>& result) {
                                 OnTierUpClaimed(success, result);
                             }));
                     }),
                tierName, pvp.GetUnclaimedTierUpReward(), GameMode::Pvp, "", tier + 1, "", requiredScore, "PvpMenu",
                "PvpDuelMenu_TierUpPopup");
    // Registers the popup with the arena's mode menu, along with the way to close it, so the menu
    // can take it down itself.
    if (PvpMenu* hub = menuSystems->GetPvpMenu(false); hub != nullptr && hub->GetGameModeMenu() != nullptr) {
        hub->GetGameModeMenu()->AddSubModal(popup->GetNode(), [popup] { popup->Close(); });
    }
}

void PvpDuelMenu::OnTierUpClaimed(bool success, const std::shared_ptr<RewardResult>& result) {
    TierUpPopup* popup = menuSystems->GetPvpTierUpPopup(false);
    const Node* from = popup != nullptr && popup->rewardLocator ? popup->rewardLocator.Get() : nullptr;
    // Read before the popup is closed, as the reward flies to the top bar from where it was shown.
    // Without a popup or its locator, the flight starts at the tier bar.
    const Vector3 origin = from != nullptr ? from->Position() : tierProgress->GetNode().Position();
    if (popup != nullptr) {
        popup->Close();
    }
    const PvpMenu* hub = menuSystems->GetPvpMenu(false);
    // The popup is closed by now even for a failed claim. With the arena closed there is nowhere
    // to show the reward, so neither the loot screen nor the next sequence starts.
    if (!success || result == nullptr || hub == nullptr || !hub->IsOpen()) {
        return;
    }
    // A chest takes its own path through the loot screen and returns before the inbox claim and
    // the restart below.
    if (result->chestResult != nullptr) {
        ShowTierUpLoot(result);
        return;
    }
    if (result->everything.items.empty()) {
        return;
    }
    userProgression->inboxProgression->ClaimRewardResult(result);
    TopBar* topBar = MenuOf(menuSystems->topBar, false);
    // The whole result is claimed above, but only its first item is animated into the top bar.
    const ItemAmountConfig& first = result->everything.items.front();
    if (topBar != nullptr && first.item != nullptr && first.item->GetItemAsset() != nullptr) {
        topBar->TriggerReward(*first.item->GetItemAsset(), first.amount, origin);
    }
    // The league is set up again before the restart, so the next climb starts from the tier after
    // the claimed one.
    SetupLeague();
    StartClaimRewardSequence(false);
}

// Without a loot screen it returns before `onShowLoot`, so the owner is not told of a start whose
// matching `onShowLootDone` would never come.
void PvpDuelMenu::ShowTierUpLoot(const std::shared_ptr<RewardResult>& result) {
    LootOpeningMenu* loot = menuSystems->GetLootOpeningMenu();
    if (loot == nullptr) {
        return;
    }
    if (onShowLoot) {
        onShowLoot();
    }
    PostGameBackdrop* backdrop = menuSystems->GetPostGameBackdrop();
    if (backdrop != nullptr) {
        backdrop->ShowModal(false, {}, std::nullopt, false, ModalGroup::SlideUps, 450);
    }
    TopBar* topBar = MenuOf(menuSystems->topBar, false);
    if (topBar != nullptr) {
        topBar->Close();
    }
    loot->Show(result,
               Bind(this,
                    [this] {
                        // The callback looks the backdrop and the top bar up again rather than
                        // keeping the pointers from when the loot screen opened, since either may
                        // be gone by then.
                        if (PostGameBackdrop* shown = menuSystems->GetPostGameBackdrop(false)) {
                            shown->Close();
                        }
                        if (TopBar* bar = MenuOf(menuSystems->topBar, false)) {
                            bar->Show();
                        }
                        if (onShowLootDone) {
                            onShowLootDone();
                        }
                    }),
               true, true, ModalGroup::SlideUps, true, false);
}

// The day's claim.

void PvpDuelMenu::ShowClaimDailyRewardPopup() {
    // Does nothing while offline. The position change that was held back for this popup then stays
    // unclaimed until a later run.
    if (!userProgression->gameEventService.IsOnline()) {
        return;
    }
    ClaimRewardPopup* popup = menuSystems->GetClaimDailyRewardPopup();
    if (popup == nullptr || popup->IsOpen()) {
        return;
    }
    popup->Show(
        "simplepopup_pvp", "term:ui/hero_arena_daily_coins_reward_header",
        "term:ui/hero_arena_daily_coins_reward_description", GetClaimablePeriodReward(),
        Bind(this,
             [this] {
                 ClaimRewardPopup* shown = menuSystems->GetClaimDailyRewardPopup(false);
                 if (shown != nullptr) {
                     // Locks the button until the claim is answered, so a second press cannot send
                     // it twice.
                     shown->buttonBlueprint->EnableSpinner(true);
                     shown->buttonBlueprint->SetInteractable(false);
                 }
                 const bool sent = userProgression->pvpPeriodProgression->ClaimNextClaimablePeriod(
                     Bind(this, [this](const PeriodResultProgressionData&, std::shared_ptr<RewardResult> result,
                                       const MaybeError& error) { OnDailyRewardClaimed(result, error.has_value()); }));
                 // If no claim was sent, no answer will unlock the button, so it is unlocked here.
                 // After a sent claim, OnDailyRewardClaimed does it.
                 if (!sent && shown != nullptr) {
                     shown->buttonBlueprint->EnableSpinner(false);
                     shown->buttonBlueprint->SetInteractable(true);
                 }
             }),
        {}, "PvpClaimDailyRewardPopup");
}

// Runs for success and failure alike: only the flight to the top bar depends on the outcome, while
// the popup is closed and the reward sequence restarted in both cases.
void PvpDuelMenu::OnDailyRewardClaimed(const std::shared_ptr<RewardResult>& result, bool failed) {
    userProgression->inboxProgression->ClaimRewardResult(result);
    ClaimRewardPopup* popup = menuSystems->GetClaimDailyRewardPopup(false);
    if (!failed && result != nullptr && GetNode().IsActiveInHierarchy() && !result->everything.items.empty()) {
        const ItemAmountConfig& first = result->everything.items.front();
        TopBar* topBar = MenuOf(menuSystems->topBar, false);
        if (topBar != nullptr && popup != nullptr && first.item != nullptr && first.item->GetItemAsset() != nullptr) {
            topBar->TriggerReward(*first.item->GetItemAsset(), first.amount,
                                  popup->buttonBlueprint->GetNode().Position());
        }
    }
    if (popup != nullptr) {
        popup->buttonBlueprint->EnableSpinner(false);
        popup->buttonBlueprint->SetInteractable(true);
        popup->Close();
    }
    UpdateDailyReward();
    // Saved ahead of the restart, so the position step compares with the state after the claim and
    // does not report the same change in a status popup.
    SaveCurrentPositionBuffAndReward();
    StartClaimRewardSequence(false);
    StartRoutine(CloseClaimDailyRewardPopupLater(), "CloseClaimDailyRewardPopup");
}

Routine PvpDuelMenu::CloseClaimDailyRewardPopupLater() {
    co_await Wait::Seconds(kCloseDailyPopupSeconds);
    CloseClaimDailyRewardPopup();
}

void PvpDuelMenu::CloseClaimDailyRewardPopup() {
    // The claim popup itself, which the panel opened: the status popup is the sequence's and stays for the player.
    ClaimRewardPopup* popup = menuSystems->GetClaimDailyRewardPopup(false);
    // The claim's answer has normally closed the popup already, so this later call acts only on
    // one that is still open.
    if (popup != nullptr && popup->IsOpen()) {
        popup->Close();
    }
}

// The snapshot of buff and day reward.

void PvpDuelMenu::SaveCurrentPositionBuffAndReward() {
    const BuffConfig* buff = GetCurrentPositionBuff();
    state->currentBuffId = buff != nullptr ? buff->buffId : std::string();
    // Tells a snapshot taken without a buff or reward from none taken at all. Without the flag,
    // the first look at the arena would count everything the player has as new.
    state->currentPositionValuesSaved = true;
    const PeriodResultProgressionData* result =
        userProgressionData->pvp.period.GetCurrentPeriodResult(TimeManager::ServerTimeUtc());
    // Keeps a copy of the result rather than a pointer into the period data, which may have moved
    // on by the time of the comparison.
    state->currentDailyReward = result != nullptr ? std::optional(*result) : std::nullopt;
}

bool PvpDuelMenu::HasCurrentPositionBuffOrRewardIncreased() const {
    if (!state->currentPositionValuesSaved) {
        return false;
    }
    if (HasCurrentBuffIncreased()) {
        return true;
    }
    return HasChanged(userProgressionData->pvp.period.GetCurrentPeriodResult(TimeManager::ServerTimeUtc()),
                      state->currentDailyReward ? &*state->currentDailyReward : nullptr);
}

// Losing the buff does not count, and gaining one where the snapshot had none counts whatever its
// effect. Between two buffs the priority must rise and the new one must have an effect: 2 to 3 can
// count, 3 to 3 cannot.
bool PvpDuelMenu::HasCurrentBuffIncreased() const {
    const BuffConfig* buff = GetCurrentPositionBuff();
    if (buff == nullptr) {
        return false;
    }
    const BuffConfig* before = gameConfig->GetBuff(state->currentBuffId);
    if (before == nullptr) {
        return true;
    }
    if (before->priority >= buff->priority) {
        return false;
    }
    return buff->buffEffect && buff->buffEffect->HasEffect();
}

// Having no reward now is no change, while a reward where the snapshot had none is one. Otherwise
// any difference in an item's amount counts, up or down: 100 before and 80 now gives true.
bool PvpDuelMenu::HasChanged(const PeriodResultProgressionData* newResult,
                             const PeriodResultProgressionData* oldResult) {
    if (newResult == nullptr) {
        return false;
    }
    if (oldResult == nullptr) {
        return true;
    }
    // Results from another season, league or period are not comparable, so a new day's reward
    // alone does not count as a change.
    if (newResult->season != oldResult->season || newResult->leagueIndex != oldResult->leagueIndex ||
        newResult->endTime != oldResult->endTime) {
        return false;
    }
    const auto now = ItemsOf(newResult->reward.get());
    const auto then = ItemsOf(oldResult->reward.get());
    for (const auto& [item, amount] : now) {
        const auto found = std::ranges::find(then, item, &std::pair<const ItemConfig*, int>::first);
        // An item absent from the old reward counts as 0, so a newly listed item matters only if
        // its amount is not 0.
        if ((found != then.end() ? found->second : 0) != amount) {
            return true;
        }
    }
    // The first pass cannot see items that have disappeared. With 50 of A and 5 of B before and
    // only 50 of A now, it finds no difference, and this pass catches B.
    for (const auto& [item, amount] : then) {
        if (amount != 0 && std::ranges::find(now, item, &std::pair<const ItemConfig*, int>::first) == now.end()) {
            return true;
        }
    }
    return false;
}

}  // namespace grix
