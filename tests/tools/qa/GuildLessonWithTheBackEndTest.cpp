#include <string>

#include <gtest/gtest.h>

#include "features/ftue/logic/FtueProgression.h"
#include "features/guild/screens/GuildMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progression/UserProgression.h"
#include "support/tools/TestGrixServer.h"
#include "tools/qa/screens/GuildLessonByTaps.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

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

}  // namespace
}  // namespace grix
