#include <stdexcept>

#include "content/GameConfig.h"
#include "content/quests/QuestConfig.h"
#include "content/store/Product.h"
#include "content/store/PurchaseContext.h"
#include "core/text/LocalizationUtil.h"
#include "features/store/screens/PurchasePopup.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/store/PlayerProducts.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

PurchasePopup& ShowProduct(ScreenSampleContext& context, const std::string& productId) {
    PurchasePopup& popup = *context.menus.GetPurchasePopup();
    popup.Show(context.content.GetProduct(productId, true), PurchaseContext::Store, [](int) {}, {}, "", 1);
    return popup;
}

/// The last world's campaign chest as the map opens it once its story quest is done: the quest's golden chest, named
/// and shown as it opens.
const ScreenSampleRegistration purchasePopupStoryChest(
    {.name = "PurchasePopup.StoryChest", .show = [](ScreenSampleContext& context) -> IMenuView& {
         const std::shared_ptr<const QuestConfig> quest = context.content.GetQuest("quest_story_world5");
         if (quest == nullptr) {
             throw std::runtime_error("the sample has no story quest of the last world");
         }
         PurchasePopup& popup = *context.menus.GetPurchasePopup();
         popup.Show(quest->GetReward(1, 0), PurchaseContext::Store, [](int) {}, false, {}, true, "", false);
         popup.ShowCondition(LocalizationUtil::GetString2("worldmap/campaign_chest_ready")
                                 .Replace("quest", LocalizationUtil::GetString(quest->parameters.name))
                                 .ToString());
         return popup;
     }});

/// As a tap on the store's chest of shards opens it: one chest for gems, or ten at once.
const ScreenSampleRegistration purchasePopup({.name = "PurchasePopup",
                                              .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                  return ShowProduct(context, "product_chest_1");
                                              }});

/// The silver chest of creatures, whose long name keeps clear of the buttons in the popup's corners.
const ScreenSampleRegistration purchasePopupCreatures({.name = "PurchasePopup.Creatures",
                                                       .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                           return ShowProduct(context, "product_chest_epic");
                                                       }});

/// Stones of one creature, bought in place: the owned amount counts up without the loot screen.
const ScreenSampleRegistration purchasePopupStones({.name = "PurchasePopup.Stones",
                                                    .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                        return ShowProduct(context, "product_stones_bear");
                                                    }});

/// A pack of gold for gems: the popup says how much gold it gives.
const ScreenSampleRegistration purchasePopupGold({.name = "PurchasePopup.Gold",
                                                  .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                      return ShowProduct(context, "product_gold_2");
                                                  }});

/// The daily dust deal: a handful of ability dust of a rarity the purchase rolls.
const ScreenSampleRegistration purchasePopupDailyDust({.name = "PurchasePopup.DailyDust",
                                                       .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                           return ShowProduct(context, "product_daily_dust");
                                                       }});

/// The daily shards deal: creature shards of a rarity the purchase rolls.
const ScreenSampleRegistration purchasePopupDailyShards({.name = "PurchasePopup.DailyShards",
                                                         .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                             return ShowProduct(context, "product_daily_shards");
                                                         }});

/// The chest that a chest token opens, for a player who holds tokens: the price is in tokens.
const ScreenSampleRegistration purchasePopupChestTokens(
    {.name = "PurchasePopup.ChestTokens", .show = [](ScreenSampleContext& context) -> IMenuView& {
         if (const ItemConfig* token = context.content.GetItem("currency_chest_token_main", false);
             token != nullptr && context.progression.userProgressionData.items.GetAmountOf(token) < 2) {
             context.progression.userProgressionData.items.AddItem(token, 2);
         }
         return ShowProduct(context, "product_chest_main");
     }});

/// A chest to open without a product, as a reward screen shows it.
const ScreenSampleRegistration purchasePopupReward(
    {.name = "PurchasePopup.Reward", .show = [](ScreenSampleContext& context) -> IMenuView& {
         PurchasePopup& popup = *context.menus.GetPurchasePopup();
         const std::shared_ptr<const Product> chest = context.content.GetProduct("product_chest_main", true);
         popup.Show(
             ProductExtension::GetReward(*chest, context.progression.userProgressionData), PurchaseContext::Unknown,
             [](int) {}, false, {}, true, "", false);
         return popup;
     }});

/// The info button of a chest of creatures: its types with their rarity shares, chances, gold and upgrade.
const ScreenSampleRegistration purchasePopupChestDetails({.name = "PurchasePopup.ChestDetails",
                                                          .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                              PurchasePopup& popup =
                                                                  ShowProduct(context, "product_chest_epic");
                                                              popup.Button_Info();
                                                              return popup;
                                                          }});

// Buying spends gems: the tour looks, opens what a chest holds, and goes back.
const TourStepRegistration purchasePopupTour({.screen = "PurchasePopup",
                                              .opens = {"WatchAdButton", "InfoButton"},
                                              .mainAction = "BuyButton"});

const MenuOpenBenchmarkRegistration purchasePopupOpenBenchmark({.screen = "PurchasePopup"});

}  // namespace
}  // namespace grix
