/*
 * Draws the arena's leaderboard from hand-built pages and compares the resulting columns, labels
 * and indicators with what is expected. The fixture fills the player's record with three leagues,
 * and the board is reached through the arena hub. A test sets the record, builds the buff and
 * reward levels if it needs them, and then hands over a page. The later tests raise the
 * progression's events by hand instead, to check when the board drops its page and waits for
 * another. Leagues are stored from the lowest up but drawn from the highest down, so card 0 is
 * league index 2.
 */
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/loot/Loot.h"
#include "content/loot/Reward.h"
#include "core/events/GlobalEvents.h"
#include "core/text/LocalizationUtil.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/pvp/logic/PvpProgression.h"
#include "features/pvp/screens/PvpLeaderboardBuffElement.h"
#include "features/pvp/screens/PvpLeaderboardElement.h"
#include "features/pvp/screens/PvpLeaderboardLeagueElement.h"
#include "features/pvp/screens/PvpLeaderboardMenu.h"
#include "features/pvp/screens/PvpMenu.h"
#include "messages/state/PvpStateDto.h"
#include "progress/UserProgressionData.h"
#include "progress/leaderboards/PvpLeaderboard.h"
#include "progress/pvp/PvpOpponentProgressionData.h"
#include "progress/pvp/PvpProgressionData.h"
#include "settings/Settings.h"
#include "support/client/MenuStack.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

// Stands for having no place. Treated as an ordinary position counted from 0, it would read as
// place 2147483648.
constexpr int64_t kUnranked = std::numeric_limits<int32_t>::max();

/// A reward of that much of an item, certain.
std::shared_ptr<const Reward> Coins(const ItemConfig* item, int amount) {
    auto reward = std::make_shared<Reward>();
    // The loot is optional and starts out empty, so it has to be created before items can be
    // added.
    reward->loot.emplace();
    LootItem lootItem;
    lootItem.item = item;
    lootItem.probability = 1;
    // Equal bounds and a probability of 1 leave nothing to chance, so a test can compare the
    // amount exactly.
    lootItem.min = amount;
    lootItem.max = amount;
    // Keyed by the item's id, which therefore has to be set before this is called. The fixture's
    // constructor does that for coin.
    reward->loot->items.insert_or_assign(item->id, lootItem);
    return reward;
}

// Builds a row's data from its position, counted from 0: position 11 gives "user_11", "Player 11"
// and a rating of 1989, so ratings fall as places go down. The user id matters where opponent data
// is matched to a row. The me flag marks the player's own row and has to be set by the caller,
// since heroPosition on the page does not set it here.
PvpLeaderboardPlayer Player(int64_t position, bool me = false) {
    return {.userId = "user_" + std::to_string(position),
            .displayName = "Player " + std::to_string(position),
            .rating = 2000 - static_cast<int>(position),
            .position = position,
            .isPlayer = me};
}

class PvpLeaderboardMenuTest : public testing::Test {
protected:
    PvpLeaderboardMenuTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        coin.id = "coin";
        // Three leagues, the player in the middle one: the top three of a group move up, from the eighth place on
        // they move down.
        PvpProgressionData& pvp = progression.Player().pvp;
        for (int league = 0; league < 3; ++league) {
            pvp.pvpLeagues.push_back(PvpLeagueDto{.leagueVisualId = "league_" + std::to_string(league),
                                                  .overPositionPromoted = 3,
                                                  .underPositionDemoted = 7});
        }
        // An index into pvpLeagues, where a higher index is a higher league: 1 has one league
        // above it and one below.
        pvp.leagueIndex = 1;
    }

    // Goes through the hub on each call instead of keeping a reference. Required covers both
    // lookups, so a test works with a board that exists.
    PvpLeaderboardMenu& Board() {
        PvpMenu& hub = Required(menus->Menus().GetPvpMenu());
        return Required(hub.GetLeaderboardMenu());
    }

    /// What each child of a league card stands for, in order.
    static std::vector<std::string> Column(const PvpLeaderboardLeagueElement& card) {
        std::vector<std::string> column;
        for (const Node* child : card.elementRoot->Children()) {
            if (const auto* row = child->GetComponent<PvpLeaderboardElement>()) {
                column.push_back("row " + row->positionText->Text() + (row->IsMe() ? " me" : ""));
            } else if (const auto* buff = child->GetComponent<PvpLeaderboardBuffElement>()) {
                column.push_back("buff " + buff->positionText->Text());
            } else if (const auto* divider = child->GetComponent<PvpLeaderboardDividerElement>()) {
                column.push_back("line " + divider->informationText->Text());
            } else {
                column.push_back("gap");
            }
        }
        return column;
    }

    /// The league cards from the top.
    std::vector<PvpLeaderboardLeagueElement*> Cards() {
        std::vector<PvpLeaderboardLeagueElement*> cards;
        for (Node* child : Board().enemiesRoot->Children()) {
            cards.push_back(child->GetComponent<PvpLeaderboardLeagueElement>());
        }
        return cards;
    }

    TestProgression progression;
    Settings settings;
    // Needs progression and settings constructed before it, hence its place after them. The
    // constructor body runs later still, so the leagues are added once the menus already exist.
    std::unique_ptr<TestMenus> menus = std::make_unique<TestMenus>(progression.Make(), MenuRootServices{}, &settings);
    ItemConfig coin;
};

TEST_F(PvpLeaderboardMenuTest, BuffAndRewardLevelsMergeBothListsAndCarryEachValueOver) {
    PvpProgressionData& pvp = progression.Player().pvp;
    // Rewards start at 0, 5 and 20 and buffs at 0, 10, 20 and 50. Merged, the seven entries give
    // five levels, because 0 and 20 are in both lists.
    pvp.period.positionRewards = {{0, Coins(&coin, 30)}, {5, Coins(&coin, 20)}, {20, Coins(&coin, 10)}};
    // League 1 is the player's own, the one whose data is passed to the board below.
    pvp.pvpLeagues[1].positionBuffs = {{0, "buff_a"}, {10, "buff_b"}, {20, "buff_c"}, {50, "buff_d"}};

    PvpLeaderboardMenu& board = Board();
    board.BuildBuffRewardLevels(pvp.GetCurrentPvpLeagueConfigData());

    // A level that starts in one list keeps the other list's last value: 5 changes the coins to 20
    // and keeps buff_a, 10 changes the buff and keeps the 20 coins, and 50 keeps the last reward
    // of 10.
    const struct {
        int position;
        const char* buff;
        int coins;
    } expected[] = {{0, "buff_a", 30}, {5, "buff_a", 20}, {10, "buff_b", 20}, {20, "buff_c", 10}, {50, "buff_d", 10}};
    const auto& levels = board.BuffRewardLevels();
    // The loop below indexes expected by the levels' count, so a longer list has to stop the test
    // here.
    ASSERT_EQ(levels.size(), std::size(expected));
    for (size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(expected[i].position);
        EXPECT_EQ(levels[i].position, expected[i].position);
        ASSERT_TRUE(levels[i].buff);
        EXPECT_EQ(levels[i].buff->buffId, expected[i].buff);
        ASSERT_TRUE(levels[i].dailyReward);
        ASSERT_EQ(levels[i].dailyReward->size(), 1U);
        EXPECT_EQ(levels[i].dailyReward->front().amount, expected[i].coins);
    }
}

TEST_F(PvpLeaderboardMenuTest, ABuffRowNamesItsPlacesOneBased) {
    // The next level's start is passed by pointer so that null can mean that no level follows,
    // which is why these values need names.
    const int ten = 10;
    const int twenty = 20;
    // The first argument counts from 0, so 9 is place 10. The second is where the next level
    // starts, also from 0, and so equals this level's last place counted from 1: 10 gives the
    // single place "10:", 20 gives "10 - 20:", and null leaves the end open.
    EXPECT_EQ(PvpLeaderboardBuffElement::PositionText(9, &ten), "10:");
    EXPECT_EQ(PvpLeaderboardBuffElement::PositionText(9, &twenty), "10 - 20:");
    EXPECT_EQ(PvpLeaderboardBuffElement::PositionText(9, nullptr), "10 - :");
}

TEST_F(PvpLeaderboardMenuTest, ThePlayersGroupShowsItsLinesRewardsAndOwnRow) {
    // Rewards from the first place, and from the sixth and seventh, which both start between the fifth shown place
    // and the eleventh: only the later one gets a row, before the eleventh.
    progression.Player().pvp.period.positionRewards = {
        {0, Coins(&coin, 30)}, {5, Coins(&coin, 20)}, {6, Coins(&coin, 15)}};
    PvpLeaderboard page;
    // Position 11 is place 12. The page holds positions 0 to 4 and 10 to 12, so places 6 to 10 are
    // missing and the column needs a gap.
    page.heroPosition = 11;
    for (int64_t position = 0; position < 5; ++position) {
        page.topPlayersLocalGroup.push_back(Player(position));
    }
    for (int64_t position = 10; position < 13; ++position) {
        page.localPlayers.push_back(Player(position, position == 11));
    }

    PvpLeaderboardMenu& board = Board();
    // Done before the page is drawn, so that the buff rows are there to be placed among the
    // players.
    board.BuildBuffRewardLevels(progression.Player().pvp.GetCurrentPvpLeagueConfigData());
    board.UpdateLeaderboard(page);

    const std::vector<PvpLeaderboardLeagueElement*> cards = Cards();
    ASSERT_EQ(cards.size(), 3U);
    // The level at 0 ends where the next begins, at 5, hence "1 - 5". The one at 5 would read "6:"
    // but gets no row, and the last, at 6, reads "7 - :". The promotion limit of 3 puts its line
    // after the third row, naming place 4.
    const std::vector<std::string> expected = {
        "buff 1 - 5:",
        "row 1",
        "row 2",
        "row 3",
        "line Above place 4: promotion",
        "row 4",
        "row 5",
        "gap",
        "line Above place 9: stay in the league",
        "buff 7 - :",
        "row 11",
        "row 12 me",
        "row 13",
    };
    EXPECT_EQ(Column(*cards[1]), expected);
    // Has to stop the test on null, since the next line calls through the pointer.
    ASSERT_NE(board.YourElement(), nullptr);
    EXPECT_TRUE(board.YourElement()->IsMe());
    EXPECT_EQ(board.playerRankingText->Text(), "Your place: 12");
    EXPECT_TRUE(board.leagueDownIndicator->IsActive()) << "the twelfth place is past the demotion limit";
    EXPECT_FALSE(board.leagueUpIndicator->IsActive());
    EXPECT_FALSE(board.leagueStayIndicator->IsActive());
}

TEST_F(PvpLeaderboardMenuTest, ARowNamesItsPlayersTitleInTheirLanguageAndAnUntitledRowShowsNone) {
    PvpLeaderboard page;
    page.heroPosition = 2;
    page.topPlayersLocalGroup = {Player(0), Player(1), Player(2, true)};
    // Matched to rows by user id. The first title id is known, the second is not, and user_2 has
    // no entry at all, so both ways of having no title are covered.
    page.topPlayersOpponentData = {PvpOpponentProgressionData{.userId = "user_0", .titleId = "pvp_title_1"},
                                   PvpOpponentProgressionData{.userId = "user_1", .titleId = "no_such_title"}};

    PvpLeaderboardMenu& board = Board();
    board.UpdateLeaderboard(page);

    std::vector<std::string> titles;
    for (const PvpLeaderboardLeagueElement* card : Cards()) {
        for (const Node* child : card->elementRoot->Children()) {
            // Rows without a title label are passed over. A label that is switched off counts as
            // "-", whatever text it may still hold.
            if (const auto* row = child->GetComponent<PvpLeaderboardElement>(); row != nullptr && row->titleText) {
                titles.push_back(row->titleText->GetNode().IsActive() ? row->titleText->Text() : "-");
            }
        }
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Champion of the Arena", "-", "-"}));
    EXPECT_NE(titles.front(), "") << "the title was looked up a second time, as a term key";
}

TEST_F(PvpLeaderboardMenuTest, AnUnrankedPlayerHasNoPlaceNoMoveAndNoOwnRow) {
    PvpLeaderboard page;
    page.heroPosition = kUnranked;
    page.topPlayersLocalGroup = {Player(0), Player(1)};

    PvpLeaderboardMenu& board = Board();
    board.UpdateLeaderboard(page);

    EXPECT_EQ(board.playerRankingText->Text(), "You have no place yet");
    // With no row marked as the player's, the board has to report null here, so code that uses the
    // own row must check for it.
    EXPECT_EQ(board.YourElement(), nullptr);
    for (const OptionalRef<Node>& indicator :
         {board.leagueUpIndicator, board.leagueStayIndicator, board.leagueDownIndicator}) {
        EXPECT_FALSE(indicator->IsActive());
    }
    // Both rows stand above the promotion limit: the promotion line trails them.
    EXPECT_EQ(Column(*Cards()[1]), (std::vector<std::string>{"row 1", "row 2", "line Above place 4: promotion"}));
}

TEST_F(PvpLeaderboardMenuTest, TheTopLeagueIsAlwaysActiveAndLeaguesAboveThePlayersAreStillToReach) {
    PvpLeaderboard page;
    page.heroPosition = 0;
    page.topPlayersLocalGroup = {Player(0, true)};
    page.topPlayersTopGroup = {Player(0), Player(1)};
    // The player moves to the lowest league, which leaves the middle one above them and gives the
    // top one its rows from topPlayersTopGroup.
    progression.Player().pvp.leagueIndex = 0;

    Board().UpdateLeaderboard(page);

    const std::vector<PvpLeaderboardLeagueElement*> cards = Cards();
    ASSERT_EQ(cards.size(), 3U);
    // From the top card down: the highest league is active though the player is not in it, the
    // middle one is still to reach and stays empty, and the lowest is the player's own. The own
    // card's 2 children are its one row and the promotion line that trails it, while the top
    // card's 2 are its two players.
    const struct {
        bool active;
        bool completed;
        bool notReached;
        size_t rows;
    } expected[] = {{true, false, false, 2}, {false, false, true, 0}, {true, false, false, 2}};
    for (size_t i = 0; i < cards.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cards[i]->activeLeagueGroup->IsActive(), expected[i].active);
        EXPECT_EQ(cards[i]->completedLeagueGroup->IsActive(), expected[i].completed);
        EXPECT_EQ(cards[i]->notReachedLeagueGroup->IsActive(), expected[i].notReached);
        EXPECT_EQ(cards[i]->elementRoot->ChildCount(), static_cast<int>(expected[i].rows));
    }
    EXPECT_EQ(cards[1]->subText->Text(), "");
    // The 3 comes from the league's overPositionPromoted.
    EXPECT_EQ(cards[2]->subText->Text(), "The top 3 of each group move up a league at the season's end.");
}

TEST_F(PvpLeaderboardMenuTest, ALeagueCardIsNamedByItsLookOrElseByItsNumber) {
    // The top league has a look that the menu setup does not know.
    progression.Player().pvp.pvpLeagues[2].leagueVisualId = "league_unknown";
    PvpLeaderboard page;
    page.topPlayersLocalGroup = {Player(0, true)};

    Board().UpdateLeaderboard(page);

    const std::vector<PvpLeaderboardLeagueElement*> cards = Cards();
    ASSERT_EQ(cards.size(), 3U);
    // Card 0 is league index 2, and the fallback name counts from 1, hence "League 3".
    EXPECT_EQ(cards[0]->leagueNameText->Text(), "League 3") << "neither the look's id nor the default look's name";
    EXPECT_EQ(cards[1]->leagueNameText->Text(), LocalizationUtil::GetString("pvp/league_silver"));
}

// A page can come before the arena's data that move the player to another league (a season's turn, a developer's
// league): drawn under the league that the record held, the player's group stood under another league's name. When
// the arena's data then name another league, the board asks for its page again and draws it under that league.
TEST_F(PvpLeaderboardMenuTest, TheBoardAsksAgainWhenTheArenasDataMoveThePlayerToAnotherLeague) {
    // The progression that the board listens to. Calling its events directly plays the part of an
    // answer, so no request has to go through the back end.
    PvpProgression& arena = *Required(menus->Menus().menuReference.userProgression).pvpProgression;
    PvpLeaderboardMenu& board = Board();
    // The arena's node stands open, as the hub shows it, without the duel panel's requests.
    Required(menus->Menus().GetPvpMenu()).GetNode().SetActive(true);
    board.SetVisible(true);
    // The first page is drawn while the record names league 2, which is the league that later
    // answers are compared with.
    progression.Player().pvp.leagueIndex = 2;
    arena.onGetLeaderboard();
    ASSERT_TRUE(board.HasData());

    const std::vector<PvpEncounterProgressionData> none;
    const std::string setId = "set";
    arena.onGetPvpData(true, &none, &setId);
    EXPECT_TRUE(board.HasData()) << "the same league: the page stands";

    progression.Player().pvp.leagueIndex = 1;
    // The record already names league 1 here, so a board that compared leagues without looking at
    // the success flag would drop its page. The null arguments show that a failed answer brings no
    // data to read.
    arena.onGetPvpData(false, nullptr, nullptr);
    EXPECT_TRUE(board.HasData()) << "a failed answer moves no league";
    arena.onGetPvpData(true, &none, &setId);
    // The old page goes as soon as the league differs. Until the next page comes, the blocker
    // covers the board and the list is hidden.
    EXPECT_FALSE(board.HasData());
    EXPECT_TRUE(board.loadingBlocker->IsActive());
    EXPECT_FALSE(board.scrollArea->IsActive());

    arena.onGetLeaderboard();
    ASSERT_TRUE(board.HasData());
    const std::vector<PvpLeaderboardLeagueElement*> cards = Cards();
    ASSERT_EQ(cards.size(), 3U);
    // Card 1 is league index 1 and takes its name from that league's look.
    EXPECT_EQ(cards[1]->leagueNameText->Text(), LocalizationUtil::GetString("pvp/league_silver"));
    EXPECT_TRUE(cards[1]->activeLeagueGroup->IsActive()) << "the player's own league";
    // The highest league shows as active even above the player's own, so it must not carry the
    // mark of a league still to reach.
    EXPECT_FALSE(cards[0]->notReachedLeagueGroup->IsActive());
}

// A full state can move the player to another league too (the board's own request closes an ended season on the
// back end, a developer's league cheat, a second device's play), and the arena's data are not asked for after it: the
// board asks for its page again, drawn under the new league beside that league's position buffs.
TEST_F(PvpLeaderboardMenuTest, TheBoardAsksAgainWhenAFullStateMovesThePlayerToAnotherLeague) {
    PvpProgressionData& pvp = progression.Player().pvp;
    // Different buff ids for the two leagues, so the levels reveal which league they were built
    // from.
    pvp.pvpLeagues[1].positionBuffs = {{0, "buff_silver"}};
    pvp.pvpLeagues[2].positionBuffs = {{0, "buff_gold"}};
    PvpProgression& arena = *Required(menus->Menus().menuReference.userProgression).pvpProgression;
    PvpLeaderboardMenu& board = Board();
    Required(menus->Menus().GetPvpMenu()).GetNode().SetActive(true);
    board.SetVisible(true);
    arena.onGetLeaderboard();
    ASSERT_TRUE(board.HasData());

    // The event carries no arguments, so the board has to compare the league in the record with
    // the one its page was drawn for.
    GlobalEvents::GameStateSynced();
    EXPECT_TRUE(board.HasData()) << "the same league: the page stands";

    pvp.leagueIndex = 2;
    GlobalEvents::GameStateSynced();
    EXPECT_FALSE(board.HasData());
    EXPECT_TRUE(board.loadingBlocker->IsActive());
    // Checked before the new page arrives: the sync itself rebuilds the levels from the new
    // league. No rewards are set, so that league's single buff makes one level.
    ASSERT_EQ(board.BuffRewardLevels().size(), 1U);
    ASSERT_TRUE(board.BuffRewardLevels().front().buff);
    EXPECT_EQ(board.BuffRewardLevels().front().buff->buffId, "buff_gold");

    arena.onGetLeaderboard();
    ASSERT_TRUE(board.HasData());
    const std::vector<PvpLeaderboardLeagueElement*> cards = Cards();
    ASSERT_EQ(cards.size(), 3U);
    EXPECT_TRUE(cards[0]->activeLeagueGroup->IsActive()) << "the player's own league, the highest";
    // The league just left is no longer active. A board still drawing under the old index would
    // fail here.
    EXPECT_FALSE(cards[1]->activeLeagueGroup->IsActive());
}

}  // namespace
}  // namespace grix
