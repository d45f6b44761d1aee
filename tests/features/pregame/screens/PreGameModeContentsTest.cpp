/*
 * Checks two mode blocks of the pre-game screen, the treasure cave and the bounty, by loading each
 * one's own template and reading back the texts and child nodes it builds. The fixture fills the
 * content with two creatures, an item and one cave before a test runs. Each test then loads a
 * block under an active screen, calls Init, hands it an encounter and steps the frame loop before
 * it checks. The expected numbers come from the fixture's cave combined with the encounter's own
 * urn scores.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/GameConfig.h"
#include "content/catalogue/modes/BountyConfiguration.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/modes/TreasureCavesConfig.h"
#include "content/units/UnitConfig.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/pregame/screens/PreGameContentTreasureCaves.h"
#include "features/pregame/screens/PreGameMenuBountyContent.h"
#include "features/treasurecaves/screens/TreasureCavesWidgets.h"
#include "features/units/screens/FilteredUnitView.h"
#include "features/units/screens/UnitCard.h"
#include "progress/UserProgressionData.h"
#include "progress/caves/TreasureCaveProgressionData.h"
#include "progress/caves/TreasureCavesProgressionData.h"
#include "progress/encounters/BountyEncounter.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/TreasureCavesEncounter.h"
#include "support/client/MenuStack.h"
#include "support/logic/TestPlayer.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/counters/AttemptsCounter.h"
#include "ui/widgets/rewards/RewardList.h"

namespace grix {
namespace {

/// The mode blocks of the pre-game screen, each from its own template, over a client whose content has one cave.
class PreGameModeContentsTest : public testing::Test {
protected:
    // The default member initialisers below have already run here, so the player, the menus and
    // the screen exist before the cave is put into the content. That order is why the cave records
    // are created again by hand near the end.
    PreGameModeContentsTest() {
        fox = &progression.Test().AddUnit("unit_fox", UnitElement::RED);
        owl = &progression.Test().AddUnit("unit_owl", UnitElement::BLUE);
        gem = &progression.Test().AddItem("treasure_gem");
        cave.treasureCaveProgressId = "cave_rare";
        cave.rarity = Rarity::Rare;
        cave.scoreItemIds = {gem->id};
        // Multiplies an urn's own score when the block shows it: the small urn's 10 is expected as
        // 30.
        cave.lootToScoreFactor = 3;
        TreasureCavesTierConfig& tier = cave.tiers.emplace_back();
        // Gives the cave two harvests of three fights each, with targets of 300 * 1 = 300 and 300
        // * 2 = 600. The target differs per set so that a test can tell which harvest is being
        // shown.
        for (int set = 0; set < 2; ++set) {
            TreasureCavesSetConfig& made = tier.sets.emplace_back();
            made.globalSetIndex = set;
            made.scoreTarget = 300 * (set + 1);
            made.encounters.resize(3);
        }
        cave.numSets = 2;
        GameConfig& content = progression.Content();
        content.treasureCaves = std::make_unique<TreasureCavesConfig>();
        // The content is given the address of the fixture's own cave, under the same id that
        // CaveFight and the progression record use.
        content.treasureCaves->treasureCaves.insert_or_assign(cave.treasureCaveProgressId, &cave);
        // The player made before the cave was added gets its record as a loaded player would.
        made.userProgressionData.treasureCaves.CreateDefaultState();
        // Loaded blocks are placed under this node, so it is made active before a test reads
        // whether their nodes are active.
        screen.GetNode().SetActive(true);
    }

    // Instantiates the template as a child of the screen's node and returns the component T of the
    // new node itself. T therefore has to sit on the template's root, not deeper in it.
    template <class T>
    T& Load(const char* path) {
        Node& node = engine::Instantiate(Required(engine::Assets::Load<Node>(path)), &screen.GetNode());
        return Required(node.GetComponent<T>());
    }

    /// A fight of the cave with urns of 10, 20 and 50.
    std::shared_ptr<Encounter> CaveFight(const std::string& caveId) {
        auto encounter = std::make_shared<Encounter>();
        auto caves = std::make_shared<TreasureCavesEncounter>();
        caves->treasureCaveProgressId = caveId;
        caves->battleConfig = std::make_shared<TreasureCavesBattleConfig>();
        // The same item that the cave counts as its score item.
        caves->battleConfig->scoreItemIds = {gem->id};
        caves->battleConfig->smallUrnScore = 10;
        caves->battleConfig->mediumUrnScore = 20;
        caves->battleConfig->largeUrnScore = 50;
        encounter->treasureCavesEncounter = caves;
        return encounter;
    }

    // Reads the amount from the first urn widget found below the holder. A holder without an urn
    // gives an empty string, so a missing urn fails the comparison of texts instead of
    // dereferencing null.
    static std::string UrnAmount(const Node& holder) {
        const auto* urn = holder.GetComponentInChildren<TreasureCavesUrnWithItem>();
        return urn != nullptr ? urn->itemAmount->Text() : std::string();
    }

    // Declaration order matters from here on: the player is made from the progression, the menus
    // from the player and the screen from the menus.
    TestProgression progression;
    const UnitTypeConfig* fox = nullptr;
    const UnitTypeConfig* owl = nullptr;
    ItemConfig* gem = nullptr;
    TreasureCaveConfig cave;
    UserProgression& made = progression.Make();
    TestMenus menus{made};
    TestScreen& screen = menus.AddScreen("PreGame");
};

TEST_F(PreGameModeContentsTest, TheCaveBlockShowsTheHarvestItsUrnsAndTheWinsOfTheHarvest) {
    TreasureCaveProgressionData& record = Required(made.userProgressionData.treasureCaves.GetTreasureCave("cave_rare"));
    // Both indices count from zero. Set 1 is the second harvest, hence the name "Harvest 2" and
    // the target of 600 below, and encounter 1 is its second fight.
    record.setIndex = 1;
    record.encounterIndex = 1;
    auto& content = Load<PreGameContentTreasureCaves>("ui/pregame/modes/pre_game_treasure_caves_content.xml");
    content.Init(made.userProgressionData, menus.Menus().menuSetup, progression.Content(), "test");

    content.Setup(*CaveFight("cave_rare"));
    engine::FrameLoop::StepSeconds(0.1f);

    EXPECT_EQ(content.treasureCavesHarvestNameText->Text(), "Harvest 2");
    // Each urn's score items count three times towards the harvest in this cave.
    EXPECT_EQ(UrnAmount(*content.smallUrnHolder), "30");
    // The factor of the cave applies to each size: 20 * 3 = 60 here and 50 * 3 = 150 for the large
    // urn.
    EXPECT_EQ(UrnAmount(*content.mediumUrnHolder), "60");
    EXPECT_EQ(UrnAmount(*content.largeUrnHolder), "150");
    EXPECT_EQ(content.goalLights->listRoot->Children().size(), 3u) << "a light for each fight of the harvest";
    EXPECT_TRUE(content.descriptionText->GetNode().IsActive());
    EXPECT_NE(content.descriptionText->label->Text().find("600"), std::string::npos) << "the second harvest's target";

    // Shown again with no Clear in between, so Setup itself has to remove the urns of the first
    // show.
    content.Setup(*CaveFight("cave_rare"));
    engine::FrameLoop::StepSeconds(0.1f);
    EXPECT_EQ(content.smallUrnHolder->Children().size(), 1u) << "a second show replaces the urns";
    content.Clear();
    // The children are counted only after some frames have run, here as after each Setup.
    engine::FrameLoop::StepSeconds(0.1f);
    EXPECT_TRUE(content.largeUrnHolder->Children().empty());
}

TEST_F(PreGameModeContentsTest, TheCaveBlockDrawsNothingForACaveThePlayerHasNoRecordOf) {
    auto& content = Load<PreGameContentTreasureCaves>("ui/pregame/modes/pre_game_treasure_caves_content.xml");
    content.Init(made.userProgressionData, menus.Menus().menuSetup, progression.Content(), "test");

    // This id is neither in the content nor in the player's records, so the block has to leave its
    // holders and the harvest name empty.
    content.Setup(*CaveFight("cave_gone"));
    engine::FrameLoop::StepSeconds(0.1f);

    EXPECT_TRUE(content.smallUrnHolder->Children().empty());
    EXPECT_EQ(content.treasureCavesHarvestNameText->Text(), "");
}

TEST_F(PreGameModeContentsTest, TheBountyBlockShowsTheVillainItsLineUpAndWhatCatchingItGives) {
    // The encounter holds only a pointer to this villain, which therefore has to live as long as
    // the block is shown.
    BountyVillain villain;
    villain.title = "bounties/villain_sly_pip";
    auto bounty = std::make_shared<BountyEncounter>();
    bounty->villain = &villain;
    bounty->teamPower = 456;
    // The order counts: the cards are expected to keep it, the fox first and the owl second.
    bounty->unitConfigs = {UnitConfig{.unit = fox}, UnitConfig{.unit = owl}};
    auto encounter = std::make_shared<Encounter>();
    encounter->bounty = bounty;
    auto reward = std::make_shared<Reward>();
    // The loot is optional and has to be emplaced before its items can be filled. A single entry,
    // keyed by the gold's id, is why one child is expected in the reward list.
    reward->loot.emplace().items[progression.Test().gold.id] = {&progression.Test().gold, 1, 120, 120};
    encounter->reward = reward;
    auto& content = Load<PreGameMenuBountyContent>("ui/pregame/modes/pre_game_bounty_content.xml");
    content.Init(menus.Menus().menuReference, "test");

    content.Show(*encounter);
    engine::FrameLoop::StepSeconds(0.1f);

    // The villain's title is a localisation key, so the label has to hold the text it stands for
    // and not the key.
    EXPECT_EQ(content.bountyVillainName->Text(), "Sly Pip");
    EXPECT_EQ(content.bountyLineupPower->Text(), "456");
    const std::vector<UnitCard*> cards = content.bountyUnitCards->GetUnitCards();
    // An assertion that ends the test, because the next lines index the first two cards.
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0]->GetUnit(), fox);
    EXPECT_EQ(cards[1]->GetUnit(), owl);
    EXPECT_EQ(content.bountyRewardList->itemList->Children().size(), 1u) << "the gold that catching it gives";
}

}  // namespace
}  // namespace grix
