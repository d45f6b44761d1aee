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

    const Dialog dialog("tutorial/guilds/intro", Vector3(1, 2, 3), true);
    ASSERT_EQ(dialog.parts.size(), 1U);
    EXPECT_TRUE(dialog.closeButton);
    EXPECT_EQ(dialog.anchors, Vector2(0.5f, 0.5f));
}

TEST(Tutorial, ACopiedHighlightKeepsItsHoleAndDropsItsPlacement) {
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
    EXPECT_EQ(copy.anchors, Vector2(0.5f, 0.5f));
    EXPECT_TRUE(copy.anchorToObject.empty());
    EXPECT_EQ(copy.appearDelay, 0);
}

TEST(Tutorial, TheSampleTutorialsLoad) {
    RegisterLogicTypes();
    const Level* level = engine::Assets::Load<Level>("content/levels/world1_ms_0010_1.json");
    ASSERT_NE(level, nullptr);
    const Tutorial* tutorial = level->tutorial.Get();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->completedFtueStep, FtueStep::MoveCounterTutorialShown);
    ASSERT_EQ(tutorial->modals.size(), 3U);
    EXPECT_FALSE(tutorial->modals[2].pausesGame);
    ASSERT_EQ(tutorial->forcedMoves.size(), 1U);
    EXPECT_EQ(tutorial->forcedMoves[0].toPosition, Vector2i(1, 0));
    EXPECT_TRUE(tutorial->forcedMoves[0].highlightedTiles[1].weak);

    const MetaTutorial* guilds = engine::Assets::Load<MetaTutorial>("content/tutorials/meta_tutorial_guilds.json");
    ASSERT_NE(guilds, nullptr);
    ASSERT_EQ(guilds->modals.size(), 2U);
    EXPECT_EQ(guilds->modals[0].popupType, MetaTutorial::PopupType::Conversation);
    EXPECT_EQ(guilds->modals[1].dialog.highlights[0].anchorToObject, "GuildJoinButton");
}

}  // namespace
}  // namespace grix
