#include <algorithm>
#include <stdexcept>
#include <vector>

#include "content/GameConfig.h"
#include "content/items/IdolConfig.h"
#include "content/items/ItemConfig.h"
#include "content/store/Recipe.h"
#include "content/units/UnitConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "features/idols/screens/IdolCraftingSequence.h"
#include "features/idols/screens/IdolPopup.h"
#include "features/idols/screens/IdolSlotEquipAndCraftView.h"
#include "features/units/logic/UnitProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/UnitProgress.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// The idols of the content that the unit could wear in the slot at its rank, in the content's order.
std::vector<const ItemConfig*> IdolsFor(const ScreenSampleContext& context, const UnitTypeConfig& unit, int rank,
                                        IdolSlot slot) {
    std::vector<const ItemConfig*> fitting;
    for (const ItemConfig* idol : context.content.GetItemsOfType(ItemType::Idol)) {
        if (idol->available && idol->idol && idol->idol->slot == slot && idol->idol->CanBeUsedByUnit(unit, rank)) {
            fitting.push_back(idol);
        }
    }
    return fitting;
}

/// A unit of the campaign line-up with its left slot empty or holding `worn`, and the first idol that fits it.
struct Setting {
    const UnitTypeConfig* unit = nullptr;
    const ItemConfig* idol = nullptr;
    const ItemConfig* worn = nullptr;
    std::vector<const ItemConfig*> fitting;
};

Setting Prepare(ScreenSampleContext& context, bool wearing) {
    SampleData::Inventory(context);
    UserProgressionData& player = context.progression.userProgressionData;
    SampleData::StartUnits(context);
    // The owned unit that the most idols fit, rank aside, and of those the last that its rank allows; without one, the
    // unit reaches the rank of the most modest. Only that unit is ranked, for the samples that come after.
    constexpr int kAnyRank = 999;
    UnitProgress* owned = nullptr;
    std::vector<const ItemConfig*> fitting;
    for (const UnitTypeConfig* unit : player.units.GetAllUnitsMatchingAllFilters(nullptr)) {
        std::vector<const ItemConfig*> idols = IdolsFor(context, *unit, kAnyRank, IdolSlot::Left);
        if (idols.size() > fitting.size()) {
            owned = player.units.GetUnitProgress(unit);
            fitting = std::move(idols);
        }
    }
    if (owned == nullptr || fitting.size() < 2) {
        throw std::runtime_error("the sample player owns no unit that two idols fit");
    }
    const ItemConfig* allowed = nullptr;
    const ItemConfig* modest = fitting.front();
    for (const ItemConfig* idol : fitting) {
        if (UnitProgressionData::IsCreatureRankEligibleForIdol(idol, owned->rank)) {
            allowed = idol;
        }
        if (idol->idol->GetMinRank() < modest->idol->GetMinRank()) {
            modest = idol;
        }
    }
    if (allowed == nullptr) {
        allowed = modest;
        context.progression.unitProgression->Cheat_SetUnitRank({owned->unitConfig}, modest->idol->GetMinRank(), false);
    }
    const UnitTypeConfig* unit = owned->unitConfig;
    Setting setting{.unit = unit, .idol = allowed};
    owned->RemoveIdol(IdolSlot::Left);
    if (wearing) {
        setting.worn = fitting.front() != allowed ? fitting.front() : fitting.back();
        owned->SetIdol(IdolSlot::Left, setting.worn->id);
    }
    if (player.items.GetAmountOf(setting.idol) < 1) {
        player.items.AddItem(setting.idol, 1);
    }
    if (context.content.standardItems.removeIdolTicketItem != nullptr) {
        player.items.AddItem(context.content.standardItems.removeIdolTicketItem, 2);
    }
    setting.fitting = fitting;
    return setting;
}

/// An owned idol as the unit profile's idol slot opens it for a unit whose slot is empty: the equip tab.
const ScreenSampleRegistration idolPopup({.name = "IdolPopup", .show = [](ScreenSampleContext& context) -> IMenuView& {
                                              const Setting setting = Prepare(context, false);
                                              IdolPopup& popup = *context.menus.GetIdolPopup();
                                              popup.ShowIdolForEquipView(setting.idol, nullptr, setting.unit);
                                              return popup;
                                          }});

/// The same for a unit that wears another idol there: the replace, for a ticket.
const ScreenSampleRegistration idolPopupReplace({.name = "IdolPopup.Replace",
                                                 .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                     const Setting setting = Prepare(context, true);
                                                     IdolPopup& popup = *context.menus.GetIdolPopup();
                                                     popup.ShowIdolForEquipView(setting.idol, setting.worn,
                                                                                setting.unit);
                                                     return popup;
                                                 }});

/// An idol whose mold and materials the player holds, on its craft tab, as the craft list of a unit's slot opens it.
const ScreenSampleRegistration idolPopupCraft(
    {.name = "IdolPopup.Craft", .show = [](ScreenSampleContext& context) -> IMenuView& {
         const Setting setting = Prepare(context, true);
         UserProgressionData& player = context.progression.userProgressionData;
         // The idol that fits the unit, not owned yet.
         const ItemConfig* craftable = setting.idol;
         player.items.ConsumeAll(craftable);
         if (craftable->craftRecipe == nullptr) {
             throw std::runtime_error("the sample content has no recipe for the idol");
         }
         for (const ItemAmountConfig& component : craftable->craftRecipe->components) {
             if (component.item != nullptr && player.items.GetAmountOf(component.item) < component.amount) {
                 player.items.AddItem(component.item, component.amount - player.items.GetAmountOf(component.item));
             }
         }
         IdolPopup& popup = *context.menus.GetIdolPopup();
         popup.ShowCraftableIdol(craftable, setting.unit);
         return popup;
     }});

/// The left idol slot of a unit that wears an idol there and owns another that fits, as a tap on the slot in the
/// unit profile opens it: the equip tab.
const ScreenSampleRegistration idolSlotEquipAndCraftView({.name = "IdolSlotEquipAndCraftView",
                                                          .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                              const Setting setting = Prepare(context, true);
                                                              IdolSlotEquipAndCraftView& view =
                                                                  *context.menus.GetIdolSlotEquipAndCraftView();
                                                              view.Show(setting.unit, IdolSlot::Left, {});
                                                              return view;
                                                          }});

/// The same slot on its craft tab, where the molds and materials the player holds show how far each idol is.
const ScreenSampleRegistration idolSlotEquipAndCraftViewCraft(
    {.name = "IdolSlotEquipAndCraftView.Craft", .show = [](ScreenSampleContext& context) -> IMenuView& {
         const Setting setting = Prepare(context, true);
         // The fitting idol is not owned yet; its mold and a part of its materials are.
         UserProgressionData& player = context.progression.userProgressionData;
         player.items.ConsumeAll(setting.idol);
         if (setting.idol->craftRecipe != nullptr && !setting.idol->craftRecipe->components.empty()) {
             const ItemAmountConfig& first = setting.idol->craftRecipe->components.front();
             if (first.item != nullptr && player.items.GetAmountOf(first.item) < first.amount) {
                 player.items.AddItem(first.item, first.amount - player.items.GetAmountOf(first.item));
             }
         }
         IdolSlotEquipAndCraftView& view = *context.menus.GetIdolSlotEquipAndCraftView();
         view.Show(setting.unit, IdolSlot::Left, {});
         view.ShowTab(1);
         return view;
     }});

/// The moment after a craft from the popup's craft tab: the mold of a Legendary idol has broken and the idol shows
/// with its stats, waiting for a tap.
const ScreenSampleRegistration idolCraftingSequence({.name = "IdolCraftingSequence",
                                                     .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                         const ItemConfig* mold = nullptr;
                                                         for (const ItemConfig* item :
                                                              context.content.GetItemsOfType(ItemType::IdolMold)) {
                                                             if (item->mold && item->mold->idol != nullptr &&
                                                                 (mold == nullptr || item->rarity > mold->rarity)) {
                                                                 mold = item;
                                                             }
                                                         }
                                                         if (mold == nullptr) {
                                                             throw std::runtime_error("the sample content has no mold");
                                                         }
                                                         IdolCraftingSequence& sequence =
                                                             *context.menus.GetIdolCraftingSequence();
                                                         sequence.Show(mold, {});
                                                         return sequence;
                                                     },
                                                     .settleSeconds = 4});

// The craft tab lists the idols that fit the slot, molds or not: its first entry opens the idol popup, whose own
// step looks and closes it.
const TourStepRegistration idolSlotEquipAndCraftViewTour({.screen = "IdolSlotEquipAndCraftView",
                                                          .mainAction = "Close",
                                                          .mainActionIsFree = true,
                                                          .tabs = {{.tab = "CraftToggle", .opens = {"Craftable"}}}});

// Equipping changes the unit: the tour looks and closes it.
const TourStepRegistration idolPopupTour({.screen = "IdolPopup", .mainAction = "Close", .mainActionIsFree = true});

const MenuOpenBenchmarkRegistration idolPopupOpenBenchmark({.screen = "IdolPopup"});
const MenuOpenBenchmarkRegistration idolSlotEquipAndCraftViewOpenBenchmark({.screen = "IdolSlotEquipAndCraftView"});
const MenuOpenBenchmarkRegistration idolCraftingSequenceOpenBenchmark({.screen = "IdolCraftingSequence"});

}  // namespace
}  // namespace grix
