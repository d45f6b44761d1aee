/*
 * Makes the idol components known to the engine and declares the three idol menus in the menu
 * registry. Each menu is created from its entry in the menu setup, together with a callback that
 * passes the registry's services to the menu's Init, and its address is kept in the registry for
 * other screens to use.
 */
#include "features/idols/screens/IdolScreens.h"

#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "engine/scene/ComponentTypes.h"
#include "features/idols/screens/IdolCraftingSequence.h"
#include "features/idols/screens/IdolElement.h"
#include "features/idols/screens/IdolEquipWidget.h"
#include "features/idols/screens/IdolPopup.h"
#include "features/idols/screens/IdolRestrictions.h"
#include "features/idols/screens/IdolSelection.h"
#include "features/idols/screens/IdolSlotEquipAndCraftView.h"
#include "features/idols/screens/IdolSubHeader.h"
#include "features/idols/screens/IdolsMenu.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/items/IdolModels.h"

namespace grix {

void RegisterIdolScreens() {
    engine::RegisterComponents<
        IdolPopup, IdolInfoPanel, IdolEquipWidget, IdolDismantleWidget, IdolEquipWidgetButtonWithConfirm, IdolElement,
        IdolElementContainer, IdolSubHeader, IdolModelWithRank, IdolModel, IdolModelRandom, IdolMoldModel,
        IdolRarityLut, IdolSlotEquipAndCraftView, IdolCraftingSequence, IdolsMenu, IdolSelection, IdolRestrictions>();
}

void DeclareIdolMenus(MenuSystems& menus) {
    // Without user progression none of the three menus is declared and their pointers in the
    // registry are left as they were. The slot view's callback dereferences that service, so it
    // depends on this check.
    if (menus.services.userProgression != nullptr) {
        // The callbacks capture the registry by reference, so it has to live for as long as they
        // can be called.
        menus.idolPopup = &menus.CreateMenu<IdolPopup>(
            menus.menuSetup.idolPopup, [&menus](IdolPopup& menu) { menu.Init(menus.menuReference); }, true,
            MenuSystems::MiscToClose | MenuSystems::MetaToRelease);
        // Unlike the other two menus, the crafting sequence does not carry the MiscToClose flag.
        menus.idolCraftingSequence = &menus.CreateMenu<IdolCraftingSequence>(
            menus.menuSetup.idolCraftingSequence,
            [&menus](IdolCraftingSequence& menu) { menu.Init(menus, menus.menuSetup, menus.gameConfig); }, true,
            MenuSystems::MetaToRelease);
        menus.idolSlotItemEquipAndCraftView = &menus.CreateMenu<IdolSlotEquipAndCraftView>(
            menus.menuSetup.idolSlotItemEquipAndCraftView,
            [&menus](IdolSlotEquipAndCraftView& menu) {
                menu.Init(*menus.services.userProgression, menus.menuSetup, menus.services.soundPlayer,
                          menus.gameConfig, menus, menus.modalManager);
            },
            true, MenuSystems::MiscToClose | MenuSystems::MetaToRelease);
    }
}

}  // namespace grix
