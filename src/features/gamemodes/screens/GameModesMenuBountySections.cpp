/*
 * Drives the bounty slot of the game-modes screen and the panels inside it. The slot passes Init
 * and Setup down to three panels and switches between its single and double group, depending on
 * whether a mob event is shown here. A panel then refreshes itself from its frame callback: it
 * settles the clock and the play-pass hint first, then draws either the mob event or the rewards
 * still to be won. Init must come before Setup, because it stores the pointers into the
 * progression record that the rest reads. The last event id and the last rewards are remembered
 * between refreshes, and Setup clears both.
 */
#include "features/gamemodes/screens/GameModesMenuBountySections.h"

#include <algorithm>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/BountyConfiguration.h"
#include "content/modes/BountiesConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/bounties/logic/BountyProgression.h"
#include "features/gamemodes/screens/GameModeUnlockSequence.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/gamemodes/screens/GameModesMenuSectionUtil.h"
#include "progress/LockProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/bounties/BountiesProgressionData.h"
#include "progress/bounties/BountyProgressionData.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "progress/cooldowns/SchedulerAndCooldownManager.h"
#include "progress/cooldowns/TimeUntilTimerReady.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/widgets/reddots/RedDot.h"
#include "ui/widgets/templates/BlueprintPlaceholderUtil.h"
#include "ui/widgets/timers/CooldownClock.h"
#include "ui/widgets/utils/TimeStringUtil.h"
#include "ui/widgets/utils/UIUtilsItemGrids.h"
#include "ui/widgets/utils/UIUtilsItems.h"

namespace grix {
namespace {

// A wait this long is nothing to wait for: the panel shows no clock and the bounties as available.
const TimeSpan kNothingToWaitFor = TimeSpan::FromDays(100);

// An event that lists display locations must include this exact name to appear in the slot.
const char* const kGameModesMenuLocation = "GameModesMenu";

// Null when the menu systems or the navigation are absent, so callers must check the result before
// opening anything.
GameModesMenu* MainScreen(MenuSystems* menuSystems) {
    MainNavigationMenus* navigation = menuSystems != nullptr ? menuSystems->MainNavigationMenus() : nullptr;
    return navigation != nullptr ? navigation->GetPlayArea() : nullptr;
}

}  // namespace

// The slot

void GameModesMenuBountySections::Describe(Archive& archive) {
    GRIX_FIELDS(archive, singleBountySection, doubleBountySection, doubleMobSection, singleBountyGroup,
                doubleBountyGroup);
}

// All three panels are initialised, including those in the group that is hidden now, because
// UpdateState may later switch groups and only repeats Setup, not Init. The record is kept as a
// raw pointer into the user progression, which therefore has to outlive this slot.
void GameModesMenuBountySections::Init(const MenuReference& menuReference, const std::string& assetBundleGroup) {
    userProgressionData =
        menuReference.userProgression != nullptr ? &menuReference.userProgression->userProgressionData : nullptr;
    singleBountySection->Init(menuReference, assetBundleGroup);
    doubleBountySection->Init(menuReference, assetBundleGroup);
    doubleMobSection->Init(menuReference, assetBundleGroup);
}

void GameModesMenuBountySections::Setup() {
    SetupSubSections();
    UpdateState();
}

// The flag decides what a panel is for: false for the ordinary bounties, true for the mob event.
// It also picks the red dot's source and where a tap leads.
void GameModesMenuBountySections::SetupSubSections() {
    singleBountySection->Setup(false);
    doubleBountySection->Setup(false);
    doubleMobSection->Setup(true);
}

// An event with no location list, or with an empty one, passes the check and is shown here. Only a
// non-empty list that lacks this screen's name hides it.
std::shared_ptr<LiveEventProgressionData> GameModesMenuBountySections::GetShownMobEvent(
    const UserProgressionData& record) {
    std::shared_ptr<LiveEventProgressionData> mobs =
        record.liveEvents.GetFirstActiveAndAvailableLiveEventForType(LiveEventType::Bounty);
    // An event that names its places is shown only there.
    if (mobs != nullptr && mobs->displayLocations && !mobs->displayLocations->empty() &&
        std::ranges::find(*mobs->displayLocations, kGameModesMenuLocation) == mobs->displayLocations->end()) {
        return nullptr;
    }
    return mobs;
}

void GameModesMenuBountySections::UpdateState() {
    if (userProgressionData == nullptr) {
        return;
    }
    const bool hasMobs = GetShownMobEvent(*userProgressionData) != nullptr;
    singleBountyGroup->SetActive(!hasMobs);
    // The group's own active flag serves as the memory of the last state, so the panels are set up
    // again only when an event appears or goes away. Between such changes they keep themselves
    // current in OnFrame.
    if (doubleBountyGroup->IsActive() != hasMobs) {
        doubleBountyGroup->SetActive(hasMobs);
        SetupSubSections();
    }
}

// The two groups are alternatives, so the ordinary bounty panel that is visible in the hierarchy
// supplies the sequence. The mob panel is not consulted, and the result is null while the slot
// itself is inactive.
GameModeUnlockSequence* GameModesMenuBountySections::GetActiveGameModeUnlockSequence() {
    if (!GetNode().IsActive()) {
        return nullptr;
    }
    if (singleBountySection->GetNode().IsActiveInHierarchy()) {
        return singleBountySection->GetUnlockSequence();
    }
    if (doubleBountySection->GetNode().IsActiveInHierarchy()) {
        return doubleBountySection->GetUnlockSequence();
    }
    return nullptr;
}

// One panel

void GameModesMenuBountySection::Describe(Archive& archive) {
    GRIX_FIELDS(archive, bountiesResetText, iconText, cooldownClockHolder, canPlayWithPassesGroup, playPassIcon,
                rewardsLeftRoot, rewardsLeftGroup, noRewardsLeftGroup, button, redDot, eventActiveGroup,
                noEventActiveGroup, bossPortrait, bossPortraitBackground, liveEventName, unlockSequence);
    GRIX_METHODS(archive, OnButtonPressed);
}

void GameModesMenuBountySection::Init(const MenuReference& reference, const std::string& group) {
    menuReference = reference;
    userProgressionData =
        reference.userProgression != nullptr ? &reference.userProgression->userProgressionData : nullptr;
    // The clock comes out of the placeholder and stays hidden until UpdateAttemptCooldownClock
    // decides whether there is a wait to show.
    bountiesCooldownClock = cooldownClockHolder->Get<CooldownClockLock>();
    if (bountiesCooldownClock) {
        bountiesCooldownClock->GetNode().SetActive(false);
    }
    if (reference.gameConfig != nullptr) {
        GameModesMenuSectionUtil::ShowItemIcon(playPassIcon.Get(),
                                               reference.gameConfig->standardItems.bountiesPlayPass);
    }
    assetBundleGroup = group;
}

void GameModesMenuBountySection::Setup(bool mobs) {
    isMobs = mobs;
    if (userProgressionData == nullptr || menuReference.userProgression == nullptr) {
        return;
    }
    menuReference.userProgression->bountyProgression->GetBounties(false, false);
    if (redDot) {
        redDot->GetNode().SetActive(true);
        if (isMobs) {
            // The event passed here can be null, when none runs or when its locations leave this
            // screen out.
            redDot->InitLiveEventGameModesMenu(&userProgressionData->bounties,
                                               GameModesMenuBountySections::GetShownMobEvent(*userProgressionData));
        } else {
            redDot->InitGameModesMenu(&userProgressionData->bounties);
        }
    }
    // Forgetting the cached rewards and the event id makes the UpdateState below compare against
    // nothing, so a mob event is drawn again even if it is the one already on show.
    ResetRewardsLeft();
    currentLiveEventId.clear();
    UpdateState();
}

void GameModesMenuBountySection::ResetRewardsLeft() {
    currentRewardsLeft.clear();
}

// Frame time is fed to a one-second scheduler, so the clock and the texts follow the time without
// the record being evaluated on every frame.
void GameModesMenuBountySection::OnFrame() {
    if (oncePerSecond.IsScheduled(engine::Time::Delta())) {
        UpdateState();
    }
}

// Null for an ordinary panel, which makes UpdateState take the progression branch. Display
// locations are not checked here; GetShownMobEvent does that for the slot.
std::shared_ptr<LiveEventProgressionData> GameModesMenuBountySection::GetMobEvent() const {
    if (!isMobs || userProgressionData == nullptr) {
        return nullptr;
    }
    return userProgressionData->liveEvents.GetFirstActiveAndAvailableLiveEventForType(LiveEventType::Bounty);
}

void GameModesMenuBountySection::UpdateState() {
    if (userProgressionData == nullptr || menuReference.gameConfig == nullptr) {
        return;
    }
    const std::shared_ptr<LiveEventProgressionData> mobs = GetMobEvent();
    if (bountiesResetText) {
        bountiesResetText->GetNode().SetActive(mobs != nullptr);
    }
    bool canPlayWithPasses = false;
    // This runs before the branch because both kinds of panel need the clock, and the ordinary one
    // uses both results for its icon text below.
    const bool canPlay = UpdateAttemptCooldownClock(mobs.get(), canPlayWithPasses);

    if (mobs != nullptr) {
        // The time left changes with every refresh, so this text is rewritten each time. The boss
        // portrait is instantiated anew when drawn, so ShowMobEvent waits for a different event
        // id.
        UpdateFleeText(*mobs);
        if (currentLiveEventId != mobs->liveEventId) {
            ShowMobEvent(*mobs);
        }
        return;
    }
    // A panel without this group stops here, leaving its rewards, icon text and remembered event
    // id untouched.
    if (!noEventActiveGroup) {
        return;
    }
    const std::vector<ItemAmountConfig> rewardsLeft =
        GetRewardsLeftForUnlockedOrUnlockableBounties(*userProgressionData);
    // Separates having no bounties at all from having won everything. With three bounties and
    // nothing left to win, the "no rewards" group shows; with an empty bounty list, neither group
    // does.
    const bool hasBounties = !userProgressionData->bounties.bounties.empty();
    if (!rewardsLeft.empty() && rewardsLeftRoot && menuReference.menuSetup != nullptr) {
        UIUtils::SetupCachedRewardsList(rewardsLeft, currentRewardsLeft, *rewardsLeftRoot, *menuReference.menuSetup,
                                        assetBundleGroup);
    }
    if (rewardsLeftGroup) {
        rewardsLeftGroup->SetActive(hasBounties && !rewardsLeft.empty());
    }
    if (noRewardsLeftGroup) {
        noRewardsLeftGroup->SetActive(hasBounties && rewardsLeft.empty());
    }
    if (iconText) {
        iconText->SetText(LocalizationUtil::GetString(canPlay ? "term:ui/gms_status_available_now"
                                                              : "term:ui/gms_status_come_back_soon"));
        // The status text gives way in one case only: nothing can be played now, but a pass would
        // help. That is when canPlayWithPassesGroup is switched on instead.
        iconText->GetNode().SetActive(canPlay || !canPlayWithPasses);
    }
    // With the id cleared, an event that starts later is drawn in full, even if it is the same one
    // as before.
    currentLiveEventId.clear();
}

// Relies on the user progression being set. UpdateState guarantees this by checking the record
// pointer, which Init fills only from a non-null progression.
void GameModesMenuBountySection::ShowMobEvent(const LiveEventProgressionData& mobs) {
    currentLiveEventId = mobs.liveEventId;
    int bossIndex = -1;
    std::vector<int> middleIndices;
    menuReference.userProgression->bountyProgression->CalculateGangIndices(mobs, bossIndex, middleIndices);
    // The index starts at -1 and is checked against the encounter list, so an event without a
    // usable boss leaves `boss` null, and then `villain` as well.
    const LiveEventEncounterProgressionData* boss =
        bossIndex >= 0 && bossIndex < static_cast<int>(mobs.encounters.size()) ? mobs.encounters[bossIndex].get()
                                                                               : nullptr;
    const BountyVillain* villain = nullptr;
    if (boss != nullptr && boss->bounty && boss->bounty->villainEncounter && menuReference.universe != nullptr) {
        villain = menuReference.universe->GetBountyVillain(boss->bounty->villainEncounter->villainId);
    }
    // The old portrait is removed before the villain is checked, so an event without one does not
    // keep the previous boss on screen.
    if (bossPortrait) {
        RenderUtil::DestroyChildren(bossPortrait.Get());
        if (villain != nullptr) {
            if (const Node* portrait = villain->portraitBlueprint.Get()) {
                engine::Instantiate(*portrait, bossPortrait.Get());
            }
        }
    }
    if (bossPortraitBackground && boss != nullptr && menuReference.menuSetup != nullptr) {
        UIUtils::SetRarityLUTOnImages(*bossPortraitBackground, boss->rarity, *menuReference.menuSetup);
    }
    if (iconText) {
        iconText->GetNode().SetActive(false);
    }
    if (bountiesResetText) {
        bountiesResetText->GetNode().SetActive(true);
    }

    const bool captured = mobs.IsBountyEventCompleted();
    if (liveEventName) {
        // The text key and its placeholder name are chosen by the same flag and must stay paired:
        // the captured text takes "gang_name", the wanted text "bounty_event_name".
        liveEventName->SetText(
            LocalizationUtil::GetString2(captured ? "term:bounties/gang_captured" : "term:ui/bounty_wanted")
                .Replace(captured ? "gang_name" : "bounty_event_name", mobs.GetDisplayName())
                .ToString());
    }
    if (iconText) {
        iconText->SetText(captured ? LocalizationUtil::GetString("term:ui/gms_status_come_back_soon")
                                   : (villain != nullptr ? villain->GetTitle() : std::string()));
    }
}

// Reads the record and the game config without checking them, so a caller must make sure both are
// set, as UpdateState does. With an event, attempts come from the cooldown of the event's
// location; without one, the ordinary bounties decide.
bool GameModesMenuBountySection::UpdateAttemptCooldownClock(const LiveEventProgressionData* mobs,
                                                            bool& canPlayWithPasses) {
    canPlayWithPasses = false;
    const UserProgressionData& record = *userProgressionData;
    const GameConfig& config = *menuReference.gameConfig;
    const DateTime now = TimeManager::ServerTimeUtc();
    CooldownClockLock* clock = bountiesCooldownClock.Get();

    if (mobs != nullptr) {
        const std::shared_ptr<LocationProgressionData> progress = record.locations.GetLocationProgress(mobs->location);
        const std::shared_ptr<GeneralCooldownData> cooldown =
            record.locations.GetStartEncounterCooldown(mobs->location, {}, mobs, progress.get());
        // An event served without attempt rules still reads an empty cooldown, which limits nothing.
        const bool limited = cooldown != nullptr && cooldown->config && !cooldown->config->IsEmpty();
        // An unlimited event counts as having one attempt left, which makes it playable and keeps
        // the clock hidden. It also means that `remaining` can only reach zero when a cooldown
        // exists, so the clock code below may pass it on.
        const int remaining = limited ? cooldown->GetNumActivationsRemaining(now) : 1;
        const bool completed = mobs->IsBountyEventCompleted();
        // A finished event shows no clock even with no attempts left, since waiting would bring
        // nothing more to hunt.
        const bool showClock = remaining <= 0 && !completed;
        if (clock != nullptr) {
            clock->GetNode().SetActive(showClock);
            if (showClock) {
                clock->UpdateTime(SchedulerAndCooldownManager::GetTimeUntilNextBuffer(cooldown.get(), now),
                                  &CooldownClockLock::SingleLineFormat);
            }
        }
        // One unbeaten encounter whose start product the player can afford once is enough for the
        // pass hint, so the search stops at the first.
        for (const std::shared_ptr<LiveEventEncounterProgressionData>& encounter : mobs->encounters) {
            if (encounter == nullptr || encounter->numCompleted > 0 || !encounter->bounty ||
                config.bounties == nullptr) {
                continue;
            }
            const BountyConfig* bounty = config.bounties->GetBounty(encounter->bounty->bountyProgressId);
            if (bounty != nullptr && record.items.CanAffordProduct(bounty->startEncounterProduct.get(), 1)) {
                canPlayWithPasses = true;
                break;
            }
        }
        if (canPlayWithPassesGroup) {
            canPlayWithPassesGroup->SetActive(showClock && canPlayWithPasses);
        }
        return remaining > 0;
    }

    TimeUntilTimerReady wait = TimeUntilTimerReady::MaxValue();
    const bool canPlay = CanPlayProgressionBountiesNow(wait, canPlayWithPasses, record, config);
    if (clock != nullptr) {
        clock->GetNode().SetActive(!canPlay);
        if (!canPlay) {
            clock->UpdateTime(wait, &CooldownClockLock::SingleLineFormat);
        }
    }
    if (canPlayWithPassesGroup) {
        canPlayWithPassesGroup->SetActive(!canPlay && canPlayWithPasses);
    }
    return canPlay;
}

// Combines two limits: the shared energy and each bounty's own cooldown. `shortest` is meant to be
// read only when the result is false; on true it may still hold the wait of some other bounty, or
// the maximum.
bool GameModesMenuBountySection::CanPlayProgressionBountiesNow(TimeUntilTimerReady& shortest, bool& canPlayWithPasses,
                                                               const UserProgressionData& record,
                                                               const GameConfig& config) {
    canPlayWithPasses = false;
    const DateTime now = TimeManager::ServerTimeUtc();
    TimeUntilTimerReady energyWait = TimeUntilTimerReady::MaxValue();
    const BountiesProgressionData& bounties = record.bounties;
    bool hasEnergy = true;
    if (bounties.RequiresEnergyToPlay() && !bounties.HasEnoughEnergyToPlay()) {
        hasEnergy = false;
        energyWait = bounties.GetTimeUntilNextAttempt();
    }

    shortest = TimeUntilTimerReady::MaxValue();
    bool anyPlayable = false;
    if (config.bounties != nullptr) {
        for (const BountyConfig* bountyConfig : config.bounties->GetBounties(true)) {
            const std::shared_ptr<BountyProgressionData> bounty =
                bounties.GetBounty(bountyConfig->bountyProgressId, false);
            if (bounty == nullptr) {
                continue;
            }
            const GeneralCooldownData* cooldown = bounty->startEncounterCooldown.get();
            const TimeUntilTimerReady slotWait = SchedulerTools::GetTimeToNextSlotStart(
                cooldown != nullptr ? cooldown->resetScheduler.get() : nullptr, now);
            const bool canActivate = cooldown == nullptr || SchedulerAndCooldownManager::CanActivate(cooldown, now);
            // A bounty that could be started has no cooldown to wait for. The maximum value keeps
            // it from winning the Min below.
            const TimeUntilTimerReady wait = canActivate ? TimeUntilTimerReady::MaxValue() : slotWait;
            const bool unlocked = IsCollectionLockUnlockedOrUnlockable(*bounty, record);
            const bool setDone = bounty->IsCurrentSetCompleted();
            // The cooldown is left out on purpose of this test: a pass matters exactly when the
            // bounty cannot be started for free, but a completed set offers nothing to spend it
            // on.
            if (!setDone && record.items.CanAffordProduct(bountyConfig->startEncounterProduct.get(), 1)) {
                canPlayWithPasses = true;
            }
            anyPlayable = anyPlayable || (unlocked && !setDone && canActivate);
            // Only unlocked bounties that cannot be hunted now compete for the nearest wait. With
            // cooldowns of 5 and 3 hours, `shortest` ends at 3 hours.
            if (unlocked && (setDone || !canActivate)) {
                shortest = TimeUntilTimerReady::Min(shortest, wait);
            }
        }
    }

    if (hasEnergy) {
        if (anyPlayable) {
            return true;
        }
    } else {
        // Without energy, a bounty that is otherwise ready waits for energy alone. If none is
        // ready, both limits must pass, so the longer one counts: a 3-hour cooldown and 2 hours
        // until energy give 3 hours.
        shortest = anyPlayable ? energyWait : TimeUntilTimerReady::Max(shortest, energyWait);
    }
    // Reached when nothing can be started at once. A 3-hour wait returns false and the clock shows
    // it; a wait still at the maximum, as when no bounty has a cooldown running, returns true.
    return shortest.timeLeft > kNothingToWaitFor;
}

// An empty result means that no eligible bounty has anything left today, which UpdateState uses to
// choose between its two reward groups.
std::vector<ItemAmountConfig> GameModesMenuBountySection::GetRewardsLeftForUnlockedOrUnlockableBounties(
    const UserProgressionData& record) {
    std::vector<ItemAmountConfig> rewards;
    for (const std::shared_ptr<BountyProgressionData>& bounty : record.bounties.bounties) {
        if (bounty != nullptr && IsCollectionLockUnlockedOrUnlockable(*bounty, record)) {
            ItemAmountUtil::AddItems(rewards, bounty->GetTodaysRemainingReward());
        }
    }
    return rewards;
}

// Passes on the first condition that holds: the lock for the bounty's rarity is open, the bounty
// has no availability lock, or the player's units already meet that lock's collection requirement.
// The last case is the "unlockable" one, where the rarity lock itself is still closed.
bool GameModesMenuBountySection::IsCollectionLockUnlockedOrUnlockable(const BountyProgressionData& bounty,
                                                                      const UserProgressionData& record) {
    if (LockProgression::IsCollectionLockUnlocked(record,
                                                  FtueProgressionData::GetBountiesRarityLockStep(bounty.rarity))) {
        return true;
    }
    const BountyConfig* config = bounty.bountyConfig;
    if (config == nullptr || !config->availabilityLock) {
        return true;
    }
    const std::optional<LineupFiltersConfig>& requirements = config->availabilityLock->collectionRequirements;
    return record.units.HasReachedCollectionRequirement(requirements ? &*requirements : nullptr);
}

void GameModesMenuBountySection::UpdateFleeText(const LiveEventProgressionData& activeEvent) {
    if (!bountiesResetText) {
        return;
    }
    // A captured gang no longer flees, so the countdown is blanked.
    if (activeEvent.IsBountyEventCompleted()) {
        bountiesResetText->SetText(std::string());
        return;
    }
    bountiesResetText->SetText(
        LocalizationUtil::GetString2("term:bounties/bounty_crime_family_will_flee")
            .Replace("time_left", TimeStringUtil::GetPrimaryTimeLeft(activeEvent.GetTimeUntilEnd().timeLeft))
            .ToString());
}

void GameModesMenuBountySection::OnButtonPressed() {
    GameModesMenu* screen = MainScreen(menuReference.menuSystems);
    if (screen == nullptr) {
        return;
    }
    // The panel's role decides, not whether an event is running, so a tap on the mob panel leads
    // to the mobs in either case.
    if (isMobs) {
        screen->ToBountyMob();
    } else {
        screen->ToBounties(Rarity::Poor);
    }
}

}  // namespace grix
