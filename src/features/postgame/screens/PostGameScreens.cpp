/*
 * Makes the post-game screens known to the engine and declares their menus in the registry.
 * Registration works on types alone, so that templates can name them, while the declaration fills
 * the registry's menu pointers, pairing a blueprint from the menu setup with a callback that hands
 * the menu its services. The callbacks capture the registry by reference and read its services
 * when they run, so the registry must outlive them. Four of the menus depend on the user's
 * progression and are declared only when there is one.
 */
#include "features/postgame/screens/PostGameScreens.h"

#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "engine/scene/ComponentTypes.h"
#include "features/postgame/screens/DelayedRewardPopup.h"
#include "features/postgame/screens/DiskLevelUpMenu.h"
#include "features/postgame/screens/EndGameSwipe.h"
#include "features/postgame/screens/ItemAmountCounter.h"
#include "features/postgame/screens/ItemInfo.h"
#include "features/postgame/screens/ItemRewardWithAnimationAndCount.h"
#include "features/postgame/screens/LevelProgressElement.h"
#include "features/postgame/screens/LevelUpMenu.h"
#include "features/postgame/screens/LootChestView.h"
#include "features/postgame/screens/LootItemsSize.h"
#include "features/postgame/screens/LootNodeContentView.h"
#include "features/postgame/screens/LootNodeElement.h"
#include "features/postgame/screens/LootNodePopup.h"
#include "features/postgame/screens/LootOpeningChestBoostView.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/postgame/screens/LootOpeningMenuSetup.h"
#include "features/postgame/screens/LootSequenceItemProgressCounter.h"
#include "features/postgame/screens/LootSummary.h"
#include "features/postgame/screens/NavigationPrompt.h"
#include "features/postgame/screens/PostGameBackdrop.h"
#include "features/postgame/screens/PostGameHeroSpellWidget.h"
#include "features/postgame/screens/PostGameHeroXpCircleSequence.h"
#include "features/postgame/screens/PostGameLeaderboardWidget.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/postgame/screens/PostGameMenuSetup.h"
#include "features/postgame/screens/PostGamePresenter.h"
#include "features/postgame/screens/PostGameSharedContent.h"
#include "features/postgame/screens/RewardItemHolder.h"
#include "features/postgame/screens/RewardItemList.h"
#include "features/postgame/screens/SpawnItemSequence.h"
#include "features/postgame/screens/SpawnItemsSequence.h"
#include "presentation/battle/hud/GameVictoryOutro.h"
#include "presentation/battle/hud/LevelLootEffectSetup.h"
#include "presentation/battle/hud/LootDrop.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

void RegisterPostGameScreens() {
    // A component class that a post-game template names belongs in this list, even when it is no
    // menu: the presenter, for one, sits on the battle driver's node. LevelUpUnlock,
    // LootNodePopupSelector and RewardItemWithTextAndBg have no header of their own name among the
    // includes; they arrive with the headers of related classes.
    engine::RegisterComponents<GameVictoryOutro, LootDrop, EndGameSwipe, PostGameBackdrop, PostGameLeaderboardWidget,
                               PostGameMenu, PostGamePresenter, PostGameSharedContent, RewardItemList, LootSummary,
                               LevelUpMenu, LevelUpUnlock, LevelProgressElement, DelayedRewardPopup, NavigationPrompt,
                               DiskLevelUpMenu, PostGameHeroXpCircleSequence, PostGameHeroSpellWidget, LootOpeningMenu,
                               LootOpeningChestBoostView, ItemInfo, LootSequenceItemProgressCounter, SpawnItemsSequence,
                               SpawnItemSequence, LootNodePopup, LootNodePopupSelector, LootNodeElement, LootChestView,
                               LootNodeContentView, ItemAmountCounter, ItemRewardWithAnimationAndCount,
                               RewardItemHolder, RewardItemWithTextAndBg>();
    // Setup assets hold data and are not attached to nodes, so they go through a registration of
    // their own, apart from the components.
    engine::RegisterDataAssets<LevelLootEffectSetup, PostGameMenuSetup, LootOpeningMenuSetup, LootItemsSize>();
}

void DeclarePostGameMenus(MenuSystems& menus) {
    // The registry keeps the address of what CreateMenu returns, here and below, so that object
    // has to stay in place while later menus are created.
    menus.gameVictoryOutro = &menus.CreateMenu<GameVictoryOutro>(
        menus.menuSetup.gameVictoryOutro, [&menus](GameVictoryOutro& menu) { menu.Init(menus.services.soundPlayer); },
        true, MenuSystems::BattleToRelease);
    // The one menu here that combines two release flags, so it belongs to the meta group and to
    // the gentle battle group at once.
    menus.endGameSwipe = &menus.CreateMenu<EndGameSwipe>(
        menus.menuSetup.endGameSwipe,
        [&menus](EndGameSwipe& menu) {
            // The progression is passed on as the pointer it is, without the check made further
            // down, so Init can receive null here.
            menu.Init(menus.services.soundSetup, menus.services.userProgression, menus.services.soundPlayer, menus,
                      menus.gameConfig, menus.services.universe, menus.menuSetup, menus.settings);
        },
        true, MenuSystems::MetaToRelease | MenuSystems::GentleBattleToRelease);
    // Differs from the other declarations in both last arguments: it passes false where they pass
    // true, and it is marked to be closed rather than released.
    menus.postGameMenu = &menus.CreateMenu<PostGameMenu>(
        menus.menuSetup.postGameMenu,
        [&menus](PostGameMenu& menu) {
            // As with the swipe, the progression and the universe can be null when they reach
            // Init.
            menu.Init(menus.services.universe, menus.gameConfig, menus.services.userProgression, menus.settings,
                      menus.services.soundPlayer, menus.menuSetup, menus);
        },
        false, MenuSystems::MiscToClose);
    menus.postGameBackdrop = &menus.CreateMenu<PostGameBackdrop>(
        menus.menuSetup.postGameBackdrop, [&menus](PostGameBackdrop& menu) { menu.Init(menus); }, true,
        MenuSystems::MetaToRelease);
    // No flags are given, so CreateMenu's default applies; the chest popup below does the same.
    menus.delayedRewardPopup = &menus.CreateMenu<DelayedRewardPopup>(
        menus.menuSetup.delayedRewardPopup, [&menus](DelayedRewardPopup& menu) { menu.Init(menus); }, true);
    menus.navigationPrompt = &menus.CreateMenu<NavigationPrompt>(
        menus.menuSetup.navigationPrompt, [&menus](NavigationPrompt& menu) { menu.Init(menus.menuReference); }, true,
        MenuSystems::GentleBattleToRelease);
    // Shares its class and its Init with the delayed reward popup. Only the blueprint and the
    // registry pointer differ, so a change to DelayedRewardPopup affects both.
    menus.delayedChestPopup = &menus.CreateMenu<DelayedRewardPopup>(
        menus.menuSetup.delayedChestPopup, [&menus](DelayedRewardPopup& menu) { menu.Init(menus); }, true);
    menus.heroXpCircle = &menus.CreateMenu<PostGameHeroXpCircleSequence>(
        menus.menuSetup.heroXpCircle,
        [&menus](PostGameHeroXpCircleSequence& menu) {
            // The last argument is a text key, in the form PostGameSharedContent gives to
            // LocalizationUtil, and not the text to show.
            menu.Init(menus, menus.gameConfig, menus.settings, "term:ui/xp");
        },
        true, MenuSystems::MetaToRelease);
    // Without a progression the four pointers set in this block are left untouched, so code that
    // uses these menus must allow for their absence. The check is made once, at declaration, yet
    // two of the callbacks dereference the progression when they run: it must not become null in
    // between.
    if (menus.services.userProgression != nullptr) {
        menus.diskLevelUpMenu = &menus.CreateMenu<DiskLevelUpMenu>(
            menus.menuSetup.diskLevelUpMenu,
            [&menus](DiskLevelUpMenu& menu) { menu.Init(menus.menuReference, menus.services.gameServices); }, true,
            MenuSystems::MetaToRelease);
        menus.levelUpMenu = &menus.CreateMenu<LevelUpMenu>(
            menus.menuSetup.levelUpMenu,
            [&menus](LevelUpMenu& menu) { menu.Init(menus.menuReference, menus.services.gameServices); }, true,
            MenuSystems::MetaToRelease);
        menus.lootOpeningMenu = &menus.CreateMenu<LootOpeningMenu>(
            menus.menuSetup.lootOpeningMenu,
            [&menus](LootOpeningMenu& menu) {
                // Takes the progression by dereferencing it, which the enclosing check allows. The
                // universe has no such check, so its absence is handled here: Init then gets null
                // in place of the unlocks.
                menu.Init(menus, menus.settings, *menus.services.userProgression, menus.gameConfig, menus.menuSetup,
                          menus.services.universe != nullptr ? menus.services.universe->GetUnlocks() : nullptr,
                          menus.services.soundPlayer);
            },
            true, MenuSystems::MetaToRelease);
        menus.lootNodePopup = &menus.CreateMenu<LootNodePopup>(
            menus.menuSetup.lootNodePopup,
            [&menus](LootNodePopup& menu) {
                // Reads the data out of the progression, which again relies on the enclosing
                // check, but passes the universe on as it is, null included.
                menu.Init(menus.services.userProgression->userProgressionData, menus.gameConfig,
                          menus.services.universe, menus, menus.menuSetup);
            },
            true, MenuSystems::MetaToRelease);
    }
}

}  // namespace grix
