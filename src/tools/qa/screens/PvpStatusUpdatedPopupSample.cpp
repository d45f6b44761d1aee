#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Loot.h"
#include "content/loot/Reward.h"
#include "core/time/TimeManager.h"
#include "features/pvp/screens/PvpMenu.h"
#include "features/pvp/screens/PvpStatusUpdatedPopup.h"
#include "features/store/screens/ClaimRewardPopup.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// A reward of that many arena medals, as a day's place earns it.
std::shared_ptr<const Reward> Coins(const ItemConfig* coins, int amount) {
    auto reward = std::make_shared<Reward>();
    reward->loot.emplace();
    LootItem item;
    item.item = coins;
    item.probability = 1;
    item.min = amount;
    item.max = amount;
    reward->loot->items.insert_or_assign(coins->id, item);
    return reward;
}

/// A climb of nine places in the lowest league, from the 21st to the 12th, into a better daily reward and the
/// rating buff of the league's top, as the arena's duel panel shows it after the duel.
const ScreenSampleRegistration pvpStatusUpdated(
    {.name = "PvpStatusUpdatedPopup",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         const ItemConfig* coins = context.content.GetItem("currency_pvp", false);
         const BuffConfig* buff = context.content.GetBuff("buff_pvp_rating");
         if (coins == nullptr || buff == nullptr) {
             throw std::runtime_error("the sample content has no arena medals or rating buff");
         }
         const DateTime now = TimeManager::ServerTimeUtc();
         const std::vector<PositionRewardProgressionData> rewards = {
             {0, Coins(coins, 50)}, {5, Coins(coins, 40)}, {20, Coins(coins, 30)}, {50, Coins(coins, 20)}};
         SampleData::ReadyForTheArena(context);
         PvpMenu& arena = *context.menus.GetPvpMenu();
         arena.Show({});
         PvpStatusUpdatedPopup& popup = *context.menus.GetPvpStatusUpdatedPopup();
         popup.Show("simplepopup_pvp", 11, -9, 30, 120, SimpleBuffEffect(buff), SimpleBuffEffect(buff),
                    now + TimeSpan::FromHours(6), std::vector<ItemAmountConfig>{ItemAmountConfig(coins, 40)},
                    std::vector<ItemAmountConfig>{ItemAmountConfig(coins, 10)}, now + TimeSpan::FromHours(5),
                    std::vector<PvpPositionBuffConfigDto>{{.position = 0, .buffId = "buff_pvp_rating"}}, rewards, true,
                    {}, "PvpStatusUpdatedPopup", PvpStatusUpdatedPopup::Style::Pvp);
         return popup;
     },
     .settleSeconds = 3});

/// The arena's daily reward as its screen offers it on opening: the day's place paid in arena medals, under the
/// arena's picture.
const ScreenSampleRegistration arenaDailyReward(
    {.name = "ClaimRewardPopup.ArenaDaily", .show = [](ScreenSampleContext& context) -> IMenuView& {
         const ItemConfig* coins = context.content.GetItem("currency_pvp", false);
         if (coins == nullptr) {
             throw std::runtime_error("the sample content has no arena medals");
         }
         ClaimRewardPopup& popup = *context.menus.GetClaimDailyRewardPopup();
         popup.Show(
             "simplepopup_pvp", "term:ui/hero_arena_daily_coins_reward_header",
             "term:ui/hero_arena_daily_coins_reward_description", Coins(coins, 10), [] {}, {}, "ClaimRewardPopup");
         return popup;
     }});

// Got it closes it: the tour looks and goes back.
const TourStepRegistration pvpStatusUpdatedTour({.screen = "PvpStatusUpdatedPopup",
                                                 .mainAction = "GotIt",
                                                 .mainActionIsFree = true});

}  // namespace
}  // namespace grix
