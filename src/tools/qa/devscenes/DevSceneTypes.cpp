/*
 * Gathers in one call the component registrations that developer scenes rely on: the shared
 * effect, sound, interface and battle view groups, then the developer tools' own components, then
 * the integration and client groups.
 */
#include "tools/qa/devscenes/DevSceneTypes.h"

#include "app/AppTypes.h"
#include "engine/scene/ComponentTypes.h"
#include "presentation/battle/BattleViewTypes.h"
#include "presentation/effects/EffectsTypes.h"
#include "presentation/sound/SoundTypes.h"
#include "tools/headless/GameTesterComponent.h"
#include "tools/integration/IntegrationTypes.h"
#include "tools/qa/devscenes/AssetBundleLoaderTest.h"
#include "tools/qa/devscenes/AssetsLoader.h"
#include "tools/qa/devscenes/DevLoader.h"
#include "tools/qa/devscenes/DevMenuViewer.h"
#include "tools/qa/devscenes/DevUnitViewer.h"
#include "tools/qa/devscenes/EffectPlayground.h"
#include "tools/qa/devscenes/EffectShowcase.h"
#include "tools/qa/devscenes/FestivalBossArenaDevMenuViewer.h"
#include "tools/qa/devscenes/GalleryHelpers.h"
#include "tools/qa/devscenes/HeroGearTest.h"
#include "tools/qa/devscenes/ItemIconTester.h"
#include "tools/qa/devscenes/MergeTest.h"
#include "tools/qa/devscenes/PvpLoader.h"
#include "tools/qa/devscenes/StoreTest.h"
#include "tools/qa/devscenes/UnitPlayground.h"
#include "ui/UiTypes.h"

namespace grix {

void RegisterDevSceneTypes() {
    RegisterEffectsTypes();
    RegisterSoundTypes();
    RegisterUiTypes();
    RegisterBattleViewTypes();
    // The types are template arguments, so a component added to this list also needs its header
    // included above. A component that a developer scene names has to be registered here or by one
    // of the group calls around this one; being compiled into the program does not put it in the
    // list.
    engine::RegisterComponents<EffectShowcase, LightGlow, ScaleOverTimeShowcase, ItemIconTester, PvpLoader,
                               AssetsLoader, AssetsLoaderItem, AssetsLoaderTab, AssetsLoaderObjectHolder, Store_test,
                               DevLoader, EffectPlayground, AssetBundleLoaderTest, GameTesterComponent, HeroGearTest,
                               MergeTest, DevMenuViewer, DevUnitViewer, FestivalBossArenaDevMenuViewer,
                               Guild_Challenge_test, UnitPlayground>();
    RegisterIntegrationTypes();
    RegisterClientTypes();
}

}  // namespace grix
