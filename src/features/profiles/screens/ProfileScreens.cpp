/*
 * Connects the profile screens to the menu framework. One function registers their component types
 * with the engine, the other declares three menus with MenuSystems and keeps the returned
 * addresses in its fields. Each declaration carries a lambda that hands the menu its services,
 * read from the MenuSystems at the moment the lambda runs.
 */
#include "features/profiles/screens/ProfileScreens.h"

#include "engine/scene/ComponentTypes.h"
#include "features/profiles/screens/AvatarElement.h"
#include "features/profiles/screens/CountryPickerPopup.h"
#include "features/profiles/screens/EditProfilePopup.h"
#include "features/profiles/screens/PlayerProfileMenu.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

// Null while no Globals exist, so the profile menu can be given a null gear manager.
HeroGearManager* HeroGear() {
    Globals* globals = Globals::GetDontCreate();
    return globals != nullptr ? globals->heroGearManager.Get() : nullptr;
}

}  // namespace

void RegisterProfileScreens() {
    engine::RegisterComponents<PlayerProfileMenu, AvatarElement, EditProfilePopup, CountryPickerPopup,
                               CountryPickerWidget>();
}

void DeclareProfileMenus(MenuSystems& menus) {
    // Two of the lambdas below dereference userProgression, so without it none of the three menus
    // is declared and their pointers stay untouched.
    if (menus.services.userProgression == nullptr) {
        return;
    }
    menus.playerProfileMenu = &menus.CreateMenu<PlayerProfileMenu>(
        menus.menuSetup.playerProfileMenu,
        [&menus](PlayerProfileMenu& menu) {
            // The lambda holds menus by reference, so that object has to outlive it.
            menu.Init(menus, *menus.services.userProgression, menus.services.universe, menus.services.gameServices,
                      menus.menuSetup, menus.services.soundPlayer, menus.gameConfig, HeroGear());
        },
        true, MenuSystems::MiscToClose | MenuSystems::MetaToRelease);
    menus.changeNamePopup = &menus.CreateMenu<EditProfilePopup>(
        menus.menuSetup.changeNamePopup,
        [&menus](EditProfilePopup& menu) {
            // Game services may be absent; the popup then gets a null profile service.
            PlayerProfileService* profiles = menus.services.gameServices != nullptr
                                                 ? menus.services.gameServices->playerProfileService.get()
                                                 : nullptr;
            menu.Init(menus, menus.services.universe, profiles, *menus.services.userProgression, menus.settings);
        },
        true, MenuSystems::MetaToRelease);
    menus.countryPickerPopup = &menus.CreateMenu<CountryPickerPopup>(
        menus.menuSetup.countryPickerPopup, [&menus](CountryPickerPopup& menu) { menu.Init(menus.menuSetup, menus); },
        true, MenuSystems::MetaToRelease);
}

}  // namespace grix
