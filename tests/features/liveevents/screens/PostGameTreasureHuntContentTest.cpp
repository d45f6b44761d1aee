/*
 * Plays the end of treasure hunt fights on the real post-game content and checks which groups,
 * headers and texts it leaves on screen. The fixture loads the content into a test menu screen;
 * Fight builds the data of a finished battle, and Play shows it and runs the content's sequence on
 * simulated time. The expectations then read the predicted state and the nodes. Tests call Play
 * repeatedly on the same content, so a later Show also has to undo what an earlier fight switched
 * on.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "battle/flow/BattleConfig.h"
#include "battle/modes/GameEndData.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "features/liveevents/screens/treasurehunt/PostGameTreasureHuntContent.h"
#include "features/postgame/screens/PostGameMenuSetup.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/TreasureHuntEncounter.h"
#include "support/client/MenuStack.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// The lowest and highest y of a laid-out node, in the world.
std::pair<float, float> VerticalSpan(const Node& node) {
    // Takes the extremes of the corners' y, so the result does not depend on the order in which
    // the corners come.
    const auto corners = Required(node.FindRect()).WorldCorners();
    const auto [low, high] = std::ranges::minmax(corners, {}, [](const Vector3& corner) { return corner.y; });
    return {low.y, high.y};
}

/// A rare hunt of five levels, three defeats in a row taking the gnome down one.
class PostGameTreasureHuntContentTest : public testing::Test {
protected:
    PostGameTreasureHuntContentTest() {
        coin = &progression.Test().AddItem("currency_gold");
        progression.Test().AddTreasureHunt("hunt_rare", Rarity::Rare, 5, 10);
        screen.GetNode().SetActive(true);
        Node& node = engine::Instantiate(
            Required(engine::Assets::Load<Node>("ui/liveevents/treasurehunt/post_game_treasure_hunt_content.xml")),
            &screen.GetNode());
        content = &Required(node.GetComponent<PostgameMenu::TreasureHuntContent>());
        content->Init(menus.Menus().menuSetup, setup, nullptr, progression.Content(), "test");
    }

    /// The end of a fight at `level` after `losses` defeats in a row.
    std::shared_ptr<GameEndData> Fight(bool won, int level, int losses) {
        auto encounter = std::make_shared<Encounter>();
        encounter->rarity = Rarity::Rare;
        auto hunt = std::make_shared<TreasureHuntEncounter>();
        hunt->scoreItem = coin;
        hunt->gnomeLevel = level;
        // Defeats before this fight: with 2 here, a loss is the third in a row and reaches the
        // limit of 3 set below.
        hunt->numConsecutiveLosses = losses;
        hunt->numLossesForTierDown = 3;
        hunt->numTiersDecreasedWhenTierDown = 1;
        hunt->treasureHuntConfigId = "hunt_rare";
        hunt->battleConfig->targetScore = 10;
        // The total is the sum of its two parts, 2 + 4 = 6, and stays short of the target of 10.
        hunt->battleConfig->state = {.currentScore = 6, .scoreFromGnomeHits = 2, .scoreFromUnitHits = 4};
        encounter->treasureHuntEncounter = hunt;
        auto end = std::make_shared<GameEndData>();
        end->endReason = won ? GameEndData::LevelEndReason::Win : GameEndData::LevelEndReason::Loss;
        end->gameRoundValues.encounter = encounter;
        end->gameRoundValues.battleConfig = std::make_shared<BattleConfig>();
        // The encounter and the battle's own config share one treasure hunt object, so the score
        // reads the same by either path.
        end->gameRoundValues.battleConfig->treasureHunt = hunt->battleConfig;
        return end;
    }

    // Show comes first, since the sequence plays what it has set up. StartRoutine only sets the
    // sequence going; the six simulated seconds carry it on, so that the caller reads the screen
    // as it stands after them.
    void Play(std::shared_ptr<GameEndData> end) {
        content->Show(end);
        content->StartRoutine(content->Sequence(nullptr));
        engine::FrameLoop::StepSeconds(6);
    }

    // The order of these members matters, as they are initialised from top to bottom: the
    // progression makes the player, the menus take that player and the screen comes from the
    // menus. The constructor's body runs after all of them and fills in coin and content.
    TestProgression progression;
    ItemConfig* coin = nullptr;
    UserProgression& made = progression.Make();
    TestMenus menus{made};
    TestScreen& screen = menus.AddScreen("PostGame");
    PostGameMenuSetup setup;
    PostgameMenu::TreasureHuntContent* content = nullptr;
};

TEST_F(PostGameTreasureHuntContentTest, AWinRaisesTheGnomeUnlessItIsAtTheTop) {
    // Levels count from 0 in the data and from 1 on screen: a win at 1 leads to tier 2, written as
    // "Level 3". It also clears the two defeats counted before.
    Play(Fight(true, 1, 2));
    EXPECT_EQ(content->PredictedState().tier, 2);
    EXPECT_EQ(content->PredictedState().numConsecutiveLosses, 0);
    EXPECT_TRUE(content->levelUpGroup->IsActive());
    EXPECT_TRUE(content->winHeader->IsActive());
    EXPECT_EQ(content->levelUpNewLevelText->Text(), "Level 3");

    // Level 4 is the fifth and last of the hunt, so the win has nowhere to go and the text stays
    // at "Level 5".
    Play(Fight(true, 4, 0));
    EXPECT_FALSE(content->LevelsUp()) << "the last level";
    EXPECT_FALSE(content->levelUpGroup->IsActive());
    EXPECT_TRUE(content->levelMaxGroup->IsActive());
    EXPECT_TRUE(content->winMaxHeader->IsActive());
    EXPECT_EQ(content->levelMaxText->Text(), "Level 5");
}

TEST_F(PostGameTreasureHuntContentTest, ADefeatCountsTowardsTheDropAndADropToTheFirstLevelShowsNoAttempts) {
    Play(Fight(false, 2, 0));
    EXPECT_EQ(content->PredictedState().numConsecutiveLosses, 1);
    EXPECT_TRUE(content->loseHeader->IsActive());
    EXPECT_TRUE(content->attemptsGroup->IsActive());
    EXPECT_FALSE(content->levelDownGroup->IsActive());
    EXPECT_EQ(content->attemptsRoot->Children().size(), 3u) << "a pip per defeat allowed";

    // The third defeat in a row takes level 2 down by one to 1, which reads "Level 2" on screen.
    Play(Fight(false, 2, 2));
    EXPECT_TRUE(content->LevelsDown());
    EXPECT_TRUE(content->levelDownGroup->IsActive());
    EXPECT_EQ(content->levelDownNewLevelText->Text(), "Level 2");

    // This is a drop as well, from 1 to 0, yet it shows the plain defeat header and not the
    // level-down group.
    Play(Fight(false, 1, 2));
    EXPECT_EQ(content->PredictedState().tier, 0);
    EXPECT_TRUE(content->loseHeader->IsActive());
    EXPECT_FALSE(content->attemptsGroup->IsActive()) << "at the first level there is nothing to drop";
    EXPECT_FALSE(content->levelDownGroup->IsActive());
}

// The bar counts the score up and writes it on itself: what pops up as it passes the best score stands over it.
TEST_F(PostGameTreasureHuntContentTest, ANewBestPopsUpOverTheScoreBarClearOfItsValue) {
    Play(Fight(true, 1, 0));

    const engine::Label* popup = content->textPopupContainer->GetComponentInChildren<engine::Label>();
    ASSERT_NE(popup, nullptr) << "6 points beat a best of none";
    EXPECT_EQ(popup->Text(), "New best!");
    const auto [barBottom, barTop] = VerticalSpan(*content->progressBarRect);
    const auto [popupBottom, popupTop] = VerticalSpan(popup->GetNode());
    // Both spans must have a height first: a node that was never laid out could pass the
    // comparison below without showing anything. World y grows upwards, so the popup is clear when
    // its bottom is not under the bar's top.
    EXPECT_GT(barTop, barBottom);
    EXPECT_GT(popupTop, popupBottom);
    EXPECT_GE(popupBottom, barTop);
}

}  // namespace
}  // namespace grix
