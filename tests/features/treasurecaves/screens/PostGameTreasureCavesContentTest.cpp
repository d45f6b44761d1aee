/*
 * Plays the post game content of a cave fight on a test screen and checks the labels, lights,
 * bonus panel and urns it ends with. The fixture builds the cave and loads the content from its
 * asset, Fight makes an encounter with chosen urn scores, and Play shows it and steps the frames
 * until the loot sequence is over. The fight's earlier wins come from the encounter, while the
 * harvest's progress is kept in the player's data, so Fight sets both to agree.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/modes/TreasureCavesConfig.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/postgame/screens/PostGameMenuSetup.h"
#include "features/treasurecaves/screens/PostGameTreasureCavesContent.h"
#include "features/treasurecaves/screens/TreasureCavesWidgets.h"
#include "progress/UserProgressionData.h"
#include "progress/caves/TreasureCaveProgressionData.h"
#include "progress/caves/TreasureCavesProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/TreasureCavesEncounter.h"
#include "support/client/MenuStack.h"
#include "support/logic/TestPlayer.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/counters/AttemptsCounter.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/progress/ProgressBar2.h"

namespace grix {
namespace {

TEST(PostGameTreasureCavesContent, CountsEachUrnForItsShareOfThreeSecondsATarget) {
    const struct {
        // The time is three seconds times score over target: 30 of 300 is a tenth, so 0.3 seconds.
        // A target of 0 gives 0 seconds rather than a division by zero.
        int score, target;
        float seconds;
    } cases[] = {{30, 300, 0.3f}, {60, 300, 0.6f}, {150, 300, 1.5f}, {0, 300, 0}, {10, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.score << " of " << c.target);
        EXPECT_FLOAT_EQ(PostGameTreasureCavesContent::CountSeconds(c.score, c.target), c.seconds);
    }
}

/// A client whose content has one cave of three fights a harvest, its player on the first harvest with one fight won.
class PostGameTreasureCavesContentTest : public testing::Test {
protected:
    PostGameTreasureCavesContentTest() {
        gem = &progression.Test().AddItem("treasure_gem");
        cave.treasureCaveProgressId = "cave_rare";
        cave.rarity = Rarity::Rare;
        cave.scoreItemIds = {gem->id};
        TreasureCavesTierConfig& tier = cave.tiers.emplace_back();
        // Four harvests of three fights each. The first supplies the 4 in the counter's text, the
        // second the number of goal lights.
        for (int set = 0; set < 4; ++set) {
            tier.sets.emplace_back().globalSetIndex = set;
            tier.sets.back().encounters.resize(3);
        }
        cave.numSets = 4;
        progression.Content().treasureCaves = std::make_unique<TreasureCavesConfig>();
        progression.Content().treasureCaves->treasureCaves.insert_or_assign(cave.treasureCaveProgressId, &cave);
        // The progression was already made by a member initializer, before this cave was in the
        // content, so the caves' default state is created here, once the cave can be found.
        made.userProgressionData.treasureCaves.CreateDefaultState();
        screen.GetNode().SetActive(true);
        Node& node = engine::Instantiate(
            Required(engine::Assets::Load<Node>("ui/treasurecaves/post_game_treasure_caves_content.xml")),
            &screen.GetNode());
        content = &Required(node.GetComponent<PostGameTreasureCavesContent>());
        content->Init(made, menus.Menus().menuSetup, progression.Content(),
                      Required(engine::Assets::Load<PostGameMenuSetup>("ui/postgame/post_game_menu_setup.json")),
                      nullptr, menus.Menus(), "test");
    }

    /// The fight after the player's second win of the harvest, with what its urns gave and its reward's bonus.
    std::shared_ptr<Encounter> Fight(int small, int medium, int large, int bonus) {
        // The player's data already counts this fight, hence 2, whereas numTimesWon below is 1
        // because it counts the wins before it.
        Required(made.userProgressionData.treasureCaves.GetTreasureCave("cave_rare")).encounterIndex = 2;
        auto encounter = std::make_shared<Encounter>();
        encounter->rarity = Rarity::Rare;
        auto caves = std::make_shared<TreasureCavesEncounter>();
        caves->treasureCaveProgressId = "cave_rare";
        caves->numTimesWon = 1;
        caves->numTimesToWin = 3;
        caves->battleConfig = std::make_shared<TreasureCavesBattleConfig>();
        caves->battleConfig->scoreItemIds = {gem->id};
        // The three urn scores are added up against this goal: 30, 60 and 150 make 240 and fall
        // short, 100, 100 and 150 make 350 and reach it.
        caves->battleConfig->targetScore = 300;
        caves->battleConfig->state.scoreFromSmallUrn = small;
        caves->battleConfig->state.scoreFromMediumUrn = medium;
        caves->battleConfig->state.scoreFromLargeUrn = large;
        encounter->treasureCavesEncounter = caves;
        auto reward = std::make_shared<Reward>();
        reward->loot.emplace().items[gem->id] = {gem, 1, bonus, bonus};
        encounter->reward = reward;
        return encounter;
    }

    /// Shows the fight and runs the loot sequence to its end.
    void Play(std::shared_ptr<Encounter> encounter) {
        content->Show(std::move(encounter), 0);
        content->StartRoutine(content->LootSequence(false));
        // Counting 350 points toward 300 takes 3.5 seconds even with the urns one after another,
        // so 12 seconds leave ample room for the rest of the sequence.
        engine::FrameLoop::StepSeconds(12);
    }

    // A light counts as lit when its image has the colour of the enabled blueprint, so this relies
    // on unlit lights having another colour.
    int LitLights() const {
        int lit = 0;
        for (const Node* light : content->goalLights->listRoot->Children()) {
            lit += light->GetComponent<engine::UiImage>()->GetColor() ==
                           content->goalLights->enabledBlueprint->GetComponent<engine::UiImage>()->GetColor()
                       ? 1
                       : 0;
        }
        return lit;
    }

    // An icon without an amount text gives an empty string, so a missing total shows up as a
    // failed comparison instead of a null dereference.
    std::string Total() const {
        const ItemIcon& icon = Required(content->accumulatedScoreList->GetComponentInChildren<ItemIcon>(true));
        return icon.GetAmountText() != nullptr ? icon.GetAmountText()->amountText->Text() : std::string();
    }

    TestProgression progression;
    ItemConfig* gem = nullptr;
    TreasureCaveConfig cave;
    // Members are initialized in the order they are declared: the menus need the made progression
    // and the screen needs the menus, so these lines can't be reordered.
    UserProgression& made = progression.Make();
    TestMenus menus{made};
    TestScreen& screen = menus.AddScreen("PostGame");
    PostGameTreasureCavesContent* content = nullptr;
};

TEST_F(PostGameTreasureCavesContentTest, AFightShortOfTheGoalCountsItsUrnsAndAsksForMore) {
    Play(Fight(30, 60, 150, 20));

    EXPECT_EQ(content->harvestCounter->Text(), "Harvest 1 of 4");
    EXPECT_EQ(Total(), "240") << "the three urns counted in";
    EXPECT_EQ(content->goalLights->listRoot->Children().size(), 3u);
    // The one lit light stands for the win before this fight, from numTimesWon.
    EXPECT_EQ(LitLights(), 1) << "240 of 300: this fight's light stays off";
    EXPECT_FALSE(content->bonusPanel->IsActive()) << "no bonus short of the goal";
    EXPECT_FALSE(content->goalReachedIndicator->IsActive());
    ASSERT_TRUE(content->statusText->GetNode().IsActive());
    // Only the target is looked for, so the rest of the sentence can be reworded without breaking
    // the test.
    EXPECT_NE(content->statusText->label->Text().find("300"), std::string::npos) << content->statusText->label->Text();
}

TEST_F(PostGameTreasureCavesContentTest, AFightThatReachesTheGoalLightsItsLightAndShowsTheBonus) {
    Play(Fight(100, 100, 150, 20));

    EXPECT_EQ(Total(), "350");
    // One light for the earlier win and one for this fight, as 350 passes the goal of 300.
    EXPECT_EQ(LitLights(), 2) << "the fights won before and this one";
    EXPECT_TRUE(content->goalReachedIndicator->IsActive());
    ASSERT_TRUE(content->bonusPanel->IsActive());
    EXPECT_EQ(content->bonusText->Text(), "Goal reached! Bonus") << "a fight of the harvest is still to win";
    // Two of the three fights are won now, which leaves the one more win of the text.
    EXPECT_EQ(content->statusText->label->Text(), "Goal reached! One more win to complete the harvest");
}

TEST_F(PostGameTreasureCavesContentTest, AContentShownAgainHasOneUrnOfEachSize) {
    Play(Fight(30, 60, 150, 20));
    // The same content is shown twice without being built again, so the second Show has to clear
    // away the first one's urns and score.
    Play(Fight(100, 100, 150, 20));
    engine::FrameLoop::StepSeconds(0.1f);

    for (const Node* holder : {&*content->smallUrnHolder, &*content->mediumUrnHolder, &*content->largeUrnHolder}) {
        EXPECT_EQ(holder->Children().size(), 1u) << holder->Name();
    }
    // A total carried over from the first fight would read 590, which is 240 and 350 together.
    EXPECT_EQ(Total(), "350") << "the second fight's urns alone";
}

}  // namespace
}  // namespace grix
