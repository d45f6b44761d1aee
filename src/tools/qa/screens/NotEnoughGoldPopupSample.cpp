#include "content/GameConfig.h"
#include "content/store/PurchaseContext.h"
#include "features/store/screens/NotEnoughGoldPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// As a purchase of the store's daily dust (1500 gold) opens it for a player short of gold.
const ScreenSampleRegistration notEnoughGoldPopup({.name = "NotEnoughGoldPopup",
                                                   .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                       // The player holds 500 gold, whatever earlier samples gave.
                                                       ItemProgressionData& items =
                                                           context.progression.userProgressionData.items;
                                                       const ItemConfig* gold = context.content.standardItems.goldItem;
                                                       items.ConsumeAll(gold);
                                                       items.AddItem(gold, 500);
                                                       NotEnoughGoldPopup& popup =
                                                           *context.menus.GetNotEnoughGoldPopup();
                                                       popup.ShowDefault(1500, PurchaseContext::Store, {}, {});
                                                       return popup;
                                                   }});

// Buying the gold spends gems: the tour looks and goes back.
const TourStepRegistration notEnoughGoldPopupTour({.screen = "NotEnoughGoldPopup", .mainAction = "BuyButton"});

}  // namespace
}  // namespace grix
