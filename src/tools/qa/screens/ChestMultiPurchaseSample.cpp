#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "engine/assets/SceneLoading.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/worldmap/screens/WorldLootPresenter.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/rewards/ChestResult.h"
#include "progress/rewards/RewardResult.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/NotificationView.h"
#include "ui/widgets/topbar/TopBar.h"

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

/// The loot opening over the multi-buy's own scene; closing it closes both, as the last chest's close does.
class MultiBuyView : public IMenuView {
public:
    void Close() override {
        if (menus == nullptr) {
            return;
        }
        if (LootOpeningMenu* menu = menus->GetLootOpeningMenu(false)) {
            // The multi-buy's Skip, which its summary puts away, would otherwise stand on every later loot opening.
            menu->SetIntroSkipButtonVisible(false);
            menu->Close();
        }
        // As the summary's close would: the scene goes, then the notifications and every screen that stepped aside
        // come back.
        engine::SceneLoading::Unload(kMultiBuyScene);
        if (NotificationView* notifications = MenuOf(menus->notificationView, false)) {
            notifications->UnHide(std::string(WorldLootPresenter::kMultiBuyReason));
        }
        WorldLootPresenter::Hide(*menus);
        // That gives back the shell as the map has it; a sample shown without the shell leaves it closed.
        if (!shellWasOpen) {
            if (WorldMenu* shell = MenuOf(menus->worldMenu, false)) {
                shell->Close();
            }
        }
        if (!topBarWasOpen) {
            if (TopBar* topBar = MenuOf(menus->topBar, false)) {
                topBar->Close();
            }
        }
    }
    bool IsOpen() const override {
        const LootOpeningMenu* menu = menus != nullptr ? menus->GetLootOpeningMenu(false) : nullptr;
        return menu != nullptr && menu->IsOpen();
    }

    static constexpr std::string_view kMultiBuyScene = "ChestMultiPurchase";
    MenuSystems* menus = nullptr;
    bool shellWasOpen = false;
    bool topBarWasOpen = false;
};

MultiBuyView& View() {
    static auto* view = new MultiBuyView();
    return *view;
}

/// Buys the ten chests as the store does, over the shell and top bar as they stand, which leaving gives back.
MultiBuyView& ShowMultiBuy(ScreenSampleContext& context) {
    MultiBuyView& view = View();
    view.menus = &context.menus;
    const WorldMenu* shell = MenuOf(context.menus.worldMenu, false);
    const TopBar* topBar = MenuOf(context.menus.topBar, false);
    view.shellWasOpen = shell != nullptr && shell->IsOpen();
    view.topBarWasOpen = topBar != nullptr && topBar->IsOpen();
    WorldLootPresenter::ShowMultiBuy(context.menus, MultiBuy(context), {}, {});
    return view;
}

/// Ten chests bought at once in the store: they have dropped onto their ring, and the first waits to be opened.
const ScreenSampleRegistration chestMultiPurchase({.name = "ChestMultiPurchase",
                                                   .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                       return ShowMultiBuy(context);
                                                   },
                                                   .settleSeconds = 5});

/// The same ten chests after a tap on the first: it has opened, and what it gave is shown with its name.
const ScreenSampleRegistration chestMultiPurchaseOpened({.name = "ChestMultiPurchase.Opened",
                                                         .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                             MultiBuyView& view = ShowMultiBuy(context);
                                                             QaClient::StepSeconds(5);
                                                             if (LootOpeningMenu* menu =
                                                                     context.menus.GetLootOpeningMenu(false)) {
                                                                 menu->OnUserTap();
                                                             }
                                                             return view;
                                                         },
                                                         .settleSeconds = 1});

}  // namespace
}  // namespace grix
