#include <memory>
#include <string>
#include <vector>

#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/worldmap/screens/WorldLootPresenter.h"
#include "progress/rewards/ChestResult.h"
#include "progress/rewards/RewardResult.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// Ten chests of one store multi-buy, as the inbox holds them: gold in each, and creature stones in some.
std::vector<std::shared_ptr<RewardResult>> MultiBuy(ScreenSampleContext& context) {
    const std::vector<const ItemConfig*> stones = context.content.GetItemsOfType(ItemType::CreatureStone);
    const std::vector<std::string> chests{"chest_wood", "chest_oak", "chest_iron", "chest_silver", "chest_gold"};
    std::vector<std::shared_ptr<RewardResult>> results;
    for (int index = 0; index < 10; ++index) {
        auto result = std::make_shared<RewardResult>();
        result->inboxItemId = "sample_multi_buy_" + std::to_string(index);
        result->eventId = "sample_multi_buy";
        result->properties["multiChestOpening"] = "true";
        result->chestResult = std::make_shared<ChestResult>();
        result->chestResult->chest = context.content.GetChest(chests[index % chests.size()]);
        result->chestResult->rewardSize = 2;
        std::vector<ItemAmountConfig> loot{ItemAmountConfig(context.content.standardItems.goldItem, 120 + 15 * index)};
        if (!stones.empty() && index % 3 == 1) {
            loot.emplace_back(stones[index % stones.size()], 3);
        }
        result->chestResult->containedLoot.emplace().items = loot;
        result->everything.items = std::move(loot);
        results.push_back(std::move(result));
    }
    return results;
}

/// Ten chests bought at once in the store: they have dropped onto their ring, and the first waits to be opened.
const ScreenSampleRegistration chestMultiPurchase({.name = "ChestMultiPurchase",
                                                   .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                       WorldLootPresenter::ShowMultiBuy(context.menus,
                                                                                        MultiBuy(context), {}, {});
                                                       return *context.menus.GetLootOpeningMenu();
                                                   },
                                                   .settleSeconds = 5});

}  // namespace
}  // namespace grix
