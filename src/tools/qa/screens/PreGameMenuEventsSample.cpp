#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/time/TimeManager.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/pregame/screens/PreGameMenuEventContents.h"
#include "features/units/logic/UnitProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/units/UnitUtils.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

constexpr int64_t kHourMs = 60LL * 60 * 1000;

/// The pre-game screen of the first encounter of a catalogue event that started an hour ago and runs a day more, with
/// as many of its start attempts spent a moment ago.
PreGameMenu& ShowEventEncounter(ScreenSampleContext& context, const std::string& configId, int attemptsSpent = 0) {
    SampleData::ReachTheEvents(context);
    const int64_t nowMs = TimeManager::ServerTimeUtc().ToUnixMilliseconds();
    const std::shared_ptr<LiveEventProgressionData> event =
        SampleData::CatalogueEvent(context, configId, nowMs - kHourMs, nowMs + 24 * kHourMs);
    for (int spent = 0; spent < attemptsSpent; ++spent) {
        if (event->startEncounterCooldown == nullptr) {
            throw std::runtime_error("the event has no start attempts to spend: " + configId);
        }
        event->startEncounterCooldown->ActivateCooldown(TimeManager::CurrentClientTimeUtc());
    }
    SampleData::StartUnits(context);
    std::shared_ptr<Encounter> encounter =
        context.progression.userProgressionData.liveEvents.CreateEncounter(event.get(), 0);
    if (encounter == nullptr) {
        throw std::runtime_error("the event has no encounter to play: " + configId);
    }
    // The strongest creatures in the line-up, as auto-pick puts them.
    UserProgression& player = context.progression;
    player.unitProgression->SetLineup(
        UnitUtils::GetMostPowerfulLineup(&encounter->simpleLineupRestriction, context.content,
                                         player.userProgressionData, encounter.get(), nullptr),
        event.get(), *encounter);
    // The screen opens over the map and shows its top bar, where the energy or passes that Play costs stand.
    context.menus.TopBar()->Show();
    PreGameMenu& menu = *context.menus.GetPreGameMenu();
    menu.Show(encounter, {}, {}, {}, false, false);
    return menu;
}

/// A rare treasure hunt of the first world at the gnome's first level: what a fight pays, and the best so far.
const ScreenSampleRegistration treasureHunt(
    {.name = "PreGameMenu.TreasureHunt", .show = [](ScreenSampleContext& context) -> IMenuView& {
         PreGameMenu& menu = ShowEventEncounter(context, "eventconfig_treasurehunt_rare_w1_0120");
         if (menu.GetTreasureHuntContent() == nullptr) {
             throw std::runtime_error("the pre-game screen shows no treasure-hunt block");
         }
         return menu;
     }});

/// The same hunt's overview of its gnome levels, as its Levels button opens it.
const ScreenSampleRegistration treasureHuntLevels(
    {.name = "PreGameMenu.TreasureHuntLevels",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         PreGameMenu& menu = ShowEventEncounter(context, "eventconfig_treasurehunt_rare_w1_0120");
         PregameMenu::TreasureHuntContent* hunt = menu.GetTreasureHuntContent();
         if (hunt == nullptr) {
             throw std::runtime_error("the pre-game screen shows no treasure-hunt block");
         }
         hunt->OnShowRewardOverviewButton();
         if (!hunt->IsShowingRewardOverview()) {
             throw std::runtime_error("the treasure hunt's overview did not open");
         }
         return menu;
     },
     .settleSeconds = 1});

/// A rainbow rift of the first world, with its mission and treasure.
const ScreenSampleRegistration rainbowEvent({.name = "PreGameMenu.RainbowEvent",
                                             .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                 PreGameMenu& menu = ShowEventEncounter(context, "eventconfig_rainbow");
                                                 if (menu.GetRainbowEventContent() == nullptr) {
                                                     throw std::runtime_error(
                                                         "the pre-game screen shows no rainbow block");
                                                 }
                                                 return menu;
                                             }});

/// The rainbow rift with one of its three attempts spent: the pip that refills shows the wait until it comes back.
const ScreenSampleRegistration rainbowEventRefilling({.name = "PreGameMenu.RainbowEvent.Refilling",
                                                      .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                          return ShowEventEncounter(context, "eventconfig_rainbow", 1);
                                                      }});

/// The first cave of a treasure-caves event, a third of its finds gathered.
const ScreenSampleRegistration treasureCavesEvent(
    {.name = "PreGameMenu.TreasureCavesEvent", .show = [](ScreenSampleContext& context) -> IMenuView& {
         SampleData::ReachTheEvents(context);
         const int64_t nowMs = TimeManager::ServerTimeUtc().ToUnixMilliseconds();
         const std::shared_ptr<LiveEventProgressionData> event =
             SampleData::CatalogueEvent(context, "eventconfig_treasure_caves", nowMs - kHourMs, nowMs + 24 * kHourMs);
         if (event->treasureCavesEvent) {
             event->treasureCavesEvent->numCollected = event->treasureCavesEvent->GetNumNeededOnCurrentEncounter() / 3;
         }
         return ShowEventEncounter(context, "eventconfig_treasure_caves");
     }});

}  // namespace
}  // namespace grix
