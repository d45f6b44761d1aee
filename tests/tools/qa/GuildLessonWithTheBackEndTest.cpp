#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "content/GameConfig.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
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
#include "server/LocalServer.h"
#include "support/tools/JoinAsAMember.h"
#include "support/tools/TestGrixServer.h"
#include "tools/qa/screens/GuildLessonByTaps.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "tools/qa/screens/ScreenTour.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/QuitPopup.h"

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

// On a back end that has no guild yet, the step that asks for a guild's tap has none to point at: it offers its close,
// whose tap ends the lesson, which then stays done, and leaves the guild screen to the player.
TEST(GuildLessonWithTheBackEnd, WithNoGuildListedTheJoinStepIsEndedByItsClose) {
    TestGrixServer backEnd([](LocalServer::Options& options) { options.bots = 0; });
    bool onJoinStep = false;
    bool closeShown = false;
    bool ended = false;
    bool stillOnTheGuild = false;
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
            menus.MainNavigationMenus()->ToGuild();
            const auto lesson = [&]() -> const BasicPopupContainer* {
                const WorldFtueTutorialManager* director = shell.GetWorldFtueTutorialManager();
                return director != nullptr && director->GetTutorialState() == State::ShowingGuildsTutorial
                           ? director->GetCurrentTutorial()
                           : nullptr;
            };
            const auto close = [&]() -> const Node* {
                const BasicPopupContainer* shown = lesson();
                const TutorialPopup* popup = shown != nullptr ? shown->GetTutorialPopup() : nullptr;
                if (popup == nullptr || popup->Popups().empty() ||
                    popup->Popups().back()->closeButton.Get() == nullptr) {
                    return nullptr;
                }
                const Node& node = popup->Popups().back()->closeButton->GetNode();
                return node.IsActiveInHierarchy() ? &node : nullptr;
            };
            const auto tapClose = [&] {
                QaClient::StepSeconds(1);
                const std::optional<Vector2> point =
                    close() != nullptr ? ScreenTour::ScreenPointOf(*close()) : std::nullopt;
                if (point) {
                    ScreenTour::Tap(*point);
                }
            };
            if (QaClient::StepUntil([&] { return lesson() != nullptr && close() != nullptr; }, kPatience)) {
                tapClose();
                onJoinStep = QaClient::StepUntil(
                    [&] { return lesson() != nullptr && lesson()->GetCurrentTutorialModalId() == 1; }, kPatience);
            }
            closeShown = onJoinStep && QaClient::StepUntil([&] { return close() != nullptr; }, kPatience);
            if (closeShown) {
                tapClose();
                ended = QaClient::StepUntil(
                    [&] {
                        const WorldFtueTutorialManager* director = shell.GetWorldFtueTutorialManager();
                        return director != nullptr && !director->IsShowingTutorial();
                    },
                    kPatience);
            }
            const GuildMenu* guild = menus.GetGuildMenu(false);
            stillOnTheGuild = guild != nullptr && guild->IsOpen();
            again = client.Progression().ftueProgression->ShowGuildsTutorial();
        }
    }
    ASSERT_TRUE(onJoinStep) << "the introduction's close leads to the join step";
    ASSERT_TRUE(closeShown) << "with no guild to point at, the join step offers its close";
    EXPECT_TRUE(ended) << "a tap on the close ends the lesson";
    EXPECT_TRUE(stillOnTheGuild) << "the guild screen stays, to found a guild";
    EXPECT_FALSE(again) << "the lesson is not due again";
}

// The back key on the step that asks for a guild's tap leaves the guild screen, as on any of its faces, and the lesson
// goes with it rather than standing over the map; it plays again at the next visit.
TEST(GuildLessonWithTheBackEnd, TheBackKeyOnTheLessonLeavesTheGuildAndTheLessonGoesWithIt) {
    TestGrixServer backEnd;
    bool onSecondStep = false;
    bool left = false;
    bool lessonGone = false;
    bool quitAsked = true;
    bool due = false;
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
            menus.MainNavigationMenus()->ToGuild();
            const auto lessonOn = [&](int step) {
                const WorldFtueTutorialManager* director = shell.GetWorldFtueTutorialManager();
                const BasicPopupContainer* lesson = director != nullptr ? director->GetCurrentTutorial() : nullptr;
                return director != nullptr && director->GetTutorialState() == State::ShowingGuildsTutorial &&
                       lesson != nullptr && lesson->GetCurrentTutorialModalId() == step;
            };
            if (QaClient::StepUntil([&] { return lessonOn(0); }, kPatience)) {
                shell.GetWorldFtueTutorialManager()->GetCurrentTutorial()->CloseAndTrack();
                onSecondStep = QaClient::StepUntil([&] { return lessonOn(1); }, kPatience);
            }
            QaClient::StepSeconds(1);
            engine::Input::Inject(engine::KeyEvent{.key = engine::KeyCode::Escape, .down = true});
            QaClient::Frame();
            engine::Input::Inject(engine::KeyEvent{.key = engine::KeyCode::Escape, .down = false});
            left = QaClient::StepUntil(
                [&] {
                    const GuildMenu* guild = menus.GetGuildMenu(false);
                    return guild == nullptr || !guild->IsOpen();
                },
                kPatience);
            QaClient::StepSeconds(1);
            const WorldFtueTutorialManager* director = shell.GetWorldFtueTutorialManager();
            lessonGone = director == nullptr || !director->IsShowingTutorial();
            const QuitPopup* quit = menus.GetQuitPopup(false);
            quitAsked = quit != nullptr && quit->IsOpen();
            due = client.Progression().ftueProgression->ShowGuildsTutorial();
        }
    }
    ASSERT_TRUE(onSecondStep);
    EXPECT_TRUE(left) << "the back key leaves the guild screen";
    EXPECT_TRUE(lessonGone) << "the lesson does not stay over the map";
    EXPECT_FALSE(quitAsked) << "the back key does not ask to leave the game";
    EXPECT_TRUE(due) << "the lesson plays again at the next visit";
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
