#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "content/GameConfig.h"
#include "engine/ui/controls/Button.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/guild/screens/GuildMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progression/UserProgression.h"
#include "support/tools/JoinAsAMember.h"
#include "support/tools/TestGrixServer.h"
#include "tools/qa/screens/GuildLessonByTaps.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "tools/qa/screens/ScreenTour.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

using State = WorldFtueTutorialManager::TutorialState;

constexpr const char* kGuild = "guild000";
// Real seconds: the client and the back end run at the machine's pace, which a loaded machine slows many times over.
constexpr float kPatience = 30;

// A new player who reaches the hero level that opens guilds and goes to the guild meets the guild's lesson,
// and passes it by taps: its introduction's close, then the first guild that the back end recommends, whose sheet
// opens with its Join. The lesson then stays done.
TEST(GuildLessonWithTheBackEnd, ANewPlayersFirstVisitPassesTheLessonByTapsOnItsCloseAndOnAGuild) {
    TestGrixServer backEnd;
    std::string passed = "not played";
    bool guildOpened = false;
    bool again = true;
    {
        QaClient client({.server = backEnd.Url()});
        if (client.Start()) {
            ScreenSampleContext context = client.Context();
            SampleData::RaiseHeroLevel(context, 8);
            SampleData::PastTheFirstLessons(context);
            MenuSystems& menus = client.Menus();
            WorldMenu& shell = *menus.WorldMenu();
            shell.Show(nullptr);
            QaClient::StepSeconds(1);

            const auto guildOpen = [&] {
                const GuildMenu* shown = menus.GetGuildMenu(false);
                return shown != nullptr && shown->IsOpen();
            };
            // The bottom bar's way to the guild; the walk of two players taps the button itself.
            menus.MainNavigationMenus()->ToGuild();
            guildOpened = QaClient::StepUntil(guildOpen, kPatience);
            if (guildOpened) {
                passed = GuildLessonByTaps::Pass(client, kPatience);
            }
            again = client.Progression().ftueProgression->ShowGuildsTutorial();
        }
    }
    ASSERT_TRUE(guildOpened) << "the bottom bar's Guild opens the guild screen";
    EXPECT_EQ(passed, "");
    EXPECT_FALSE(again) << "the lesson is not due again";
}

// A member who holds guild coins is shown the guild's store on the guild screen: the lesson lights the store's button,
// and a tap on its close ends it. It stays until the store itself is opened, which then marks it done.
TEST(GuildLessonWithTheBackEnd, AMemberWithGuildCoinsIsShownTheStoresButtonAndGoesOnByTheClose) {
    TestGrixServer backEnd;
    std::string joined = "not asked";
    bool shown = false;
    bool lit = false;
    bool closed = false;
    {
        QaClient client({.server = backEnd.Url()});
        if (client.Start()) {
            joined = JoinAsAMember(client, 8, kGuild, kPatience);
            ScreenSampleContext context = client.Context();
            SampleData::GiveAtLeast(context, context.content.standardItems.guildCurrency, 10);
            MenuSystems& menus = client.Menus();
            menus.WorldMenu()->Show(nullptr);
            menus.MainNavigationMenus()->ToGuild();
            const WorldFtueTutorialManager& director = *menus.WorldMenu()->GetWorldFtueTutorialManager();
            shown = QaClient::StepUntil(
                [&] { return director.GetTutorialState() == State::ShowingGuildMenuStoreTutorial; }, kPatience);
            QaClient::StepSeconds(2);
            const BasicPopupContainer* lesson = director.GetCurrentTutorial();
            lit = shown && lesson != nullptr && !lesson->IsMissingAnchor();
            const TutorialPopup* popup = lesson != nullptr ? lesson->GetTutorialPopup() : nullptr;
            if (popup != nullptr && !popup->Popups().empty() && popup->Popups().back()->closeButton.Get()) {
                if (const std::optional<Vector2> point =
                        ScreenTour::ScreenPointOf(popup->Popups().back()->closeButton->GetNode())) {
                    ScreenTour::Tap(*point);
                }
            }
            closed = QaClient::StepUntil([&] { return lesson == nullptr || !lesson->IsOpen(); }, kPatience);
        }
    }
    EXPECT_EQ(joined, "");
    ASSERT_TRUE(shown) << "the guild screen shows the store's lesson to a member with guild coins";
    EXPECT_TRUE(lit) << "the lesson finds the store's button";
    EXPECT_TRUE(closed) << "a tap on its close ends the popup";
}

}  // namespace
}  // namespace grix
