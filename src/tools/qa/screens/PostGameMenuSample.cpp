#include <memory>
#include <stdexcept>
#include <vector>

#include "battle/modes/GameEndData.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "features/hero/logic/HeroProgression.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

/// A big win: twelve rewards, more creature stones than the stone row holds and an item row of materials.
constexpr size_t kRewards = 12;
constexpr size_t kStones = 6;

std::shared_ptr<RewardResult> TwelveRewards(ScreenSampleContext& context) {
    std::vector<ItemAmountConfig> items;
    for (const ItemAmountConfig& reward : SampleData::Rewards(context)) {
        if (reward.item != nullptr && reward.item->itemType != ItemType::CreatureStone) {
            items.push_back(reward);
        }
    }
    int amount = 3;
    for (const ItemConfig* stone : context.content.GetItemsOfType(ItemType::CreatureStone)) {
        if (items.size() >= kStones + 2) {
            break;
        }
        items.emplace_back(stone, amount++);
    }
    for (const ItemConfig* item : context.content.GetItemsOfTypes(
             {ItemType::Materials, ItemType::AbilityDust, ItemType::SpellDust, ItemType::IdolCoreMaterial})) {
        if (items.size() >= kRewards) {
            break;
        }
        items.emplace_back(item, 5);
    }
    if (items.size() < kRewards) {
        throw std::runtime_error("the sample content has fewer than twelve kinds of reward");
    }
    auto reward = std::make_shared<RewardResult>();
    reward->lootResult.items = items;
    reward->everything.items = std::move(items);
    return reward;
}

/// The first location won, with twelve rewards revealed one by one into their rows.
const ScreenSampleRegistration postGameMenu({.name = "PostGameMenu",
                                             .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                 // The experience that an earlier showing left in the top bar
                                                 // lands now, and the hero starts its level afresh.
                                                 if (TopBar* topBar = context.menus.GetTopBar()) {
                                                     topBar->FlushHiddenRewards();
                                                 }
                                                 HeroProgressionData& hero =
                                                     context.progression.userProgressionData.hero;
                                                 context.progression.heroProgression->Cheat_SetHeroLevel(hero.level);
                                                 PostGameMenu& menu = *context.menus.GetPostGameMenu();
                                                 std::shared_ptr<GameEndData> won = SampleData::WonBattle(
                                                     context, SampleData::CampaignEncounter(
                                                                  context, SampleData::Location(context)));
                                                 // The battle's experience shows in the menu rather than a level-up
                                                 // over it, whatever level the screens before this one gave.
                                                 while (won->xpGained > 1 && hero.WillLevelUp(won->xpGained)) {
                                                     --won->xpGained;
                                                 }
                                                 won->rewardResult = TwelveRewards(context);
                                                 menu.ShowCampaign(std::move(won), false, {});
                                                 return menu;
                                             },
                                             .settleSeconds = 15});

}  // namespace
}  // namespace grix
