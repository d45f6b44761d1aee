/*
 * Makes the battle's view classes known to the engine and sets up its three menus. One function
 * registers component types and a data asset type, and the other creates the HUD, the in-game menu
 * and the replay menu and stores their addresses in MenuSystems. The classes are passed as
 * template arguments, which is why so many headers are included here. The two functions share no
 * state of their own.
 */
#include "presentation/battle/BattleViewTypes.h"

#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "engine/scene/ComponentTypes.h"
#include "presentation/battle/GameViewSetup.h"
#include "presentation/battle/Main.h"
#include "presentation/battle/attacks/ProjectileViewComponent.h"
#include "presentation/battle/attacks/SpriteSetter.h"
#include "presentation/battle/attacks/TextInstantiator.h"
#include "presentation/battle/baseline/BaselineController.h"
#include "presentation/battle/baseline/GuildBossBaselineViewDefinition.h"
#include "presentation/battle/baseline/HeroView.h"
#include "presentation/battle/baseline/PlayerBaselineHero.h"
#include "presentation/battle/board/DamageView.h"
#include "presentation/battle/board/GridView.h"
#include "presentation/battle/board/MoveTarget.h"
#include "presentation/battle/board/SpawnerView.h"
#include "presentation/battle/board/StrengthAddedView.h"
#include "presentation/battle/board/TileHighlightComponent.h"
#include "presentation/battle/buffs/AuraViewComponent.h"
#include "presentation/battle/hud/BattleModeHuds.h"
#include "presentation/battle/hud/GameHud.h"
#include "presentation/battle/hud/GameHudSpamAlert.h"
#include "presentation/battle/hud/GameHudTurnsLeftCounter.h"
#include "presentation/battle/hud/HeroSkillHud.h"
#include "presentation/battle/hud/IngameMenu.h"
#include "presentation/battle/hud/LootView.h"
#include "presentation/battle/hud/ModeHudWidgets.h"
#include "presentation/battle/hud/ReplayMenu.h"
#include "presentation/battle/scene/MovieOverlay.h"
#include "presentation/battle/tutorial/DynamicMoveTutorial.h"
#include "presentation/battle/units/BarHitIndication.h"
#include "presentation/battle/units/CustomUnitView.h"
#include "presentation/battle/units/UnitStatus.h"
#include "presentation/battle/units/UnitTrailEffect.h"
#include "presentation/battle/units/UnitViewDefinition.h"
#include "presentation/intro/IntroHero.h"
#include "presentation/intro/IntroMain2.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

void RegisterBattleViewTypes() {
    // The calls group the types by area for the reader, and each goes to the same function
    // template. A new battle component has to be added to one of these lists to be registered
    // here.
    engine::RegisterComponents<
        UnitStatus, UnitViewDefinition, UnitRankEffects, SwitchSkin, UnitRandomRotation, UnitTrailEffect, DamageView,
        StrengthAddedView, SacrificerOrbView, SacrificerCustomUnitView, TreasureCavesWeakspotCustomUnitView,
        TreasureCavesWeakspotTexts, World4BossCustomUnitView, World5BossCustomUnitView, BarHitIndication>();
    engine::RegisterComponents<GridHighlightComponent, TileHighlightComponent, SpawnerView, MoveTarget,
                               BaselineController, HeroView, PlayerBaselineHero, GuildBossBaselineViewDefinition,
                               GuildBossBaselineCrystalViewDefinition, ProjectileViewComponent, SpriteSetter,
                               TextInstantiator, AuraViewComponent>();
    engine::RegisterComponents<Main, MovieOverlay, Basecamp, ScaleTerrain, IntroMain2, IntroHero, IntroBossDragon>();
    engine::RegisterComponents<GameHud, IngameMenu, GameHudTurnsLeftCounter, GameHudSpamAlert, HeroSkillHud,
                               HeroSkillButton, ElementPicker, GameHudScoreBar, TreasureCavesEventHud,
                               World4BossCustomHud, FollowTargetUI, CrusadeHud, PvpHud, LootView, LootDropController>();
    engine::RegisterComponents<DynamicMoveTutorial, ReplayMenu>();
    // GameViewSetup is a data asset and not a component, so it goes through a separate call.
    engine::RegisterDataAssets<GameViewSetup>();
}

// Works entirely on the MenuSystems it is given. The callbacks capture that object by reference,
// so it must still exist whenever one of them runs.
void DeclareBattleViewMenus(MenuSystems& menus) {
    // CreateMenu returns a reference and only its address is kept, so the pointer in menus is
    // valid no longer than the menu itself.
    menus.gameHud = &menus.CreateMenu<GameHud>(
        menus.menuSetup.gameHud,
        [&menus](GameHud& menu) {
            // Init takes the tweak values and the settings by dereferencing these pointers, so
            // both must be set. If either is null, the HUD is created but its Init is skipped. The
            // pointers are read when the callback runs, not when the menu is declared.
            if (menus.services.tweakValues != nullptr && menus.settings != nullptr) {
                menu.Init(menus, *menus.services.tweakValues, *menus.settings, menus.services.userProgression,
                          menus.services.universe, menus.gameConfig);
            }
        },
        true, MenuSystems::GentleBattleToRelease);
    menus.ingameMenu = &menus.CreateMenu<IngameMenu>(
        menus.menuSetup.inGameMenu,
        [&menus](IngameMenu& menu) {
            // The settings go in as a pointer here, without the null test that the HUD needs, so
            // Init is called even when they are null.
            menu.Init(menus, menus.settings, menus.services.userProgression, menus.services.logUploadManager);
        },
        true, MenuSystems::GentleBattleToRelease);
    // Takes its layout from a fixed asset path instead of menuSetup, and the empty braces stand
    // where the other two menus pass an Init callback.
    menus.replayMenu = &menus.CreateMenu<ReplayMenu>(AssetBundleReference("ui/hud/replay_menu.xml"), {}, true,
                                                     MenuSystems::GentleBattleToRelease);
}

}  // namespace grix
