/*
 * Drives the creature strip through a real scene stage and checks its icons, its markers and the
 * header text over sample content. The fixture loads the content, gives the player three
 * creatures, shows the widget's layout and initialises the widget. Each test except the header
 * text one calls Refresh before it looks at the strip. Sequences and layout advance with the frame
 * loop, so the tests step simulated seconds before reading what those change.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "battle/modes/GameEndData.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/Label.h"
#include "features/postgame/screens/PostGameExhaustSequence.h"
#include "features/units/screens/CollectionStatusWidget.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "support/TestLog.h"
#include "support/client/MenuStack.h"
#include "support/client/SampleLooks.h"
#include "support/engine/UiStage.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"

namespace grix {
namespace {

using engine::FrameLoop::StepSeconds;

/// The strip over a player who owns a bear, a landwight and a beaver warrior of the sample content.
class CollectionStatusWidgetTest : public testing::Test {
protected:
    CollectionStatusWidgetTest() {
        // Content has to be loaded first, since the creatures added below are looked up in it by
        // id.
        SampleContent::Load(progression.Content());
        BindToSampleLooks(progression.Content());
        for (const char* id : {"unit_bear", "unit_landwight", "unit_beaver_warrior"}) {
            progression.Player().units.AddUnit(progression.Content().GetUnit(id), false, false);
        }
        // Make runs after the three creatures are added and before Init dereferences
        // progression.progression.
        menus = std::make_unique<TestMenus>(progression.Make());
        widget = &stage.Get<CollectionStatusWidget>(stage.Show("ui/units/collection_status_widget.xml").Name());
        widget->Init(*progression.progression, progression.Content(), nullptr);
    }

    /// How many markers of used-up creatures the strip shows.
    int Markers() const {
        // A section holds one child per creature, whether usable icon or marker, so taking the
        // icons away leaves the markers. With three cells and one icon the result is 3 - 1 = 2.
        int markers = 0;
        for (const Node* section : widget->Sections()) {
            markers += section->ChildCount();
        }
        return markers - static_cast<int>(widget->UnitIcons().size());
    }

    // Declared first and so destroyed last, after the menus and the stage with the widget that was
    // initialised from it.
    TestProgression progression;
    std::unique_ptr<TestMenus> menus;
    UiStage stage;
    // Points at a component that belongs to the stage, so it must not be deleted here or used once
    // the stage is gone.
    CollectionStatusWidget* widget = nullptr;
};

TEST_F(CollectionStatusWidgetTest, TheCreaturesJustUsedUpStandAsUsableAndTheRevivedAsMarkers) {
    // The bear is in both the first and the second list, which keeps its icon, while the landwight
    // is in the first alone and becomes a marker. The beaver warrior is in the third and is a
    // marker too, although the first list lacks it.
    widget->Refresh({"unit_bear", "unit_landwight"}, {"unit_bear"}, {"unit_beaver_warrior"});

    EXPECT_TRUE(widget->UnitIcons().contains("unit_bear")) << "the exclude sequence is still to take it out";
    EXPECT_FALSE(widget->UnitIcons().contains("unit_landwight"));
    EXPECT_FALSE(widget->UnitIcons().contains("unit_beaver_warrior")) << "the revive is still to bring it back";
    EXPECT_EQ(Markers(), 2);
    // Refresh by itself starts no sequence, even when it is handed creatures that were just used
    // up.
    EXPECT_FALSE(widget->IsInExhaustSequence());
}

TEST_F(CollectionStatusWidgetTest, TheExcludeSequenceTakesOutTheFlaggedCreaturesAndTellsOfEachInTurn) {
    widget->Refresh({}, {}, {});
    ASSERT_EQ(widget->UnitIcons().size(), 3u);
    std::vector<std::string> told;
    // The flags pair with the ids by position, so the landwight's false keeps its icon while its
    // id is still reported. The callback runs in later frames and holds told by reference, so told
    // has to outlive the sequence.
    widget->ShowExcludeSequence({"unit_bear", "unit_landwight", "unit_beaver_warrior"}, {true, false, true},
                                [&told](const std::string& id) { told.push_back(id); }, 1, {});
    EXPECT_TRUE(widget->IsInExhaustSequence());
    StepSeconds(1.5f);
    EXPECT_TRUE(told.empty()) << "the first step takes the slot delay and half a second";

    // Brings the total to 6.5 seconds, enough for the three steps to finish.
    StepSeconds(5);
    EXPECT_EQ(told, (std::vector<std::string>{"unit_bear", "unit_landwight", "unit_beaver_warrior"}));
    EXPECT_FALSE(widget->IsInExhaustSequence());
    EXPECT_EQ(widget->UnitIcons().size(), 1u);
    EXPECT_TRUE(widget->UnitIcons().contains("unit_landwight"));
    EXPECT_EQ(Markers(), 2);
}

TEST_F(CollectionStatusWidgetTest, TheHeaderCountsTheCreaturesExhaustedAsTheSequenceReachesThem) {
    widget->Refresh({}, {}, {});
    auto battle = std::make_shared<GameEndData>();
    // The encounter must be set before the reference below is taken from it.
    battle->gameRoundValues.encounter = std::make_shared<Encounter>();
    Encounter& encounter = *battle->gameRoundValues.encounter;
    const std::vector<std::string> ids{"unit_bear", "unit_landwight", "unit_beaver_warrior"};
    for (const std::string& id : ids) {
        encounter.playerUnitTypes.push_back(progression.Content().GetUnit(id));
    }
    CreatureExhaustStates before;
    CreatureExhaustStates after;
    // The bear is the one creature whose attempts drop to zero between the two states, from 1 to
    // 0, so it alone raises the count, from 1 to 2.
    before["unit_bear"] = {.creatureId = "unit_bear", .attemptsLeft = 1, .maxAttempts = 2};
    after["unit_bear"] = {.creatureId = "unit_bear", .attemptsLeft = 0, .maxAttempts = 2};
    before["unit_landwight"] = {.creatureId = "unit_landwight", .attemptsLeft = 0, .maxAttempts = 2};
    after["unit_landwight"] = {.creatureId = "unit_landwight", .attemptsLeft = 0, .maxAttempts = 2};
    after["unit_beaver_warrior"] = {.creatureId = "unit_beaver_warrior", .attemptsLeft = 0, .maxAttempts = 2};
    // Registered before the sequence starts, because the beaver warrior's absence from the earlier
    // states is logged as an error while it plays.
    TestLog::ExpectError("Missing creature in creature exhaust states");

    std::vector<int> counts;
    PostGameHelper::PlayCreatureExhaustSequence(
        *widget, battle, ids, before, after, 1, menus->Menus(),
        [&counts](int exhausted, const std::vector<Rarity>&) { counts.push_back(exhausted); }, 1);
    StepSeconds(8);

    EXPECT_EQ(counts, (std::vector<int>{2, 2, 2}))
        << "one more for the bear; the landwight was used up before and the beaver warrior has no state before";
    EXPECT_FALSE(widget->UnitIcons().contains("unit_bear"));
    // Its later state has no attempts left, yet without an earlier state to compare with it keeps
    // its icon.
    EXPECT_TRUE(widget->UnitIcons().contains("unit_beaver_warrior"));
}

TEST_F(CollectionStatusWidgetTest, TheHeaderSaysHowManyOfHowManyAreExhausted) {
    widget->SetNumExhaustedHeader(2, 5);
    EXPECT_EQ(stage.Get<engine::Label>("Header").Text(), "Exhausted: 2/5");
}

TEST_F(CollectionStatusWidgetTest, ItsArrowsFollowTheStripOnTheFramesAfterTheFirst) {
    widget->Refresh({}, {}, {});
    StepSeconds(0.2f);
    const Node& left = stage.Find("Left");
    const Node& right = stage.Find("Right");
    // An assertion that stops the test, since an arrow already showing here would make the later
    // check prove nothing.
    ASSERT_FALSE(left.IsActive()) << "three creatures fit the strip";

    // More creatures than the strip shows, a while after it first laid itself out.
    for (const char* id : {"unit_dragon_tamer", "unit_dwarf", "unit_firefox", "unit_frostgiant", "unit_gast",
                           "unit_goldenboar", "unit_greendragon", "unit_greenman", "unit_linsworm", "unit_molewarrior",
                           "unit_nisse", "unit_raven", "unit_surtling", "unit_undead", "unit_valkyrie"}) {
        progression.Player().units.AddUnit(&Required(progression.Content().GetUnit(id)), false, false);
    }
    // The fifteen additions bring the player to 18 creatures, and the strip is rebuilt from them
    // here. The arrows catch up in the frames stepped next.
    widget->Refresh({}, {}, {});
    StepSeconds(0.2f);
    EXPECT_TRUE(left.IsActive()) << "the strip is scrolled by them now";
    EXPECT_TRUE(right.IsActive());
}

TEST_F(CollectionStatusWidgetTest, ACreatureOutsideTheStripIsNotDrawnThoughItsModelEscapesTheMask) {
    for (const char* id : {"unit_dragon_tamer", "unit_dwarf", "unit_firefox", "unit_frostgiant", "unit_gast",
                           "unit_goldenboar", "unit_greendragon", "unit_greenman", "unit_linsworm", "unit_molewarrior",
                           "unit_nisse", "unit_raven", "unit_surtling", "unit_undead", "unit_valkyrie"}) {
        progression.Player().units.AddUnit(&Required(progression.Content().GetUnit(id)), false, false);
    }
    widget->Refresh({}, {}, {});
    StepSeconds(0.5f);

    // Gathered section by section in child order, so the front is the strip's first cell and the
    // back its last.
    std::vector<const Node*> cells;
    for (const Node* section : widget->Sections()) {
        for (const Node* cell : section->Children()) {
            cells.push_back(cell);
        }
    }
    // Also keeps front and back below from being called on an empty vector.
    ASSERT_GT(cells.size(), 10U);
    const auto drawn = [](const Node& cell) {
        const std::vector<engine::Graphic*> graphics = cell.GetComponentsInChildren<engine::Graphic>();
        // The first graphic stands for the whole cell, and a cell without graphics counts as not
        // drawn.
        return !graphics.empty() && graphics.front()->RendererAlpha() > 0;
    };
    EXPECT_TRUE(drawn(*cells.front())) << "the first creature stands in the strip";
    EXPECT_FALSE(drawn(*cells.back())) << "the last stands far beyond it";
}

}  // namespace
}  // namespace grix
