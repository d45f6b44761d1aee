#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Require.h"
#include "base/Tracked.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/events/GlobalEvents.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "features/store/screens/GameModeStorePopup.h"
#include "features/tournaments/screens/PvpTournamentMenu.h"
#include "features/units/logic/UnitProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "tools/qa/lessons/LessonWalk.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/MenuSystems.h"

namespace grix::lessons {
namespace {

/// The developers' time travel to that long after the start of the coming week, on the device and on the back end,
/// and the game's full state then, as the player finds it on coming back to the game: the week's tournament runs from
/// Monday for six days, its boss arena from Wednesday for three.
void TravelIntoTheNextWeek(ScreenSampleContext& context, TimeSpan into) {
    const DateTime firstMonday(2024, 1, 1, 0, 0, 0);
    const int64_t weeks = static_cast<int64_t>((TimeManager::ServerTimeUtc() - firstMonday).TotalDays() / 7) + 1;
    SampleData::TravelTo(context, firstMonday + TimeSpan::FromDays(static_cast<double>(weeks * 7)) + into);
    Tracked listener;
    bool synced = false;
    GlobalEvents::onGameStateSynced.Subscribe(&listener, [&synced] { synced = true; });
    context.progression.gameServices.SyncGameState();
    if (!QaClient::StepUntil([&synced] { return synced; }, kPatience)) {
        throw std::runtime_error("the game's state did not come after the time travel");
    }
}

/// A player of the arena's level, far enough in the campaign for the week's tournament, with creatures enough to join
/// it, on the tournament's second day, as the device holds it from the back end.
void InTheWeeksTournament(ScreenSampleContext& context) {
    EveryModeOpen(context);
    SampleData::ReadyForTheArena(context);
    UserProgressionData& player = context.progression.userProgressionData;
    for (const UnitTypeConfig* unit : context.content.playerUnits) {
        if (HeroChallengeProgressionData::HasEnoughUnitsToJoin(context.content, player.units.units)) {
            break;
        }
        if (unit != nullptr && unit->available && !player.units.HasCollectedUnit(unit)) {
            context.progression.unitProgression->Cheat_SummonUnit(unit, true, true);
        }
    }
    TravelIntoTheNextWeek(context, TimeSpan::FromHours(36));
    if (!QaClient::StepUntil([&player] { return player.liveEvents.IsHeroChallengeUnlockedAndEventAvailable(); },
                             kPatience)) {
        throw std::runtime_error("the week's tournament did not come to the device");
    }
}

/// What a player far enough for every mode has had: every place's lesson on the map and the lessons of the week's
/// events on the list of game modes and in the bounty event's menus.
std::vector<FtueStep> TheWeeksEventsTold() {
    std::vector<FtueStep> shown = AllPlacesShownBut(FtueStep::None);
    shown.insert(shown.end(),
                 {FtueStep::BountyLiveEventAppearedTutorialShownLwp, FtueStep::BountyMobOverviewMenuTutorialShown,
                  FtueStep::BountyLiveEventInMenuTutorialShownLwp});
    return shown;
}

/// A tap on the tournament menu's coin store.
std::string TapTheTournamentsStore(QaClient& client) {
    const PvpTournamentMenu* menu = client.Menus().GetPvpTournamentMenu(false);
    if (menu == nullptr || !menu->IsOpen()) {
        return "the tournament's menu is not open";
    }
    if (!menu->storeButton || !TapOn(menu->storeButton->GetNode())) {
        return "the tournament's store is not on the screen";
    }
    return "";
}

/// The lessons of the boss arena, the festival and the hero challenge.
const WaysOf kWays{
    {
        // The week's tournament on the list of game modes: its panel is lit and its tap opens the tournament, whose
        // join view tells how to enter; the player, who holds its coins, then opens its store.
        {.name = "the hero challenge",
         .lessons = {"heroChallengeOnGMS", "heroChallengeEnterChallenge", "gameModeStoreTutorial"},
         .people = true,
         .shown = TheWeeksEventsTold(),
         .member = "guild000",
         .start =
             [](ScreenSampleContext& context) {
                 InTheWeeksTournament(context);
                 SampleData::GiveAtLeast(context, context.content.GetItem("currency_herochallenge_epic", false), 10);
             },
         .then = {TapTheTournamentsStore}},
    },
    {
        {"festivalBossArenaPreGameTutorial", "a festival boss's pre-game screen, its first boss beaten"},
        {"bossArenaMenuTutorial", "the boss arena's menu with an event"},
        {"bossArenaMenuNoEventTutorial", "the boss arena's menu with no event, whose place the map shows without one"},
        {"bossArenaMenuFailedTutorial", "the boss arena's menu after a failed event"},
        {"bossArenaMenuMissedTutorial", "the boss arena's menu after a missed event"},
        {"festivalEventStartedTutorial", "a festival's grounds, as it starts"},
        {"festivalBossArenaStartedTutorial", "a festival's boss arena, its first boss open"},
        {"festivalBossArenaBossDefeatedTutorial", "a festival's boss arena, its first boss defeated"},
    }};

}  // namespace
}  // namespace grix::lessons
