/*
 * Checks how loot nodes are put into words and how the popup walks through them. The first test
 * calls the static text helpers of LootNodeElement directly, with no menu. The others use a
 * fixture that builds a small tree of loot nodes and a running set of menus, then follow the
 * popup's depth and count its LootNodeElement rows as nodes are opened and left again. Rows are
 * counted after a Step, once the popup has had a frame to build them.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/catalogue/Item.h"
#include "content/loot/LootNode.h"
#include "content/loot/Reward.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "features/postgame/screens/LootNodeElement.h"
#include "features/postgame/screens/LootNodePopup.h"
#include "progress/rewards/LootVisualization.h"
#include "support/client/MenuStack.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

TEST(LootNodeElement, WritesChancesAmountsAndKindsAsTheLootPreviewShowsThem) {
    // A single piece is written as "1x " or left out, depending on the last argument, while a
    // range such as 2 to 5 is written with both ends.
    EXPECT_EQ(LootNodeElement::GetAmountString(1, 1, true), "1x ");
    EXPECT_EQ(LootNodeElement::GetAmountString(1, 1, false), "");
    EXPECT_EQ(LootNodeElement::GetAmountString(2, 5, true), "2-5x ");
    EXPECT_EQ(LootNodeElement::GetAmountString(-1, 5, true), "") << "mixed amounts";

    EXPECT_EQ(LootNodeElement::GetPercentageString(1, 1, false), "") << "a certain roll shows no chance";
    EXPECT_EQ(LootNodeElement::GetPercentageString(0.5f, 1, true), "") << "a certain base hides the whole chance";
    EXPECT_NE(LootNodeElement::GetPercentageString(0.25f, 0, false), "");

    // The first three kinds share one header. Adding Materials to the same three makes the mix too
    // wide for it, and the general header takes over.
    const struct {
        std::vector<ItemType> types;
        std::string_view term;
    } headers[] = {
        {{ItemType::CreatureStone, ItemType::AbilityDust, ItemType::AbilityLevelUpComponent},
         "ui/header_creature_resources"},
        {{ItemType::CreatureStone, ItemType::AbilityDust, ItemType::AbilityLevelUpComponent, ItemType::Materials},
         "ui/header_misc"},
        {{ItemType::SpellDust, ItemType::SpellMastery, ItemType::SpellReagent}, "ui/header_spell_resources"},
    };
    for (const auto& header : headers) {
        SCOPED_TRACE(header.term);
        EXPECT_EQ(LootNodeElement::GetTypeString(header.types), LocalizationUtil::GetString(header.term));
    }
    EXPECT_EQ(LootNodeElement::GetTypeString({ItemType::SpellDust, ItemType::SpellMastery}),
              LocalizationUtil::GetString("ui/header_spell_resources"))
        << "two kinds of one name are named once";

    EXPECT_TRUE(
        LootNodeElement::GetRarityString({Rarity::Rare, Rarity::Epic, Rarity::Legendary}, {ItemType::CreatureStone})
            .empty())
        << "three rarities are not named";
    // Currency gets no rarity text even when a single rarity is given, so the kinds decide as well
    // as the number of rarities.
    EXPECT_TRUE(LootNodeElement::GetRarityString({Rarity::Rare}, {ItemType::Currency}).empty());
    EXPECT_NE(LootNodeElement::GetRarityString({Rarity::Rare, Rarity::Epic}, {ItemType::CreatureStone}).find(" & "),
              std::string::npos);
}

/// A chest's loot node: gold for certain, then one of two nested nodes, each of which opens one level deeper.
class LootNodePopupTest : public testing::Test {
protected:
    // Items get their looks before Bind, and the menus are made last, from a progression that
    // already knows both items.
    LootNodePopupTest() {
        gold = &Look(const_cast<ItemConfig&>(*progression.Content().standardItems.goldItem));
        gems = &Look(progression.Test().AddItem("gems_test", ItemType::Currency));
        progression.Test().Bind();

        inner.id = "lootnode_inner";
        inner.numRollsMin = inner.numRollsMax = 1;
        inner.rolls = {Roll(1, gems, nullptr, 0), Roll(1, gold, nullptr, 0)};
        root.id = "lootnode_root";
        root.numRollsMin = root.numRollsMax = 1;
        // The gold has weight 0 but at least one roll, so it comes from its minimum and not from
        // the draw. In the draw the nested node has 3 of the 4 parts of weight and the gems have
        // 1.
        root.rolls = {Roll(0, gold, nullptr, 1), Roll(3, nullptr, &inner, 0), Roll(1, gems, nullptr, 0)};
        // The reward points at the fixture's own `root`, which in turn points at `inner`, so both
        // nodes have to stay in place for as long as the popup may read them.
        reward.lootNodeReward.emplace().lootNode = &root;
        reward.lootNodeReward->lootNodeId = root.id;

        menus = std::make_unique<TestMenus>(progression.Make());
        popup = menus->Menus().GetLootNodePopup();
    }

    // Gives the item a look with the same id. The looks are held by unique_ptr, so the address
    // kept in `asset` stays good when the vector grows.
    ItemConfig& Look(ItemConfig& item) {
        Item& look = *itemLooks.emplace_back(std::make_unique<Item>());
        look.id = item.id;
        item.asset = &look;
        return item;
    }

    // Makes a roll that leads either to an item or to a further node; callers pass null for the
    // other one. The amount is 10 to 20 in both cases.
    static LootRoll Roll(int weight, const ItemConfig* item, const LootNode* node, int minRolls) {
        LootRoll roll;
        roll.weight = weight;
        roll.minRolls = minRolls;
        roll.result.item = item;
        roll.result.lootNode = node;
        roll.result.min = 10;
        roll.result.max = 20;
        return roll;
    }

    TestProgression progression;
    std::vector<std::unique_ptr<Item>> itemLooks;
    const ItemConfig* gold = nullptr;
    const ItemConfig* gems = nullptr;
    LootNode inner;
    LootNode root;
    Reward reward;
    // Declared after the content, looks and nodes, so the menus are destroyed first, while what
    // they show still exists.
    std::unique_ptr<TestMenus> menus;
    LootNodePopup* popup = nullptr;
};

TEST_F(LootNodePopupTest, ANestedRowOpensItsNodeAndBackGoesUpThenCloses) {
    ASSERT_NE(popup, nullptr);
    popup->Show(reward, "Oak chest", 1, false, false);
    Step();
    ASSERT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->Depth(), 1u);
    EXPECT_FALSE(popup->GetNode().GetComponentsInChildren<LootNodeElement>().empty()) << "the chest's rolls";

    // A node whose one random roll is a node of its own, with two items to choose from.
    auto nested = std::make_shared<LootNodeVisualization>();
    nested->randomRolls.resize(2);
    nested->randomRolls[0].item = gems;
    nested->randomRolls[1].item = gold;
    nested->minRandomRolls = nested->maxRandomRolls = 1;
    auto node = std::make_shared<LootNodeVisualization>();
    node->randomRolls.resize(1);
    node->randomRolls[0].lootNode = nested;
    node->minRandomRolls = node->maxRandomRolls = 1;
    popup->NextNode(node);
    Step();
    ASSERT_EQ(popup->Depth(), 2u);

    std::vector<LootNodeElement*> rows = popup->GetNode().GetComponentsInChildren<LootNodeElement>();
    // One row means that the rows of the level above are no longer found under the popup. It is a
    // node and not an item, which is what lets the press below go one level deeper.
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_FALSE(rows.front()->IsItem());
    rows.front()->OnPressed();
    Step();
    EXPECT_EQ(popup->Depth(), 3u);
    EXPECT_EQ(popup->GetNode().GetComponentsInChildren<LootNodeElement>().size(), 2u) << "the nested node's items";

    // Two steps back lead from depth 3 to depth 1, and the depth is right without a frame in
    // between. A third one at depth 1 has no level left to go up to, so it closes the popup.
    popup->OnBackButton();
    popup->OnBackButton();
    EXPECT_EQ(popup->Depth(), 1u);
    popup->OnBackButton();
    Step();
    EXPECT_FALSE(popup->IsOpen());
}

// The store's chests give their loot node through their chest reward.
TEST_F(LootNodePopupTest, AChestShowsTheRowsOfItsChestsLootNode) {
    Reward chest;
    // The chest's reward receives a copy that still points at `root`, so both ways of showing it
    // describe the same node.
    chest.chestReward.emplace().lootNodeReward = reward.lootNodeReward;

    popup->Show(chest, "Oak chest", 1, false, false);
    Step();

    ASSERT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->Depth(), 1u);
    // Counted before the second Show, because that call fills the same popup again and replaces
    // these rows.
    const std::size_t rows = popup->GetNode().GetComponentsInChildren<LootNodeElement>().size();
    popup->Show(reward, "Oak chest", 1, false, false);
    Step();
    // Without this check two empty lists would pass as equal.
    EXPECT_GT(rows, 0u);
    EXPECT_EQ(rows, popup->GetNode().GetComponentsInChildren<LootNodeElement>().size())
        << "as the same node given plainly";
}

}  // namespace
}  // namespace grix
