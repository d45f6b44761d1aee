/*
 * Finds the global data in two steps: the provider, a built-in resource, names the asset, and the
 * asset front then loads it from its bundle group.
 */
#include "progression/GlobalData.h"

#include "base/Archive.h"
#include "battle/definitions/GameLogicConfig.h"
#include "battle/definitions/TweakValues.h"
#include "content/catalogue/Universe.h"
#include "core/assets/GrixAssets.h"
#include "engine/assets/Assets.h"
#include "engine/scene/ComponentTypes.h"

namespace grix {

void GlobalData::Describe(Archive& archive) {
    // A field added to the struct reaches the archive only when it is listed here too.
    GRIX_FIELDS(archive, multiverse, tweakValues, gameLogicConfig, menuSetup, gameViewSetup, soundSetup,
                heroGearSoundSetup, raycastableLayers);
}

const GlobalDataProvider* GlobalDataProvider::Load() {
    return engine::Resources::Load<GlobalDataProvider>(kResourceName);
}

const GlobalData* GlobalDataProvider::GetGlobalData() {
    const GlobalDataProvider* provider = Load();
    // Nothing is remembered on this path, so a caller that got null before the asset front was
    // initialised can simply ask again later.
    if (provider == nullptr || !GrixAssets::IsInitialized()) {
        return nullptr;
    }
    return GrixAssets::LoadAsset<GlobalData>(provider->globalData, std::string(kBundleGroup));
}

void GlobalDataProvider::Describe(Archive& archive) {
    GRIX_FIELDS(archive, globalData);
}

void GlobalDataHolder::Describe(Archive& archive) {
    GRIX_FIELDS(archive, globalData);
}

void RegisterGlobalDataTypes() {
    engine::RegisterDataAssets<GlobalData, GlobalDataProvider>();
    engine::RegisterComponents<GlobalDataHolder>();
}

}  // namespace grix
