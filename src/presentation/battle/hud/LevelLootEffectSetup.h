#pragma once

#include "content/ZTContentAsset.h"
#include "engine/math/Curve.h"

namespace grix {

struct Item;

/// The designers' timing of the burst of a level's reward out of the enemy's back line: each item moves to its place
/// in the grid and grows, stays, and shrinks away. With `enableTest` the burst repeats, showing `testItem` for every
/// item, so that a designer can watch it.
struct LevelLootEffectSetup : ZTContentAsset {
    bool enableTest = false;
    const Item* testItem = nullptr;
    float zoomedScale = 1;
    engine::Curve scaleToZoomedCurve;
    engine::Curve moveToZoomedCurve;
    engine::Curve scaleOutCurve;
    float timeToZoomed = 0.4f;
    float timeZoomed = 0.6f;
    float timeToRemoved = 0.3f;

    void Describe(Archive& archive) override;
};

}  // namespace grix
