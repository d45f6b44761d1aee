#pragma once

#include <string>

#include "battle/definitions/BattleEnums.h"
#include "content/ZTContentAsset.h"
#include "core/assets/AssetBundleReference.h"

namespace grix {

/// The designed parameters of a buff. Each kind of buff has a subclass.
struct BuffDefinition : ZTContentAsset {
    std::string id;

    // Presentation: the effect on the unit, and whether and how all its instances play in step
    AssetBundleBlueprintReference effectBlueprint;
    bool effectSync = false;
    int effectSyncTime = 0;

    void Describe(Archive& archive) override;
};

/// The designed parameters of an effect on a cell. Each kind of effect has a subclass.
struct TileEffectDefinition : ZTContentAsset {
    TileEffectType type = TileEffectType::Damage;

    // Presentation: the effect on the cell, and the one shown when it acts
    AssetBundleBlueprintReference effectReference;
    AssetBundleBlueprintReference startTurnEffectReference;

    void Describe(Archive& archive) override;
};

}  // namespace grix
