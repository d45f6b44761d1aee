#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Enum.h"
#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/guilds/GuildConfig.h"
#include "content/items/ItemConfig.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/bounties/screens/BountyMobMenus.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guildboss/screens/GuildRaidMenu.h"
#include "features/pvp/screens/PvpMenu.h"
#include "features/tournaments/screens/PvpTournamentMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "sdk/web/Error.h"
#include "server/LocalServer.h"
#include "support/engine/Pixels.h"
#include "support/tools/OnScreenClient.h"
#include "support/tools/TestGrixServer.h"
#include "tools/qa/lessons/LessonWalk.h"
#include "tools/qa/screens/FirstTimeTour.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/SampleMapScene.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "tools/qa/screens/ScreenTour.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/popups/SimplePopups.h"

namespace grix {
namespace {

constexpr float kPatience = 30;
/// The hero level at which the arena opens.
constexpr int kArenaLevel = 8;

using State = WorldFtueTutorialManager::TutorialState;

/// A lesson that lights an element, points a hand at it and asks for its tap, with an OK besides, as a player meets
/// it: on the map or on the list of game modes, with what makes it due.
struct LitLesson {
    const char* name;
    State state;
    FtueStep step;
    bool onTheMap;
    std::function<void(ScreenSampleContext&)> start;
    /// The screen that the element opens.
    std::function<bool(MenuSystems&)> opened;
    /// The element in the light that the lesson asks to tap, where the light holds more than it; empty for the
    /// light's middle.
    const char* element = "";
    /// The panel that holds that element.
    const char* panel = "";
};

/// A guild of the player's own, founded as the create form founds it: the raid's lessons are a member's.
void FoundAGuild(ScreenSampleContext& context) {
    SampleData::GiveAtLeast(context, context.content.standardItems.goldItem, context.content.guild->createGuildCost);
    // Shared with the answer, which may come after the wait below has given up on it.
    const auto made = std::make_shared<std::optional<bool>>();
    const GuildProgression::CreateGuildResult asked = context.progression.guildProgression->CreateGuild(
        "Heron Hall", "", "", "en", "", 0, [made](const MaybeError& error) { *made = !error; });
    ASSERT_EQ(asked, GuildProgression::CreateGuildResult::Ok);
    ASSERT_TRUE(QaClient::StepUntil(
        [&] { return made->value_or(false) && context.progression.userProgressionData.guild.HasGuildState(); },
        kPatience))
        << "the guild was not founded";
}

template <class Menu>
bool IsOpen(const Menu* menu) {
    return menu != nullptr && menu->IsOpen();
}

const LitLesson kLitLessons[] = {
    {.name = "the arena's on the map",
     .state = State::ShowingPvpTutorialOnMap,
     .step = FtueStep::PvPTutorialShown,
     .onTheMap = true,
     .start = [](ScreenSampleContext&) {},
     .opened = [](MenuSystems& menus) { return IsOpen(menus.GetPvpMenu(false)); }},
    {.name = "the guild raid's on the map",
     .state = State::ShowingGuildBossTutorialOnMap,
     .step = FtueStep::GuildBossTutorialShown,
     .onTheMap = true,
     .start =
         [](ScreenSampleContext& context) {
             context.progression.ftueProgression->SetStepCompleted(FtueStep::PvPTutorialShown, true);
             FoundAGuild(context);
         },
     .opened = [](MenuSystems& menus) { return IsOpen(menus.GetGuildRaidMenu(false)); }},
    {.name = "the bounty mobs' poster on the list of game modes",
     .state = State::ShowingBountyLiveEventAppearedOnGMSTutorial,
     .step = FtueStep::BountyLiveEventAppearedTutorialShownLwp,
     .onTheMap = false,
     .start = [](ScreenSampleContext& context) { ASSERT_NE(SampleData::RunningBountyMobs(context), nullptr); },
     .opened = [](MenuSystems& menus) { return IsOpen(menus.GetBountyMobOverviewMenu(false)); }},
    {.name = "the tournament's on the list of game modes",
     .state = State::ShowingHeroChallengeOnGmsTutorial,
     .step = FtueStep::HeroChallengeOnGmsTutorialShown,
     .onTheMap = false,
     .start = [](ScreenSampleContext& context) { ASSERT_NE(SampleData::RunningTournament(context), nullptr); },
     // The light stands on the tournament's panel, not on the arena's beside it, and the list leaves it above the
     // bottom bar.
     .opened = [](MenuSystems& menus) { return IsOpen(menus.GetPvpTournamentMenu(false)); }},
};

/// A player past the lessons before the arena, its hero at the arena's level, against a back end of its own.
struct AtTheArenasLevel {
    bool Start() {
        if (!client.Start()) {
            return false;
        }
        ScreenSampleContext context = client.Context();
        for (const FtueStep step : lessons::ShownBeforeTheArena()) {
            context.progression.ftueProgression->SetStepCompleted(step, true);
        }
        // As the developers' cheat takes the hero up.
        SampleData::RaiseHeroLevel(context, kArenaLevel);
        return true;
    }

    TestGrixServer backEnd{[](LocalServer::Options& options) { options.bots = 0; }};
    QaClient client{{.server = backEnd.Url(), .keepConsole = true}};
};

class ALitLessonStep : public testing::TestWithParam<LitLesson> {};

// The tap in the light, where the hand points, opens what the lesson lights and ends the lesson for good, where
// only its OK went on.
TEST_P(ALitLessonStep, EndsByATapOnWhatItLightsWhichOpensIt) {
    const LitLesson& lesson = GetParam();
    AtTheArenasLevel player;
    ASSERT_TRUE(player.Start());
    QaClient& client = player.client;
    ScreenSampleContext context = client.Context();
    FtueProgression& ftue = *context.progression.ftueProgression;
    lesson.start(context);
    MenuSystems& menus = client.Menus();
    lessons::ShowTheShellOver(menus, SampleMapScene::Load(), lesson.onTheMap);
    WorldMenu& shell = Required(menus.WorldMenu());

    const auto director = [&] { return shell.GetWorldFtueTutorialManager(); };
    ASSERT_TRUE(QaClient::StepUntil(
        [&] {
            const WorldFtueTutorialManager* shown = director();
            const BasicPopupContainer* container = shown != nullptr ? shown->GetCurrentTutorial() : nullptr;
            return container != nullptr && container->IsOpen() && shown->GetTutorialState() == lesson.state;
        },
        kPatience))
        << "the lesson did not show over " << OnScreen::OpenScreens(menus) << "; the director is in "
        << EnumName(director()->GetTutorialState());
    // The panel fades in, the screen scrolls to what the lesson is about and the light settles on it.
    QaClient::StepSeconds(3);
    const BasicPopupContainer& container = Required(director()->GetCurrentTutorial());
    const TutorialPopup& popup = Required(container.GetTutorialPopup());
    ASSERT_TRUE(popup.GetDialog()->closeButton) << "the lesson has its OK";
    ASSERT_TRUE(TutorialPopup::TakesATapInItsLight(*popup.GetDialog()));
    Pixels::Capture();

    const Node* light = ScreenTour::FindActive(Required(container.GetScreen()).GetNode(), "Hole1");
    ASSERT_NE(light, nullptr) << "the lesson lights nothing";
    std::string tapped;
    if (*lesson.element == '\0') {
        const std::optional<Vector2> middle = ScreenTour::ScreenPointOf(*light);
        ASSERT_TRUE(middle.has_value()) << "its light is not on the screen";
        ScreenTour::Tap(*middle);
        tapped = fmt::format("the light's middle, at {} {}", middle->x, middle->y);
    } else {
        // Scrolled into view first where the list leaves it under the bottom bar, as a player does; the light
        // follows it.
        const Node* panel = OnScreen::FindShown(*menus.menuCanvas.safeCanvas, lesson.panel);
        ASSERT_NE(panel, nullptr) << lesson.panel << " is not shown";
        const Node* element = OnScreen::FindShown(*panel, lesson.element);
        ASSERT_NE(element, nullptr) << lesson.element << " is not shown";
        ASSERT_TRUE(ScreenTour::ScrollIntoView(*element)) << lesson.element << " cannot be brought into view";
        QaClient::StepSeconds(0.5f);
        const std::optional<Vector2> point = ScreenTour::ScreenPointOf(*element);
        ASSERT_TRUE(point.has_value()) << lesson.element << " is not on the screen";
        ScreenTour::Tap(*point);
        tapped = fmt::format("{}, at {} {}", lesson.element, point->x, point->y);
    }
    EXPECT_TRUE(QaClient::StepUntil([&] { return lesson.opened(menus); }, kPatience))
        << "the tap on " << tapped << " opened nothing: " << OnScreen::OpenScreens(menus);
    EXPECT_TRUE(QaClient::StepUntil(
        [&] { return director()->GetTutorialState() != lesson.state && ftue.IsStepCompleted(lesson.step); }, kPatience))
        << "the lesson stays in " << EnumName(director()->GetTutorialState());
}

INSTANTIATE_TEST_SUITE_P(OnTheMapAndTheModes, ALitLessonStep, testing::ValuesIn(kLitLessons),
                         [](const testing::TestParamInfo<LitLesson>& info) {
                             std::string name;
                             for (const char c : std::string(info.param.name)) {
                                 if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
                                     name += c;
                                 }
                             }
                             return name;
                         });

/// The popups that the map brings up by itself as the player comes back to it, as a new day's reward or the news of a
/// seasonal event, each left by the back key as a player leaves it; the map's lessons are left standing.
void LeaveTheMapsPopups(MenuSystems& menus) {
    constexpr int kAtMost = 10;
    for (int tries = 0; tries < kAtMost; ++tries) {
        QaClient::StepSeconds(1);
        const bool popup = std::ranges::any_of(menus.modalManager.Stack(), [](const ModalManager::LayerStack& entry) {
            const AModal* modal = entry.modal.Get();
            return modal != nullptr && modal->IsOpen(false) && entry.group == ModalGroup::Popups &&
                   dynamic_cast<const BasicPopup*>(modal) == nullptr;
        });
        if (!popup) {
            return;
        }
        ScreenTour::PressBack();
    }
}

// The tournament's lesson on the list of game modes closed by its OK, as a player who has read it closes it: it is
// over, and the list opened again shows it no more, where it came back at every opening.
TEST(ALitLessonClosedByItsOk, TheTournamentsOnTheGameModesDoesNotComeBack) {
    AtTheArenasLevel player;
    ASSERT_TRUE(player.Start());
    QaClient& client = player.client;
    ScreenSampleContext context = client.Context();
    FtueProgression& ftue = *context.progression.ftueProgression;
    // The map's lesson of the arena told, so that the map lets the player through to the game modes.
    ftue.SetStepCompleted(FtueStep::PvPTutorialShown, true);
    ASSERT_NE(SampleData::RunningTournament(context), nullptr);
    MenuSystems& menus = client.Menus();
    lessons::ShowTheShellOver(menus, SampleMapScene::Load(), false);
    WorldMenu& shell = Required(menus.WorldMenu());
    const auto shows = [&] {
        const WorldFtueTutorialManager* director = shell.GetWorldFtueTutorialManager();
        const BasicPopupContainer* container = director != nullptr ? director->GetCurrentTutorial() : nullptr;
        return container != nullptr && container->IsOpen() &&
               director->GetTutorialState() == State::ShowingHeroChallengeOnGmsTutorial;
    };
    ASSERT_TRUE(QaClient::StepUntil(shows, kPatience))
        << "the lesson did not show over " << OnScreen::OpenScreens(menus);
    QaClient::StepSeconds(3);
    const TutorialPopup& popup =
        Required(Required(shell.GetWorldFtueTutorialManager()->GetCurrentTutorial()).GetTutorialPopup());
    const Node* ok = FirstTimeTour::CloseOf(popup);
    ASSERT_NE(ok, nullptr) << "the lesson has no OK on the screen";
    ASSERT_TRUE(ScreenTour::TapOn(*ok));
    ASSERT_TRUE(QaClient::StepUntil([&] { return !shows(); }, kPatience)) << "its OK did not close it";
    EXPECT_TRUE(ftue.IsStepCompleted(FtueStep::HeroChallengeOnGmsTutorialShown)) << "closed, it is not over";

    // The store, then the bottom bar's Play, which opens the map, and its button to the game modes. What the map
    // brings up by itself on the way back, as a new day's reward or the news of a seasonal event, is left by the back
    // key as a player leaves it before going on.
    for (const char* button : {"Store", "Play", "GameModesButton"}) {
        if (std::string_view(button) == "GameModesButton") {
            LeaveTheMapsPopups(menus);
        }
        const Node* shown = OnScreen::FindShown(*menus.menuCanvas.safeCanvas, button);
        ASSERT_NE(shown, nullptr) << "no " << button << " over " << OnScreen::OpenScreens(menus);
        ASSERT_TRUE(ScreenTour::TapOn(*shown)) << button;
        QaClient::StepSeconds(2);
    }
    ASSERT_TRUE(QaClient::StepUntil(
        [&] {
            const MainNavigationMenus* navigation = menus.MainNavigationMenus();
            return navigation != nullptr && navigation->IsInGMS();
        },
        kPatience))
        << "the game modes did not open again: " << OnScreen::OpenScreens(menus);
    QaClient::StepSeconds(5);
    EXPECT_FALSE(shows()) << "the lesson came back at the next opening of the game modes";
}

// The bounty mobs' lesson on the list of game modes closed by its OK: its step waits for the player to open the mobs,
// and the list answers the player's finger and wheel meanwhile, where it was brought back to the poster on every frame
// until the player left the list.
TEST(ALitLessonClosedByItsOk, TheBountyMobsLeavesTheListToThePlayersFingerAndWheel) {
    AtTheArenasLevel player;
    ASSERT_TRUE(player.Start());
    QaClient& client = player.client;
    ScreenSampleContext context = client.Context();
    ASSERT_NE(SampleData::RunningBountyMobs(context), nullptr);
    MenuSystems& menus = client.Menus();
    lessons::ShowTheShellOver(menus, SampleMapScene::Load(), false);
    WorldMenu& shell = Required(menus.WorldMenu());
    const auto director = [&] { return shell.GetWorldFtueTutorialManager(); };
    ASSERT_TRUE(QaClient::StepUntil(
        [&] {
            const WorldFtueTutorialManager* shown = director();
            const BasicPopupContainer* container = shown != nullptr ? shown->GetCurrentTutorial() : nullptr;
            return container != nullptr && container->IsOpen() &&
                   shown->GetTutorialState() == State::ShowingBountyLiveEventAppearedOnGMSTutorial;
        },
        kPatience))
        << "the lesson did not show over " << OnScreen::OpenScreens(menus);
    QaClient::StepSeconds(3);
    const Node* ok = FirstTimeTour::CloseOf(Required(Required(director()->GetCurrentTutorial()).GetTutorialPopup()));
    ASSERT_NE(ok, nullptr) << "the lesson has no OK on the screen";
    ASSERT_TRUE(ScreenTour::TapOn(*ok));
    ASSERT_TRUE(QaClient::StepUntil([&] { return !director()->IsShowingTutorialPopup(); }, kPatience))
        << "its OK did not close it";
    QaClient::StepSeconds(1);

    const engine::ScrollView& list = *Required(Required(menus.MainNavigationMenus()).GetPlayArea()).scrollRect;
    const std::optional<Vector2> middle = ScreenTour::ScreenPointOf(list.GetNode());
    ASSERT_TRUE(middle.has_value()) << "the list is not on the screen";
    const float top = list.VerticalPosition();
    constexpr float kReach = 150;
    ScreenTour::Drag(*middle - Vector2(0, kReach), *middle + Vector2(0, kReach), 0.2f);
    QaClient::StepSeconds(1);
    EXPECT_LT(list.VerticalPosition(), top - 0.01f) << "a finger's drag up the list moved nothing";
    const float dragged = list.VerticalPosition();
    engine::Input::Inject(engine::MouseMoveEvent{.position = *middle});
    engine::Input::Inject(engine::MouseWheelEvent{.delta = Vector2(0, 3)});
    QaClient::StepSeconds(1);
    EXPECT_GT(list.VerticalPosition(), dragged + 0.01f) << "the wheel moved nothing";
    EXPECT_EQ(director()->GetTutorialState(), State::ShowingBountyLiveEventAppearedOnGMSTutorial)
        << "its step waits for the player to open the mobs";
}

// A lesson whose tap leads into a mode comes when the mode would let the player in: the tournament's waits for the
// creatures of three line-ups, the crusade's for the creatures its lane asks for, of two elements.
TEST(ALessonIntoAMode, TheTournamentsWaitsForTheCreaturesOfThreeLineUps) {
    AtTheArenasLevel player;
    ASSERT_TRUE(player.Start());
    ScreenSampleContext context = player.client.Context();
    const FtueProgression& ftue = *context.progression.ftueProgression;
    UnitProgressionData& units = context.progression.userProgressionData.units;

    const UnitProgressionData::UnitMap newcomers = units.units;
    ASSERT_NE(SampleData::RunningTournament(context), nullptr);
    const UnitProgressionData::UnitMap enough = units.units;
    units.units = newcomers;
    ASSERT_FALSE(HeroChallengeProgressionData::HasEnoughUnitsToJoin(context.content, units.units));
    EXPECT_FALSE(ftue.ShowHeroChallengeOnGmsTutorial()) << "the tournament runs, but would refuse the newcomer";
    units.units = enough;
    EXPECT_TRUE(ftue.ShowHeroChallengeOnGmsTutorial());
}

TEST(ALessonIntoAMode, TheCrusadesWaitsForALaneThatLetsThePlayerIn) {
    AtTheArenasLevel player;
    ASSERT_TRUE(player.Start());
    ScreenSampleContext context = player.client.Context();
    const FtueProgression& ftue = *context.progression.ftueProgression;
    lessons::EveryModeOpen(context);
    ASSERT_TRUE(context.progression.userProgressionData.crusades.IsCrusadesUnlocked());
    EXPECT_FALSE(ftue.ShowCrusadeFromMapTutorial()) << "the crusade is open, but its lane would refuse the entry";
    SampleData::ReadyForTheCrusade(context, false);
    EXPECT_TRUE(ftue.ShowCrusadeFromMapTutorial()) << "the lane's own lock is opened on the crusade's screen";
}

}  // namespace
}  // namespace grix
