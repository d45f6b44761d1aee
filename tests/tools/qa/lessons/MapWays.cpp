#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/quests/QuestInstanceConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/quests/logic/QuestsProgression.h"
#include "features/quests/screens/QuestClaimButton.h"
#include "features/quests/screens/QuestOverviewMenu.h"
#include "features/units/logic/UnitProgression.h"
#include "features/units/screens/CollectionMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progression/UserProgression.h"
#include "tools/qa/lessons/LessonWalk.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "tools/qa/screens/ScreenTour.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/buttons/OnlineButton.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/topbar/TopMenu.h"

namespace grix::lessons {
namespace {

/// A new player's daily quest, its battles played: done on the device and on the back end, which counts it, once the
/// game has started it there.
void TheDailyQuestDone(ScreenSampleContext& context) {
    QuestsProgressionData& quests = context.progression.userProgressionData.quests;
    const auto started = [&quests] {
        const QuestInstancePtr& quest = quests.standardQuests.dailyQuestTutorialQuest;
        return quest != nullptr && quest->progress != nullptr && quest->progress->started &&
               !quest->questStateId.empty();
    };
    if (!QaClient::StepUntil(started, kPatience)) {
        throw std::runtime_error("the game did not start the daily quest");
    }
    context.progression.questsProgression->Cheat_CompleteQuest(quests.standardQuests.dailyQuestTutorialQuest);
    if (!QaClient::StepUntil([&] { return context.progression.ftueProgression->DailyQuestTutorialClaimTime(); },
                             kPatience)) {
        throw std::runtime_error("the daily quest did not come to its claim");
    }
}

/// A tap on the top bar's quest scroll, which opens the quest overview.
std::string TapTheQuestScroll(QaClient& client) {
    const TopBar* bar = client.Menus().TopBar();
    const TopMenu* menu = bar != nullptr ? bar->topMenu.Get() : nullptr;
    if (menu == nullptr || !menu->questMenuButton || !menu->questMenuButton->IsActiveInHierarchy() ||
        !ScreenTour::TapOn(*menu->questMenuButton)) {
        return "the top bar's quest scroll is not on the screen";
    }
    return "";
}

/// A tap on the claim that a quest lights for its lesson, brought into view as a player scrolls the list there.
std::string TapTheLitClaim(QaClient&) {
    for (const QuestClaimButton* claim : engine::Scene::FindComponents<QuestClaimButton>()) {
        if (claim->claimHighlight && claim->claimHighlight->IsActiveInHierarchy() && claim->onlineButton) {
            const Node& button = claim->onlineButton->GetNode();
            ScreenTour::ScrollIntoView(button);
            QaClient::StepSeconds(0.5f);
            return ScreenTour::TapOn(button) ? "" : "the lit claim is not on the screen";
        }
    }
    return "no quest lights its claim";
}

/// The top bar's quest scroll, which its lessons light for their taps; null when the bar does not show it.
const Node* TheQuestScroll(QaClient& client) {
    const TopBar* bar = client.Menus().TopBar();
    const TopMenu* menu = bar != nullptr ? bar->topMenu.Get() : nullptr;
    return menu != nullptr && menu->questMenuButton ? menu->questMenuButton.Get() : nullptr;
}

/// The steps of the map's lessons that a player far enough for the game modes has had, but the list of game modes'
/// introduction.
std::vector<FtueStep> AllButTheModesIntroduction() {
    std::vector<FtueStep> shown = AllPlacesShownBut(FtueStep::GmsIntroShown);
    std::erase(shown, FtueStep::GmsIntroShown);
    return shown;
}

/// The map's lessons of a new player's first battles, the list of game modes' and the quests'.
const WaysOf kWays{
    {
        // The list of game modes, opened for the first time: its introduction.
        {.name = "the game modes' introduction",
         .lessons = {"gmsIntroInGms"},
         .onTheMap = true,
         .shown = UsuallyShownBut(FtueStep::GmsIntroShown),
         .start = [](ScreenSampleContext&) {},
         .open = [](QaClient& client) { return TapTheBottomBar(client, &WorldMenu::playButton); }},
        // The quest overview, whose button the top bar lights for a player some battles in, and its tab of lessons.
        {.name = "the quests' introduction",
         .lessons = {"goToQuestMenuTutorial", "goToTutorialTabTutorial"},
         .shown = {FtueStep::CollectionTutorial, FtueStep::FreeChestTutorial, FtueStep::FreeChestTutorialStore,
                   FtueStep::GmsIntroShown},
         .start = [](ScreenSampleContext&) {},
         // The first asks for the scroll, the second for the quest overview's Tutorials tab.
         .litByCode = {{{"goToQuestMenuTutorial", 0}, TheQuestScroll},
                       {{"goToTutorialTabTutorial", 0},
                        [](QaClient& client) -> const Node* {
                            const QuestOverviewMenu* quests = client.Menus().GetQuestOverviewMenu(false);
                            return quests != nullptr && quests->IsOpen() ? quests->TutorialsTabButton() : nullptr;
                        }}}},
        // A new player's first creatures: the map points at the team, where the third joins the line-up.
        {.name = "the third creature",
         .lessons = {"goToCollectionTutorial", "collectionTutorial"},
         .onTheMap = true,
         .shown = UsuallyShownBut(FtueStep::CollectionTutorial),
         .start = CollectTheThirdCreature,
         // The collection's last step asks for the card of the creature that it names.
         .litByCode = {{{"collectionTutorial", 2},
                        [](QaClient& client) -> const Node* {
                            const MainNavigationMenus* bar = client.Menus().MainNavigationMenus();
                            const CollectionMenu* team = bar != nullptr ? bar->GetTeamMenu() : nullptr;
                            const UnitTypeConfig* named = team != nullptr ? team->WelcomeCreature() : nullptr;
                            return named != nullptr ? team->GetCreatureCell(named->id) : nullptr;
                        }}}},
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
        // The daily quest done: the top bar points at the quest scroll, and the quest overview at the quest's claim.
        {.name = "the daily quest's claim",
         .lessons = {"dailyQuestClaimTutorial", "dailyQuestClaimTutorial2"},
         .start = TheDailyQuestDone,
         .unlitTap = TapTheLitClaim,
         .litByCode = {{{"dailyQuestClaimTutorial", 0}, TheQuestScroll}}},
        // The battle pass begun: the quest overview tells that its quests take the early daily quests' place.
        {.name = "the battle pass's quests",
         .lessons = {"questsSwitchedForBattlePass"},
         .start = [](ScreenSampleContext& context) { SampleData::BattlePass(context, false); },
         .open = TapTheQuestScroll},
        // A day after the list of game modes opened, a battle into the game's run: the map points at Play, and the
        // list of game modes, which Play opens, introduces itself.
        {.name = "the game modes on the map",
         .lessons = {"gmsIntroOnMap"},
         .onTheMap = true,
         .shown = AllButTheModesIntroduction(),
         .start =
             [](ScreenSampleContext& context) {
                 const SampleData::ModesOpening opening =
                     SampleData::WhatOpens(context, {context.content.standardLocations.treasureCaves});
                 SampleData::WinPlaces(context, opening.campaign);
                 SampleData::RaiseHeroLevel(context, opening.heroLevel);
                 FtueProgressionData& ftue = context.progression.userProgressionData.ftue;
                 // The game started again a day after the modes opened, and a battle won since.
                 ftue.OnAppFocus();
                 ftue.gmsUnlockedTime = TimeManager::CurrentClientTimeUtc().AddDays(-1).AddHours(-1);
                 ftue.OnCompleteEncounter(context.content, TimeManager::CurrentClientTimeUtc());
             }},
    },
    {
        {"dailyQuestStartTutorial", "never due: the daily quest's start is not asked for"},
        {"dailyQuestTutorialInfo", "never due: it comes only with the daily quest's start, which is not asked for"},
    }};

}  // namespace
}  // namespace grix::lessons
