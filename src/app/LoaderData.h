#pragma once

#include <vector>

#include "core/assets/AssetBundleReference.h"
#include "engine/assets/Asset.h"

namespace grix {

/// The loading-screen templates: one list per world of the campaign and per game mode, of which a load shows one
/// entry, and the app-start screens and sign-in hints. Designed data, shared by the splash scene and the loader.
class LoaderData : public engine::DataAsset {
public:
    void Describe(Archive& archive) override;

    std::vector<AssetBundleBlueprintReference> loadingScreensOskavel;
    std::vector<AssetBundleBlueprintReference> loadingScreensJutonheim;
    std::vector<AssetBundleBlueprintReference> loadingScreensVanaheim;
    std::vector<AssetBundleBlueprintReference> loadingScreensHelheim;
    std::vector<AssetBundleBlueprintReference> loadingScreensNiflheim;
    /// For the elite locations.
    std::vector<AssetBundleBlueprintReference> loadingScreensRagnarok;
    std::vector<AssetBundleBlueprintReference> loadingScreenBossArena;
    std::vector<AssetBundleBlueprintReference> loadingScreenBounties;
    std::vector<AssetBundleBlueprintReference> loadingScreenCrusade;
    std::vector<AssetBundleBlueprintReference> loadingScreenDwarvenDwellings;
    std::vector<AssetBundleBlueprintReference> loadingScreenGuildBoss;
    std::vector<AssetBundleBlueprintReference> loadingScreenHeroChallange;
    std::vector<AssetBundleBlueprintReference> loadingScreenPVP;
    std::vector<AssetBundleBlueprintReference> loadingScreenTeamChallange;
    std::vector<AssetBundleBlueprintReference> loadingScreenTreasureHunt;
    /// The loader's screen while the game starts.
    AssetBundleBlueprintReference appStartLoadingScreenBlueprint2;
    /// The same picture, shown by the splash scene before the loader takes over.
    AssetBundleBlueprintReference appStartLoadingScreenBlueprintWithoutText;
    AssetBundleBlueprintReference googlePlayHintBlueprint2;
    AssetBundleBlueprintReference gameCenterHintBlueprint2;
};

}  // namespace grix
