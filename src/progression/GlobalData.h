#pragma once

#include "content/ZTContentAsset.h"
#include "core/assets/AssetBundleReference.h"
#include "engine/assets/LazyAsset.h"
#include "engine/scene/Component.h"

namespace grix {

class GameViewSetup;
class HeroGearSoundSetup;
class MenuSetup;
class SoundSetup;
struct GameLogicConfig;
struct Multiverse;
struct TweakValues;

/// The game's one designed asset of global set-ups. What only a screen uses is named lazily, so a program without
/// one never loads it.
struct GlobalData : ZTContentAsset {
    /// The catalogue of designed assets, with its version.
    const Multiverse* multiverse = nullptr;
    const TweakValues* tweakValues = nullptr;
    /// The battle's tuning.
    const GameLogicConfig* gameLogicConfig = nullptr;
    LazyAsset<MenuSetup> menuSetup;
    LazyAsset<GameViewSetup> gameViewSetup;
    LazyAsset<SoundSetup> soundSetup;
    LazyAsset<HeroGearSoundSetup> heroGearSoundSetup;
    /// The layers that touches can hit, as a mask.
    int raycastableLayers = 0;

    void Describe(Archive& archive) override;
};

/// Names the global data, from the built-in resources, where it is found without any bundle.
struct GlobalDataProvider : ZTContentAsset {
    static constexpr std::string_view kResourceName = "GlobalDataProvider";
    static constexpr std::string_view kBundleGroup = "globaldata";

    AssetBundleReference globalData;

    /// Null when the package has no provider.
    static const GlobalDataProvider* Load();
    /// Null until the asset front is initialised, and when there is no provider or no global data.
    static const GlobalData* GetGlobalData();

    void Describe(Archive& archive) override;
};

/// Hands a scene that carries it the global data directly, without the provider.
class GlobalDataHolder : public Component {
public:
    const GlobalData* globalData = nullptr;

    void Describe(Archive& archive) override;
};

void RegisterGlobalDataTypes();

}  // namespace grix
