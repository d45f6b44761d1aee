#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/ZTContentAsset.h"
#include "core/assets/AssetBundleReference.h"

namespace grix {

class Baseline;
class Board;

/// The design of a back line: which kind it is and how it looks. Named by a level, or by the catalogue as a default.
struct BaselineDefinition : ZTContentAsset {
    /// Makes the back line of `board` and passes it through `Initialize`.
    virtual std::unique_ptr<Baseline> CreateBaseline(Board& board, Board& enemyBoard) const = 0;

    void Describe(Archive& archive) override;

    bool takesDamage = true;
    bool targetable = true;

    // Presentation
    AssetBundleBlueprintReference blueprintReference;
    AssetBundleBlueprintReference overrideHeroReference;
    std::vector<AssetBundleReference> overrideUnitHintMaterials;
    std::vector<AssetBundleBlueprintReference> unitHintEffects;
    std::string overrideUnitHintShadowReference;
    bool hideUnitBaselineLayer = false;

protected:
    /// Gives the back line its two flags, and hands it back.
    std::unique_ptr<Baseline> Initialize(std::unique_ptr<Baseline> baseline) const;
};

}  // namespace grix
