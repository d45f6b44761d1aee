#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/items/ItemCard.h"

namespace grix {
namespace {

/// The card of the first reward that is no currency, as a tap on a reward opens it.
const ScreenSampleRegistration itemCard({.name = "ItemCard", .show = [](ScreenSampleContext& context) -> IMenuView& {
                                             ItemCard& card = *context.menus.GetSimpleItemCard();
                                             card.ShowWithTabSection(
                                                 SampleData::Rewards(context).back().item->ToItemVisuals(), nullptr);
                                             return card;
                                         }});

}  // namespace
}  // namespace grix
