#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/GameConfig.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/guild/screens/GuildMenu.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progression/UserProgression.h"
#include "server/LocalServer.h"
#include "support/tools/JoinAsAMember.h"
#include "support/tools/TestGrixServer.h"
#include "tools/qa/lessons/LessonWalk.h"
#include "tools/qa/screens/GuildLessonByTaps.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/SampleMapScene.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "tools/qa/screens/ScreenTour.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalGroup.h"
#include "ui/framework/ModalManager.h"
#include "ui/framework/QuitPopup.h"
#include "ui/widgets/popups/SimplePopups.h"

namespace grix {
namespace {

using State = WorldFtueTutorialManager::TutorialState;

constexpr const char* kGuild = "guild000";
// Real seconds: the client and the back end run at the machine's pace, which a loaded machine slows many times over.
constexpr float kPatience = 30;

/// A new player at the hero level that opens guilds, past the first lessons, who goes from the shell to the guild by
/// the bottom bar's way (the walk of two players taps the button itself).
void NewPlayerGoesToTheGuild(QaClient& client) {
    ScreenSampleContext context = client.Context();
    SampleData::RaiseHeroLevel(context, 8);
    SampleData::PastTheFirstLessons(context);
    MenuSystems& menus = client.Menus();
    menus.WorldMenu()->Show(nullptr);
    QaClient::StepSeconds(1);
    menus.MainNavigationMenus()->ToGuild();
}

/// The director's guild lesson while it shows; null otherwise.
const BasicPopupContainer* GuildLesson(QaClient& client) {
    const WorldFtueTutorialManager* director = client.Menus().WorldMenu()->GetWorldFtueTutorialManager();
    return director != nullptr && director->GetTutorialState() == State::ShowingGuildsTutorial
               ? director->GetCurrentTutorial()
               : nullptr;
}

/// The close of the lesson's popup, when it shows.
const Node* CloseOf(const BasicPopupContainer* lesson) {
    const TutorialPopup* popup = lesson != nullptr ? lesson->GetTutorialPopup() : nullptr;
    if (popup == nullptr || popup->Popups().empty() || popup->Popups().back()->closeButton.Get() == nullptr) {
        return nullptr;
    }
    const Node& node = popup->Popups().back()->closeButton->GetNode();
    return node.IsActiveInHierarchy() ? &node : nullptr;
}

/// A tap on the close of the lesson's popup once its panels have come in; false when it shows none.
bool TapTheClose(const BasicPopupContainer* lesson) {
    QaClient::StepSeconds(1);
    const Node* close = CloseOf(lesson);
    const std::optional<Vector2> point = close != nullptr ? ScreenTour::ScreenPointOf(*close) : std::nullopt;
    if (!point) {
        return false;
    }
    ScreenTour::Tap(*point);
    return true;
}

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
            NewPlayerGoesToTheGuild(client);
            const auto guildOpen = [&] {
                const GuildMenu* shown = client.Menus().GetGuildMenu(false);
                return shown != nullptr && shown->IsOpen();
            };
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
            NewPlayerGoesToTheGuild(client);
            MenuSystems& menus = client.Menus();
            WorldMenu& shell = *menus.WorldMenu();
            const auto lesson = [&] { return GuildLesson(client); };
            if (QaClient::StepUntil([&] { return CloseOf(lesson()) != nullptr; }, kPatience)) {
                TapTheClose(lesson());
                onJoinStep = QaClient::StepUntil(
                    [&] { return lesson() != nullptr && lesson()->GetCurrentTutorialModalId() == 1; }, kPatience);
            }
            closeShown = onJoinStep && QaClient::StepUntil([&] { return CloseOf(lesson()) != nullptr; }, kPatience);
            if (closeShown) {
                TapTheClose(lesson());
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
            NewPlayerGoesToTheGuild(client);
            MenuSystems& menus = client.Menus();
            WorldMenu& shell = *menus.WorldMenu();
            const auto lessonOn = [&](int step) {
                const BasicPopupContainer* lesson = GuildLesson(client);
                return lesson != nullptr && lesson->GetCurrentTutorialModalId() == step;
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

// The join step's guild stands on the find tab: a player who turns to founding a guild instead has gone their own way,
// and the step, which would point at nothing over the form, is done with, with no fault told of its design.
TEST(GuildLessonWithTheBackEnd, TheJoinStepIsDoneWithWhenThePlayerTurnsToFoundingAGuild) {
    TestGrixServer backEnd;
    bool onJoinStep = false;
    bool onCreateTab = false;
    bool lessonStands = true;
    bool again = true;
    {
        QaClient client({.server = backEnd.Url()});
        if (client.Start()) {
            NewPlayerGoesToTheGuild(client);
            const auto lesson = [&] { return GuildLesson(client); };
            if (QaClient::StepUntil([&] { return CloseOf(lesson()) != nullptr; }, kPatience)) {
                TapTheClose(lesson());
                onJoinStep = QaClient::StepUntil(
                    [&] { return lesson() != nullptr && lesson()->GetCurrentTutorialModalId() == 1; }, kPatience);
            }
            GuildMenu& guild = *client.Menus().GetGuildMenu(false);
            const std::optional<Vector2> create = ScreenTour::ScreenPointOf(guild.noGuildCreateToggle->GetNode());
            if (onJoinStep && create) {
                ScreenTour::Tap(*create);
                onCreateTab =
                    QaClient::StepUntil([&] { return guild.CurrentTab() == GuildMenu::TAB_NOGUILD_CREATE; }, kPatience);
            }
            // Longer than a missing element is given before it is told of.
            QaClient::StepSeconds(BasicPopupContainer::kMissingAnchorSeconds + 1);
            lessonStands = lesson() != nullptr;
            again = client.Progression().ftueProgression->ShowGuildsTutorial();
        }
    }
    ASSERT_TRUE(onJoinStep);
    ASSERT_TRUE(onCreateTab) << "the Create tab takes the tap under the join step";
    EXPECT_FALSE(lessonStands) << "the join step does not stand over the guild form";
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
            TapTheClose(lesson);
            closed = QaClient::StepUntil([&] { return lesson == nullptr || !lesson->IsOpen(); }, kPatience);
        }
    }
    EXPECT_EQ(joined, "");
    ASSERT_TRUE(shown) << "the guild screen shows the store's lesson to a member with guild coins";
    EXPECT_TRUE(lit) << "the lesson finds the store's button";
    EXPECT_TRUE(closed) << "a tap on its close ends the popup";
}

// The map's lesson of the raid ("Your guild can raid a boss together") waits for a guild: a player far enough for every
// mode but in none meets it not, and meets it on the map once it has joined one.
TEST(GuildLessonWithTheBackEnd, TheMapTellsOfTheRaidOnceThePlayerIsInAGuild) {
    TestGrixServer backEnd;
    bool toldWithoutAGuild = true;
    std::string joined = "not asked";
    bool toldAsAMember = false;
    {
        QaClient client({.server = backEnd.Url()});
        if (client.Start()) {
            ScreenSampleContext context = client.Context();
            lessons::EveryModeOpen(context);
            for (const FtueStep step : lessons::AllPlacesShownBut(FtueStep::GuildBossTutorialShown)) {
                client.Progression().ftueProgression->SetStepCompleted(step, true);
            }
            WorldMap& map = SampleMapScene::Load();
            WorldMenu& shell = *client.Menus().WorldMenu();
            shell.Show(&map);
            shell.ShowPlay(true, false, WorldMenu::DisplayMode::CampaignOverlay);
            const auto toldOfTheRaid = [&] {
                const WorldFtueTutorialManager* director = shell.GetWorldFtueTutorialManager();
                return director != nullptr && director->GetTutorialState() == State::ShowingGuildBossTutorialOnMap;
            };
            // A popup that the game shows by itself over the map, such as a live event's news, holds the lessons back
            // until the player closes it by the back key, one press a second.
            int frames = 0;
            const auto toldPastThePopups = [&] {
                const std::vector<ModalManager::LayerStack>& stack = client.Menus().modalManager.Stack();
                if (++frames % 60 == 0 && !stack.empty() && stack.back().group == ModalGroup::Popups &&
                    dynamic_cast<const BasicPopup*>(stack.back().modal.Get()) == nullptr) {
                    ScreenTour::PressBack();
                }
                return toldOfTheRaid();
            };
            // The map chooses its next lesson within a frame of standing idle: a few seconds past the popups leave it
            // every chance.
            toldWithoutAGuild = QaClient::StepUntil(toldPastThePopups, 8);
            joined = JoinAsAMember(client, 8, kGuild, kPatience);
            toldAsAMember = QaClient::StepUntil(toldPastThePopups, kPatience);
        }
    }
    EXPECT_FALSE(toldWithoutAGuild) << "a player in no guild is not told of the raid";
    ASSERT_EQ(joined, "");
    EXPECT_TRUE(toldAsAMember) << "a member is told of the raid on the map";
}

}  // namespace
}  // namespace grix
