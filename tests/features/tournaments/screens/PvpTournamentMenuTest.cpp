/*
 * Opens the tournament menu and its popups over a hand-written event record and checks what the
 * player sees and what is sent. The fixture fixes the time, fills one running event and builds the
 * menus; a test edits that record, then opens the menu with Show or calls RefreshState so that an
 * open menu reads the change. The record decides the view: an empty one gives the join view,
 * offers give the pick view and a bout gives its duels. Some tests leave the menu aside and call
 * the duel outcomes, the streak state, the ended popup or the reward panel directly.
 */
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemAmountConfig.h"
#include "content/loot/Reward.h"
#include "content/tutorials/MetaTutorials.h"
#include "core/time/TimeManager.h"
#include "engine/assets/Assets.h"
#include "engine/device/DeviceClock.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/leaderboards/screens/LeaderboardElement.h"
#include "features/leaderboards/screens/LeaderboardMenu.h"
#include "features/pvp/screens/PvpTournamentMatchElement.h"
#include "features/tournaments/screens/PvpTournamentDuelMenu.h"
#include "features/tournaments/screens/PvpTournamentEndedPopup.h"
#include "features/tournaments/screens/PvpTournamentJoinMenu.h"
#include "features/tournaments/screens/PvpTournamentLeaderboardMenu.h"
#include "features/tournaments/screens/PvpTournamentMenu.h"
#include "features/tournaments/screens/PvpTournamentPickBoutMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/leaderboards/LeaderboardsProgressionData.h"
#include "progress/leaderboards/PvpLeaderboard.h"
#include "progression/UserProgression.h"
#include "sdk/events/GameEvent.h"
#include "settings/Settings.h"
#include "support/TestLog.h"
#include "support/client/MenuStack.h"
#include "support/client/SampleLooks.h"
#include "support/engine/TestInput.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuStates.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/popups/SimplePopups.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

// The slots below are written relative to this moment and the fixture sets the device clock to it,
// so whether the event runs or has ended does not depend on the real date.
const DateTime kNow(2030, 5, 1, 12, 0, 0);

class PvpTournamentMenuTest : public testing::Test {
protected:
    PvpTournamentMenuTest() {
        engine::DeviceClock::Set(kNow);
        event->liveEventId = "tournament";
        event->leaderboardId = "tournament_board";
        event->type = LiveEventType::Bout;
        // Started a day ago and ending in two days, so the event is running unless a test replaces
        // the slot.
        event->activeTimeSlot = TimeSlot{.start = kNow - TimeSpan::FromDays(1), .end = kNow + TimeSpan::FromDays(2)};
        event->heroChallenge = std::make_shared<HeroChallengeProgressionData>();
        // The factors are percentages: in the streak test 100 reads as 1.0 and 120 as 1.2.
        event->heroChallenge->boutConfig = BoutConfig{.numMatches = 3, .streakBonusFactors = {100, 120}};
        progression.Player().liveEvents.liveEvents.push_back(event);
    }

    // Opens the menu and steps one frame, after which its view can be read. Fill the event's
    // record before the call, or call RefreshState afterwards. The back callback just counts, so a
    // test can tell one leave from two.
    PvpTournamentMenu& Show() {
        PvpTournamentMenu& menu = Required(menus->Menus().GetPvpTournamentMenu());
        menu.Show([this] { ++backs; }, event);
        Step();
        return menu;
    }

    // Builds a bout against one rival from the statuses of its duels, in playing order. Each duel
    // is worth 60 points, scored in full for a win and as 0 for any other status, a duel not yet
    // started included.
    static HeroChallengeBoutData Bout(const std::vector<EncounterStatus>& duels) {
        HeroChallengeBoutData bout;
        bout.encounterSetId = "bout";
        bout.opponent.userId = "rival";
        bout.opponent.displayName = "Rival";
        bout.pointsReward = 60;
        for (const EncounterStatus status : duels) {
            HeroChallengeEncounterData duel;
            duel.status = status;
            duel.pointsReward = 60;
            duel.score = status == EncounterStatus::Win ? 60 : 0;
            bout.encounters.push_back(duel);
        }
        return bout;
    }

    // The order of these members matters: the menus are made from the progression and take the
    // address of the settings, so both are declared before them and destroyed after them. The
    // initialisers, the call of Make among them, run before the constructor's body sets the clock
    // and fills the event.
    TestProgression progression;
    Settings settings;
    std::unique_ptr<TestMenus> menus = std::make_unique<TestMenus>(progression.Make(), MenuRootServices{}, &settings);
    std::shared_ptr<LiveEventProgressionData> event = std::make_shared<LiveEventProgressionData>();
    int backs = 0;
};

TEST_F(PvpTournamentMenuTest, TheRecordDecidesTheViewAndTheBackKeyLeavesOnce) {
    PvpTournamentMenu& menu = Show();
    EXPECT_TRUE(menu.IsJoinMenuShowing()) << "not joined";
    EXPECT_FALSE(menu.IsPickBoutMenuShowing());
    EXPECT_FALSE(menu.IsBoutMenuShowing());

    event->heroChallenge->pickableBouts.push_back({.userId = "rival", .displayName = "Rival", .boutPower = 700});
    // The record was changed while the menu was open, so the menu has to be told to read it again.
    menu.RefreshState(false, false);
    EXPECT_FALSE(menu.IsJoinMenuShowing());
    EXPECT_TRUE(menu.IsPickBoutMenuShowing()) << "joined, between bouts";

    // The offers go before the bout is set, so that the record holds one or the other at each
    // refresh.
    event->heroChallenge->pickableBouts.clear();
    event->heroChallenge->bout = Bout({EncounterStatus::Win, EncounterStatus::NotStarted, EncounterStatus::NotStarted});
    menu.RefreshState(false, false);
    EXPECT_TRUE(menu.IsBoutMenuShowing()) << "in a bout";
    EXPECT_FALSE(menu.IsPickBoutMenuShowing());

    menu.OnShowLeaderboardButton();
    EXPECT_TRUE(menu.IsLeaderboardShowing());
    EXPECT_FALSE(menu.IsBoutMenuShowing());
    EXPECT_FALSE(menu.IsPickBoutMenuShowing());

    // The key is pressed with the leaderboard up. It leaves the whole menu instead of going back
    // to the bout, and the back callback runs once.
    TestInput::PressKey(engine::KeyCode::Escape);
    Step();
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_EQ(backs, 1);
}

// The arena's store lesson speaks of the arena's medals and of its store: a player who holds medals and opens the
// tournament, whose store sells for the tournament's own coins, is not told of them there, and the arena keeps the
// lesson.
TEST_F(PvpTournamentMenuTest, TheArenasStoreLessonStaysForTheArenasOwnStore) {
    SampleContent::Load(progression.Content());
    BindToSampleLooks(progression.Content());
    progression.services.universe.metaTutorials2 = LazyAsset<MetaTutorials>("content/tutorials/meta_tutorials.json");
    const GameConfig& content = progression.Content();
    // These checks establish that the lesson is due before the tournament opens: the daily rewards
    // are on and the player holds medals. Without them the absence of a popup would prove nothing.
    ASSERT_TRUE(content.pvpDailyRewardsEnabled);
    progression.Player().items.AddItem(content.standardItems.pvpCurrency, 10);
    ASSERT_TRUE(progression.progression->ftueProgression->ShowPvpMenuStoreTutorial());

    PvpTournamentMenu& menu = Show();
    // Two seconds of frames leave room for a lesson that comes with a delay.
    engine::FrameLoop::StepSeconds(2);

    ASSERT_TRUE(menu.IsOpen());
    EXPECT_FALSE(menus->Menus().modalManager.HasOpenMenus<BasicPopup>()) << "no lesson over the tournament";
    EXPECT_TRUE(progression.progression->ftueProgression->ShowPvpMenuStoreTutorial()) << "the arena's is still due";
}

// The bout's duels read from the last down to the first, the next one between those still to come and those played.
TEST_F(PvpTournamentMenuTest, TheDuelsReadFromTheLastDownToTheFirstWithTheNextBetween) {
    event->heroChallenge->bout = Bout({EncounterStatus::Win, EncounterStatus::NotStarted, EncounterStatus::NotStarted});
    PvpTournamentMenu& menu = Show();
    ASSERT_TRUE(menu.IsBoutMenuShowing());

    // Duel 1 is won, so duel 2 is the next and duel 3 is still to come. The cards are taken in the
    // order of the container's children, which gives "Duel 3/3", "next Duel 2/3", "played".
    std::vector<std::string> cards;
    for (const PvpTournamentMatchElement* card :
         Required(menu.GetDuelMenu()).battleContainer->GetComponentsInChildren<PvpTournamentMatchElement>()) {
        // A card is sorted by which of its parts shows. The played group is asked first, then the
        // next duel's label, which has to be active up through its parents, as its own flag says
        // nothing about a hidden one. What is left is a duel to come.
        if (card->completedMatchGroup && card->completedMatchGroup->IsActive()) {
            cards.emplace_back("played");
        } else if (card->middleDuelInfoAndRewardDuel &&
                   card->middleDuelInfoAndRewardDuel->GetNode().IsActiveInHierarchy()) {
            cards.push_back("next " + card->middleDuelInfoAndRewardDuel->Text());
        } else {
            cards.push_back(Required(card->middleDuelInfo.Get()).Text());
        }
    }
    EXPECT_EQ(cards, (std::vector<std::string>{"Duel 3/3", "next Duel 2/3", "played"}));
}

// On a phone, each played duel's points stand clear of its won or lost mark, and the sign that more of the list lies
// below stands outside the list, over none of its rows.
TEST_F(PvpTournamentMenuTest, APlayedDuelsPointsClearItsMarkAndTheMoreBelowSignClearsTheList) {
    menus->SafeCanvas().GetOrAddComponent<engine::RectTransform>().SetSize({540, 960});
    // All three duels are played, so each card shows both its points and a mark, and won and lost
    // marks both occur.
    event->heroChallenge->bout = Bout({EncounterStatus::Win, EncounterStatus::Loss, EncounterStatus::Win});
    PvpTournamentMenu& menu = Show();
    engine::FrameLoop::StepSeconds(1);
    ASSERT_TRUE(menu.IsBoutMenuShowing());
    PvpTournamentDuelMenu& duels = Required(menu.GetDuelMenu());

    // The vertical span of a rect on the screen, its foot first.
    const auto span = [](const Node& node) {
        // Corners 0 and 2 lie diagonally opposite, so their heights are the foot and the top of
        // the rect.
        const std::array<Vector3, 4> corners = node.GetRect().WorldCorners();
        return std::pair{corners[0].y, corners[2].y};
    };
    // Two spans are apart when one ends before the other begins, with up to 0.5 of overlap let
    // through. Spans 10 to 20 and 19.6 to 30 pass, as 20 <= 20.1; spans 10 to 20 and 19 to 30 do
    // not, as 20 > 19.5.
    const auto apart = [](std::pair<float, float> one, std::pair<float, float> other) {
        return one.second <= other.first + 0.5f || other.second <= one.first + 0.5f;
    };
    const std::vector<PvpTournamentMatchElement*> cards =
        duels.battleContainer->GetComponentsInChildren<PvpTournamentMatchElement>();
    // Without this count, an empty list would skip the loop and pass.
    ASSERT_EQ(cards.size(), 3U);
    for (const PvpTournamentMatchElement* card : cards) {
        const Node& points = Required(card->middleRewardText.Get()).GetNode();
        ASSERT_TRUE(points.IsActiveInHierarchy());
        const Node& won = Required(card->completedMatchWonGroup.Get());
        // Takes the won mark when it shows and the lost mark otherwise. The assert then makes sure
        // that the one taken is visible, since the place of a hidden mark would say nothing.
        const Node& mark = won.IsActiveInHierarchy() ? won : Required(card->completedMatchLostGroup.Get());
        ASSERT_TRUE(mark.IsActiveInHierarchy());
        EXPECT_TRUE(apart(span(points), span(mark))) << "the points " << card->middleRewardText->Text();
    }

    const Node& sign = Required(duels.GetNode().FindDescendant("MoreBelow"));
    ASSERT_TRUE(sign.IsActiveInHierarchy()) << "the played duels and the bouts before run on below the list";
    const Node& list = Required(duels.scrollRect.Get()).GetNode();
    EXPECT_TRUE(apart(span(sign), span(list)));
}

TEST_F(PvpTournamentMenuTest, ItsViewsLeaveTheTemplatesThatOtherScreensShareAsLoaded) {
    // Takes the menu through its join, pick and bout views, so that the templates have been put to
    // use before their state is read.
    PvpTournamentMenu& menu = Show();
    event->heroChallenge->pickableBouts.push_back({.userId = "rival", .displayName = "Rival", .boutPower = 700});
    menu.RefreshState(false, false);
    event->heroChallenge->pickableBouts.clear();
    event->heroChallenge->bout = Bout({EncounterStatus::Win, EncounterStatus::NotStarted, EncounterStatus::NotStarted});
    menu.RefreshState(false, false);
    ASSERT_TRUE(menu.IsBoutMenuShowing());

    // A copy of a deactivated template would come out hidden in the guild challenge's bouts and everywhere else.
    for (const char* path :
         {"ui/pvp/pvp_tournament_match_element.xml", "ui/pvp/tournament_player.xml",
          "ui/tournaments/pvp_tournament_completed_bout_element.xml",
          "ui/tournaments/pvp_tournament_pickable_bout_element.xml", "ui/tournaments/pvp_tournament_duel_menu.xml",
          "ui/tournaments/pvp_tournament_pick_bout_menu.xml"}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(Required(engine::Assets::Load<Node>(path)).IsActive());
    }
}

// A player with fewer than three creatures of each colour reads why it cannot join, and no Join stands under it: its
// tap was refused by a notice that developers alone see. Creatures for three line-ups bring the Join.
TEST_F(PvpTournamentMenuTest, JoinStandsOnlyForAPlayerWithCreaturesForThreeLineUps) {
    PvpTournamentMenu& menu = Show();
    ASSERT_TRUE(menu.IsJoinMenuShowing());
    const PvpTournamentJoinMenu* join = menu.GetNode().GetComponentInChildren<PvpTournamentJoinMenu>();
    ASSERT_NE(join, nullptr);
    // A path that leads to no node counts as not shown, so the checks for false also hold when the
    // node is absent. The checks for true need it there, with its parents active too.
    const auto shown = [join](std::string_view path) {
        const Node* node = join->GetNode().Find(path);
        return node != nullptr && node->IsActiveInHierarchy();
    };
    EXPECT_TRUE(shown("State/NeedCreatures"));
    EXPECT_FALSE(shown("State/CanJoin"));
    EXPECT_FALSE(shown("Join/Button")) << "a Join under \"More creatures needed\"";

    std::vector<std::string> ids;
    // Four colours with three units each make twelve, unit_0 to unit_11. The id takes the list's
    // size before the push, so the numbers run on across the colours.
    for (const UnitElement element : {UnitElement::RED, UnitElement::YELLOW, UnitElement::GREEN, UnitElement::PURPLE}) {
        for (int copy = 0; copy < 3; ++copy) {
            ids.push_back("unit_" + std::to_string(ids.size()));
            progression.Test().AddUnit(ids.back(), element);
        }
    }
    // The loop above defines the units in the content; this one looks them up there and gives them
    // to the player, whose own units decide whether the Join stands.
    for (const std::string& id : ids) {
        progression.Player().units.AddUnit(progression.Content().GetUnit(id, true), false, false);
    }
    // The units arrived after the view was set up, so it has to be shown again. The join pointer
    // found earlier is still read afterwards, so the view must be reused and not replaced.
    menu.ShowJoinMenu();
    Step();
    EXPECT_TRUE(shown("State/CanJoin"));
    EXPECT_FALSE(shown("State/NeedCreatures"));
    EXPECT_TRUE(shown("Join/Button"));
}

TEST_F(PvpTournamentMenuTest, APlayerWhoNeverJoinedAnEndedTournamentIsSentBack) {
    // The slot ran from three days ago to one hour ago, while the record holds no offer, bout or
    // history. The menu has closed itself by the end of the frame that Show steps.
    event->activeTimeSlot = TimeSlot{.start = kNow - TimeSpan::FromDays(3), .end = kNow - TimeSpan::FromHours(1)};
    PvpTournamentMenu& menu = Show();
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_EQ(backs, 1);
}

TEST_F(PvpTournamentMenuTest, OpponentsShowStrongestFirstAndAPickSendsTheBackEndsIndex) {
    // The back end's order is 500, 900, 700 with the indices 0, 1, 2. Strongest first, the rows
    // read 900, 700, 500 with the indices 1, 2, 0, so a row number cannot pass for an index.
    const int powers[] = {500, 900, 700};
    for (int index = 0; index < 3; ++index) {
        event->heroChallenge->pickableBouts.push_back({.userId = "rival" + std::to_string(index),
                                                       .displayName = "Rival " + std::to_string(index),
                                                       .boutPower = powers[index],
                                                       .opponentIndex = index});
    }
    PvpTournamentMenu& menu = Show();
    PvpTournamentPickBoutMenu& pick = Required(menu.GetPickBoutMenu());
    const std::vector<PvpTournamentPickableBoutElement*>& rows = pick.PickableBouts();
    ASSERT_EQ(rows.size(), 3U);
    const char* shown[] = {"900", "700", "500"};
    for (size_t row = 0; row < rows.size(); ++row) {
        EXPECT_EQ(rows[row]->boutPower->Text(), shown[row]);
    }
    EXPECT_TRUE(rows[0]->hardestPickGroup->IsActive());
    EXPECT_TRUE(rows[2]->easiestPickGroup->IsActive());

    // Picks the last row, whose offer carries index 0. Were the row number sent instead, the event
    // would say 2.
    rows[2]->OnPickButtonPressed();
    Step();
    EXPECT_EQ(pick.BoutBeingPicked(), 0) << "the 500 opponent is the back end's first";
    const std::vector<const GameEvent*> sent = progression.Sent();
    // Other events may have gone out before the pick, so the last one is examined.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back()->gameEventType, "SELECT_BOUT_OPPONENT");
    EXPECT_NE(sent.back()->eventData.text.find("\"opponentIndex\":0"), std::string::npos);
}

TEST_F(PvpTournamentMenuTest, TheNextDuelKnowsWhatItsOutcomeDoesToTheBout) {
    // Two wins take a bout of three. After a win and a loss, victory makes two and another loss
    // leaves one; after two wins the bout is won either way. In a bout of five, one win and a
    // victory make two, which is not yet enough, and more duels follow.
    const struct {
        const char* name;
        std::vector<EncounterStatus> duels;
        bool winOnVictory;
        bool winOnLoss;
        bool last;
    } cases[] = {
        {"won and lost, the last to play",
         {EncounterStatus::Win, EncounterStatus::Loss, EncounterStatus::NotStarted},
         true,
         false,
         true},
        {"two won, the last to play",
         {EncounterStatus::Win, EncounterStatus::Win, EncounterStatus::NotStarted},
         true,
         true,
         true},
        {"one of five played",
         {EncounterStatus::Win, EncounterStatus::NotStarted, EncounterStatus::NotStarted, EncounterStatus::NotStarted,
          EncounterStatus::NotStarted},
         false,
         false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The bout alone is passed in, so its own number of duels counts and not the numMatches of
        // 3 in the fixture's config.
        const DuelOutcomes outcomes = PvpTournamentDuelMenu::GetDuelOutcomes(Bout(c.duels));
        EXPECT_EQ(outcomes.winBoutOnVictory, c.winOnVictory);
        EXPECT_EQ(outcomes.winBoutOnLoss, c.winOnLoss);
        EXPECT_EQ(outcomes.lastDuelInBout, c.last);
    }
}

TEST_F(PvpTournamentMenuTest, TheStreakAndTierAreRecordedFirstAndReportedOnceWhenTheyChange) {
    PvpTournamentState state;
    event->heroChallenge->tier = 1;
    // The call writes its result here even when it returns false: the first look turns 0 into 1.0,
    // the factor of a player without a bout won.
    float streak = 0;
    EXPECT_FALSE(state.HasStreakValueChanged(*event, streak)) << "the first look records";
    EXPECT_FLOAT_EQ(streak, 1.0f);
    EXPECT_FALSE(state.HasStreakValueChanged(*event, streak));
    // The record counts tiers from 0 and the screen from 1, so tier 1 shows as "2".
    EXPECT_EQ(state.GetVisibleTier(*event), "2");

    // Two of three matches won makes each of these bouts a win, which gives a streak of two.
    // Streak and tier change together here, yet each is reported by its own call: asking for the
    // streak does not use up the change of tier.
    event->heroChallenge->boutHistory =
        std::vector<HeroChallengeCompletedBoutData>(2, {.matchesPlayed = 3, .matchesWon = 2});
    event->heroChallenge->tier = 2;
    EXPECT_TRUE(state.HasStreakValueChanged(*event, streak));
    EXPECT_FLOAT_EQ(streak, 1.2f) << "two bouts won in a row: the second factor";
    std::string tier;
    EXPECT_TRUE(state.HasTierChanged(*event, tier));
    EXPECT_EQ(tier, "3");
    // The call above recorded the new tier, so the same record is no longer a change.
    EXPECT_FALSE(state.HasTierChanged(*event, tier));

    // After the reset, the visible tier has to come from the event again.
    state.ResetTournamentState();
    EXPECT_EQ(state.GetVisibleTier(*event), "3");
}

TEST_F(PvpTournamentMenuTest, TheEndedPopupCountsTheOpenBoutAndWithoutARewardClaimsTheEventAtOnce) {
    // Four finished bouts with 2 of 3 won give 8 wins and 4 losses. The open bout adds one of each
    // and its unstarted duel adds nothing, hence "9/5" against 4 + 1 = 5 opponents.
    std::vector<HeroChallengeCompletedBoutData> history(4, {.matchesPlayed = 3, .matchesWon = 2, .score = 100});
    event->heroChallenge->boutHistory = history;
    event->heroChallenge->bout = Bout({EncounterStatus::Win, EncounterStatus::Loss, EncounterStatus::NotStarted});
    // This differs from what the bouts add up to, 4 * 100 + 60 = 460, so "470" on the popup shows
    // that it reads the record's total.
    event->heroChallenge->score.points = 470;
    event->activeTimeSlot = TimeSlot{.start = kNow - TimeSpan::FromDays(3), .end = kNow - TimeSpan::FromHours(1)};
    PvpTournamentEndedPopup& popup = Required(menus->Menus().GetPvpTournamentEndedPopup());
    bool closed = false;
    // The null is the missing reward. With nothing to hand out, the close button alone has to run
    // the callback and mark the shared event as claimed.
    popup.Show(event, nullptr, [&] { closed = true; });
    Step();
    EXPECT_EQ(popup.opponentsText->Text(), "5");
    EXPECT_EQ(popup.winsLossesText->Text(), "9/5");
    EXPECT_EQ(popup.pointsText->Text(), "470");
    EXPECT_FALSE(popup.IsRewardOffered());

    TestInput::PressKey(engine::KeyCode::Escape);
    Step();
    EXPECT_TRUE(popup.IsOpen()) << "only its button leaves it";

    popup.OnCloseButton();
    Step();
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_TRUE(closed);
    EXPECT_TRUE(event->claimed);
}

// The final places pay gems and coins as well as chests: a reward of items is shown by its icons with their amounts
// and named, with the claim's Open below it.
TEST_F(PvpTournamentMenuTest, TheEndedPopupShowsARewardOfItemsByItsIconsAndName) {
    event->activeTimeSlot = TimeSlot{.start = kNow - TimeSpan::FromDays(3), .end = kNow - TimeSpan::FromHours(1)};
    const ItemConfig& gems = progression.Test().gems;
    // One popup object serves the three showings below, so each has to overwrite what the one
    // before it left.
    PvpTournamentEndedPopup& popup = Required(menus->Menus().GetPvpTournamentEndedPopup());
    popup.Show(event, Reward::CreateFromItemAmounts({ItemAmountConfig(&gems, 200)}), {});
    Step();

    ASSERT_TRUE(popup.IsRewardOffered());
    const std::vector<ItemIcon*> icons = popup.rewardLocator->GetComponentsInChildren<ItemIcon>();
    ASSERT_EQ(icons.size(), 1U);
    // Compares addresses, so the icon has to carry the very config that the reward was made from.
    EXPECT_EQ(icons.front()->GetItem().config, &gems);
    const ItemIconAmountText* amount = icons.front()->GetAmountText();
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->amountText->Text(), "200");
    EXPECT_EQ(Required(popup.rewardName).Text(), gems.GetDisplayName());
    EXPECT_EQ(popup.buttonText->Text(), "Open");
    EXPECT_EQ(Required(popup.rewardHeading).Text(), "Your final place earns this reward")
        << "no place is known to name";

    // The leaderboard's last word on the player: the place, counted from 1, is what the reward is for.
    LeaderboardProgressionData board{.leaderboardId = event->leaderboardId};
    // The position counts from 0, so 6 is shown as place 7.
    board.leaderboardRewardSchedules.push_back({.rewardScheduleId = "final", .position = 6, .mainSchedule = true});
    // Stored under the event's leaderboard id, which is the link from the event to the player's
    // place. The popup is shown again afterwards, as its heading was written before the board was
    // there.
    progression.Player().leaderboards.leaderboards[event->leaderboardId] = board;
    popup.Show(event, Reward::CreateFromItemAmounts({ItemAmountConfig(&gems, 200)}), {});
    Step();
    EXPECT_EQ(Required(popup.rewardHeading).Text(), "You finished in place 7, which earns");

    popup.Show(event, nullptr, {});
    Step();
    EXPECT_TRUE(popup.rewardLocator->GetComponentsInChildren<ItemIcon>().empty()) << "nothing left of the last reward";
    EXPECT_EQ(Required(popup.rewardName).Text(), "");
}

TEST_F(PvpTournamentMenuTest, TheCurrentRewardPanelSaysWhereThePlayerStandsWithoutAChest) {
    // The set-up works on the nodes it is handed, so a few bare ones are enough and no menu is
    // opened.
    Node& root = Node::Create("panel");
    Node& group = Node::Create("group", &root);
    Node& locator = Node::Create("locator", &root);
    engine::Label& text = Node::Create("text", &root).AddComponent<engine::Label>();
    // The two empty values are the percentage and the position of a player without a place, and
    // the null is the missing chest.
    PvpTournamentLeaderboardMenu::SetupSeasonalRewardsPanel(nullptr, group, locator, text, {}, {}, false);
    EXPECT_EQ(text.Text(), "No place yet: no chest yet");
    EXPECT_FALSE(group.IsActive());

    // With a percentage given, the text names that and not the position of 4.
    PvpTournamentLeaderboardMenu::SetupSeasonalRewardsPanel(nullptr, group, locator, text, 50, 4, false);
    EXPECT_EQ(text.Text(), "Top 50%: no chest yet");

    // The tournament's last band pays its coins, no chest: the place stands alone, with nothing after a colon.
    PvpTournamentLeaderboardMenu::SetupSeasonalRewardsPanel(nullptr, group, locator, text, 100, 41, true);
    EXPECT_EQ(text.Text(), "Top 100%");
    EXPECT_FALSE(group.IsActive());
}

TEST_F(PvpTournamentMenuTest, ALeaderboardWithOneTopRowListsThePlayerBelowASpacer) {
    // An offer in the record makes the player count as joined, so the menu does not open on the
    // join view.
    event->heroChallenge->pickableBouts.push_back({.userId = "rival", .displayName = "Rival", .boutPower = 700});
    // The page is put into the cache under the board's id before the menu opens, so that the
    // leaderboard finds it there and the check below can compare addresses.
    const std::shared_ptr<PvpLeaderboard> page =
        progression.Player().leaderboards.leaderboardsCache.GetOrCreateLeaderboard(event->leaderboardId,
                                                                                   TimeManager::CurrentClientTimeUtc());
    page->topPlayersLocalGroup.push_back({.userId = "first", .displayName = "First", .rating = 900, .position = 0});
    // The three rows hold positions 39, 40 and 41 with the player in the middle. heroPosition
    // repeats the player's 40, which is shown as place 41.
    for (int index = 0; index < 3; ++index) {
        page->localPlayers.push_back({.userId = index == 1 ? "me" : "near" + std::to_string(index),
                                      .rating = 200 - index,
                                      .position = 39 + index,
                                      .isPlayer = index == 1});
    }
    page->heroPosition = 40;
    page->numParticipants = 100;

    PvpTournamentMenu& menu = Show();
    menu.OnShowLeaderboardButton();
    Step();
    PvpTournamentLeaderboardMenu& tab = Required(menu.GetLeaderboardMenu());
    ASSERT_EQ(tab.Leaderboard(), page.get()) << "the cached page, asked for by the board's id";
    const LeaderboardMenu& board = *tab.leaderboardMenu;
    // The podium counts as three places although one of them is filled, so the sum is 6 and not 4.
    EXPECT_EQ(board.NumPlayers(), 3 + 3) << "one podium place, the rest of the podium skipped, three rows around";
    ASSERT_NE(board.YourElement(), nullptr);
    // The list jumps from position 0 to 39, and the spacer stands for that gap. The top player is
    // not among these children but in topElements.
    EXPECT_EQ(board.elementsRoot->ChildCount(), 1 + 3) << "a spacer, then the rows around the player";
    // One top player is known, so the first podium element shows and the second is hidden.
    EXPECT_TRUE(board.topElements[0]->GetNode().IsActive());
    EXPECT_FALSE(board.topElements[1]->GetNode().IsActive());
    EXPECT_EQ(board.playerRankingText->Text(), "Your place: 41");
    // Whatever bands the board has, the current reward's panel keeps its place; it is only filled from three on.
    EXPECT_TRUE(board.seasonRewardText->GetNode().IsActiveInHierarchy());
}

}  // namespace
}  // namespace grix
