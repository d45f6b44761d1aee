/*
 * Shows the player's standing in a festival: profile, leaderboard place, score bar and daily
 * reward. Setup binds the panel to an event and draws the values the player saw last, which live
 * in the festival state of the menu systems and not in the panel. The count-up methods then move
 * the display from those values to the present ones and store them as seen. OnFrame rechecks the
 * daily reward at intervals, and a change of place asks for its icons to be rebuilt at the next
 * check. The view semaphore passed to the count-ups keeps them from running over each other.
 */
#include "features/liveevents/screens/festival/FestivalPlayerPanel.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Loot.h"
#include "content/loot/Reward.h"
#include "core/engine/RenderUtil.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/leaderboards/screens/TierRewardElement.h"
#include "features/profiles/screens/EditProfilePopup.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventPresentationConfigs.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/leaderboards/LeaderboardProgressionData.h"
#include "progress/leaderboards/LeaderboardsProgressionData.h"
#include "progress/leaderboards/PeriodProgressionData.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "services/PlayerProfileService.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuStates.h"
#include "ui/framework/PopupsController.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/progress/ScoreRewardProgressBar.h"
#include "ui/widgets/utils/TimeStringUtil.h"
#include "ui/widgets/utils/UIUtilsCounters.h"
#include "ui/widgets/utils/UIUtilsItems.h"
#include "ui/widgets/utils/UIUtilsTemplates.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {
namespace {

constexpr float kPositionPopupDepth = -0.2F;
// Caps the count of places: at 0.2 seconds a place, the limit is reached from a change of five
// places on.
constexpr float kMaxCountSeconds = 1;

}  // namespace

void FestivalPlayerPanel::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, positionText, avatarLocator, nameText, scoreRewardBar, cheatGroup, noDailyRewardGroup,
                dailyRewardGroup, dailyRewardsRoot, rewardsNotStartedGroup, timeUntilStartText, changePopupContainer,
                lutImages);
    GRIX_METHODS(archive, OnEditButtonPressed);
}

// Needs the menu systems, which are followed without a check. Setup returns before its first use
// when they are missing and OnFrame tests for them, so the public count-ups must not be called
// before a Setup that had them. The result is a reference: writing to it changes the shared state.
FestivalEventState& FestivalPlayerPanel::State() const {
    return menuReference.menuSystems->states.festival;
}

void FestivalPlayerPanel::Setup(std::shared_ptr<LiveEventProgressionData> event, const MenuReference& reference,
                                GameServices* services, std::function<void()> focusOnPanel, const std::string& group) {
    liveEvent = std::move(event);
    menuReference = reference;
    gameServices = services;
    assetBundleGroup = group;
    // Setup can run again for another event, so icons and popups of the former one are removed
    // first.
    RenderUtil::DestroyChildren(changePopupContainer.Get());
    RenderUtil::DestroyChildren(dailyRewardsRoot.Get());
    rewardsNotStartedGroup->SetActive(false);
    timeUntilStartText->SetText("");
    // A pointer to the profile that the service hands out, not a copy. The edit popup's callback
    // writes through it.
    basicPlayerProfile = gameServices != nullptr && gameServices->playerProfileService
                             ? &gameServices->playerProfileService->GetMyBasicPlayerProfile()
                             : nullptr;
    if (liveEvent == nullptr || menuReference.menuSystems == nullptr) {
        return;
    }

    // The bar is a part of this panel, so it never asks after the panel is gone.
    scoreRewardBar->Setup(
        liveEvent, 0, menuReference, [this] { return State().lastSeenScore; }, [this] { return GetScore(); },
        [this](int score) { State().lastSeenScore = score; }, std::move(focusOnPanel), "", [this] { ShowInfo(); },
        assetBundleGroup, true);
    SetupAvatar();
    // Draws the place seen last, so that a later count-up has something to start from. With 11
    // stored and 7 as the present place, the label reads 12 until TryCountUpLeaderboardPosition
    // runs. A negative stored place means that none was seen yet; the present one is then shown
    // and stored at once.
    ShowPosition(State().lastSeenPosition < 0 ? GetPosition() : State().lastSeenPosition);
    if (State().lastSeenPosition < 0) {
        State().lastSeenPosition = GetPosition();
    }
    // Forced, because the reward icons were removed above and an unchanged tier would otherwise
    // return before making them again.
    UpdateDailyReward(true);
    if (menuReference.menuSetup != nullptr && liveEvent->metaEvent2) {
        UIUtils::RarityLUT(lutImages, liveEvent->metaEvent2->festivalGroundsFrameRarity, *menuReference.menuSetup,
                           false);
    }
}

int FestivalPlayerPanel::GetScore() const {
    return liveEvent != nullptr ? liveEvent->GetEventScore() : 0;
}

// Places count from 0, and -1 stands for no known place.
int FestivalPlayerPanel::GetPosition() const {
    if (liveEvent == nullptr || menuReference.userProgression == nullptr) {
        return -1;
    }
    return menuReference.userProgression->userProgressionData.leaderboards.GetMainLeaderboardPosition(
        liveEvent->liveEventId);
}

// Turns the place counted from 0 into the one players read: 0 shows as 1, and a negative place as
// a dash.
void FestivalPlayerPanel::ShowPosition(int position) {
    positionText->SetText(position < 0 ? std::string("-") : std::to_string(position + 1));
}

// Lists the tiers of score lane 0, the same lane that Setup gives the score bar. Without the
// tooltip, the lane or the menu setup, nothing opens.
void FestivalPlayerPanel::ShowInfo() {
    MenuSystems* menus = menuReference.menuSystems;
    TierRewardListTooltip* tooltip = menus != nullptr ? menus->GetProgressRewardOverviewPopup() : nullptr;
    const ScoreRewardsProgressionData* lane = liveEvent != nullptr ? liveEvent->GetScoreRewards(0) : nullptr;
    if (tooltip == nullptr || lane == nullptr || menuReference.menuSetup == nullptr) {
        return;
    }
    tooltip->Init("term:events/event_milestone_reward_header", lane->tiers, GetScore(), *menuReference.menuSetup,
                  *menus, true, assetBundleGroup);
    tooltip->ShowFestivalEventPoints(GetScore());
    if (liveEvent->metaEvent2 && menuReference.universe != nullptr) {
        tooltip->ShowPromotionalAsset(liveEvent->metaEvent2->milestoneRewardOverviewPromotionalAssetId,
                                      *menuReference.universe, assetBundleGroup);
    }
    tooltip->Show();
}

// Draws from the profile as it stands, so it serves both the first setup and the moment after an
// edit. The name label and the avatar locator are optional; if either is missing, neither is
// drawn.
void FestivalPlayerPanel::SetupAvatar() {
    if (basicPlayerProfile == nullptr || !nameText || !avatarLocator) {
        return;
    }
    // The player's name as typed, never read as markup.
    nameText->SetTextAsTyped(basicPlayerProfile->socialUser.displayName);
    UIUtils::SetAvatar(*avatarLocator, basicPlayerProfile->avatar);
}

void FestivalPlayerPanel::OnEditButtonPressed() {
    if (basicPlayerProfile == nullptr || menuReference.menuSystems == nullptr) {
        return;
    }
    EditProfilePopup* edit = menuReference.menuSystems->GetEditProfilePopup();
    if (edit == nullptr) {
        return;
    }
    edit->Show(basicPlayerProfile->socialUser.displayName, basicPlayerProfile->socialUser.avatarId,
               EditProfilePopup::EditProfileSource::FestivalGrounds,
               Bind(this,
                    [this](const std::string& name, const std::string& avatarId) {
                        // The profile is updated in place before SetupAvatar reads it again.
                        basicPlayerProfile->socialUser.displayName = name;
                        basicPlayerProfile->socialUser.avatarId = avatarId;
                        if (menuReference.universe != nullptr) {
                            // SetupAvatar draws from the avatar entry and not from the id, so the
                            // entry has to be looked up anew for the new id.
                            basicPlayerProfile->avatar = menuReference.universe->GetAvatarEntry(avatarId, true);
                        }
                        SetupAvatar();
                    }),
               {});
}

// Picks which of three groups is visible, then compares the reward tier of the player's best place
// in the current period with the remembered one. The icons are rebuilt just when the tier changed
// or a rebuild was asked for, so that the regular checks leave them alone. Needs the menu systems
// once a period has a result.
void FestivalPlayerPanel::UpdateDailyReward(bool force) {
    const LeaderboardProgressionData* leaderboard =
        liveEvent != nullptr && menuReference.userProgression != nullptr
            ? menuReference.userProgression->userProgressionData.leaderboards.GetLeaderboardProgression(
                  liveEvent->leaderboardId)
            : nullptr;
    if (leaderboard == nullptr || !leaderboard->period) {
        dailyRewardGroup->SetActive(false);
        noDailyRewardGroup->SetActive(true);
        rewardsNotStartedGroup->SetActive(false);
        return;
    }
    const PeriodProgressionData& period = *leaderboard->period;
    const DateTime now = TimeManager::ServerTimeUtc();
    const PeriodResultProgressionData* result = period.GetCurrentPeriodResult(now);
    // A start that is an hour ahead gives a wait of one hour; one that has passed gives a negative
    // wait, and no start time gives zero. The last two count as started.
    const TimeSpan wait = period.rewardsStartTime ? *period.rewardsStartTime - now : TimeSpan::Zero();
    const bool notStarted = wait > TimeSpan::Zero();
    // Exactly one of the three groups is on: the waiting one before the start, and after it one of
    // the other two, depending on whether there is a result.
    dailyRewardGroup->SetActive(result != nullptr && !notStarted);
    noDailyRewardGroup->SetActive(result == nullptr && !notStarted);
    rewardsNotStartedGroup->SetActive(notStarted);
    if (notStarted) {
        timeUntilStartText->SetText(TimeStringUtil::GetPrimaryTimeLeft(wait));
        return;
    }
    if (result == nullptr) {
        return;
    }

    FestivalEventState& state = State();
    const int tier = period.GetRewardTierForPosition(result->highestPosition);
    // The first tier ever stored is no change, as there is no earlier reward to compare it with.
    const bool changed = tier != state.currentPeriodRewardIndex && state.currentPeriodRewardSet;
    const bool hasLoot = result->reward != nullptr && !result->reward->GetItems().empty();
    // Returning here leaves the remembered tier untouched, so the next tier with loot is compared
    // with the last one that had some.
    if (!hasLoot) {
        return;
    }
    // Looked up before the remembered tier is overwritten, since the popup needs the old reward
    // beside the new one.
    const std::shared_ptr<const Reward> oldReward = period.GetRewardForRewardTier(state.currentPeriodRewardIndex);
    state.currentPeriodRewardIndex = tier;
    state.currentPeriodReward = tier;
    state.currentPeriodRewardSet = true;
    if (changed) {
        if (WorldMenu* shell = MenuOf(menuReference.menuSystems->worldMenu, false)) {
            shell->GetPopupsController().QueueDailyRewardsChanged(GetPosition(), oldReward, result->reward);
        }
    }
    if (!changed && !force && !forceUpdateDailyReward) {
        return;
    }
    forceUpdateDailyReward = false;
    RenderUtil::DestroyChildren(dailyRewardsRoot.Get());
    if (menuReference.menuSetup == nullptr) {
        return;
    }
    for (const auto& [id, item] : result->reward->GetItems()) {
        if (item.item == nullptr) {
            continue;
        }
        if (ItemIcon* icon = RenderUtil::InstantiateBlueprint<ItemIcon>(menuReference.menuSetup->icon.Get(),
                                                                        dailyRewardsRoot.Get())) {
            icon->GetNode().SetActive(true);
            icon->Init(item.item->ToItemVisuals(), *menuReference.menuSetup, assetBundleGroup, item.GetMin());
        }
    }
}

void FestivalPlayerPanel::TryCountUpScoreOnProgressbar(ViewSemaphore& viewSemaphore) {
    if (menuReference.settings != nullptr && menuReference.settings->IsCheatMode()) {
        // Cheat mode marks the score as already seen, so the bar, which reads this value through
        // its callback, finds no difference to count.
        State().lastSeenScore = GetScore();
    }
    scoreRewardBar->CountupScoreIfChanged(viewSemaphore, {});
}

void FestivalPlayerPanel::TryCountUpLeaderboardPosition(ViewSemaphore& viewSemaphore) {
    FestivalEventState& state = State();
    const int position = GetPosition();
    // Without an earlier place, or in cheat mode, there is nothing to count from: the place is set
    // at once and the semaphore is not touched.
    if (state.lastSeenPosition < 0 || (menuReference.settings != nullptr && menuReference.settings->IsCheatMode())) {
        state.lastSeenPosition = position;
        ShowPosition(position);
        forceUpdateDailyReward = true;
        return;
    }
    // When the semaphore is taken, the stored place stays as it was, so a later call still finds
    // the change and counts it then.
    if (position == state.lastSeenPosition || !viewSemaphore.Lock()) {
        return;
    }
    const int change = position - state.lastSeenPosition;
    if (menuReference.menuSetup != nullptr) {
        // A climb is a smaller number: it shows as a gain of places.
        UIUtils::TextChangePopup(positionText->GetNode().Position(), kPositionPopupDepth, -change,
                                 *changePopupContainer, *menuReference.menuSetup);
    }
    // A climb from 11 to 8 is a change of -3: the popup shows 3, the label counts from 12 to 9 in
    // 0.6 seconds, and the semaphore is released after 1.1.
    const float duration = std::min(static_cast<float>(std::abs(change)) * kPositionSecondsPerPlace, kMaxCountSeconds);
    UIUtils::CountText(*positionText, state.lastSeenPosition + 1, position + 1, duration, 0);
    state.lastSeenPosition = position;
    viewSemaphore.Release(duration + kPositionHoldSeconds);
    // Another place may earn another daily reward, so the next check in OnFrame rebuilds the
    // icons.
    forceUpdateDailyReward = true;
}

// The score goes first. If its count-up holds the semaphore, the place can't lock it and waits for
// a later call.
void FestivalPlayerPanel::UpdateChangedValues(ViewSemaphore& viewSemaphore) {
    TryCountUpScoreOnProgressbar(viewSemaphore);
    TryCountUpLeaderboardPosition(viewSemaphore);
}

void FestivalPlayerPanel::OnFrame() {
    if (cheatGroup) {
        cheatGroup->SetActive(menuReference.settings != nullptr && menuReference.settings->IsCheatMode());
    }
    // The scheduler is asked last, so its time runs just while there are an event and menus, both
    // of which UpdateDailyReward relies on here.
    if (liveEvent != nullptr && menuReference.menuSystems != nullptr &&
        dailyRewardsUpdateScheduler.IsScheduled(engine::Time::Delta())) {
        UpdateDailyReward(forceUpdateDailyReward);
    }
}

}  // namespace grix
