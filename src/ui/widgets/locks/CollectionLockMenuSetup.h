#pragma once

#include "content/ZTContentAsset.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneFwd.h"

namespace grix {

namespace engine {
class AnimationClip;
}

struct CollectionLockConfig;

/// The collection lock templates, by place (game-mode screens and live events, the pre-game screen, small), by kind
/// (one of each colour or one of any) and by rarity, with the wiggle of a lock that can be opened. Held by the menu
/// setup.
struct CollectionLockMenuSetup : ZTContentAsset {
    void Describe(Archive& archive) override;

    /// None for a rarity without a template (Poor, Uncommon).
    const Node* GetGmsLiveLock(const CollectionLockConfig& lockConfig) const;
    const Node* GetPreGameLock(const CollectionLockConfig& lockConfig) const;
    const Node* GetSmallLock(const CollectionLockConfig& lockConfig) const;

    OptionalRef<Node> gmsLiveAllCommonBlueprint, gmsLiveAllRareBlueprint, gmsLiveAllEpicBlueprint,
        gmsLiveAllLegendaryBlueprint, gmsLiveAllMythicalBlueprint;
    OptionalRef<Node> gmsLiveOneCommonBlueprint, gmsLiveOneRareBlueprint, gmsLiveOneEpicBlueprint,
        gmsLiveOneLegendaryBlueprint, gmsLiveOneMythicalBlueprint;
    OptionalRef<Node> preGameAllCommonBlueprint, preGameAllRareBlueprint, preGameAllEpicBlueprint,
        preGameAllLegendaryBlueprint, preGameAllMythicalBlueprint;
    OptionalRef<Node> preGameOneCommonBlueprint, preGameOneRareBlueprint, preGameOneEpicBlueprint,
        preGameOneLegendaryBlueprint, preGameOneMythicalBlueprint;
    OptionalRef<Node> smallAllCommonBlueprint, smallAllRareBlueprint, smallAllEpicBlueprint, smallAllLegendaryBlueprint,
        smallAllMythicalBlueprint;
    OptionalRef<Node> smallOneCommonBlueprint, smallOneRareBlueprint, smallOneEpicBlueprint, smallOneLegendaryBlueprint,
        smallOneMythicalBlueprint;
    const engine::AnimationClip* wiggleAnimationClip = nullptr;
    float wiggleRepeatCycleInSeconds = 0;
};

}  // namespace grix
