#include <memory>
#include <stdexcept>

#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/world/LocationConfig.h"
#include "features/hero/screens/HeroSpellbookItem.h"
#include "features/hero/screens/PregameSelectHeroSpellButtons.h"
#include "features/hero/screens/SpellSlotEquipAndCraftView.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/units/logic/UnitProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/LiveEventType.h"
#include "progress/hero/HeroSpellsProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/units/UnitUtils.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// The Sun spells as a tap on the pre-game screen's Sun spell button opens them, for the campaign's first location
/// with the strongest line-up: the spell of the line-up is equipped, the others can be.
const ScreenSampleRegistration spellSlotEquipAndCraftView(
    {.name = "SpellSlotEquipAndCraftView", .show = [](ScreenSampleContext& context) -> IMenuView& {
         SampleData::HeroSpells(context);
         std::shared_ptr<Encounter> encounter = SampleData::CampaignEncounter(context, SampleData::Location(context));
         UserProgression& player = context.progression;
         player.unitProgression->SetLineup(
             UnitUtils::GetMostPowerfulLineup(&encounter->simpleLineupRestriction, context.content,
                                              player.userProgressionData, encounter.get(), nullptr),
             nullptr, *encounter);
         PreGameMenu& menu = *context.menus.GetPreGameMenu();
         menu.Show(encounter, {}, {}, {}, false, false);
         PregameSelectHeroSpellButtons& buttons = menu.GetHeroSpellButtons();
         // On the frame of their unlock the spells are held back for the unlock's own presentation.
         buttons.Show(encounter);
         if (!buttons.GetNode().IsActive()) {
             throw std::runtime_error("the pre-game screen shows no spell buttons");
         }
         // As the button's tap opens it, with the pre-game spell buttons' own actions.
         SpellSlotEquipAndCraftView* view = context.menus.GetSpellSlotEquipAndCraftView();
         view->Show(
             SpellSlotType::Sun, encounter,
             [&buttons](HeroSpellbookItem& item) { buttons.HandleOnEquippableSpellbookItemTapped(item.SpellItem()); },
             [&buttons](HeroSpellbookItem& /*item*/) { buttons.UpdateSpellButtons(); });
         return *view;
     }});

/// The Moon spells as a link to a Moon spell opens them, from nowhere to equip.
const ScreenSampleRegistration spellSlotEquipAndCraftViewMoon(
    {.name = "SpellSlotEquipAndCraftView.Moon", .show = [](ScreenSampleContext& context) -> IMenuView& {
         SampleData::HeroSpells(context);
         SpellSlotEquipAndCraftView& view = *context.menus.GetSpellSlotEquipAndCraftView();
         const std::vector<const ItemConfig*> moon = context.content.GetAllSpellsOf(SpellSlotType::Moon);
         view.Show(moon.empty() ? nullptr : moon.front());
         return view;
     }});

// Equipping changes the line-up's spell: the tour looks, opens the first spell's mastery and closes it.
const TourStepRegistration spellSlotEquipAndCraftViewTour({.screen = "SpellSlotEquipAndCraftView",
                                                           .opens = {"ImproveButton"},
                                                           .mainAction = "Close",
                                                           .mainActionIsFree = true});

}  // namespace
}  // namespace grix
