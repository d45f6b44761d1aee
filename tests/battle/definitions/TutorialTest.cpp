/*
 * Guards tutorial records in two ways. The first tests fix the defaults of new records and what a
 * copied highlight keeps, and the last one loads the sample content and checks that its forced
 * moves and guild tutorial fit together.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "battle/BattleTypes.h"
#include "battle/definitions/levels/Level.h"
#include "battle/definitions/tutorials/Tutorial.h"
#include "content/LogicTypes.h"
#include "content/tutorials/MetaTutorial.h"
#include "engine/assets/Assets.h"
#include "progress/ftue/FtueStep.h"

namespace grix {
namespace {

TEST(Tutorial, NewRecordsHaveTheDesignedDefaults) {
    const Tutorial::TutorialPart part;
    EXPECT_TRUE(part.pausesGame);
    EXPECT_EQ(part.trigger, Tutorial::TutorialPart::Trigger::StartOfLevel);
    const TutorialArrow arrow;
    EXPECT_EQ(arrow.size, Vector2(200, 200));
    EXPECT_EQ(arrow.anchors, Vector2(0.5f, 0.5f));
    EXPECT_EQ(Tutorial().completedFtueStep, FtueStep::None);

    // This constructor wraps a single text in a dialog of one part and still leaves the anchors
    // centred.
    const Dialog dialog("tutorial/guilds/intro", Vector3(1, 2, 3), true);
    ASSERT_EQ(dialog.parts.size(), 1U);
    EXPECT_TRUE(dialog.closeButton);
    EXPECT_EQ(dialog.anchors, Vector2(0.5f, 0.5f));
}

TEST(Tutorial, ACopiedHighlightKeepsItsHoleAndDropsItsPlacement) {
    // Every field gets a value other than its default, so the checks can tell a kept field from a
    // reset one.
    Highlight highlight;
    highlight.position = {10, 20};
    highlight.size = {30, 40};
    highlight.falloff = Highlight::Falloff::Wide;
    highlight.anchors = {0, 1};
    highlight.anchorToObject = "Button";
    highlight.appearDelay = 2;
    const Highlight copy = highlight.Copy();
    EXPECT_EQ(copy.position, highlight.position);
    EXPECT_EQ(copy.size, highlight.size);
    EXPECT_EQ(copy.falloff, Highlight::Falloff::Wide);
    // Anchors, anchor object and delay return to their defaults, while the position is carried
    // over as it stands, without conversion to the new anchors.
    EXPECT_EQ(copy.anchors, Vector2(0.5f, 0.5f));
    EXPECT_TRUE(copy.anchorToObject.empty());
    EXPECT_EQ(copy.appearDelay, 0);
}

TEST(Tutorial, EachForcedMoveOfTheSampleLevelsIsShownByAPartThatDoesNotPauseTheBattle) {
    // The types must be registered before the assets that name them are loaded.
    RegisterLogicTypes();
    int checked = 0;
    for (const std::string& path : engine::Assets::List(".json")) {
        if (!path.starts_with("content/levels/world1_")) {
            continue;
        }
        const Level* level = engine::Assets::Load<Level>(path);
        const Tutorial* tutorial = level != nullptr ? level->tutorial.Get() : nullptr;
        // Also skips a level that fails to load; the count at the end keeps the test from passing
        // when nothing was checked.
        if (tutorial == nullptr) {
            continue;
        }
        ++checked;
        // A move that no part shows would hold the player at that move with no marker to follow.
        for (const ForcedMove& move : tutorial->forcedMoves) {
            // A part counts the moves already made and a forced move its own number, so a part
            // with moves 0 shows move 1. Parts that are disabled or pause the game don't count,
            // nor do those with other triggers.
            const bool shown = std::ranges::any_of(tutorial->modals, [&move](const Tutorial::TutorialPart& part) {
                const bool showsMoves = part.trigger == Tutorial::TutorialPart::Trigger::StartOfTurn ||
                                        part.trigger == Tutorial::TutorialPart::Trigger::AfterMoves;
                return showsMoves && !part.pausesGame && !part.disabled && part.turn == move.turn &&
                       part.moves + 1 == move.move;
            });
            EXPECT_TRUE(shown) << path << ": turn " << move.turn << ", move " << move.move;
        }
    }
    EXPECT_GE(checked, 1) << "the first world teaches its moves";

    const MetaTutorial* guilds = engine::Assets::Load<MetaTutorial>("content/tutorials/meta_tutorial_guilds.json");
    ASSERT_NE(guilds, nullptr);
    // Stops the test here if the size is wrong, before the parts are indexed.
    ASSERT_EQ(guilds->modals.size(), 2U);
    EXPECT_EQ(guilds->modals[0].popupType, MetaTutorial::PopupType::Conversation);
    EXPECT_EQ(guilds->modals[1].dialog.highlights[0].anchorToObject, "guild-to-join");
}

}  // namespace
}  // namespace grix
