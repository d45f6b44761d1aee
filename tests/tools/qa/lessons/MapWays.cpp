#include <algorithm>
#include <string>
#include <vector>

#include "content/GameConfig.h"
#include "features/units/logic/UnitProgression.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progression/UserProgression.h"
#include "tools/qa/lessons/LessonWalk.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/widgets/buttons/OnlineButton.h"

namespace grix::lessons {
namespace {

/// The map's lessons of a new player's first battles, the list of game modes' and the quests'.
const WaysOf kWays{
    {
        // The list of game modes, opened for the first time: its introduction.
        {.name = "the game modes' introduction",
         .lessons = {"gmsIntroInGms"},
         .onTheMap = true,
         .shown = {FtueStep::CollectionTutorial, FtueStep::FreeChestTutorial, FtueStep::FreeChestTutorialStore,
                   FtueStep::TutorialMenuWorldStep, FtueStep::TutorialMenuTabStep},
         .start = [](ScreenSampleContext&) {},
         .open = [](QaClient& client) { return TapTheBottomBar(client, &WorldMenu::playButton); }},
        // The quest overview, whose button the top bar lights for a player some battles in, and its tab of lessons.
        {.name = "the quests' introduction",
         .lessons = {"goToQuestMenuTutorial", "goToTutorialTabTutorial"},
         .shown = {FtueStep::CollectionTutorial, FtueStep::FreeChestTutorial, FtueStep::FreeChestTutorialStore,
                   FtueStep::GmsIntroShown},
         .start = [](ScreenSampleContext&) {}},
        // A new player's first creatures: the map points at the team, where the third joins the line-up.
        {.name = "the third creature",
         .lessons = {"goToCollectionTutorial", "collectionTutorial"},
         .onTheMap = true,
         .shown = {FtueStep::GmsIntroShown, FtueStep::TutorialMenuWorldStep, FtueStep::TutorialMenuTabStep,
                   FtueStep::FreeChestTutorial, FtueStep::FreeChestTutorialStore},
         .start =
             [](ScreenSampleContext& context) {
                 if (const UnitTypeConfig* third = context.content.standardUnits.thirdUnit) {
                     context.progression.unitProgression->Cheat_SummonUnit(third, true, true);
                 }
             }},
        // The free chests, once their place is won: the map points at the store, and the store at the chest.
        {.name = "the free chest",
         .lessons = {"goToFreeChestTutorial", "freeChestTutorial"},
         .onTheMap = true,
         .shown = {FtueStep::GmsIntroShown, FtueStep::TutorialMenuWorldStep, FtueStep::TutorialMenuTabStep,
                   FtueStep::CollectionTutorial},
         .start = SampleData::UnlockFreeChests},
        // A new player's map, before the second battle: it points at the next place, whose tap opens its battle.
        {.name = "the next battle",
         .lessons = {"locationMarkerTutorial1"},
         .onTheMap = true,
         .pastTheGuidance = false,
         .start = [](ScreenSampleContext&) {}},
        // After the second battle, a reminder of the next one, which leaves the map to the player.
        {.name = "the next battle's reminder",
         .lessons = {"locationMarkerTutorial2"},
         .onTheMap = true,
         .pastTheGuidance = false,
         .start =
             [](ScreenSampleContext& context) {
                 SampleData::WinPlaces(context, {context.content.standardLocations.firstLocation,
                                                 context.content.standardLocations.secondLocation});
             }},
    },
    {
        {"gmsIntroOnMap", "a few battles since the game started, a day after the modes opened"},
        {"dailyQuestStartTutorial", "never due: the daily quest's start is not asked for"},
        {"dailyQuestClaimTutorial", "the top bar's daily quest, done and to claim"},
        {"dailyQuestTutorialInfo", "the quest overview's daily quest"},
        {"dailyQuestClaimTutorial2", "the quest overview's daily quest, done and to claim"},
        {"questsSwitchedForBattlePass", "the quest overview once the early daily quests are done"},
    }};

}  // namespace
}  // namespace grix::lessons
