#include <stdexcept>

#include "features/battlepass/screens/BattlePassRewardTab.h"
#include "features/battlepass/screens/BattlePassVipWidgets.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/quests/screens/LiveEventQuestsMainTab.h"
#include "features/quests/screens/QuestOverviewMenu.h"
#include "features/quests/screens/QuestPopups.h"
#include "features/quests/screens/QuestStoreLayoutTabbedView.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/quests/BattlePassProgressionData.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/PopupsController.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

/// The quest overview on the battle pass's tab, as its tab button opens it, on the sub-tab of that index.
QuestOverviewMenu& ShowBattlePassTab(ScreenSampleContext& context, int subTab) {
    SampleData::BattlePass(context, false);
    // Told already that the pass has begun, which its own sample shows over the daily quests.
    context.progression.ftueProgression->SetFinishEarlyDailyQuestsCompleted();
    WorldMenu& shell = *context.menus.WorldMenu();
    shell.Show(nullptr);
    context.menus.TopBar()->Show();
    shell.ShowQuestOverviewMenu();
    QuestOverviewMenu* quests = context.menus.GetQuestOverviewMenu(false);
    if (quests == nullptr || !quests->IsOpen()) {
        throw std::runtime_error("the world menu did not open the quest overview");
    }
    for (int tab = 0; tab < quests->storeLayoutTabbedView->TabCount(); ++tab) {
        auto* battlePass = dynamic_cast<LiveEventQuestsMainTab*>(quests->storeLayoutTabbedView->GetTab(tab));
        if (battlePass == nullptr) {
            continue;
        }
        quests->ShowTab(tab);
        battlePass->storeLayoutTabbedView->ShowTab(subTab);
        return *quests;
    }
    throw std::runtime_error("the quest overview has no battle pass tab");
}

/// The season some days in: five tiers reached, their free rewards boxed to claim all at once, the VIP lane locked
/// and offered at the foot.
const ScreenSampleRegistration questOverviewMenuBattlePass({.name = "QuestOverviewMenu.BattlePass",
                                                            .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                                return ShowBattlePassTab(context, 1);
                                                            }});

/// The season's own quests.
const ScreenSampleRegistration questOverviewMenuBattlePassQuests(
    {.name = "QuestOverviewMenu.BattlePassQuests",
     .show = [](ScreenSampleContext& context) -> IMenuView& { return ShowBattlePassTab(context, 0); }});

/// The VIP lane for sale, as a VIP quest of the pass opens it: the VIP rewards of the last three tiers reached.
const ScreenSampleRegistration battlePassPurchaseVipProductPopup(
    {.name = "BattlePassPurchaseVipProductPopup", .show = [](ScreenSampleContext& context) -> IMenuView& {
         const std::shared_ptr<LiveEventProgressionData> season = SampleData::BattlePass(context, false);
         WorldMenu& shell = *context.menus.WorldMenu();
         shell.Show(nullptr);
         context.menus.TopBar()->Show();
         // Opened as the quest popups open it, without their view lock, which the pictures' own closing would keep.
         const std::shared_ptr<const Product> product = BattlePassProgressionData::GetPurchasableVipProduct(*season);
         if (product == nullptr) {
             throw std::runtime_error("the sample battle pass offers no VIP product");
         }
         context.menus.GetBattlePassPurchaseVipPopup()->Show(*season, product, {}, {});
         BattlePassPurchaseVipProductPopup* popup = context.menus.GetBattlePassPurchaseVipPopup(false);
         if (popup == nullptr || !popup->IsOpen()) {
             throw std::runtime_error("the VIP purchase popup did not open");
         }
         return *popup;
     }});

// The product is priced in money and so not for sale: the tour looks and goes back.
const TourStepRegistration battlePassPurchaseVipProductPopupTour({.screen = "BattlePassPurchaseVipProductPopup"});

const MenuOpenBenchmarkRegistration battlePassPurchaseVipProductPopupOpenBenchmark(
    {.screen = "BattlePassPurchaseVipProductPopup"});

}  // namespace
}  // namespace grix
