#pragma once

#include "content/Rarity.h"
#include "content/ZTContentAsset.h"
#include "engine/math/Curve.h"
#include "engine/scene/Ref.h"

namespace grix {

/// The designers' timing of the post-game sequences: how the rewards of a battle scale in, count up and follow one
/// another, with a look of its own for each rarity of creature stone, the treasure hunt's steps and the pulse of a
/// buff threshold. With `enableTest` the post-game menu walks its rewards again and again, for a designer to watch.
struct PostGameMenuSetup : ZTContentAsset {
    /// What differs for the rewards of one rarity; only an `enabled` one replaces the common values.
    struct RarityBasedSetup {
        bool enabled = false;
        engine::Curve scaleInCurve;
        float scaleInDuration = 0.3f;
        float timeBetweenGems = 0.3f;
        float spawnToShowProgressBarDelay = 0.2f;
        /// Played under the reward's icon as it appears.
        OptionalRef<Node> effectBlueprint;

        void Describe(Archive& archive);
    };

    bool enableTest = false;

    float initialDelay = 0.5f;
    float spawnToShowProgressBarDelay = 0.2f;
    float spawnToShowUnit = 0.4f;
    float progressBarCountupDelay = 0.2f;
    float shardsPerSecond = 10;
    float bigShardsPerSecond = 30;
    bool waitForCountup = false;
    engine::Curve scaleInCurve;
    float scaleInDuration = 0.3f;
    float timeBetweenGems = 0.3f;
    float timeBetweenItems = 0.25f;
    float timeBetweenGemsAndItems = 0.4f;
    float timeBetweenItemsAndRewards = 0.4f;
    float timeBetweenRewards = 0.3f;
    float timeToLevelUp = 0.5f;
    float timeToEnd = 0.5f;
    float spawnToShowRewardDelay = 0.3f;
    float timeBetweenRewardsAndDiskXp = 0.4f;

    RarityBasedSetup commonSetup;
    RarityBasedSetup rareSetup;
    RarityBasedSetup epicSetup;
    RarityBasedSetup legendarySetup;
    RarityBasedSetup mythicalSetup;

    float thStartDelay = 0.35f;
    float thBetweenDelay = 0.2f;
    float thComponentAppearTime = 0.22f;
    float thTimeBetweenEffectAndLevelUp = 0.2f;
    float thTimeBetweenCountUpAndAttempts = 0.2f;
    float thTimeBeforeRemovingAttempt = 0.2f;
    float thTimeBeforeShowingLevelDown = 0.2f;
    float thTimeBeforeShowingBonus = 0.2f;
    float thBonusCountupTime = 0.2f;

    engine::Curve buffTresholdAnimScaleUpCurve;
    engine::Curve buffTresholdAnimScaleDownCurve;
    float buffThresholdAnimScale = 1.2f;

    void Describe(Archive& archive) override;

    /// Poor, common and uncommon share the common setup.
    const RarityBasedSetup& GetSetup(Rarity rarity) const;
};

}  // namespace grix
