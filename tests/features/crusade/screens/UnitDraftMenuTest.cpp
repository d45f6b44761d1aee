/*
 * Drives the draft menu on a running client and checks both what the screen shows and what the
 * draft's callback receives. The fixture fills the content first, makes the client from it, then
 * gives the player the creatures and the crusade. A test opens a draft to the line-up or to the
 * collection, steps the frame loop so that the animations play, and only then reads cards, slots
 * and screen rectangles or taps them. Time passes only when a test steps it, so each wait decides
 * which stage of the draft is looked at.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "battle/definitions/UnitType.h"
#include "content/GameConfig.h"
#include "content/modes/CrusadesConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "engine/device/DeviceClock.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/crusade/screens/UnitDraftMenu.h"
#include "features/postgame/screens/PostGameBackdrop.h"
#include "features/pregame/screens/UnitSlot.h"
#include "progress/UserProgressionData.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/animation/SequenceBoard.h"
#include "ui/widgets/picking/PickableItem.h"

namespace grix {
namespace {

using engine::FrameLoop::StepSeconds;

/// A player of an epic crusade with three epic creatures, two of them yellow, on a running client's screen.
class UnitDraftMenuTest : public testing::Test {
protected:
    UnitDraftMenuTest() {
        // Set before the client is made, so that the run starts from the same date whatever the
        // machine's own clock says.
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        GameConfig& content = progression.Content();
        for (const auto& [id, element] :
             {std::pair{"unit_red", UnitElement::RED}, std::pair{"unit_yellow", UnitElement::YELLOW},
              std::pair{"unit_yellow_too", UnitElement::YELLOW}}) {
            // Each asset is allocated on its own: the content keeps its address in visuals, and
            // that address must hold while the vector grows.
            UnitType& asset = *assets.emplace_back(std::make_unique<UnitType>());
            asset.data.id = id;
            asset.data.baseStats.attack.strength = 10;
            UnitTypeConfig& unit = content.Add(content.units, id);
            unit.visuals = &asset;
            unit.baseStats.emplace().strength = 10;
            content.playerUnits.push_back(&unit);
            unit.element = element;
            unit.rarity = Rarity::Epic;
            unit.player = true;
            unit.available = true;
            units.push_back(&unit);
        }
        // The same id is the key in the content's crusades below and the one the player's crusade
        // is fetched by, so the three have to agree.
        config.crusadeProgressId = "crusade_epic";
        config.rarity = Rarity::Epic;
        // A reference into nested vectors: it holds as long as no further tier or set is added
        // after it.
        CrusadeSetConfig& set = config.tiers.emplace_back().sets.emplace_back();
        set.encounters.push_back(CrusadeEncounterConfig{.crusadeLevel = nullptr, .power = 100, .rarity = Rarity::Epic});
        set.encounters.push_back(CrusadeEncounterConfig{.crusadeLevel = nullptr, .power = 120, .rarity = Rarity::Epic});
        config.tiers.back().maxUnits = 4;
        // The content keeps the address of the fixture's own config, so the config must stay where
        // it is while a test runs.
        content.crusades->crusades["crusade_epic"] = &config;
        // The content is complete before the progression is made from it, and the creatures are
        // added to the player that results.
        menus = std::make_unique<TestMenus>(progression.Make());
        for (const UnitTypeConfig* unit : units) {
            progression.Player().units.AddUnit(unit, false, false);
        }
        crusade = progression.Player().crusades.GetCrusade("crusade_epic", true);
    }

    UnitDraftMenu& Picker() { return Required(menus->Menus().GetUnitDraftMenu()); }

    /// The offered cards, in their order.
    std::vector<PickableItem*> Offered() {
        std::vector<PickableItem*> offered;
        for (Node* child : Required(Picker().sequenceBoard->container.Get()).Children()) {
            // Cards and line-up slots hang side by side under the board's container, so the
            // component tells them apart. The walk goes through direct children only.
            if (auto* item = child->GetComponent<PickableItem>()) {
                offered.push_back(item);
            }
        }
        return offered;
    }

    /// The line-up slot of an element.
    UnitSlot* SlotOf(UnitElement element) {
        for (Node* child : Required(Picker().sequenceBoard->container.Get()).Children()) {
            if (auto* slot = child->GetComponent<UnitSlot>(); slot != nullptr && slot->GetUnitElement() == element) {
                return slot;
            }
        }
        // Null when the board shows no slot of that element; the tests pass the result through
        // Required before they use it.
        return nullptr;
    }

    // Clicks the middle of the node's rectangle as the UI camera shows it, so the press travels
    // through the input like a player's instead of calling the button. The node must already stand
    // in its place on the screen, which is why the tests step some seconds first.
    void Tap(const Node& node) {
        const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
        TestInput::Click(ScreenRectOf(node, camera).Center());
    }

    // Members are destroyed from the last to the first, so the menus go before the config, the
    // progression and the assets they draw on. Keep this order when adding a member.
    std::vector<std::unique_ptr<UnitType>> assets;
    TestProgression progression;
    CrusadeConfig config;
    std::vector<const UnitTypeConfig*> units;
    std::unique_ptr<TestMenus> menus;
    // Shared with the menu: a test changes sacrificedUnits on this object and then passes the same
    // object to the draft.
    std::shared_ptr<CrusadeProgressionData> crusade;
};

TEST_F(UnitDraftMenuTest, ALineupDraftOffersTheMissingElementsCreaturesAndHandsBackTheTappedOne) {
    // Stays without a value until the callback runs, which keeps "not called yet" apart from
    // "called with no creatures".
    std::optional<std::vector<UnitConfig>> picks;
    Picker().ShowDraftToLineup(
        {UnitElement::YELLOW}, 2, [&picks](const std::vector<UnitConfig>& drafted) { picks = drafted; }, {}, {},
        crusade, {}, std::nullopt);
    StepSeconds(3);

    ASSERT_TRUE(Picker().IsWaitingForPick());
    const std::vector<PickableItem*> offered = Offered();
    // An assertion that ends the test, as the second card is read by its index below.
    ASSERT_EQ(offered.size(), 2u) << "both yellow creatures, never the red one";
    EXPECT_FALSE(picks.has_value()) << "nothing before the tap";
    TestInput::PressKey(engine::KeyCode::Escape);
    StepSeconds(1);
    EXPECT_TRUE(Picker().IsWaitingForPick()) << "the back key leaves a draft waiting for its pick";
    Tap(offered[1]->pickButton->GetNode());
    StepSeconds(3);

    ASSERT_TRUE(picks.has_value());
    ASSERT_EQ(picks->size(), 1u);
    EXPECT_EQ(Required(picks->front().unit).element, UnitElement::YELLOW);
    // The menu closes by itself after handing over the pick; nothing in the test closes it.
    EXPECT_FALSE(Picker().IsOpen());
}

// The last argument here is a list that is present but empty, which is not the same as
// std::nullopt: the draft is told to use fixed configs and finds none for its pick.
TEST_F(UnitDraftMenuTest, APickOutsideTheBattlesFixedConfigsIsMadeFromTheCollectionRatherThanLeftEmpty) {
    std::optional<std::vector<UnitConfig>> picks;
    // Fixed configs that hold neither yellow creature, as a battle's list from before a revive would.
    Picker().ShowDraftToLineup(
        {UnitElement::YELLOW}, 2, [&picks](const std::vector<UnitConfig>& drafted) { picks = drafted; }, {}, {},
        crusade, {}, std::vector<UnitConfig>{});
    StepSeconds(3);
    // Moves the draft on through the menu's own debug step instead of a tap, and its result tells
    // that there was something to proceed with.
    ASSERT_TRUE(Picker().DebugNavigate_Proceed());
    StepSeconds(3);

    ASSERT_TRUE(picks.has_value());
    ASSERT_EQ(picks->size(), 1u);
    // The size alone would not do: a list with one entry whose unit is null also has size 1, and
    // that is the empty pick this test rules out.
    ASSERT_NE(picks->front().unit, nullptr);
    EXPECT_EQ(picks->front().unit->element, UnitElement::YELLOW);
}

// The first yellow creature fell in an earlier battle, the second just now: the yellow slot shows the skull, as no
// yellow creature is left to the crusade.
TEST_F(UnitDraftMenuTest, AnElementEmptiedOverSeveralBattlesShowsItsSkull) {
    // The draft gets this whole list as the creatures lost so far, and separately the one lost
    // just now. The menu therefore has to put the two together to find that both yellow creatures
    // are gone.
    crusade->sacrificedUnits = {"unit_yellow", "unit_yellow_too"};
    Picker().ShowDraftToLineup(
        {UnitElement::RED}, 2, [](const std::vector<UnitConfig>&) {}, {}, crusade->sacrificedUnits, crusade,
        {"unit_yellow_too"}, std::nullopt);
    // Far longer than a plain draft needs, as the sacrifice is played out before the red creature
    // is offered.
    StepSeconds(20);

    ASSERT_TRUE(Picker().IsWaitingForPick()) << "on to the red creature";
    const UnitSlot& yellow = Required(SlotOf(UnitElement::YELLOW));
    ASSERT_TRUE(yellow.skull);
    EXPECT_TRUE(yellow.skull->IsActive());
}

// A creature sacrificed just now is shown in the line-up, and counted in the team power, until it goes; a battle's
// prepared configs that lack it do not drop it from the count.
TEST_F(UnitDraftMenuTest, TheStartLineupCountsACreatureSacrificedJustNowWhateverTheFixedConfigsHold) {
    // Power from strength alone.
    progression.Content().unitPowerCalculationFactors.strength = 100;
    // Opens a draft, reads the team power shown at its start and closes the menu again, so that
    // the next call begins from a closed one. The recent creatures are passed twice: as the whole
    // list of losses and as the losses of just now.
    const auto powerAtStart = [this](std::vector<std::string> recent, std::optional<std::vector<UnitConfig>> fixed) {
        Picker().ShowDraftToLineup(
            {UnitElement::RED}, 2, [](const std::vector<UnitConfig>&) {}, {}, recent, crusade, recent,
            std::move(fixed));
        // Short enough that the sacrificed creature has not yet left the line-up, and with it the
        // count.
        StepSeconds(0.1f);
        std::string power = Picker().teamPowerText->Text();
        Picker().Close();
        return power;
    };
    // The power with nobody sacrificed is the base to compare with. Comparing texts keeps the test
    // free of the exact power formula.
    const std::string none = powerAtStart({}, std::nullopt);
    const std::string fromProgress = powerAtStart({"unit_yellow"}, std::nullopt);
    const std::string fromFixed = powerAtStart({"unit_yellow"}, std::vector<UnitConfig>{});
    // Without this check the next one would also pass if both runs left the creature out.
    EXPECT_NE(fromProgress, none) << "the sacrificed creature is in the count";
    EXPECT_EQ(fromFixed, fromProgress);
}

// After a battle's sacrifice the prison panel comes down below the line-up, where the team power stands too.
TEST_F(UnitDraftMenuTest, ThePrisonPanelOfADraftAfterASacrificeStandsClearOfTheTeamPowerAndInsideTheScreen) {
    crusade->sacrificedUnits = {"unit_yellow"};
    Picker().ShowDraftToLineup(
        {UnitElement::YELLOW}, 2, [](const std::vector<UnitConfig>&) {}, {}, crusade->sacrificedUnits, crusade,
        {"unit_yellow"}, std::nullopt);
    // Long enough for the panel to reach its resting place; the test on the title and the rarity
    // frame looks at the same panel on its way in.
    StepSeconds(20);
    ASSERT_TRUE(Picker().IsWaitingForPick());

    const Node& locator = Required(Picker().crusadeCollectionStatusViewLocator.Get());
    // The panel is created under the locator, so its rectangle is taken from the single child and
    // not from the locator.
    ASSERT_EQ(locator.ChildCount(), 1);
    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
    const Rect panel = ScreenRectOf(locator.GetChild(0), camera);
    const Rect teamPower = ScreenRectOf(*Picker().teamPowerGroup, camera);
    // Makes sure the power is really shown, as standing clear of a hidden group would prove
    // nothing.
    EXPECT_TRUE(Picker().teamPowerGroup->IsActiveInHierarchy());
    EXPECT_FALSE(panel.Overlaps(teamPower)) << "the team power over the creatures left";
    // Screen rectangles count y upwards from the bottom edge, so a panel that starts at -5 would
    // lose its lowest 5 units.
    EXPECT_GE(panel.y, 0.0f) << "cut by the screen's bottom";
    for (UnitElement element : {UnitElement::RED, UnitElement::YELLOW}) {
        SCOPED_TRACE(static_cast<int>(element));
        const UnitSlot& slot = Required(SlotOf(element));
        EXPECT_FALSE(panel.Overlaps(ScreenRectOf(slot.GetNode(), camera)));
        EXPECT_FALSE(teamPower.Overlaps(ScreenRectOf(slot.GetNode(), camera)));
        // The cards are held against each slot, those of the other element included, as they share
        // the board with the whole line-up.
        for (const PickableItem* offer : Offered()) {
            EXPECT_FALSE(ScreenRectOf(offer->GetNode(), camera).Overlaps(ScreenRectOf(slot.GetNode(), camera)));
        }
    }
}

TEST_F(UnitDraftMenuTest, ABoxFreesAPrisonerOfItsElement) {
    crusade->sacrificedUnits = {"unit_red"};
    std::optional<std::vector<UnitConfig>> picks;
    // Unlike a line-up draft, this one offers creatures out of the sacrificed list: with red alone
    // in it, the two yellow ones the player still has are not on offer.
    Picker().ShowDraftToCollection(
        1, 2, [&picks](const std::vector<UnitConfig>& drafted) { picks = drafted; }, {}, crusade->sacrificedUnits,
        crusade, UnitElement::ALL, true, true);
    StepSeconds(5);
    ASSERT_TRUE(Picker().IsWaitingForPick());
    const std::vector<PickableItem*> offered = Offered();
    ASSERT_EQ(offered.size(), 1u) << "the only prisoner";
    Tap(offered.front()->pickButton->GetNode());
    // Covers the box's animation between the tap and the callback, which takes longer than the end
    // of a line-up draft.
    StepSeconds(12);
    ASSERT_TRUE(picks.has_value());
    ASSERT_EQ(picks->size(), 1u);
    EXPECT_EQ(Required(picks->front().unit).id, "unit_red");
}

// The stage takes the box's element's colours for its close-up and, once the creature is picked, goes back to the
// draft's own colours as the box opens: it never turns another colour of its own.
TEST_F(UnitDraftMenuTest, TheStageBehindABoxGoesBackToTheDraftsColoursOnceItsCreatureIsPicked) {
    crusade->sacrificedUnits = {"unit_red"};
    Picker().ShowDraftToCollection(
        1, 2, [](const std::vector<UnitConfig>&) {}, {}, crusade->sacrificedUnits, crusade, UnitElement::ALL, true,
        true);
    StepSeconds(5);
    ASSERT_TRUE(Picker().IsWaitingForPick());
    const PostGameBackdrop& backdrop = Required(menus->Menus().GetPostGameBackdrop(false));
    const std::vector<Color>& drafts = Picker().creatureBoxBackdropColors;
    // The loops below use one index for the backdrop's bands and for these colours, so there has
    // to be a colour for each band.
    ASSERT_EQ(drafts.size(), 3u);
    // Takes the two ends in either order and allows 0.01 beyond each: between 0.6 and 0.2, values
    // from 0.19 to 0.61 pass.
    const auto between = [](float value, float one, float other) {
        return value >= std::min(one, other) - 0.01f && value <= std::max(one, other) + 0.01f;
    };
    // A copy taken before the tap, as the backdrop's current colours change with the frames that
    // follow.
    const PostGameBackdrop::Colors closeUp = backdrop.CurrentColors();
    Tap(Required(Offered().front()).pickButton->GetNode());
    // Looks at each single frame until the menu closes, so that a colour shown for one frame is
    // caught too. The limit of 240 ends the loop even if the menu stays open.
    for (int frame = 0; frame < 240 && Picker().IsOpen(); ++frame) {
        engine::FrameLoop::StepFrames(1);
        const PostGameBackdrop::Colors& shown = backdrop.CurrentColors();
        for (size_t band = 0; band < shown.size(); ++band) {
            // Red, green and blue are compared one by one through member pointers; alpha is left
            // out.
            for (const auto channel : {&Color::r, &Color::g, &Color::b}) {
                ASSERT_TRUE(between(shown[band].*channel, closeUp[band].*channel, drafts[band].*channel))
                    << "band " << band << " at frame " << frame << " leaves the blend from the close-up to the draft's";
            }
        }
    }
    // The loop would also pass if the stage stayed at the close-up's colours, so the arrival at
    // the draft's colours is checked separately.
    const PostGameBackdrop::Colors& after = backdrop.CurrentColors();
    for (size_t band = 0; band < after.size(); ++band) {
        EXPECT_NEAR(after[band].r, drafts[band].r, 0.01f) << "band " << band;
        EXPECT_NEAR(after[band].g, drafts[band].g, 0.01f) << "band " << band;
        EXPECT_NEAR(after[band].b, drafts[band].b, 0.01f) << "band " << band;
    }
}

TEST_F(UnitDraftMenuTest, ABoxWithNoPrisonerToFreeSaysTheCollectionIsFullAndEndsEmptyAtATap) {
    std::optional<std::vector<UnitConfig>> picks;
    Picker().ShowDraftToCollection(
        1, 2, [&picks](const std::vector<UnitConfig>& drafted) { picks = drafted; }, {}, {}, crusade, UnitElement::ALL,
        true, true);
    StepSeconds(3);
    // Waiting for a tap is a state of its own, apart from waiting for a pick: there is no card to
    // choose.
    ASSERT_TRUE(Picker().IsWaitingForTap()) << "no prisoner to free";
    EXPECT_TRUE(Picker().collectionAlreadyFullGroup->IsActive());
    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
    // The tap group's rectangle stands for the tappable area. With one of 1600 by 800 at the
    // origin, the click below lands at (800, 100), low and away from the middle.
    const Rect screen = ScreenRectOf(*Picker().tapToContinueGroup, camera);
    // Anywhere on the screen, beside the message too.
    TestInput::Click(Vector2(screen.x + screen.width / 2, screen.y + screen.height / 8));
    StepSeconds(2);
    // The callback must run even with nothing drafted: the optional has a value, and the list in
    // it is empty.
    ASSERT_TRUE(picks.has_value());
    EXPECT_TRUE(picks->empty());
    EXPECT_FALSE(Picker().IsOpen());
}

// The prison panel comes in under the draft's title and the rarity frame, takes the sacrificed creature in, and only
// then moves aside: the title is not read through it.
TEST_F(UnitDraftMenuTest, ThePrisonPanelOfADraftAfterASacrificeComesInClearOfTheTitleAndTheRarityFrame) {
    crusade->sacrificedUnits = {"unit_yellow"};
    Picker().ShowDraftToLineup(
        {UnitElement::YELLOW}, 2, [](const std::vector<UnitConfig>&) {}, {}, crusade->sacrificedUnits, crusade,
        {"unit_yellow"}, std::nullopt);
    // Grown in, before the sacrificed creature leaves the line-up.
    StepSeconds(2.5f);
    // Still before the pick, so the rectangles below show the panel where it comes in and not
    // where it moves afterwards.
    ASSERT_FALSE(Picker().IsWaitingForPick());
    const Node& locator = Required(Picker().crusadeCollectionStatusViewLocator.Get());
    ASSERT_EQ(locator.ChildCount(), 1);

    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
    const Rect panel = ScreenRectOf(locator.GetChild(0), camera);
    // A panel still close to zero in size would overlap nothing, and the checks below would pass
    // without proving anything.
    ASSERT_GT(panel.height, 100.0f) << "the panel has not grown in";
    // The title's text is as wide as it reads, wider than its box: only its height counts.
    const Rect title = ScreenRectOf(Picker().topHeaderText->GetNode(), camera);
    // Compares the vertical spans alone: with a title from 900 to 960, the panel has to end at 900
    // or lower, or start at 960 or higher.
    EXPECT_TRUE(panel.y >= title.y + title.height || title.y >= panel.y + panel.height) << "over the title";
    EXPECT_FALSE(panel.Overlaps(ScreenRectOf(*Picker().hiddenForCreatureBoxDrafting, camera)))
        << "over the rarity frame";
    for (UnitElement element : {UnitElement::RED, UnitElement::YELLOW}) {
        SCOPED_TRACE(static_cast<int>(element));
        EXPECT_FALSE(panel.Overlaps(ScreenRectOf(Required(SlotOf(element)).GetNode(), camera)));
    }
}

}  // namespace
}  // namespace grix
