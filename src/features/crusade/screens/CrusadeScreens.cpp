/*
 * Makes the crusade screens known to the engine and hooks them into the menu system.
 * RegisterCrusadeScreens registers the component and data asset types, while DeclareCrusadeMenus
 * creates the five menus, each with its layout and an initialiser that passes in services, and
 * stores them in the menu system. It also subscribes to the battle's two draft requests and
 * forwards them to the draft menu, so the battle side needs no knowledge of that screen.
 */
#include "features/crusade/screens/CrusadeScreens.h"

#include "content/catalogue/Universe.h"
#include "engine/scene/ComponentTypes.h"
#include "features/crusade/screens/CrusadeCollectionStatusWidget.h"
#include "features/crusade/screens/CrusadeMenu.h"
#include "features/crusade/screens/CrusadeNextReward.h"
#include "features/crusade/screens/CrusadeOverviewMenu.h"
#include "features/crusade/screens/CrusadeProgressBar.h"
#include "features/crusade/screens/CrusadeRewardPopup.h"
#include "features/crusade/screens/CrusadeWheelPopup.h"
#include "features/crusade/screens/PostGameCrusadeContent.h"
#include "features/crusade/screens/UnitDraftMenu.h"
#include "features/crusade/screens/UnitDraftMenuSetup.h"
#include "presentation/battle/crusade/CrusadeDraftRequests.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

void RegisterCrusadeScreens() {
    engine::RegisterComponents<UnitDraftMenu, CrusadeCollectionStatusWidget, CrusadeProgressBar, CrusadeNextReward,
                               CrusadeMenu, CrusadeMenuRestartStateContent, CrusadeWheelPopup, CrusadeRewardPopup,
                               CrusadeOverviewMenu, CrusadeOverviewElement, CrusadeCrest, PostGameCrusadeContent>();
    // The draft menu's setup is a data asset and not a component, hence the separate call.
    engine::RegisterDataAssets<UnitDraftMenuSetup>();
}

void DeclareCrusadeMenus(MenuSystems& menus) {
    // Every initialiser below dereferences the user progression. Without it no menu is created and
    // no draft request is subscribed to.
    if (menus.services.userProgression == nullptr) {
        return;
    }
    menus.unitDraftMenu = &menus.CreateMenu<UnitDraftMenu>(
        AssetBundleReference("ui/crusade/unit_draft_menu.xml"),
        [&menus](UnitDraftMenu& menu) {
            menu.Init(menus, menus.menuSetup, *menus.services.userProgression, menus.gameConfig, menus.settings,
                      menus.services.soundPlayer);
        },
        true, MenuSystems::MetaToRelease);
    menus.crusadeWheelPopup = &menus.CreateMenu<CrusadeWheelPopup>(
        AssetBundleReference("ui/crusade/crusade_wheel_popup.xml"),
        [&menus](CrusadeWheelPopup& menu) { menu.Init(*menus.services.userProgression, menus, menus.gameConfig); },
        true, MenuSystems::MetaToRelease);
    // The only one of the five declared with no flags; the others all carry MetaToRelease.
    menus.crusadeRewardPopup = &menus.CreateMenu<CrusadeRewardPopup>(
        AssetBundleReference("ui/crusade/crusade_reward_popup.xml"),
        [&menus](CrusadeRewardPopup& menu) {
            menu.Init(*menus.services.userProgression, menus, menus.services.soundPlayer, menus.menuSetup,
                      menus.gameConfig);
        },
        true, MenuSystems::None);
    // Carries GameModeToClose besides MetaToRelease, alone among these menus. Its initialiser also
    // dereferences the universe service, which must be set by the time it runs.
    menus.crusadeMenu = &menus.CreateMenu<CrusadeMenu>(
        AssetBundleReference("ui/crusade/crusade_menu.xml"),
        [&menus](CrusadeMenu& menu) {
            menu.Init(*menus.services.userProgression, menus, menus.menuSetup, *menus.services.universe,
                      menus.services.soundPlayer, menus.settings, menus.gameConfig);
        },
        true, MenuSystems::GameModeToClose | MenuSystems::MetaToRelease);
    menus.crusadeOverviewMenu = &menus.CreateMenu<CrusadeOverviewMenu>(
        AssetBundleReference("ui/crusade/crusade_overview_menu.xml"),
        [&menus](CrusadeOverviewMenu& menu) {
            menu.Init(menus, menus.services.soundPlayer, *menus.services.userProgression, menus.gameConfig,
                      menus.menuSetup, menus.settings);
        },
        true, MenuSystems::MetaToRelease);

    // The battle's drafts are staged by the picker, which the battle views do not know.
    CrusadeDraftRequests::onDraftToLineup.Subscribe(&menus, [&menus](const CrusadeDraftRequests::ToLineup& request) {
        // If there is no draft menu the request is dropped here, and its onDraftCompleted is not
        // called from this handler.
        if (UnitDraftMenu* picker = menus.GetUnitDraftMenu()) {
            picker->ShowDraftToLineup(request.elements, request.maxChoices, request.onDraftCompleted, request.lineup,
                                      request.sacrificed, request.crusade, request.recentlySacrificed,
                                      request.fixedUnitProgression);
        }
    });
    // Unlike a draft to the line-up, this request carries a number of units and whether creatures
    // can be replaced. The reward popup does not come through here: it calls ShowDraftToCollection
    // itself, with the arguments in this same order.
    CrusadeDraftRequests::onDraftToCollection.Subscribe(
        &menus, [&menus](const CrusadeDraftRequests::ToCollection& request) {
            if (UnitDraftMenu* picker = menus.GetUnitDraftMenu()) {
                picker->ShowDraftToCollection(request.numUnits, request.maxChoices, request.onDraftCompleted,
                                              request.lineup, request.sacrificed, request.crusade, request.fromElements,
                                              request.resetBackdropColors, request.canReplace);
            }
        });
}

}  // namespace grix
