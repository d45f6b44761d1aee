#include <stdexcept>

#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "features/hero/screens/HeroSpellMasteryImprovementPopup.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// The Sun spell's mastery as its Improve button in the spellbook opens it, for a player with spell dust and gold.
const ScreenSampleRegistration heroSpellMasteryImprovementPopup(
    {.name = "HeroSpellMasteryImprovementPopup", .show = [](ScreenSampleContext& context) -> IMenuView& {
         SampleData::HeroSpells(context);
         const ItemConfig* spell = context.content.standardItems.sunSlotSpell;
         if (spell == nullptr) {
             throw std::runtime_error("the sample content has no Sun spell");
         }
         HeroSpellMasteryImprovementPopup* popup = context.menus.GetHeroSpellMasterImprovementPopup();
         if (popup == nullptr) {
             throw std::runtime_error("the mastery popup did not load");
         }
         popup->Show(*spell, {}, {});
         return *popup;
     }});

// Improving spends the recipe: the tour looks and goes back.
const TourStepRegistration heroSpellMasteryImprovementPopupTour({.screen = "HeroSpellMasteryImprovementPopup",
                                                                 .mainAction = "CraftButton"});

}  // namespace
}  // namespace grix
