/*
 * Fills a match card through its Options and checks which widgets appear, what they say and how
 * tall the card becomes. Options gather what the left side, the right side and the middle should
 * hold; Show compares them with what the card already has and redraws on a difference, or when its
 * second argument forces it. Height is decided by copying from a small or a large layout and grows
 * further when stacked widgets need it. Tests that measure positions or animation must step frames
 * after Show.
 */
#include <array>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/catalogue/modes/PvpConfiguration.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/layout/LayoutElement.h"
#include "features/profiles/screens/AvatarElement.h"
#include "features/pvp/screens/PvpTournamentMatchElement.h"
#include "features/units/screens/FilteredUnitView.h"
#include "features/units/screens/UnitCard.h"
#include "support/client/MenuStack.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/progress/ProgressBar2.h"

namespace grix {
namespace {

using Options = PvpTournamentMatchElement::Options;
using Status = PvpTournamentMatchElement::CompletedStatus;

/// A card of the shipped template on a screen of a running client.
class PvpTournamentMatchElementTest : public testing::Test {
protected:
    PvpTournamentMatchElementTest() {
        TestScreen& screen = menus.AddScreen("Duels");
        screen.GetNode().SetActive(true);
        Node& node = engine::Instantiate(
            Required(engine::Assets::Load<Node>("ui/pvp/pvp_tournament_match_element.xml")), &screen.GetNode());
        card = &Required(node.GetComponent<PvpTournamentMatchElement>());
        // Init hands the card its menus, progression and configuration, and comes before a test's
        // first Show.
        card->Init(menus.Menus().menuSetup, menus.Menus(), made, menus.Config());
        avatar.id = "avatar_owl";
        other.id = "avatar_wolf";
    }

    // Takes references to widgets and asks the node they sit on. A reference the template left
    // unset counts as hidden, so a test need not tell the two apart. Plain node references go to
    // the overload below, which wins over this template.
    static bool Shown(const auto& widget) { return widget.Get() != nullptr && widget->GetNode().IsActive(); }
    static bool Shown(const OptionalRef<Node>& node) { return node.Get() != nullptr && node->IsActive(); }

    // Reads the layout element of the card's own node, the value a surrounding list would lay it
    // out by.
    float Height() const { return Required(card->GetNode().GetComponent<engine::LayoutElement>()).PreferredHeight(); }

    // The first `count` unit types, in the order they were added. There is no bounds check, so
    // `count` must not exceed the four that exist.
    std::vector<const UnitTypeConfig*> Types(int count) { return {units.begin(), units.begin() + count}; }

    TestProgression progression;
    // Stands between the progression and `made` on purpose: members are initialised in order, so
    // the units are in the content when Make builds the player's progression from it.
    const std::vector<const UnitTypeConfig*> units{&progression.Test().AddUnit("unit_fox", UnitElement::RED),
                                                   &progression.Test().AddUnit("unit_owl", UnitElement::BLUE),
                                                   &progression.Test().AddUnit("unit_bear", UnitElement::GREEN),
                                                   &progression.Test().AddUnit("unit_wolf", UnitElement::YELLOW)};
    UserProgression& made = progression.Make();
    TestMenus menus{made};
    PvpTournamentMatchElement* card = nullptr;
    AvatarEntry avatar;
    AvatarEntry other;
};

TEST_F(PvpTournamentMatchElementTest, TheMiddleShowsTheWidgetsOfWhatIsSetAndTheTwoLineOnesMakeTheCardLarge) {
    // A duel or a team power together with points takes a two-line widget and the large layout;
    // points or a duel alone take a one-line widget and the small one. The single points text is
    // therefore off as soon as the points are part of a two-line widget.
    const struct {
        const char* name;
        void (*set)(Options&);
        bool points, duel, duelAndPoints, powerAndPoints, large;
    } cases[] = {
        {"points", [](Options& o) { o.Middle_RewardPoints(40); }, true, false, false, false, false},
        {"duel", [](Options& o) { o.Middle_DuelInfo(2, 5); }, false, true, false, false, false},
        {"duel and points", [](Options& o) { o.Middle_DuelInfoAndRewardPoints(2, 5, 40); }, false, false, true, false,
         true},
        {"power and points", [](Options& o) { o.Middle_TeamPowerAndRewardPoints(900, 40); }, false, false, false, true,
         true},
        {"power, points and duel",
         [](Options& o) {
             // The setter fills in duel and points, then the power is written straight to its
             // field, so that both two-line widgets are wanted at once.
             o.Middle_DuelInfoAndRewardPoints(2, 5, 40);
             o.middle_teamPower = 900;
         },
         false, false, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Options options;
        c.set(options);
        // The same card is used for the whole table, so a widget left on by an earlier case would
        // fail a later one. Forcing the redraw keeps the outcome apart from the comparison with
        // the previous options.
        card->Show(options, true);
        EXPECT_EQ(Shown(card->middleRewardText), c.points);
        EXPECT_EQ(Shown(card->middleDuelInfo), c.duel);
        EXPECT_EQ(Shown(card->middleDuelInfoAndReward), c.duelAndPoints);
        EXPECT_EQ(Shown(card->middleTeamPowerAndReward), c.powerAndPoints);
        if (c.large) {
            // The large layout is a lower bound here, since two stacked widgets may need more. The
            // small layout must match exactly.
            EXPECT_GE(Height(), card->largeLayoutCopy->PreferredHeight());
        } else {
            EXPECT_EQ(Height(), card->smallLayoutCopy->PreferredHeight());
        }
        // Both two-line widgets at once stand one over the other: the card grows to hold them.
        EXPECT_GE(Height(), engine::Layout::PreferredLength(*card->unitsRenderingContainer, Axis::Vertical));
    }
    // These read what the last case left on the card, the one with duel, power and points
    // together.
    EXPECT_EQ(card->middleDuelInfoAndRewardDuel->Text(), "Duel 2/5");
    EXPECT_EQ(card->middleTeamPowerAndRewardPower->Text(), "900");
    EXPECT_EQ(card->middleDuelInfoAndRewardPoints->Text(), "40");
}

TEST_F(PvpTournamentMatchElementTest, SidesShowTheirAvatarUnitsPowerAndOnlyAWholeHealthBar) {
    Options options;
    options.PlayerAvatar(Direction::Left, &avatar, "<b>Me</b>");
    // Units leaves the rest of its side alone, so the avatar set just before stays and both are
    // checked below.
    options.Units(Direction::Left, Types(4), "Duels", false);
    options.UnitsAndHealth(Direction::Right, {}, "Duels", 30, 100);
    // Takes the maximum away again and leaves the current health of 30, a state that the setter by
    // itself does not produce.
    options.right.maxHealth.reset();
    options.Middle_ActiveEncounter(&avatar, &other);
    card->Show(options, true);

    EXPECT_TRUE(Shown(card->leftAvatar));
    EXPECT_EQ(card->leftAvatar->GetAvatarId(), "avatar_owl");
    EXPECT_EQ(card->leftAvatar->playerName->Text(), "<b>Me</b>");
    EXPECT_TRUE(Shown(card->leftUnits));
    EXPECT_EQ(card->leftUnits->GetUnitCards().size(), 4U);
    EXPECT_FALSE(Shown(card->rightBelowUnitsBar)) << "a bar with only the current health set stays hidden";
    EXPECT_FALSE(Shown(card->rightAvatar));
    EXPECT_TRUE(Shown(card->activeDuelRoot));
    // The second avatar of the running duel is the wolf's, which shows that the two arguments are
    // not swapped.
    EXPECT_EQ(card->fightingAvatar2->GetAvatarId(), "avatar_wolf");
    EXPECT_FALSE(Shown(card->middleRewardText));

    // Unit types win over unit configurations; team power shows under the units.
    Options power;
    const std::vector<const UnitTypeConfig*> two = Types(2);
    // One configuration goes in here and two types in the next call. Two cards in the result mean
    // that the types were used, and the second card's unit confirms it.
    power.UnitsAndTeamPower(Direction::Left, {Required(UnitConfig::CreateFixed(Types(3).back(), 1, 1, 1))}, "Duels",
                            1234);
    // Must come after UnitsAndTeamPower, which clears the side; the other way round the types
    // would be lost.
    power.Units(Direction::Left, two, "Duels", false);
    card->Show(power, true);
    ASSERT_EQ(card->leftUnits->GetUnitCards().size(), 2U);
    EXPECT_EQ(card->leftUnits->GetUnitCards()[1]->GetUnit(), two[1]);
    EXPECT_TRUE(Shown(card->leftBelowUnitsText));
    EXPECT_EQ(card->leftBelowUnitsText->Text(), "Team power: 1234");
    EXPECT_FALSE(Shown(card->leftAvatar)) << "a side setter other than Units clears its side";
    // The line of text under the units is enough to make the card large, although the middle is
    // empty.
    EXPECT_EQ(Height(), card->largeLayoutCopy->PreferredHeight());

    // Another player's units show their own levels.
    Options configs;
    // The levels 5, 7 and 3 differ from one another, so finding 7 as the attack level shows that
    // the values were not mixed up or replaced by defaults.
    const UnitConfig strong = Required(UnitConfig::CreateFixed(two[0], 5, 7, 3));
    configs.Units(Direction::Right, {strong}, "Duels", true);
    card->Show(configs, true);
    ASSERT_EQ(card->rightUnits->GetUnitCards().size(), 1U);
    ASSERT_TRUE(card->rightUnits->GetUnitCards()[0]->GetUnitConfig());
    EXPECT_EQ(card->rightUnits->GetUnitCards()[0]->GetUnitConfig()->attackLevel, 7);
}

// A card scrolled out of its list stops drawing its content, which cuts a running count short: back in view, its bar
// shows the line-up's health, not where the count stood.
TEST_F(PvpTournamentMatchElementTest, AHealthBarHiddenWhileItCountsShowsTheHealthOnceBack) {
    Options options;
    options.UnitsAndHealth(Direction::Right, {}, "Duels", 30, 100);
    card->Show(options, true);
    // One frame sets the bar's count going; the content is then hidden before the count can end,
    // and 60 frames go by in that state.
    engine::FrameLoop::Step();
    card->ChangeRenderingOfContent(false);
    for (int frame = 0; frame < 60; ++frame) {
        engine::FrameLoop::Step();
    }

    card->ChangeRenderingOfContent(true);
    engine::FrameLoop::Step();

    ASSERT_TRUE(Shown(card->rightBelowUnitsBar));
    // 30 of 100 fills 0.3 of the bar. A single frame has passed since the card came back, so the
    // value must be put there directly and not by a new count.
    EXPECT_FLOAT_EQ(card->rightBelowUnitsBar->progressImage->FillAmount(), 0.3f);
}

TEST_F(PvpTournamentMatchElementTest, TheCompletionMarkAloneIsNoChangeUnlessForced) {
    Options options;
    // Show without force still draws this first time, because these options differ from an
    // untouched card.
    options.Info(Direction::Right, "Waiting");
    options.Middle_RewardPoints(10);
    card->Show(options, false);
    EXPECT_TRUE(Shown(card->backgroundGroup));
    EXPECT_FALSE(Shown(card->completedMatchGroup));
    EXPECT_EQ(card->rightInfoText->Text(), "Waiting");

    options.Additional_ShowAsCompleted(Status::Lost);
    // Points and info are the same as before, and the completion status takes no part in the
    // comparison, so this call leaves the card as it was.
    card->Show(options, false);
    EXPECT_FALSE(Shown(card->completedMatchGroup)) << "the mark is not compared";

    // The forced call draws the same options in full: the completed group with its lost part comes
    // on and the normal background goes off.
    card->Show(options, true);
    EXPECT_TRUE(Shown(card->completedMatchGroup));
    EXPECT_TRUE(Shown(card->completedMatchLostGroup));
    EXPECT_FALSE(Shown(card->completedMatchWonGroup));
    EXPECT_FALSE(Shown(card->backgroundGroup));

    // Going from 10 to 11 points is a difference that is compared. The whole card is then redrawn,
    // and the new status comes along with it without force.
    options.Middle_RewardPoints(11);
    options.Additional_ShowAsCompleted(Status::Won);
    card->Show(options, false);
    EXPECT_TRUE(Shown(card->completedMatchWonGroup));
    EXPECT_EQ(card->middleRewardText->Text(), "11");

    // Turning the rendering off hides the container of the content, while the card's own node is
    // left alone.
    card->ChangeRenderingOfContent(false);
    EXPECT_FALSE(Shown(card->unitsRenderingContainer));
}

// A played duel's mark stands under what the middle shows of it, the tournament's points or the guild challenge's
// player who dealt the most, and the card grows to hold both: the mark stood over the points, and over the player.
TEST_F(PvpTournamentMatchElementTest, APlayedDuelsMarkStandsClearOfWhatTheMiddleShows) {
    // The vertical extent of a node in world units, taken from two opposite corners; below,
    // `first` is used as the lower end and `second` as the upper.
    const auto spanOf = [](const Node& node) {
        const std::array<Vector3, 4> corners = node.GetRect().WorldCorners();
        return std::pair{corners[0].y, corners[2].y};
    };
    // True if one extent ends before the other begins, in either order, with half a unit allowed
    // for rounding. Extents 0 to 40 and 39.8 to 80 still count as apart, since 40 <= 40.3.
    const auto apart = [](std::pair<float, float> one, std::pair<float, float> other) {
        return one.second <= other.first + 0.5f || other.second <= one.first + 0.5f;
    };
    const struct {
        const char* name;
        Status status;
        bool player;
    } cases[] = {{"points won", Status::Won, false}, {"player lost", Status::Lost, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Options options;
        options.Units(Direction::Right, Types(4), "Duels", true);
        if (c.player) {
            options.Middle_Player(&avatar, "Sigrun");
        } else {
            options.Middle_RewardPoints(60);
        }
        options.Additional_ShowAsCompleted(c.status);
        card->Show(options, true);
        // No list sizes the card here, so the test gives it the height it asks for, as measured
        // after Show. The frame that follows lets the children settle into that size before they
        // are measured.
        card->GetNode().GetRect().SetSize({504, Height()});
        engine::FrameLoop::Step();

        const Node& mark =
            Required((c.status == Status::Won ? card->completedMatchWonGroup : card->completedMatchLostGroup).Get());
        ASSERT_TRUE(mark.IsActiveInHierarchy());
        // This local name hides the fixture's card from here to the end of the loop body, which is
        // why the member is reached through `this`.
        const std::pair<float, float> card = spanOf(this->card->GetNode());
        EXPECT_GE(spanOf(mark).first, card.first - 0.5f) << "within the card";
        if (c.player) {
            const Node& player = Required(this->card->middleAvatar.Get()).GetNode();
            // Picture and name are measured one by one, because the avatar's own node may cover
            // more than what is visible of it.
            for (const Node* part : {player.FindDescendant("Picture"), player.FindDescendant("Name")}) {
                EXPECT_TRUE(apart(spanOf(mark), spanOf(Required(part)))) << part->Name();
            }
        } else {
            EXPECT_TRUE(apart(spanOf(mark), spanOf(Required(this->card->middleRewardText.Get()).GetNode())));
        }
    }
}

TEST_F(PvpTournamentMatchElementTest, ATemplateWithoutTheTeamPowerWidgetShowsNoneAndStaysSmall) {
    // The template names a points label and the two layout copies but no widget for power with
    // points, so Show meets a reference that is not set. Heights of 50 and 90 make it plain which
    // layout was copied.
    engine::Assets::AddFile("bare_match.xml", R"(<PvpTournamentMatchElement with="Rect LayoutElement"
        middleRewardText="#Points" smallLayoutCopy="#Small" largeLayoutCopy="#Large">
        <Node name="Small" with="Rect LayoutElement" preferredHeight="50" active="false"/>
        <Node name="Large" with="Rect LayoutElement" preferredHeight="90" active="false"/>
        <Label name="Points" text=""/></PvpTournamentMatchElement>)");
    Node& node = engine::Instantiate(Required(engine::Assets::Load<Node>("bare_match.xml")), card->GetNode().Parent());
    PvpTournamentMatchElement& bare = Required(node.GetComponent<PvpTournamentMatchElement>());
    Options options;
    options.Middle_TeamPowerAndRewardPoints(500, 20);
    bare.Show(options, true);
    // The points label stays off although points were given: without the combined widget the card
    // does not fall back to the single one, and it keeps the small height.
    EXPECT_FALSE(bare.middleRewardText->GetNode().IsActive());
    EXPECT_EQ(Required(node.GetComponent<engine::LayoutElement>()).PreferredHeight(), 50);
}

}  // namespace
}  // namespace grix
