/*
 * Checks the pre-game block of a treasure hunt and the overview of its rewards against a content
 * of three hunts, one for each of three rarities. The fixture writes the hunts into the content,
 * and each test loads its screen part under a shared screen node, sets it up and reads the texts
 * and active flags. Tiers and gnome levels count from 0 in the data but from 1 on screen, so tier
 * 2 appears as level 3; most expected values rest on that shift.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/modes/TreasureHuntsConfig.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "features/liveevents/screens/treasurehunt/TreasureHuntRewardPanel.h"
#include "features/pregame/screens/PreGameMenuEventContents.h"
#include "messages/state/GameModeStateDtos.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/TreasureHuntEncounter.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "support/client/MenuStack.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/items/ItemIcon.h"

namespace grix {
namespace {

/// The amount that the first icon under the list shows; empty without one.
std::string AmountShown(const Node* list) {
    // A missing list, icon or amount text yields an empty string, so the caller's comparison fails
    // with a readable message instead of a crash.
    const ItemIcon* icon = list != nullptr ? list->GetComponentInChildren<ItemIcon>(true) : nullptr;
    if (icon == nullptr || icon->GetAmountText() == nullptr) {
        return {};
    }
    return icon->GetAmountText()->amountText->Text();
}

// Tiers count from 0, with targets and powers growing evenly: Tiers(4) gives targets 10, 20, 30,
// 40 and powers 100, 200, 300, 400.
std::vector<TreasureHuntTierDto> Tiers(int count) {
    std::vector<TreasureHuntTierDto> tiers;
    for (int tier = 0; tier < count; ++tier) {
        tiers.push_back({.tier = tier, .scoreTarget = 10 * (tier + 1), .encounterPower = 100 * (tier + 1)});
    }
    return tiers;
}

/// A client with a treasure-hunt group of three rarities: common and epic of four levels, rare of ten.
class TreasureHuntContentsTest : public testing::Test {
protected:
    TreasureHuntContentsTest() {
        coin = &progression.Test().AddItem("currency_gold");
        progression.Content().standardItems.goldItem = coin;
        auto hunts = std::make_unique<TreasureHuntsConfig>();
        // The three multipliers differ, so a wrong one would show in the panel's texts.
        hunts->gnomeDropMultiplier = 5;
        hunts->enemyDropMultiplier = 2;
        hunts->portalDropMultiplier = 3;
        const struct {
            const char* id;
            Rarity rarity;
            int tiers;
        } configs[] = {
            {"hunt_common", Rarity::Common, 4}, {"hunt_rare", Rarity::Rare, 10}, {"hunt_epic", Rarity::Epic, 4}};
        for (const auto& config : configs) {
            hunts->treasureHuntConfigs.push_back({.tiers = Tiers(config.tiers),
                                                  .treasureHuntConfigId = config.id,
                                                  .treasureHuntGroupId = "hunts",
                                                  .treasureHuntProgressId = config.id,
                                                  .rarity = config.rarity});
        }
        // The members below are initialized before this body runs, so the player and the menus
        // already exist when the hunts enter the content.
        progression.Content().treasureHunts = std::move(hunts);
        screen.GetNode().SetActive(true);
    }

    // Instantiates the shipped layout under the fixture's screen. The reference is to a component
    // of that node, so it is good only as long as the node lives; a missing layout or component is
    // caught by Required.
    template <class T>
    T& Load(const char* path) {
        Node& node = engine::Instantiate(Required(engine::Assets::Load<Node>(path)), &screen.GetNode());
        return Required(node.GetComponent<T>());
    }

    /// A fight at the rare hunt's gnome level `level`, whose target is `targetScore`.
    std::shared_ptr<Encounter> HuntFight(int level, int targetScore) {
        auto encounter = std::make_shared<Encounter>();
        encounter->rarity = Rarity::Rare;
        auto hunt = std::make_shared<TreasureHuntEncounter>();
        hunt->scoreItem = coin;
        hunt->gnomeLevel = level;
        // Shown as "Level 5", one more than the stored tier.
        hunt->highestTier = 4;
        hunt->highestScore = 77;
        hunt->treasureHuntConfigId = "hunt_rare";
        hunt->treasureHuntProgressId = "hunt_rare";
        hunt->tiers = Tiers(10);
        // The battle config is written through without being created here: the hunt encounter
        // brings its own, unlike the boss-arena one.
        hunt->battleConfig->targetScore = targetScore;
        encounter->treasureHuntEncounter = hunt;
        return encounter;
    }

    TestProgression progression;
    ItemConfig* coin = nullptr;
    // The order of these members matters: the player needs the progression, the menus need the
    // player and the screen needs the menus.
    UserProgression& made = progression.Make();
    TestMenus menus{made};
    TestScreen& screen = menus.AddScreen("PreGame");
};

TEST_F(TreasureHuntContentsTest, ThePreGameBlockShowsWhatAFightPaysAndTheBests) {
    auto& content = Load<PregameMenu::TreasureHuntContent>("ui/pregame/events/pre_game_treasure_hunt_content.xml");
    content.Init(menus.Menus().menuSetup, made, progression.Content(), nullptr, "test");
    content.Show(HuntFight(2, 7));

    EXPECT_EQ(content.gnomeRarityText->Text(), MenuSetup::GetTreasureGnomeRarityString(Rarity::Rare));
    EXPECT_EQ(content.highestWinText->Text(), "Level 5");
    EXPECT_EQ(content.mostGoldAmountText->Text(), "77");
    EXPECT_FALSE(content.cheats->IsActive()) << "the level buttons are for developers";
    const auto* panel = content.rewardPanelsRoot->GetComponentInChildren<TreasureHuntRewardPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->gnomeLevelText->Text(), "Level 3");
    // The target of 7 divided by the gnome multiplier of 5 is 1.4, and the fraction is dropped.
    EXPECT_EQ(AmountShown(panel->gnomeRewardList.Get()), "1") << "a fifth of 7, cut down";
    EXPECT_EQ(AmountShown(panel->targetRewardList.Get()), "7");
    EXPECT_EQ(AmountShown(panel->gnomeHitRewardList.Get()), "x5");
    EXPECT_EQ(AmountShown(panel->baselineRewardList.Get()), "x3");

    content.Show(HuntFight(0, 50));
    // Counted without a frame step in between, so the old panel has to leave the root within Show
    // itself; the same goes for Clear below.
    EXPECT_EQ(content.rewardPanelsRoot->Children().size(), 1u) << "a second show replaces the panel";
    content.Clear();
    EXPECT_TRUE(content.rewardPanelsRoot->Children().empty());
    EXPECT_FALSE(content.IsShowingRewardOverview());
}

TEST_F(TreasureHuntContentsTest, TheOverviewOpensOnTheFightsRarityWithThePlayersLevelMarked) {
    const TreasureHuntStateDto rare{.treasureHuntProgressId = "hunt_rare", .tier = 2};
    // Has to come before the overview's Setup, which is given this progression data to find the
    // player's levels. Only the rare hunt gets a state; the common and epic ones stay without
    // progress.
    made.userProgressionData.liveEvents.ApplyTreasureHuntState(&rare);
    LiveEventEncounterProgressionData fight;
    fight.rarity = Rarity::Rare;
    // The hunt's data is optional and must be created before its fields are set.
    fight.treasureHunt.emplace();
    fight.treasureHunt->treasureHuntConfigId = "hunt_rare";
    fight.treasureHunt->scoreItemIds = std::vector<std::string>{"currency_gold"};
    fight.treasureHunt->numLossesForTierDown = 3;

    auto& overview = Load<TreasureHuntRewardOverview>("ui/liveevents/treasurehunt/treasure_hunt_reward_overview.xml");
    // As large as on a phone, so that its pages have a width to page by.
    auto& rect = Required(overview.GetNode().GetComponent<RectTransform>());
    rect.SetAnchors(Vector2(0.5f, 1), Vector2(0.5f, 1));
    rect.SetSize(Vector2(500, 600));
    overview.Setup(fight, menus.Menus().menuSetup, progression.Content(), made.userProgressionData, "test");
    engine::FrameLoop::StepSeconds(1);

    EXPECT_EQ(overview.NumRarities(), 3);
    // The pages run common, rare, epic, so the fight's rarity opens the middle one, which has a
    // neighbour on both sides and therefore both chevrons.
    EXPECT_EQ(overview.CurrentPage(), 1) << "the rare page";
    EXPECT_TRUE(overview.leftChevron->IsActive());
    EXPECT_TRUE(overview.rightChevron->IsActive());
    // Positions count from 0 at the top, where the highest level stands. Rare has ten levels and
    // tier 2, so 10 - 1 - 2 = 7; common and epic have four levels and no progress, so 4 - 1 - 0 =
    // 3.
    EXPECT_EQ(overview.YourPositions(), (std::vector<int>{3, 7, 3})) << "the rare tier 2 is eighth from the top";
    // Looks just for the number of losses, so the wording around it may change.
    EXPECT_NE(overview.infoText->Text().find('3'), std::string::npos);

    const std::vector<TreasureHuntRewardOverviewList*> pages = overview.Pages();
    // Stops the test here on a wrong count, since the pages are indexed below.
    ASSERT_EQ(pages.size(), 3u);
    const std::vector<Node*> rareRows = pages[1]->listRoot->Children();
    ASSERT_EQ(rareRows.size(), 10u);
    for (size_t index = 0; index < rareRows.size(); ++index) {
        const auto& row = Required(rareRows[index]->GetComponent<TreasureHuntRewardOverviewElement>());
        // The label falls as the index rises: row 0 reads 10 and row 9 reads 1, so the marked row
        // 7 reads 3.
        EXPECT_EQ(row.levelText->Text(), std::to_string(10 - index)) << "the highest level on top";
        EXPECT_EQ(row.currentBg->IsActive(), index == 7) << "the row labelled 3";
    }
    const std::vector<Node*> commonRows = pages[0]->listRoot->Children();
    ASSERT_EQ(commonRows.size(), 4u);
    const auto& bottom = Required(commonRows.back()->GetComponent<TreasureHuntRewardOverviewElement>());
    EXPECT_EQ(bottom.levelText->Text(), "1");
    EXPECT_TRUE(bottom.currentBg->IsActive()) << "without progress, the first level";

    overview.OnLeftButton();
    // Gives the paging a second of frames before the page is read.
    engine::FrameLoop::StepSeconds(1);
    EXPECT_EQ(overview.CurrentPage(), 0);
    // The common page is the first, so there is nothing further left to go to.
    EXPECT_FALSE(overview.leftChevron->IsActive());
}

}  // namespace
}  // namespace grix
