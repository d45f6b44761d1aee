/*
 * Drives the guild leaderboard tab against answers planted in a fake back end. The fixture builds
 * a player in "guild12", Season places the running or ended season around the server's time, and
 * Show plants an answer, opens the tab and waits until the board has arrived. The tests then read
 * the rows, headers and place text, or go past the tab to the leaderboard progression to see when
 * a kept answer is replaced. Positions in the data count from zero and the screen adds one, so 12
 * reads as "13".
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Json.h"
#include "base/Require.h"
#include "core/time/TimeManager.h"
#include "engine/assets/Assets.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/guild/screens/GuildInfoSlideUp.h"
#include "features/guild/screens/GuildLeaderboardMenu.h"
#include "features/guildboss/logic/GuildBossProgression.h"
#include "features/guildboss/logic/GuildBossSeasonLeaderboardProgression.h"
#include "features/guildboss/screens/GuildBossRaidElements.h"
#include "messages/responses/GuildResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "progress/guildboss/GuildBossProgressionData.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "support/client/MenuStack.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

const DateTime kNow(2026, 3, 4, 12, 0, 0);

// Damage falls as the position grows, so guild 0 has 1000 and guild 12 has 988, and both orders
// agree. The tags in the name are there to show that a row keeps them as plain text.
GuildSeasonLeaderboardGuildDto Guild(int position) {
    return GuildSeasonLeaderboardGuildDto{.guildId = "guild" + std::to_string(position),
                                          .guildName = "<b>Guild " + std::to_string(position) + "</b>",
                                          .position = position,
                                          .setReached = 1,
                                          .bossDamageDealtOnLastSet = 1000 - position,
                                          .numSetsOnTierReached = 3};
}

std::vector<GuildSeasonLeaderboardGuildDto> Guilds(int from, int count) {
    std::vector<GuildSeasonLeaderboardGuildDto> guilds;
    // Covers from up to but not including from + count: Guilds(10, 5) gives positions 10 to 14.
    for (int position = from; position < from + count; ++position) {
        guilds.push_back(Guild(position));
    }
    return guilds;
}

/// The board of the fourth season as the back end answers it for "guild12", placed 13th: the top ten, then the five
/// guilds around it.
GetGuildSeasonLeaderboardResponseDto ThirteenthOfTheSeason() {
    GetGuildSeasonLeaderboardResponseDto answer;
    // The top holds positions 0 to 9 and the local part 10 to 14, with the player's guild in the
    // middle of the latter. No guild is in both parts.
    answer.leaderboard = GuildSeasonLeaderboardDto{
        .guildId = "guild12", .guildPosition = 12, .top = Guilds(0, 10), .local = Guilds(10, 5)};
    answer.season = GuildSeasonDto{.season = 4};
    return answer;
}

/// The leaderboard tab of a member of "guild12", over the back end's answer that the test sets.
class GuildLeaderboardMenuTest : public testing::Test {
protected:
    GuildLeaderboardMenuTest() {
        engine::DeviceClock::Set(kNow);
        GuildProgressionData& guild = progression.Player().guild;
        guild.guildId = "guild12";
        // The guild's state and its boss data are filled in before Make builds the progression
        // over this player, and the menus come last because they take the finished progression.
        guild.guildState = std::make_shared<GuildState>(progression.Player(), &progression.Content());
        guild.guildState->guildBoss = std::make_shared<GuildBossProgressionData>();
        made = &progression.Make();
        menus = std::make_unique<TestMenus>(*made);
    }

    // Needs the guild state from the constructor, and replaces any season already set there. Call
    // it before Show, so that the tab opens on the season under test.
    void Season(bool active) {
        // The season runs on the back end's clock.
        progression.services.Run([this] { return made->gameServices.IsConnected(); });
        const DateTime kNow = TimeManager::ServerTimeUtc();
        GuildSeason& season = progression.Player().guild.guildState->guildBoss->currentSeason.emplace();
        season.season = 4;
        // A running season began 2 days ago and ends in 11. An ended one began 14 days ago and
        // closed yesterday, with the next starting tomorrow, so the present falls in the gap
        // between two seasons.
        season.startedOn = kNow - TimeSpan::FromDays(active ? 2 : 14);
        season.endsOn = kNow + TimeSpan::FromDays(active ? 11 : -1);
        season.nextSeasonStartsOn = kNow + TimeSpan::FromDays(1);
    }

    GuildLeaderboardMenu& Show(const GetGuildSeasonLeaderboardResponseDto& answer) {
        // The answer is planted before the menu is shown, so that whatever the menu requests on
        // opening finds it.
        progression.services.backEnd.SetPlayerEventResponse("GET_GUILD_SEASON_LEADERBOARD_2", ToJson(answer));
        TestScreen& screen = menus->AddScreen("Guild");
        screen.GetNode().SetActive(true);
        Node& node = engine::Instantiate(Required(engine::Assets::Load<Node>("ui/guild/guild_leaderboard_menu.xml")),
                                         &screen.GetNode());
        GuildLeaderboardMenu& menu = Required(node.GetComponent<GuildLeaderboardMenu>());
        menu.Init(*made, menus->Menus(), menus->Menus().menuSetup, menus->Config(), [this] { ++updates; });
        menu.Show();
        // The answer arrives only while the services run, so the helper waits for it. The frame
        // stepped afterwards lets the tab settle before a test reads its rows.
        EXPECT_TRUE(progression.services.Run([&] { return menu.HasLeaderboard(); }));
        engine::FrameLoop::Step();
        return menu;
    }

    static std::vector<std::string> Names(const GuildLeaderboardList& list) {
        std::vector<std::string> names;
        for (const Ref<GuildBossLeaderboardElement>& row : list.Elements()) {
            names.push_back(row->guildNameText->Text());
        }
        return names;
    }

    // Members are destroyed in reverse order, so the menus go before the progression that they
    // were built over. Keep progression declared first.
    TestProgression progression;
    UserProgression* made = nullptr;
    std::unique_ptr<TestMenus> menus;
    int updates = 0;
};

TEST_F(GuildLeaderboardMenuTest, TheRunningSeasonShowsItsTopAndTheGuildsAroundAGuildBelowIt) {
    Season(true);
    const GetGuildSeasonLeaderboardResponseDto answer = ThirteenthOfTheSeason();
    GuildLeaderboardMenu& menu = Show(answer);

    ASSERT_EQ(menu.Lists().size(), 1U);
    const GuildLeaderboardList& list = *menu.Lists().front();
    EXPECT_EQ(menu.ListToFocusOn(), &list);
    // Ten of the top and five around make 15 rows. The first three sit in roots of their own,
    // which leaves 10 - 3 = 7 of the top for the common root.
    EXPECT_EQ(list.Elements().size(), 15U);
    EXPECT_EQ(list.firstElementRoot->GetComponentsInChildren<GuildBossLeaderboardElement>().size(), 1U);
    EXPECT_EQ(list.secondAndThirdElementRoot->GetComponentsInChildren<GuildBossLeaderboardElement>().size(), 2U);
    EXPECT_EQ(list.elementsRoot->ChildCount(), 7 + 1 + 5) << "seven more of the top, a spacer and five around";
    EXPECT_EQ(Names(list).front(), "<b>Guild 0</b>") << "a guild's name is its own text";
    ASSERT_NE(list.GetMyGuildObject(), nullptr);
    EXPECT_EQ(list.GetMyGuildObject()->positionText->Text(), "13");
    // The running season's number also counts from zero here: 4 is shown as 5.
    EXPECT_EQ(list.seasonHeader->Text(), "Season 5");
    EXPECT_EQ(menu.playerPositionText->Text(), "Your place: 13");
    EXPECT_FALSE(list.chestGroup->IsActive()) << "fewer than three reward tiers leave the box as it is";

    // A tap on a row opens that guild.
    list.Elements()[3]->OnClicked();
    GuildInfoSlideUp* slideUp = menus->Menus().GetGuildInfoSlideUp(false);
    ASSERT_NE(slideUp, nullptr);
    EXPECT_TRUE(slideUp->IsOpen());
}

TEST_F(GuildLeaderboardMenuTest, FiveTopGuildsTakeTheTopFiveLayoutAndAnUnrankedGuildGetsNoSpacer) {
    Season(true);
    GetGuildSeasonLeaderboardResponseDto answer;
    // A position of -1 stands for a guild without a place. The answer's season is left unset on
    // purpose, which gives the header its question mark.
    answer.leaderboard = GuildSeasonLeaderboardDto{
        .guildId = "guild12", .guildPosition = -1, .top = Guilds(0, 5), .local = Guilds(5, 3)};
    GuildLeaderboardMenu& menu = Show(answer);

    const GuildLeaderboardList& list = *menu.Lists().front();
    EXPECT_EQ(list.firstToThirdElementRoot->ChildCount(), 3);
    EXPECT_EQ(list.fourthAndFifthElementRoot->ChildCount(), 2);
    EXPECT_FALSE(list.firstElementRoot->IsActive());
    // The five top guilds fill the 3 + 2 layout, and the three local guilds of the answer add
    // neither rows nor a spacer to the common root.
    EXPECT_EQ(list.elementsRoot->ChildCount(), 0);
    EXPECT_EQ(menu.playerPositionText->Text(), "You have no place yet");
    EXPECT_EQ(list.seasonHeader->Text(), "Season ?") << "without season information";
}

TEST_F(GuildLeaderboardMenuTest, AfterTheSeasonTheNewestWinnersCloseWithTheGuildsAroundAGuildRightAfterThem) {
    Season(false);
    GetGuildSeasonLeaderboardResponseDto answer;
    // The winners come newest first: three guilds for the season just ended, then two for the one
    // before. The lists on screen run the other way round, so lists[0] is the group of two.
    answer.leaderboard = GuildSeasonLeaderboardDto{.guildId = "guild12",
                                                   .guildPosition = 3,
                                                   .local = Guilds(2, 3),
                                                   .previousWinners = {Guilds(0, 3), Guilds(0, 2)}};
    answer.season = GuildSeasonDto{.season = 4};
    GuildLeaderboardMenu& menu = Show(answer);

    const std::vector<GuildLeaderboardList*> lists = menu.Lists();
    ASSERT_EQ(lists.size(), 2U);
    // The oldest season on top, the one just ended at the bottom.
    EXPECT_EQ(lists[0]->seasonHeader->Text(), "Season 3");
    EXPECT_EQ(lists[1]->seasonHeader->Text(), "Season 4");
    EXPECT_EQ(lists[0]->Elements().size(), 2U);
    // The winners hold positions 0 to 2 and the local part 2 to 4. Position 2 is in both and gets
    // a row in each, hence six rows rather than five.
    EXPECT_EQ(lists[1]->Elements().size(), 3U + 3U) << "a guild placed right after the winners sees its own rows";
    EXPECT_EQ(menu.ListToFocusOn(), lists[1]);
    EXPECT_TRUE(lists[1]->seasonEndsIn->GetNode().IsActive()) << "the ending season counts down to the next";
    EXPECT_FALSE(lists[0]->seasonEndsIn->GetNode().IsActive());
    EXPECT_FALSE(lists[1]->seasonRewardsPanel->IsActive());
}

TEST_F(GuildLeaderboardMenuTest, AMembersBlowOnTheBossLetsEveryMemberSeeTheGuildsNewPlaceAtOnce) {
    Season(true);
    // The guild screen's season box keeps its answer for long.
    const GetGuildSeasonLeaderboardResponseDto answer = ThirteenthOfTheSeason();
    progression.services.backEnd.SetPlayerEventResponse("GET_GUILD_SEASON_LEADERBOARD_2", ToJson(answer));
    GuildBossSeasonLeaderboardProgression& leaderboard = made->guildBossProgression->leaderboardProgression;
    leaderboard.RequestLeaderboards(true);
    ASSERT_TRUE(progression.services.Run([&] { return leaderboard.GetCurrentLeaderboardPosition() == 12; }));

    // Another member's battle moves the guild up; the back end answers the new place from then on.
    GetGuildSeasonLeaderboardResponseDto next = answer;
    next.leaderboard->guildPosition = 11;
    progression.services.backEnd.SetPlayerEventResponse("GET_GUILD_SEASON_LEADERBOARD_2", ToJson(next));
    engine::DeviceClock::Set(engine::DeviceClock::UtcNow() + TimeSpan::FromMinutes(1));
    leaderboard.RequestLeaderboards(true);
    // Waits out any request under way, so that the 12 checked next is a kept answer and not merely
    // a new one that has yet to arrive.
    progression.services.Run([&] { return !leaderboard.IsWaitingForLeaderboard(); });
    EXPECT_EQ(leaderboard.GetCurrentLeaderboardPosition(), 12) << "without a change the kept answer stands";

    // The clock stays put between this event and the next request, so it is the event, not the
    // passing of time, that makes the same call fetch the new place.
    GuildBossProgression::InvokeOnBossEncounterStateUpdated(*progression.Player().guild.guildState);
    leaderboard.RequestLeaderboards(true);
    EXPECT_TRUE(progression.services.Run([&] { return leaderboard.GetCurrentLeaderboardPosition() == 11; }));
}

TEST_F(GuildLeaderboardMenuTest,
       AnAnswerThatCameWhileTheTabWasHiddenShowsAsItShowsAgainAndSoDoesTheLastOneOnAScreenBroughtBack) {
    Season(true);
    const GetGuildSeasonLeaderboardResponseDto answer = ThirteenthOfTheSeason();
    GuildLeaderboardMenu& menu = Show(answer);

    // The guild has climbed to 11 with more damage. The answer comes while the guild screen hides its tabs, as it
    // does while the guild's state is fetched again after another member's blow.
    GetGuildSeasonLeaderboardResponseDto next = answer;
    next.leaderboard->guildPosition = 11;
    next.leaderboard->local = Guilds(9, 5);
    // Guild(12) would give position 12 and 988 damage. Both are overwritten, and the 5000 later
    // tells a row drawn from the new answer from one left over from the old.
    for (GuildSeasonLeaderboardGuildDto& guild : next.leaderboard->local) {
        if (guild.guildId == "guild12") {
            guild.position = 11;
            guild.bossDamageDealtOnLastSet = 5000;
        }
    }
    progression.services.backEnd.SetPlayerEventResponse("GET_GUILD_SEASON_LEADERBOARD_2", ToJson(next));
    engine::DeviceClock::Set(engine::DeviceClock::UtcNow() + TimeSpan::FromMinutes(1));
    // Switching off the parent node hides the tab without calling the menu's Hide, so the menu
    // still counts as shown when the answer lands.
    Node& tabs = Required(menu.GetNode().Parent());
    made->guildBossProgression->leaderboardProgression.RequestLeaderboards(false);
    tabs.SetActive(false);
    ASSERT_TRUE(progression.services.Run(
        [&] { return made->guildBossProgression->leaderboardProgression.GetCurrentLeaderboardPosition() == 11; }));
    // One frame passes while hidden and one after the tabs return. The checks below therefore
    // depend on the menu catching up by itself, with no further call to Show.
    engine::FrameLoop::Step();
    tabs.SetActive(true);
    engine::FrameLoop::Step();

    EXPECT_EQ(menu.playerPositionText->Text(), "Your place: 12");
    ASSERT_EQ(menu.Lists().size(), 1U);
    const GuildLeaderboardList& list = *menu.Lists().front();
    ASSERT_NE(list.GetMyGuildObject(), nullptr);
    EXPECT_EQ(list.GetMyGuildObject()->positionText->Text(), "12");
    EXPECT_EQ(list.GetMyGuildObject()->bossScoreText->Text(), "5000") << "the guild's row is the answer's";

    // The screen closed and brought back on this tab, as the raid's board button does, within the answer's cache.
    menu.Hide();
    // The services are not run between this call and the checks, so the rows have to come from the
    // answer already held.
    menu.Show();
    engine::FrameLoop::Step();
    ASSERT_EQ(menu.Lists().size(), 1U) << "the last answer's rows, without waiting for another";
    ASSERT_NE(menu.Lists().front()->GetMyGuildObject(), nullptr);
    EXPECT_EQ(menu.Lists().front()->GetMyGuildObject()->bossScoreText->Text(), "5000");
}

}  // namespace
}  // namespace grix
