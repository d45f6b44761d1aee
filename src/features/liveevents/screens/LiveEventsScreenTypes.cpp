/*
 * Makes the live-event screens known to the UI in two steps. RegisterLiveEventsScreenTypes
 * registers component classes for use in templates, and DeclareLiveEventsMenus fills pointers in
 * MenuSystems with menus, each made from a template path, an init callback and group flags.
 * Several menus share one class and differ just in their template, which the two helpers cover.
 * The callbacks hold the registry by reference, so it must outlive them.
 */
#include "features/liveevents/screens/LiveEventsScreenTypes.h"

#include "engine/scene/ComponentTypes.h"
#include "features/liveevents/screens/BossEventMenu.h"
#include "features/liveevents/screens/FestivalEventChestAvailablePopup.h"
#include "features/liveevents/screens/LiveEventPopup.h"
#include "features/liveevents/screens/PostGameBossArenaContent.h"
#include "features/liveevents/screens/PostGameTreasureCavesEventContent.h"
#include "features/liveevents/screens/SeasonalEventPopup.h"
#include "features/liveevents/screens/treasurehunt/PostGameTreasureHuntContent.h"
#include "features/liveevents/screens/treasurehunt/TreasureHuntRewardPanel.h"
#include "features/pvp/screens/PvpStatusUpdatedPopup.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

namespace {

// The popups carry this group alone, while the boss event menu adds GameModeToClose to it.
constexpr unsigned kPopupGroups = MenuSystems::MetaToRelease;

Menu<SeasonalEventPopup>* DeclareSeasonalPopup(MenuSystems& menus, const char* templatePath) {
    return &menus.CreateMenu<SeasonalEventPopup>(
        AssetBundleReference(templatePath),
        [&menus](SeasonalEventPopup& popup) {
            // The services are dereferenced when the callback runs, not when the popup is
            // declared, so userProgression and universe must be set by then. The sound player is
            // passed on as a pointer.
            popup.Init(menus.modalManager, *menus.services.userProgression, menus.gameConfig, menus.menuSetup, menus,
                       *menus.services.universe, menus.services.soundPlayer);
        },
        true, kPopupGroups);
}

// Init only stores the registry, so unlike the seasonal popups this one needs no service to be
// present at that point.
Menu<LiveEventPopup>* DeclareLiveEventPopup(MenuSystems& menus, const char* templatePath) {
    return &menus.CreateMenu<LiveEventPopup>(
        AssetBundleReference(templatePath), [&menus](LiveEventPopup& popup) { popup.Init(menus); }, true, kPopupGroups);
}

}  // namespace

void RegisterLiveEventsScreenTypes() {
    engine::RegisterComponents<BossEventMenu, BossEventMenuView, BossEventElement, SeasonalEventPopup,
                               SeasonalEventSpecialMessage, SeasonalEventSplitSectionHeader, EventTradeOfferElement,
                               LiveEventPopup, FestivalEventChestAvailablePopup>();
    // A new component class for these templates has to be added to one of these lists, since a
    // class is registered by being named here.
    engine::RegisterComponents<TreasureHuntRewardPanel, TreasureHuntRewardOverview, PostGameBossArenaContent,
                               PostGameTreasureCavesEventContent, PostGameRainbowEventContent>();
    // The pre-game screen has a block of the same name.
    TypeRegistry<Component>::Register<PostgameMenu::TreasureHuntContent>("PostgameTreasureHuntContent");
}

void DeclareLiveEventsMenus(MenuSystems& menus) {
    menus.bossEventMenu = &menus.CreateMenu<BossEventMenu>(
        AssetBundleReference("ui/liveevents/boss_event_menu.xml"),
        [&menus](BossEventMenu& menu) {
            // The universe goes in as a pointer, without the dereference that the seasonal and
            // festival popups make.
            menu.Init(menus, menus.services.universe, &menus.gameConfig, menus.services.userProgression, menus.settings,
                      &menus.menuSetup);
        },
        true, MenuSystems::GameModeToClose | MenuSystems::MetaToRelease);

    // Each call creates a separate menu, so the start, end and teaser popups have their own
    // instances of the same class.
    menus.startEventPopup = DeclareSeasonalPopup(menus, "ui/liveevents/seasonal_event_start_popup.xml");
    menus.endEventPopup = DeclareSeasonalPopup(menus, "ui/liveevents/seasonal_event_end_popup.xml");
    menus.eventTeaserPopup = DeclareSeasonalPopup(menus, "ui/liveevents/seasonal_event_teaser_popup.xml");

    // These variants get the same init and flags. A further one needs a template, a pointer in
    // MenuSystems and a call here.
    menus.liveEventPopup = DeclareLiveEventPopup(menus, "ui/liveevents/live_event_popup.xml");
    menus.liveEventBattlePassPopup = DeclareLiveEventPopup(menus, "ui/liveevents/live_event_popup_battlepass.xml");
    menus.liveEventCrossPromotionPopup =
        DeclareLiveEventPopup(menus, "ui/liveevents/live_event_popup_crosspromotion.xml");
    menus.liveEventEquipmentSetPopup = DeclareLiveEventPopup(menus, "ui/liveevents/live_event_popup_equipment_set.xml");
    menus.liveEventPostcardPortraitPopup =
        DeclareLiveEventPopup(menus, "ui/liveevents/live_event_popup_postcard_portrait.xml");

    menus.festivalEventChestAvailablePopup = &menus.CreateMenu<FestivalEventChestAvailablePopup>(
        AssetBundleReference("ui/liveevents/festival_chest_available_popup.xml"),
        [&menus](FestivalEventChestAvailablePopup& popup) {
            popup.Init(menus, *menus.services.userProgression, menus.menuSetup, *menus.services.universe);
        },
        true, kPopupGroups);
    // The festivals tell a better daily reward with the arena's popup in their own style.
    menus.festivalStatusUpdatedPopup = &menus.CreateMenu<PvpStatusUpdatedPopup>(
        AssetBundleReference("ui/pvp/pvp_status_updated_popup.xml"),
        [&menus](PvpStatusUpdatedPopup& popup) {
            // The class and template are those of the PvP popup; this declaration gives the
            // festivals a menu of their own, apart from the arena's.
            popup.Init(menus, menus.menuSetup, *menus.services.userProgression, *menus.services.universe);
        },
        true, kPopupGroups);
}

}  // namespace grix
