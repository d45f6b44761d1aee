/*
 * Drives the treasure caves' slot and the panels inside it. The slot's Init prepares its three
 * panels, and its Setup picks the wide or the split layout and refreshes the panels in view. Each
 * panel then renews itself from OnFrame by its own timer: UpdatePlayable gathers the facts through
 * CanPlayNow, and UpdateState turns them into visible groups. The panels read the player's record
 * afresh on each refresh and keep no result between two of them.
 */
#include "features/gamemodes/screens/GameModesMenuTreasureCavesSection.h"

#include <algorithm>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/modes/TreasureCavesConfig.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/energy/logic/EnergyProviders.h"
#include "features/gamemodes/screens/GameModeUnlockSequence.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/gamemodes/screens/GameModesMenuSectionUtil.h"
#include "progress/UserProgressionData.h"
#include "progress/caves/TreasureCaveProgressionData.h"
#include "progress/caves/TreasureCavesProgressionData.h"
#include "progress/cooldowns/TimeUntilTimerReady.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/locations/LocationState.h"
#include "progress/locations/LocationStateResolver.h"
#include "progression/UserProgression.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/widgets/reddots/RedDot.h"
#include "ui/widgets/templates/BlueprintPlaceholderUtil.h"
#include "ui/widgets/timers/CooldownClock.h"

namespace grix {
namespace {

// A wait longer than this is no wait at all: a cave that never comes back does not hold the clock.
const TimeSpan kLongestWait = TimeSpan::FromDays(999);
// Opacity of a panel where the player can neither start nor simulate; otherwise the panel is fully
// opaque.
constexpr float kClosedAlpha = 0.8f;

}  // namespace

// The panel of the caves or of their event

void GameModesMenuTreasureCavesSubSection::Describe(Archive& archive) {
    GRIX_FIELDS(archive, fadeGroup, openText, closedText, cooldownClockHolder, canPlayWithPassesGroup, playPassIcon,
                unlockSequence, canSimulateGroup);
    GRIX_METHODS(archive, OnButtonPressed);
}

void GameModesMenuTreasureCavesSubSection::Init(const MenuReference& menuReference, bool emberstoneEvent) {
    userProgressionData =
        menuReference.userProgression != nullptr ? &menuReference.userProgression->userProgressionData : nullptr;
    gameConfig = menuReference.gameConfig;
    menuSystems = menuReference.menuSystems;
    isEmberstoneEvent = emberstoneEvent;
    cooldownClock = cooldownClockHolder->Get<CooldownClockLock>();
    if (cooldownClock) {
        cooldownClock->GetNode().SetActive(false);
    }
    // The location decides later whether the mode counts as reached. Without a config it stays
    // null, but UpdatePlayable then returns before using it.
    if (gameConfig != nullptr) {
        GameModesMenuSectionUtil::ShowItemIcon(playPassIcon.Get(), gameConfig->standardItems.treasureCavesPlayPass);
        location = isEmberstoneEvent ? gameConfig->standardLocations.treasureCavesLive
                                     : gameConfig->standardLocations.treasureCaves;
    }
}

void GameModesMenuTreasureCavesSubSection::OnFrame() {
    if (updateCanPlayTimer.IsScheduled(engine::Time::Delta())) {
        UpdatePlayable();
    }
}

// Changes nothing until the record, the config and a start cooldown with a duration are all
// present; until then the panel keeps its last look.
void GameModesMenuTreasureCavesSubSection::UpdatePlayable() {
    if (userProgressionData == nullptr || gameConfig == nullptr) {
        return;
    }
    const std::optional<GeneralCooldownData>& attempts = userProgressionData->treasureCaves.startEncounterCooldown;
    if (!attempts || !attempts->config || !attempts->config->duration) {
        return;
    }
    TimeUntilTimerReady shortest = TimeUntilTimerReady::MaxValue();
    bool canPlayWithPasses = false;
    bool canSimulate = false;
    bool canStart = CanPlayNow(shortest, canPlayWithPasses, canSimulate, *userProgressionData, *gameConfig);
    const bool reached = location != nullptr && userProgressionData->locationStateResolver
                                                    .GetLocationState(*location, TimeManager::ServerTimeUtc(), false)
                                                    ->reached;
    // CanPlayNow leaves the maximum in place when no unlocked cave has a wait within the limit,
    // which includes having no unlocked cave. The panel then counts as open instead of showing a
    // clock that would hardly move.
    if (shortest.timeLeft > kLongestWait) {
        canStart = true;
    }
    UpdateState(reached, canStart, canPlayWithPasses, canSimulate, shortest);
}

bool GameModesMenuTreasureCavesSubSection::CanPlayNow(TimeUntilTimerReady& shortestTimeUntilPlay,
                                                      bool& canPlayWithPasses, bool& hasSimulateableRarity,
                                                      const UserProgressionData& record, const GameConfig& config) {
    // The outputs are reset first, so that even the early return for a missing caves config leaves
    // them defined.
    shortestTimeUntilPlay = TimeUntilTimerReady::MaxValue();
    canPlayWithPasses = false;
    hasSimulateableRarity = false;
    const TreasureCavesProgressionData& caves = record.treasureCaves;

    // Caves that ask for no energy count as having enough, so the energy wait below matters only
    // when energy is both required and short.
    const bool hasEnergy = !caves.RequiresEnergyToPlay() || caves.HasEnoughEnergyToPlay();
    TimeUntilTimerReady energyWait{TimeSpan::Zero(), TimeSpan::MaxValue()};
    if (!hasEnergy) {
        const GeneralCooldownDataEnergyProvider energy(caves.startEncounterCooldown);
        const std::optional<CooldownConfig>& cooldown =
            caves.startEncounterCooldown ? caves.startEncounterCooldown->config : std::nullopt;
        // Pairs the time until the next energy with the cooldown's full duration, or with zero if
        // none is configured.
        energyWait = {energy.GetTimeUntilNext(),
                      cooldown && cooldown->duration ? *cooldown->duration : TimeSpan::Zero()};
    }

    const DateTime now = TimeManager::ServerTimeUtc();
    bool anyPlayable = false;
    if (config.treasureCaves == nullptr) {
        return false;
    }
    for (const TreasureCaveConfig* cave : config.treasureCaves->GetTreasureCaves(true)) {
        const std::shared_ptr<TreasureCaveProgressionData> progress =
            caves.GetTreasureCave(cave->treasureCaveProgressId);
        // Caves without a record or still locked add nothing: neither a wait, nor a pass, nor a
        // simulation.
        if (progress == nullptr || !progress->IsCaveUnlocked()) {
            continue;
        }
        const bool hasAttempts = progress->GetAttemptsLeft() > 0;
        const bool onCooldown = progress->IsOnCooldown(now);
        const bool canSim = progress->CanSimulateOnCurrentSet();
        // Simulating needs an attempt and no running cooldown, but energy is left out of the test,
        // unlike in the one for starting a cave below.
        hasSimulateableRarity = hasSimulateableRarity || (hasAttempts && canSim && !onCooldown);
        // One affordable cave is enough, whatever its own attempts or cooldown; UpdateState
        // decides whether the hint is of use.
        if (cave->startEncounterProduct != nullptr && record.items.CanAffordProduct(*cave->startEncounterProduct, 1)) {
            canPlayWithPasses = true;
        }
        // Both the cooldown and the next attempt must be waited out, so the longer one counts: 10
        // and 30 minutes give 30. If energy is short for 45 minutes and the cave cannot be
        // simulated, the wait becomes 45.
        TimeUntilTimerReady wait = TimeUntilTimerReady::Max(progress->GetTimeUntilCooldownEnds(),
                                                            progress->GetTimeUntilNextAttemptIgnoreCooldown());
        if (!hasEnergy && !canSim) {
            wait = TimeUntilTimerReady::Max(wait, energyWait);
        }
        anyPlayable = anyPlayable || (hasAttempts && !onCooldown && hasEnergy);
        // Waits beyond the limit are left out of the minimum. Waits of 5 hours, 2 hours and 2000
        // days give 2 hours; the last one alone would leave the maximum in place.
        if (wait.timeLeft <= kLongestWait) {
            shortestTimeUntilPlay = TimeUntilTimerReady::Min(shortestTimeUntilPlay, wait);
        }
    }
    return anyPlayable;
}

// The closed text, the clock and both hints need a mode that is reached but cannot be started. If
// a pass and a simulation are both possible, only the pass hint shows, without clock or closed
// text. With a pass alone, the clock stands beside the hint; with neither, the clock stands beside
// the closed text.
void GameModesMenuTreasureCavesSubSection::UpdateState(bool reached, bool canStart, bool canPlayWithPasses,
                                                       bool canSimulate, const TimeUntilTimerReady& cooldownTime) {
    const bool waiting = reached && !canStart;
    if (fadeGroup) {
        // An affordable pass does not brighten the panel; only starting or simulating does.
        fadeGroup->SetAlpha(canStart || canSimulate ? 1.0f : kClosedAlpha);
    }
    if (closedText) {
        closedText->SetActive(waiting && !canSimulate && !canPlayWithPasses);
    }
    if (openText) {
        openText->SetActive(canStart);
    }
    if (cooldownClock) {
        cooldownClock->GetNode().SetActive(waiting && !canSimulate);
        // The time is updated even while the clock is hidden, so it is current when the clock
        // appears.
        cooldownClock->UpdateTime(cooldownTime.timeLeft, &CooldownClockLock::SingleLineFormat);
    }
    if (canPlayWithPassesGroup) {
        canPlayWithPassesGroup->SetActive(waiting && canPlayWithPasses);
    }
    if (canSimulateGroup) {
        canSimulateGroup->SetActive(waiting && canSimulate && !canPlayWithPasses);
    }
}

void GameModesMenuTreasureCavesSubSection::OnButtonPressed() {
    MainNavigationMenus* navigation = menuSystems != nullptr ? menuSystems->MainNavigationMenus() : nullptr;
    GameModesMenu* screen = navigation != nullptr ? navigation->GetPlayArea() : nullptr;
    if (screen == nullptr) {
        return;
    }
    // The flag given to Init picks the destination, so the same panel class serves both modes.
    if (isEmberstoneEvent) {
        screen->ToTreasureCavesLive();
    } else {
        screen->ToTreasureCaves();
    }
}

// The slot

void GameModesMenuTreasureCavesSection::Describe(Archive& archive) {
    GRIX_FIELDS(archive, normalSection, smallNormalSection, smallLiveSection, redDot, normalPanelGroup,
                splitPanelGroup);
}

void GameModesMenuTreasureCavesSection::Init(const MenuReference& menuReference, const std::string& assetBundleGroup) {
    GameModesMenuGameModeSection::Init(menuReference, assetBundleGroup);
    userProgressionData =
        menuReference.userProgression != nullptr ? &menuReference.userProgression->userProgressionData : nullptr;
    // All three panels are prepared whatever the layout, so that Setup can change between them
    // later without another Init.
    normalSection->Init(menuReference, false);
    smallNormalSection->Init(menuReference, false);
    smallLiveSection->Init(menuReference, true);
}

void GameModesMenuTreasureCavesSection::Setup() {
    if (userProgressionData == nullptr) {
        return;
    }
    const std::shared_ptr<LiveEventProgressionData> liveEvent =
        userProgressionData->liveEvents.GetFirstActiveLiveEventForType(LiveEventType::TreasureCaves);
    // An event that is listed as active but has not started yet keeps the wide panel. The panels'
    // own refresh does not touch the layout, so a start or an end shows when Setup runs again.
    const bool split = liveEvent != nullptr && liveEvent->IsActiveAndStarted();
    normalPanelGroup->SetActive(!split);
    splitPanelGroup->SetActive(split);
    // Only the panels in view are refreshed at once, so that they do not wait for their first
    // timer tick with old contents.
    if (split) {
        smallNormalSection->UpdatePlayable();
        smallLiveSection->UpdatePlayable();
    } else {
        normalSection->UpdatePlayable();
    }
    if (redDot) {
        redDot->GetNode().SetActive(true);
        redDot->InitGameModesMenu(&userProgressionData->treasureCaves);
    }
}

GameModeUnlockSequence* GameModesMenuTreasureCavesSection::GetActiveGameModeUnlockSequence() {
    if (!GetNode().IsActive()) {
        return nullptr;
    }
    if (normalPanelGroup->IsActive()) {
        return normalSection->GetUnlockSequence();
    }
    // In the split layout the sequence comes from the caves' small panel; the event's panel is not
    // asked for one. A slot that is itself inactive has already returned null.
    if (splitPanelGroup->IsActive()) {
        return smallNormalSection->GetUnlockSequence();
    }
    return nullptr;
}

}  // namespace grix
