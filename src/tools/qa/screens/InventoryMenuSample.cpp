#include <algorithm>
#include <stdexcept>
#include <vector>

#include "content/GameConfig.h"
#include "content/settings/StandardRecords.h"
#include "core/text/LocalizationUtil.h"
#include "features/units/screens/InventoryCard.h"
#include "features/units/screens/InventoryMenu.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// The inventory of a player some weeks in, as the collection's bag button opens it: idols, molds, crafting
/// materials, dust and currencies in their sections, the empty sections folded away.
const ScreenSampleRegistration inventoryMenu({.name = "InventoryMenu",
                                              .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                  SampleData::Inventory(context);
                                                  InventoryMenu* menu = context.menus.GetInventoryMenu();
                                                  if (menu == nullptr) {
                                                      throw std::runtime_error("the inventory did not load");
                                                  }
                                                  menu->Show();
                                                  return *menu;
                                              },
                                              .settleSeconds = 1});

/// The chest tokens of every rarity that the top bar's token pill lists, with the player's amounts.
const ScreenSampleRegistration inventoryCard(
    {.name = "InventoryCard", .show = [](ScreenSampleContext& context) -> IMenuView& {
         SampleData::Inventory(context);
         std::vector<const ItemConfig*> items;
         for (const ItemConfig* item : context.content.GetItemsOfType(ItemType::AbilityDust)) {
             items.push_back(item);
         }
         if (items.empty()) {
             throw std::runtime_error("the sample content has no ability dust");
         }
         InventoryCard* card = context.menus.GetInventoryCardPopup();
         if (card == nullptr) {
             throw std::runtime_error("the inventory card did not load");
         }
         card->Show(items, "Ability dust");
         return *card;
     }});

/// The arena's three medals, as the top bar's medal pill opens them in the arena: a row narrower than the card.
const ScreenSampleRegistration inventoryCardArenaMedals(
    {.name = "InventoryCard.ArenaMedals", .show = [](ScreenSampleContext& context) -> IMenuView& {
         const standard::StandardItems& standard = context.content.standardItems;
         const std::vector<const ItemConfig*> medals = {standard.pvpEpicCurrency, standard.pvpLegendaryCurrency,
                                                        standard.pvpMythicalCurrency};
         if (std::ranges::find(medals, nullptr) != medals.end()) {
             throw std::runtime_error("the sample content lacks an arena medal");
         }
         InventoryCard* card = context.menus.GetInventoryCardPopup();
         if (card == nullptr) {
             throw std::runtime_error("the inventory card did not load");
         }
         card->Show(medals, LocalizationUtil::GetString("term:items/game_mode_coins_hero_arena_name"));
         return *card;
     }});

/// The guild's three coins, each its own, as the top bar's coin pill opens them on the guild's screens, with what a
/// member of some weeks holds.
const ScreenSampleRegistration inventoryCardGuildCoins(
    {.name = "InventoryCard.GuildCoins", .show = [](ScreenSampleContext& context) -> IMenuView& {
         const standard::StandardItems& standard = context.content.standardItems;
         const std::vector<const ItemConfig*> coins = {standard.guildEpicCurrency, standard.guildLegendaryCurrency,
                                                       standard.guildMythicalCurrency};
         if (std::ranges::find(coins, nullptr) != coins.end()) {
             throw std::runtime_error("the sample content lacks a guild coin");
         }
         int amount = 40;
         for (const ItemConfig* coin : coins) {
             SampleData::GiveAtLeast(context, coin, amount);
             amount /= 2;
         }
         InventoryCard* card = context.menus.GetInventoryCardPopup();
         if (card == nullptr) {
             throw std::runtime_error("the inventory card did not load");
         }
         card->Show(coins, LocalizationUtil::GetString("term:items/game_mode_coins_guild_name"));
         return *card;
     }});

// Closing is free; the tour looks, closes and goes back.
const TourStepRegistration inventoryMenuTour({.screen = "InventoryMenu",
                                              .mainAction = "CloseButton",
                                              .mainActionIsFree = true});

}  // namespace
}  // namespace grix
