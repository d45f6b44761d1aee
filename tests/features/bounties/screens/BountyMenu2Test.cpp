/*
 * Drives the bounty lane screen, and the board that leads to it, through real frames against a
 * canned back-end answer. The fixture fills the catalogue with fewer villains than the answer
 * names, registers that answer and then builds the progression and the menus. Open() has to come
 * first in a test: it requests the lane, waits for its record, shows the screen and waits for its
 * cards. The tests then look at cards by encounter index, step frames and watch the count of back
 * calls, the sent requests, the error log or the board's rows.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "battle/definitions/levels/Level.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/BountyConfiguration.h"
#include "engine/device/DeviceClock.h"
#include "engine/input/KeyCode.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/bounties/logic/BountyProgression.h"
#include "features/bounties/screens/BountyElement.h"
#include "features/bounties/screens/BountyMenu2.h"
#include "features/bounties/screens/BountyOverviewMenu.h"
#include "features/profiles/screens/EditProfilePopup.h"
#include "features/units/screens/FilteredUnitView.h"
#include "features/units/screens/UnitCard.h"
#include "progress/UserProgressionData.h"
#include "progress/bounties/BountiesProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progression/UserProgression.h"
#include "support/TestLog.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestPlayer.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuStates.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/portraits/BountyPortrait.h"
#include "ui/widgets/progress/SegmentedProgressBar.h"

namespace grix {
namespace {

/// The first gang of the sample's common lane as the back end sends it: its first villain caught, the second of a
/// villain whom the catalogue does not know, the third a boss still out of reach; a second gang after it.
constexpr const char* kLane = R"({"bounties":{"bounties":[{"bountyId":"bounty_common","tier":0,"setIndex":0,
  "createdOn":"1903867200000","slotAllowsMorePlay":true,
  "bountySets":[{"completed":false},{"completed":false},{"completed":false}],
  "villainEncounters":[
    {"villainId":"villain_a","setIndex":0,"levelId":"bounty_test_level","villainLevel":1,"completed":true},
    {"villainId":"villain_gone","setIndex":0,"levelId":"bounty_test_level","villainLevel":2},
    {"villainId":"villain_c","setIndex":0,"levelId":"bounty_test_level","villainLevel":3,
     "lineup":{"unitLineup":{"YELLOW":"unit_test_bear","RED":"unit_test_fox"}},
     "units":{"units":[{"unitId":"unit_test_bear","rank":1},{"unitId":"unit_test_fox","rank":0}]}},
    {"villainId":"villain_a","setIndex":1,"levelId":"bounty_test_level","villainLevel":4}]}]}})";

// Holds a player with two units, a universe with one level and two villains, and the menus over
// them. Nothing is requested or shown until a test calls Open(), so a test can still change the
// content before that.
class BountyMenu2Test : public testing::Test {
protected:
    // Content, level and villains are in place before Make() builds the progression from them, and
    // the menus come last because they take that progression by reference.
    BountyMenu2Test() {
        // The same moment as the lane's createdOn in kLane: 1903867200000 milliseconds after the
        // epoch is 12:00 UTC on 1 May 2030. A change to one of the two needs a look at the other.
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        SampleContent::Load(progression.Content());
        progression.Test().AddUnit("unit_test_fox", UnitElement::RED);
        progression.Test().AddUnit("unit_test_bear", UnitElement::YELLOW);
        // Has to equal the levelId that each encounter in kLane names.
        level.data.id = "bounty_test_level";
        Universe& universe = progression.services.universe;
        universe.levels.push_back(&level);
        // villain_gone is left out on purpose, although kLane names it at index 1. That gap is
        // what tells an encounter's index apart from its place in the list.
        for (const char* id : {"villain_a", "villain_c"}) {
            // Each villain is allocated on its own, so its address holds while the vector grows;
            // the configuration keeps plain pointers to them.
            BountyVillain& villain = *villains.emplace_back(std::make_unique<BountyVillain>());
            villain.id = id;
            villain.title = std::string("bounties/") + id;
            configuration.bountyVillains.push_back(&villain);
        }
        configuration.bountyTierNames = {"bounties/tier_name_0", "bounties/tier_name_1"};
        universe.bounties = &configuration;
        // Registered before any test asks for bounties, since Open() waits for the record that
        // this answer brings.
        progression.services.backEnd.SetResponseData("GET_BOUNTIES_2", kLane);
        userProgression = &progression.Make();
        menus = std::make_unique<TestMenus>(*userProgression);
    }

    // Looks the screen up through the menu registry on each call, so tests keep no reference of
    // their own to it.
    BountyMenu2& Screen() { return Required(menus->Menus().GetBountyMenu()); }

    /// Opens the lane, as the bounty board does once the back end has sent it, and waits for its cards.
    void Open() {
        // Works in two waits: the record has to be in the player's data before Show() is given its
        // id, and the cards appear some frames after Show(). The last 0.1 seconds let the new
        // cards run a few frames before a test reads them.
        UserProgression& facade = *userProgression;
        facade.bountyProgression->GetBounties(true, false);
        ASSERT_TRUE(progression.services.Run(
            [&facade] { return facade.userProgressionData.bounties.GetBounty("bounty_common", false) != nullptr; }));
        // The callback is how the tests see that the screen went back; each call adds one to
        // backs.
        Screen().Show("bounty_common", [this] { ++backs; });
        ASSERT_TRUE(progression.services.Run([this] { return !Screen().GetBountyElements().empty(); }));
        engine::FrameLoop::StepSeconds(0.1f);
    }

    // Finds a card by its encounter's own index and not by its place on the screen. With
    // villain_gone missing, CardOf(2) is the second card, and CardOf(1) would run through the list
    // and give nullptr.
    BountyElement* CardOf(int encounterIndex) {
        for (BountyElement* card : Screen().GetBountyElements()) {
            if (card->GetEncounter()->encounterIndex == encounterIndex) {
                return card;
            }
        }
        return nullptr;
    }

    // The level, the configuration and the villains are declared before the progression, whose
    // universe points at them without owning them. Members are destroyed in reverse order, so they
    // outlive it.
    Level level;
    BountyConfiguration configuration;
    std::vector<std::unique_ptr<BountyVillain>> villains;
    TestProgression progression;
    UserProgression* userProgression = nullptr;
    // Declared after the progression, so the menus go first and do not outlast the player data
    // they refer to.
    std::unique_ptr<TestMenus> menus;
    int backs = 0;
};

// The lane has four encounters: three with setIndex 0, one of them of an unknown villain, and one
// with setIndex 1. That leaves the cards of index 0 and 2.
TEST_F(BountyMenu2Test, CardsOfTheCurrentGangKeepTheirVillainsIndexWhenAVillainIsMissing) {
    Open();

    ASSERT_EQ(Screen().GetBountyElements().size(), 2u) << "the unknown villain has no card; the next gang's none";
    BountyElement& caught = Required(CardOf(0));
    BountyElement& boss = Required(CardOf(2));
    // villain_a is the one encounter that kLane marks as completed.
    EXPECT_TRUE(caught.completed->IsActiveInHierarchy());
    EXPECT_FALSE(caught.portraitInBigGroup->spikes->IsActive()) << "only every third villain is a boss";
    EXPECT_TRUE(boss.portraitInBigGroup->spikes->IsActive()) << "the third villain, whatever its place in the list";
    // Index 2 waits for index 1. That villain has no card, but its encounter is not completed in
    // the data, so the lock stays.
    EXPECT_TRUE(boss.locked->IsActiveInHierarchy()) << "its predecessor is not caught";
    EXPECT_FALSE(boss.playButton->IsInteractable());
    for (BountyElement* card : {&caught, &boss}) {
        EXPECT_TRUE(card->commonSmallGroup->IsActiveInHierarchy()) << "caught or out of reach: one small row";
        EXPECT_FALSE(card->commonBigGroup->IsActiveInHierarchy());
    }
    EXPECT_TRUE(boss.cooldownClockHolder->IsActiveInHierarchy()) << "the small row has the clock to the next day";
    // The argument counts cards in index order, so 0 is the card of the lowest index.
    EXPECT_EQ(Screen().GetBountyElementForBounty(0), &caught) << "cards in index order from the lowest";
}

TEST_F(BountyMenu2Test, ACardShowsItsVillainsLineUpAgainAfterTheLaneIsRebuilt) {
    Open();
    // Opening the lane again rebuilds every card; the cards of the first build must not come back from the pool.
    Screen().Close();
    // Shown with an empty back callback this time, and without asking the back end again: the
    // record from Open() is still in the player's data.
    Screen().Show("bounty_common", {});
    ASSERT_TRUE(progression.services.Run([this] { return !Screen().GetBountyElements().empty(); }));
    engine::FrameLoop::StepSeconds(0.1f);

    // kLane names the yellow bear before the red fox in both the line-up and the unit list, so fox
    // before bear can't come from the order of the data.
    const std::vector<UnitCard*> cards = Required(CardOf(2)).unitCards->GetUnitCards();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(Required(cards[0]->GetUnit()).id, "unit_test_fox") << "in the order of their elements, red first";
    EXPECT_EQ(Required(cards[1]->GetUnit()).id, "unit_test_bear");
    EXPECT_TRUE(Required(CardOf(0)).unitCards->GetUnitCards().empty()) << "a villain without units shows none";
}

// Content without a bounties reset schedule has no new time slot to wait for: the lane is asked for and drawn once,
// not again every frame.
TEST_F(BountyMenu2Test, WithoutAResetScheduleTheLaneIsNotRebuiltEveryFrame) {
    // Taken away before Open(), so the screen meets content without a schedule from its first
    // frame.
    progression.Content().standardSchedulers.bountiesResetScheduler.reset();
    Open();
    // Counts every request of this type sent so far. The test compares two counts and not a fixed
    // number, so the requests made by Open() don't matter.
    const auto asked = [this] { return std::ranges::count(progression.SentTypes(), std::string("GET_BOUNTIES_2")); };
    const auto before = asked();
    // The gang's panel, which a rebuild makes anew.
    const Ref<Node> gang(Required(CardOf(2)).GetNode().Parent());
    // The reference tests false once its node is destroyed. It has to be true here, or the check
    // after the two seconds would say nothing about a rebuild.
    ASSERT_TRUE(gang);
    // Two seconds hold many frames, so a rebuild on each frame would show both as further requests
    // and as a lost panel.
    engine::FrameLoop::StepSeconds(2);
    EXPECT_EQ(asked(), before);
    EXPECT_TRUE(gang) << "the same lane";
    EXPECT_TRUE(Screen().tierRoot->IsActive()) << "no loading sign";
}

// A lane that the back end has not sent has no villains to count and no reset to wait for: its row tells only its gang.
TEST_F(BountyMenu2Test, TheBoardShowsALaneNotSentYetWithoutVillainsOrReset) {
    Open();
    // Goes through the screen's own way back, and the board is then shown explicitly so that its
    // rows are built from the current records.
    Screen().Back();
    BountyOverviewMenu& board = Required(menus->Menus().GetBountyOverviewMenu());
    board.Show([] {}, Rarity::Poor);
    engine::FrameLoop::StepSeconds(1.5f);
    const BountyOverviewElement* sent = nullptr;
    const BountyOverviewElement* notSent = nullptr;
    // Sorts the rows by whether the player's data holds a record for their rarity. The conditional
    // picks the pointer to assign to, so with several rows of one kind the last one is kept.
    for (const BountyOverviewElement* row : board.GetElements()) {
        const bool known = userProgression->userProgressionData.bounties.GetBounty(row->GetRarity()) != nullptr;
        (known ? sent : notSent) = row;
    }
    ASSERT_NE(sent, nullptr);
    ASSERT_NE(notSent, nullptr) << "the sample has lanes that the back end here does not send";
    // The text is printed on failure, since a bare npos comparison would not tell what the row
    // said.
    EXPECT_EQ(notSent->progressText->Text().find('|'), std::string::npos) << notSent->progressText->Text();
    EXPECT_FALSE(notSent->timerTextGroup->IsActive());
}

TEST_F(BountyMenu2Test, TheBoardsBarsShowNoValueAndNoEmptyPlateForOne) {
    Open();
    Screen().Back();
    BountyOverviewMenu& board = Required(menus->Menus().GetBountyOverviewMenu());
    board.Show([] {}, Rarity::Poor);
    engine::FrameLoop::StepSeconds(1.5f);
    // Without this check an empty board would pass, because the loop below would have nothing to
    // look at.
    ASSERT_FALSE(board.GetElements().empty());
    for (const BountyOverviewElement* row : board.GetElements()) {
        const engine::Label& value = Required(row->progressBar->progressText.Get());
        EXPECT_FALSE(value.GetNode().IsActiveInHierarchy());
        // The plate is the label's parent and a node of its own. Hiding just the label would leave
        // the plate on the bar, so both are checked.
        const Node& plate = Required(value.GetNode().Parent());
        EXPECT_FALSE(plate.IsActiveInHierarchy()) << "a dark dot in the bar's middle";
    }
}

// The key goes through the input system and the frames, not through a direct call. A count of 1
// shows that the several frames in the 0.1 seconds did not handle one press twice.
TEST_F(BountyMenu2Test, TheBackKeyLeavesTheLaneOnce) {
    Open();

    TestInput::PressKey(engine::KeyCode::Escape);
    engine::FrameLoop::StepSeconds(0.1f);

    EXPECT_FALSE(Screen().IsOpen());
    EXPECT_EQ(backs, 1);
}

TEST_F(BountyMenu2Test, ALaneThatARecordsReloadDropsIsToldOnceAndTheScreenGoesBack) {
    Open();
    // The expected message is announced before the record is dropped, because the error is logged
    // while the frames run.
    TestLog::ExpectError("No bounty found with bountyProgressId: bounty_common");

    // Takes the record away under the open screen, as a reload that no longer has the lane would.
    userProgression->userProgressionData.bounties.bounties.clear();
    engine::FrameLoop::StepSeconds(0.5f);

    EXPECT_FALSE(Screen().IsOpen());
    EXPECT_EQ(backs, 1);
    // Counts the matching lines itself, as announcing an expected error does not say how often it
    // came. Half a second has many frames and the lane has two cards, so a message per frame or
    // per card would give more than 1.
    int told = 0;
    for (const std::string& line : TestLog::Lines(TestLog::Level::Error)) {
        told += line.find("No bounty found") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(told, 1) << "not once a frame for every card";
}

TEST_F(BountyMenu2Test, TheBackKeyWaitsForTheEditProfilePopupOverTheLane) {
    Open();
    EditProfilePopup& edit = Required(menus->Menus().GetEditProfilePopup());
    // Switching the node on is enough for the popup to count as open, which the next check
    // confirms before the key is tried.
    edit.GetNode().SetActive(true);
    ASSERT_TRUE(edit.IsOpen());

    // Starts as false, so that it stays false only if the screen leaves the key to the popup above
    // it.
    bool consumed = false;
    Screen().OnModalBackButtonPressed(consumed);

    EXPECT_FALSE(consumed);
    EXPECT_TRUE(Screen().IsOpen());
    EXPECT_EQ(backs, 0);
}

// Back from a lane's battle the board opens the lane again, by its id: the records that a full state brings meanwhile
// replace the lane, and one that no longer holds it leaves the player on the board.
TEST_F(BountyMenu2Test, TheBoardReopensTheLaneOfTheBattleByItsIdAndStaysWhenTheLaneIsGone) {
    Open();
    MenuSystems& registry = menus->Menus();
    Screen().Close();
    // Set before the board is shown, as Show() and the frames after it act on it. It is used once:
    // in both halves of the test it is empty afterwards, whether or not the lane could be opened.
    registry.states.bounties.bountyToShowDirectly = "bounty_common";

    BountyOverviewMenu& board = Required(registry.GetBountyOverviewMenu());
    board.Show({}, Rarity::Poor);
    engine::FrameLoop::StepSeconds(0.1f);
    EXPECT_TRUE(Screen().IsOpen()) << "the lane of the battle";
    EXPECT_FALSE(registry.states.bounties.bountyToShowDirectly.has_value());

    Screen().Close();
    registry.states.bounties.bountyToShowDirectly = "bounty_common";
    // The id is still waiting while its record is gone, so the lookup finds nothing and the board
    // stays open in place of the lane.
    userProgression->userProgressionData.bounties.bounties.clear();
    board.Show({}, Rarity::Poor);
    engine::FrameLoop::StepSeconds(0.1f);
    EXPECT_FALSE(Screen().IsOpen());
    EXPECT_TRUE(board.IsOpen()) << "the board itself";
    EXPECT_FALSE(registry.states.bounties.bountyToShowDirectly.has_value());
}

}  // namespace
}  // namespace grix
