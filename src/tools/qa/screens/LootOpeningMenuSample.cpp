#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/GameConfig.h"
#include "content/items/GemTransmutationConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/store/Product.h"
#include "features/postgame/logic/ActiveRewardsState.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/postgame/screens/PostGameBackdrop.h"
#include "progress/rewards/ChestResult.h"
#include "progress/rewards/RewardResult.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// When the sample taps the chest open, so that its first item is out by the picture.
constexpr float kTapAfter = 1.2f;
/// When the gold of a chest tapped open has been counted into its counter, with a margin for the first opening of a
/// run, whose effects are loaded as it goes.
constexpr float kCountedSeconds = 3.2f;

/// Gold, gems, creature stones and the content's other kinds of loot, each in an amount a chest gives.
std::vector<ItemAmountConfig> ChestItems(ScreenSampleContext& context, size_t count) {
    std::vector<ItemAmountConfig> items;
    const auto add = [&items, count](const ItemConfig* item, int amount) {
        const bool known =
            std::ranges::any_of(items, [item](const ItemAmountConfig& entry) { return entry.item == item; });
        if (item != nullptr && items.size() < count && !known) {
            items.emplace_back(item, amount);
        }
    };
    add(context.content.standardItems.goldItem, 250);
    int stones = 0;
    for (const ItemConfig* stone : context.content.GetItemsOfType(ItemType::CreatureStone)) {
        if (stones++ < 2) {
            add(stone, 4 + stones * 3);
        }
    }
    add(context.content.standardItems.hcItem, 20);
    for (const ItemConfig* item : context.content.GetItemsOfTypes(
             {ItemType::AbilityDust, ItemType::Materials, ItemType::SpellDust, ItemType::IdolCoreMaterial})) {
        add(item, 6);
    }
    if (items.size() < count) {
        throw std::runtime_error("the sample content has too few kinds of reward for a chest");
    }
    return items;
}

/// A chest from the content's chests, as the inbox holds it.
std::shared_ptr<RewardResult> InboxChest(ScreenSampleContext& context, const std::string& chestId, int rewardSize,
                                         std::vector<ItemAmountConfig> items) {
    auto reward = std::make_shared<RewardResult>();
    reward->chestResult = std::make_shared<ChestResult>();
    reward->chestResult->chest = context.content.GetChest(chestId);
    reward->chestResult->rewardSize = rewardSize;
    reward->chestResult->containedLoot.emplace().items = items;
    reward->everything.items = std::move(items);
    return reward;
}

/// The sample content's lucky draft chest, as the inbox holds it once its wooden chest has turned into the gold one,
/// which offers a draft of three rewards.
std::shared_ptr<RewardResult> UpgradingDraftChest(ScreenSampleContext& context) {
    const std::shared_ptr<const Reward> product = context.content.GetProduct("product_chest_draft")->GetReward(1);
    if (product == nullptr || !product->chestReward || product->chestReward->upgradeChest == nullptr) {
        throw std::runtime_error("the sample content's draft chest does not upgrade");
    }
    const ChestReward& wooden = *product->chestReward;
    const ChestReward& upgrade = *wooden.upgradeChest;
    auto reward = std::make_shared<RewardResult>();
    reward->chestResult = std::make_shared<ChestResult>();
    reward->chestResult->chest = wooden.chest;
    reward->chestResult->rewardSize = wooden.rewardSize;
    auto gold = std::make_shared<ChestResult>();
    gold->chest = upgrade.chest;
    gold->rewardSize = upgrade.rewardSize;
    gold->containedLoot.emplace();
    ChestDraft draft;
    draft.items = ChestItems(context, 3);
    gold->drafts.push_back(std::move(draft));
    reward->chestResult->upgradedChest = std::move(gold);
    return reward;
}

/// The screen over the post-game backdrop, as the world's loot presenter shows it; closing it takes the backdrop too.
class OverBackdropView : public IMenuView {
public:
    void Close() override {
        if (menu != nullptr) {
            menu->Close();
        }
        if (backdrop != nullptr) {
            backdrop->Close();
        }
    }
    bool IsOpen() const override { return menu != nullptr && menu->IsOpen(); }

    LootOpeningMenu* menu = nullptr;
    PostGameBackdrop* backdrop = nullptr;
};

/// Where the world's loot presenter puts the backdrop.
constexpr int kBackdropDepth = 450;

IMenuView& ShowTapped(ScreenSampleContext& context, std::shared_ptr<RewardResult> reward, bool tap) {
    static auto* view = new OverBackdropView();
    view->backdrop = context.menus.GetPostGameBackdrop();
    if (view->backdrop != nullptr) {
        view->backdrop->ShowModal(true, {}, std::nullopt, true, ModalGroup::SlideUps, kBackdropDepth);
    }
    LootOpeningMenu& menu = *context.menus.GetLootOpeningMenu();
    view->menu = &menu;
    menu.Show(std::move(reward), {}, true, false, ModalGroup::SlideUps, true, false);
    if (tap) {
        menu.Schedule(kTapAfter, [&menu] { menu.ScreenPressed(); });
    }
    return *view;
}

/// An iron chest from the inbox, waiting for the tap that opens it.
const ScreenSampleRegistration lootOpeningMenu(
    {.name = "LootOpeningMenu", .show = [](ScreenSampleContext& context) -> IMenuView& {
         return ShowTapped(context, InboxChest(context, "chest_iron", 2, ChestItems(context, 4)), false);
     }});

/// The same chest opened: its first item out in its panel, counted into its counter.
const ScreenSampleRegistration lootOpeningMenuItem(
    {.name = "LootOpeningMenu.Item",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         return ShowTapped(context, InboxChest(context, "chest_iron", 2, ChestItems(context, 4)), true);
     },
     .settleSeconds = 2.6f});

/// A chest of gems opened: the gems out in their panel, counted into the gems counter above it. The chest of gold
/// waits for its tap in its own sample.
const ScreenSampleRegistration lootOpeningMenuCurrency(
    {.name = "LootOpeningMenu.Currency",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         constexpr int kGems = 30;
         const ItemConfig* gems = context.content.standardItems.hcItem;
         if (gems == nullptr) {
             throw std::runtime_error("the sample content has no gems");
         }
         return ShowTapped(context, InboxChest(context, "chest_iron", 1, {ItemAmountConfig(gems, kGems)}), true);
     },
     .settleSeconds = kCountedSeconds});

/// Gold without a chest, as a purchase gives it: the gold out where a chest's item stands, under its counter.
const ScreenSampleRegistration lootOpeningMenuLoose({.name = "LootOpeningMenu.Loose",
                                                     .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                         auto reward = std::make_shared<RewardResult>();
                                                         reward->everything.items.emplace_back(
                                                             context.content.standardItems.goldItem, 250);
                                                         reward->lootResult.items = reward->everything.items;
                                                         return ShowTapped(context, std::move(reward), false);
                                                     },
                                                     .settleSeconds = kCountedSeconds});

/// The chest of gold once its one item is out, waiting for the tap that goes on.
const ScreenSampleRegistration lootOpeningMenuTapToContinue(
    {.name = "LootOpeningMenu.TapToContinue",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         return ShowTapped(context, InboxChest(context, "chest_iron", 1, ChestItems(context, 1)), true);
     },
     .settleSeconds = 6});

/// A wooden chest that turned into a gold one, whose draft waits for the player's pick.
const ScreenSampleRegistration lootOpeningMenuDraft({.name = "LootOpeningMenu.Draft",
                                                     .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                         return ShowTapped(context, UpgradingDraftChest(context), true);
                                                     },
                                                     .settleSeconds = 6});

/// The summary of a chest of six items, as the store's multi-chest opening ends.
const ScreenSampleRegistration lootOpeningMenuSummary(
    {.name = "LootOpeningMenu.Summary", .show = [](ScreenSampleContext& context) -> IMenuView& {
         LootOpeningMenu& menu = *context.menus.GetLootOpeningMenu();
         menu.ClearChests();
         std::vector<RewardItem> items;
         for (const ItemAmountConfig& entry : ChestItems(context, 6)) {
             items.push_back({.item = entry.item, .amount = entry.amount});
         }
         menu.ShowSummary(std::move(items), {}, {});
         menu.AddToModalManager(ModalGroup::Popups);
         return menu;
     }});

/// The summary of a chest whose creature stones belong to a maxed-out creature: the stones that stayed, the keys they
/// turned into, and in a second list the stones that were converted.
const ScreenSampleRegistration lootOpeningMenuSummaryConverted(
    {.name = "LootOpeningMenu.SummaryConverted", .show = [](ScreenSampleContext& context) -> IMenuView& {
         LootOpeningMenu& menu = *context.menus.GetLootOpeningMenu();
         menu.ClearChests();
         const std::vector<const ItemConfig*> stones = context.content.GetItemsOfType(ItemType::CreatureStone);
         const ItemConfig* keys = context.content.standardItems.gemTransmutationItem;
         const GemTransmutationConfig* transmutation = context.content.gemTransmutationConfig.get();
         if (stones.empty() || keys == nullptr || transmutation == nullptr) {
             throw std::runtime_error("the sample content converts no creature stones into keys");
         }
         const ItemConfig& stone = *stones.front();
         constexpr int kStones = 862;
         const GemTransmutationConfig::ConvertResult converted = transmutation->Convert(stone.rarity, kStones);
         std::vector<RewardItem> items{
             {.item = context.content.standardItems.goldItem, .amount = 250},
             {.item = &stone, .amount = converted.numUnconverted, .creatureUnlocked = true, .maxedOut = true},
             {.item = keys, .amount = converted.numKeys},
         };
         std::vector<RewardItem> transmuted{
             {.item = &stone, .amount = converted.numConverted, .creatureUnlocked = true, .maxedOut = true}};
         menu.ShowSummary(std::move(items), std::move(transmuted), {});
         menu.AddToModalManager(ModalGroup::Popups);
         return menu;
     }});

// Opening spends nothing but the reward is claimed: the tour looks and goes back.
const TourStepRegistration lootOpeningMenuTour({.screen = "LootOpeningMenu"});

const MenuOpenBenchmarkRegistration lootOpeningMenuOpenBenchmark({.screen = "LootOpeningMenu"});

}  // namespace
}  // namespace grix
