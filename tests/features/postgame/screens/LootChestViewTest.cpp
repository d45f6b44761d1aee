#include <gtest/gtest.h>

#include "content/loot/Loot.h"
#include "content/loot/Reward.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/postgame/screens/LootChestView.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestPlayer.h"
#include "ui/framework/MenuSetup.h"

namespace grix {
namespace {

TEST(LootChestView, ShowsTheBestCreatureShardsThatTheChestIsSureToHold) {
    TestPlayer test;
    UiStage stage;
    LootChestView& view = Required(stage.Show("ui/postgame/loot_chest_view.xml").GetComponent<LootChestView>());
    const MenuSetup menuSetup;

    const struct {
        const char* name;
        float legendary;
        float epic;
        const char* shown;
    } cases[] = {{"two epic", 0, 1, "Epic"},
                 {"a legendary over the epic", 0.5f, 0.5f, "Legendary"},
                 {"none certain", 0, 0, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reward reward;
        LootItemType& stones = reward.chestReward.emplace().loot.emplace().types[ItemType::CreatureStone];
        stones.probability = 1;
        stones.min = 2;
        stones.legendary = c.legendary;
        stones.epic = c.epic;
        view.UpdateLootDistribution(test.content, &reward, test.player, menuSetup, nullptr, false);

        const Node& root = view.GetNode();
        const Node* guaranteed = root.FindDescendant("Guaranteed");
        ASSERT_NE(guaranteed, nullptr);
        EXPECT_EQ(guaranteed->IsActive(), c.shown != nullptr);
        for (const char* rarity : {"Legendary", "Epic", "Rare"}) {
            const bool shown = c.shown != nullptr && std::string_view(rarity) == c.shown;
            EXPECT_EQ(root.FindDescendant(rarity)->IsActive(), shown) << rarity;
        }
    }
}

}  // namespace
}  // namespace grix
