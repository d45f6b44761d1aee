#pragma once

#include <string>
#include <vector>

#include "content/ZTContentAsset.h"
#include "content/loot/RewardModifierConfig.h"
#include "content/units/UnitElement.h"
#include "content/units/UnitEnums.h"
#include "engine/math/Curve.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace grix {

class GameConfig;

/// How boosted rewards are presented (the timings and effect templates of a chest whose reward modifiers favour some
/// items), and a developer override: with `debug` on in cheat mode, screens that show boosts act as if a modifier for
/// the chosen units, races, roles and colours were active. Held by the menu setup.
struct BoostedRewardSetup : ZTContentAsset {
    static constexpr int kOverrideWeightPercentage = 200;

    void Describe(Archive& archive) override;

    /// The one override modifier: its single filter holds the known units' ids, then the races', roles' and colours'
    /// names.
    RewardModifierConfig GetOverrideRewardModifier(const GameConfig& gameConfig) const;
    std::vector<RewardModifierConfig> GetOverrideRewardModifiers(const GameConfig& gameConfig) const;
    std::vector<std::string> GetTags(const GameConfig& gameConfig) const;

    float boostInfoAtChestDuration = 0;
    Curve boostInfoChestToBottomCurve;
    float boostInfoChestToBottomDuration = 0;
    OptionalRef<Node> boostedItemBlueprint;
    OptionalRef<Node> boostIconEffectBlueprint;
    OptionalRef<Node> boostItemEffectBlueprint;
    OptionalRef<Node> boostUIChestEffectBlueprint;
    OptionalRef<Node> boostChestIdleEffect;
    OptionalRef<Node> boostChestOpenEffect;
    OptionalRef<Node> boostUnitCrystalEffect;
    OptionalRef<Node> boostChestHigherChanceEffect;

    bool debug = false;
    std::vector<std::string> units;
    std::vector<UnitElement> colors;
    std::vector<UnitRace> races;
    std::vector<UnitRole> roles;
};

}  // namespace grix
