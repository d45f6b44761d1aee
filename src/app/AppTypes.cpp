#include "app/AppTypes.h"

#include "app/Globals.h"
#include "app/Loader.h"
#include "app/LoaderData.h"
#include "app/LoadingScreen.h"
#include "app/SplashScreen.h"
#include "app/SplashScreenLoading.h"
#include "app/SplashScreenSnowDissolve.h"
#include "app/downloads/DownloadPopup.h"
#include "app/downloads/DownloadScreen.h"
#include "app/downloads/UpdateClientPopup.h"
#include "content/LogicTypes.h"
#include "core/engine/CoreTypes.h"
#include "engine/EngineTypes.h"
#include "engine/scene/ComponentTypes.h"
#include "presentation/battle/BattleViewTypes.h"
#include "presentation/effects/EffectsTypes.h"
#include "presentation/sound/SoundTypes.h"
#include "ui/UiTypes.h"

namespace grix {

void RegisterAppTypes() {
    engine::RegisterComponents<Globals, Loader, LoadingScreen, SplashScreen, SplashScreenLoading,
                               SplashScreenSnowDissolve, DownloadPopup, DownloadScreen, UpdateClientPopup>();
    engine::RegisterDataAssets<LoaderData>();
}

void RegisterClientTypes() {
    engine::RegisterEngineTypes();
    RegisterCoreTypes();
    RegisterLogicTypes();
    RegisterEffectsTypes();
    RegisterSoundTypes();
    RegisterUiTypes();
    RegisterBattleViewTypes();
    RegisterAppTypes();
}

}  // namespace grix
