#pragma once

#include <vector>

#include "content/ZTContentAsset.h"
#include "engine/assets/LazyAsset.h"

namespace grix {

struct MetaTutorial;

/// The dialogs and the timing of the scripted intro battle. Times are in seconds.
struct IntroSetup : ZTContentAsset {
    struct Dialog {
        LazyAsset<MetaTutorial> metaTutorial;
        float delay = 0;
        float duration = 0;

        void Describe(Archive& archive);
    };

    std::vector<Dialog> dialogs;
    std::vector<float> stepDelaySeconds;

    float delayBeforeStart = 8;
    float delayBeforeEnemiesInPortal = 2;
    float delayBeforeCloseUp = 2;
    float closeUpDuration = 2;
    float delayBeforeEnemiesStepOutOfPortal = 4;
    float delayBeforeShowingAttackPopup = 2;
    float delayBeforeAttack = 4.5f;
    float portalRaiseDuration = 0.5f;
    float portalRaiseSlowdown = 0.5f;
    float portalToEnemyUnitSpawn = 4;
    float enemyUnitSpawnToReinforce = 4;
    float zozazPickupWeaponDelay = 1;

    /// The dragon comes on the player's turn of this number.
    int dragonTriggerTurn = 2;
    float dragonDelay = 10;
    float dragonSlowdownDelay = 0;
    float dragonSlowdownFactor = 0;
    float dragonSlowdownDuration = 0;

    /// From 0 to 1.
    float fastForwardOverlayDarkening = 0.4f;
    float fastForwardTransitionDuration = 0.5f;

    void Describe(Archive& archive) override;
};

}  // namespace grix
