#include <memory>
#include <stdexcept>

#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/items/HeroSpellConfig.h"
#include "content/items/ItemConfig.h"
#include "content/store/Recipe.h"
#include "content/tutorials/MetaTutorials.h"
#include "content/world/LocationConfig.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/hero/screens/HeroSpellbookItem.h"
#include "features/hero/screens/PregameSelectHeroSpellButtons.h"
#include "features/hero/screens/SpellSlotEquipAndCraftView.h"
#include "features/items/logic/ItemProgression.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/units/logic/UnitProgression.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/LiveEventType.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/hero/HeroSpellsProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/units/UnitUtils.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// The Sun spells as a tap on the pre-game screen's Sun spell button opens them, for the campaign's first location
/// with the strongest line-up: the spell of the line-up is equipped, the others can be.
SpellSlotEquipAndCraftView& OpenFromThePreGame(ScreenSampleContext& context) {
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
}

const ScreenSampleRegistration spellSlotEquipAndCraftView({.name = "SpellSlotEquipAndCraftView",
                                                           .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                               SampleData::HeroSpells(context);
                                                               return OpenFromThePreGame(context);
                                                           }});

/// The craft lesson's step on the spellbook, as the pre-game's lesson of a spell to craft leads there: the light and
/// the arrow on the spell's Craft, which makes its charges from the materials held.
const ScreenSampleRegistration spellSlotEquipAndCraftViewCraftLesson(
    {.name = "SpellSlotEquipAndCraftView.CraftLesson",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         SampleData::HeroSpells(context);
         context.progression.userProgressionData.ftue.TempRemoveFtueStep(
             FtueStep::HeroSpells_CraftAndEquipTutorialShown);
         // Its charges spent, as the battles since the spell was won have spent them.
         const ItemConfig* charges = context.content.standardItems.blindingLightSpell;
         context.progression.itemProgression->Cheat_DiscardAll(charges);
         const ItemConfig* spell = charges;
         const SpellLevelConfig* level =
             spell != nullptr && spell->heroSpell ? spell->heroSpell->GetSpellLevelConfig(0) : nullptr;
         if (level == nullptr || level->activationRecipe == nullptr) {
             throw std::runtime_error("the content's spell to craft has no recipe");
         }
         for (const ItemAmountConfig& component : level->activationRecipe->components) {
             SampleData::GiveAtLeast(context, component.item, component.amount * 2);
         }
         SampleData::ShowTheShellOnPlay(context);
         // The shell builds its director anew on its first frames.
         QaClient::StepSeconds(0.5f);
         WorldFtueTutorialManager& director = *context.menus.WorldMenu()->GetWorldFtueTutorialManager();
         director.DestroyCurrentTutorial();
         SpellSlotEquipAndCraftView& view = OpenFromThePreGame(context);
         const MetaTutorials* tutorials = context.progression.universe.GetMetaTutorials().Get();
         director.ShowTutorial(WorldFtueTutorialManager::TutorialState::ShowingHeroSpells_CraftOnPreGame,
                               tutorials != nullptr ? tutorials->heroSpells_CraftOnPreGameTutorial.Get() : nullptr,
                               "hero_spells_craft_on_pregame");
         const auto onTheSpellbook = [&context] {
             const WorldFtueTutorialManager* shown = context.menus.WorldMenu()->GetWorldFtueTutorialManager();
             return shown != nullptr &&
                    shown->GetTutorialState() ==
                        WorldFtueTutorialManager::TutorialState::ShowingHeroSpells_CraftOnSpellListCraft;
         };
         if (!QaClient::StepUntil(onTheSpellbook, 20)) {
             throw std::runtime_error("the craft lesson did not reach the spellbook");
         }
         return view;
     },
     .settleSeconds = 1.5f});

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
