#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "progress/guildboss/GuildBossCrystalState.h"

namespace grix {

class Board;
class GuildBossBaselineCrystalViewDefinition;
class GuildBossBaselineViewDefinition;
class Unit;
struct ActiveEffect;
struct GameRoundValues;

/// The crystals of a guild boss fight around its back line, laid out once from the encounter's crystal states, and
/// the links from the red and purple ones to the boss.
class BaseLinePresenterGuildBossContent {
public:
    BaseLinePresenterGuildBossContent(const Board& board, const GameRoundValues* gameRoundValues, Node& baseline,
                                      Vector3 baselinePosition);

    /// Once per rendered frame: points the links at the boss.
    void Update();

    const std::vector<Ref<GuildBossBaselineCrystalViewDefinition>>& GetCrystals() const { return crystals; }

private:
    void CreateCrystal(const GuildBossCrystalState& state, Node& locator);

    OptionalRef<GuildBossBaselineViewDefinition> def;
    std::vector<Ref<GuildBossBaselineCrystalViewDefinition>> crystals;
    std::vector<std::shared_ptr<ActiveEffect>> linkedUnitsEffects;
    const Board& board;
    const Unit* bossUnit = nullptr;
};

}  // namespace grix
