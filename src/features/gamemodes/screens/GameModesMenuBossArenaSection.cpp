/*
 * Shows the boss arena's slot in the list of game modes and passes a press on it to the callback
 * given to Setup. Init supplies the progression, config and catalogue that the rest reads, so it
 * has to come before Setup. Setup chooses between the locked and the unlocked face, then
 * UpdateState reads the arena's live event and picks the group to show. For a running event it
 * counts the beaten bosses and hands the numbers to ShowActive, which fills in the texts and the
 * bar. UpdateState can be called again by itself to refresh an unlocked slot.
 */
#include "features/gamemodes/screens/GameModesMenuBossArenaSection.h"

#include <algorithm>
#include <utility>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "features/gamemodes/screens/GameModeUnlockSequence.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/gamemodes/screens/GameModesMenuSectionUtil.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/widgets/utils/UIUtilsText.h"

namespace grix {
namespace {

/// The slot of the arena's time in which the last boss fights: from then on the arena closes, whatever the number of
/// its bosses.
constexpr int kClosingSlot = 2;

// Puts the formatted duration in place of the "time" placeholder of the localized `term`; the
// countdown to the start and both slot texts go through here.
std::string EventTimeText(std::string_view term, TimeSpan time) {
    return LocalizationUtil::GetString2(std::string(term))
        .Replace("time", UIUtils::GetEventTimeString(time))
        .ToString();
}

}  // namespace

void GameModesMenuBossArenaSection::Describe(Archive& archive) {
    GRIX_FIELDS(archive, button, lockedRoot, unlockedRoot, eventActiveGroup, noEventActiveGroup, eventActiveSoonGroup,
                progressText, progressFill, countdownText, lockedText, nextFightText, iconText, unlockSequence,
                eventDecorationRoot);
    GRIX_METHODS(archive, OnPressed);
}

// Only stores the pointers and draws nothing; the slot changes with the next Setup.
void GameModesMenuBossArenaSection::Init(UserProgression* progression, const GameConfig* config,
                                         const Universe* catalogue) {
    userProgression = progression;
    gameConfig = config;
    universe = catalogue;
}

// Without a progression the arena counts as locked, so a true result also tells UpdateState that
// `userProgression` may be dereferenced.
bool GameModesMenuBossArenaSection::IsUnlocked() const {
    return userProgression != nullptr && userProgression->userProgressionData.liveEvents.IsBossArenaUnlocked();
}

// Keeps the callback even when Init has not supplied progression and config; in that case the
// nodes stay as they were.
void GameModesMenuBossArenaSection::Setup(std::function<void()> pressed) {
    onPressed = std::move(pressed);
    if (userProgression == nullptr || gameConfig == nullptr) {
        return;
    }
    const bool unlocked = IsUnlocked();
    if (unlocked) {
        GameModesMenuSectionUtil::DecorateForSeasons(userProgression->userProgressionData, universe,
                                                     LocationType::BossArena, eventDecorationRoot.Get());
    }
    lockedRoot->SetActive(!unlocked);
    unlockedRoot->SetActive(unlocked);
    button->SetInteractable(unlocked);
    // Needs no check of the lock here, since UpdateState returns at once for a locked arena.
    UpdateState();
    if (!unlocked) {
        const LocationConfig* arena = gameConfig->standardLocations.bossEvent;
        // Falls back to 0 when the config has no arena or the arena has no unlock criteria, which
        // gives the lock text of the campaign instead of a hero level.
        const int unlocksAt = arena != nullptr && arena->unlockCriteria ? arena->unlockCriteria->minHeroLevel : 0;
        GameModesMenu::SetGameModeLocked(*lockedText, unlocksAt);
    }
}

void GameModesMenuBossArenaSection::UpdateState() {
    if (!IsUnlocked() || gameConfig == nullptr) {
        return;
    }
    const UserProgressionData& record = userProgression->userProgressionData;
    const LocationConfig* arena = gameConfig->standardLocations.bossEvent;
    const std::shared_ptr<LiveEventProgressionData> event = record.liveEvents.GetLiveEventOnLocation(arena);
    if (event == nullptr) {
        eventActiveGroup->SetActive(false);
        eventActiveSoonGroup->SetActive(false);
        noEventActiveGroup->SetActive(true);
        return;
    }
    const bool active = event->IsActiveAndStarted();
    const bool soon = event->WillStartSoon();
    eventActiveGroup->SetActive(active);
    eventActiveSoonGroup->SetActive(soon);
    noEventActiveGroup->SetActive(false);

    if (active) {
        const int bosses = static_cast<int>(event->encounters.size());
        // A null encounter is never counted as beaten but still adds to the total in `bosses`.
        const int beaten = static_cast<int>(std::ranges::count_if(event->encounters, [&](const auto& encounter) {
            return encounter != nullptr && record.locations.HasCompletedEncounterOnce(arena, encounter->encounterIndex);
        }));
        TimeSpan slotTimeLeft;
        const int slot = event->GetCurrentBossArenaTimeSlot(slotTimeLeft);
        ShowActive(beaten, bosses, slot, slotTimeLeft);
    } else if (soon) {
        countdownText->SetText(EventTimeText("term:boss_arena/event_starts_in", event->GetTimeUntilStart()));
        if (unlockSequence) {
            unlockSequence->Idle();
        }
    } else if (unlockSequence) {
        unlockSequence->OnCooldown();
    }
}

void GameModesMenuBossArenaSection::ShowActive(int bossesBeaten, int bosses, int slotIndex, TimeSpan slotTimeLeft) {
    progressText->SetText(LocalizationUtil::GetString2("term:boss_arena/gms_progress_text")
                              .Replace("num_completed", bossesBeaten)
                              .Replace("total", bosses)
                              .ToString());
    // The casts keep the fraction, as 1 of 4 bosses gives 0.25 where integers would give 0; an
    // event without encounters leaves the bar empty instead of dividing by zero.
    progressFill->SetFillAmount(bosses > 0 ? static_cast<float>(bossesBeaten) / static_cast<float>(bosses) : 0.0f);
    if (unlockSequence) {
        unlockSequence->Idle();
    }
    nextFightText->SetText(EventTimeText(
        slotIndex == kClosingSlot ? "term:boss_arena/arena_closes_in" : "term:boss_arena/next_fight_in", slotTimeLeft));
    // Fewer wins than the slot's index means a boss was missed: in slot 1 with 0 beaten the status
    // is defeat, with 1 beaten it is available. Slot 0 can't show defeat.
    iconText->SetText(LocalizationUtil::GetString(bossesBeaten < slotIndex ? "term:boss_arena/status_defeat"
                                                                           : "term:ui/gms_status_available"));
}

void GameModesMenuBossArenaSection::OnPressed() {
    if (onPressed) {
        // Calls a copy, because the callback may lead back to Setup, which would replace
        // `onPressed` while it is still running.
        const auto pressed = onPressed;
        pressed();
    }
}

}  // namespace grix
