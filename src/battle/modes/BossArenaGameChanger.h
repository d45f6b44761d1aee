#pragma once

#include <memory>
#include <optional>

#include "battle/definitions/GameChangerDefinition.h"
#include "battle/modes/EnemyLevelTurnScaler.h"
#include "battle/modes/GameChanger.h"

namespace grix {

class Board;
class Unit;
struct AttackResult;
struct BossArenaBattleConfig;
struct DamageProperties;

/// The rules of the boss arena: the damage dealt to enemy units is the score, and the enemies get stronger with every
/// turn of the player. In score mode the enemy cannot be beaten, and the battle ends with the player's defeat.
class BossArenaGameChanger final : public GameChanger {
public:
    void BeforeStartLevel() override;
    void BeforeStepStartTurn() override;
    bool CheatWin() override;
    void Release() override;

private:
    void OnUnitDamaged(Unit& unit, const AttackResult& result, const DamageProperties& damageProperties);
    void OnBaselineDamaged(Board& board, const AttackResult& attackResult, bool triggerNumberEffect);

    std::shared_ptr<BossArenaBattleConfig> battleConfig;
    std::optional<EnemyLevelTurnScaler> enemyLevelTurnScaler;
};

struct BossArenaGameChangerDefinition : GameChangerDefinition {
    std::unique_ptr<GameChanger> CreateGameChanger() const override { return std::make_unique<BossArenaGameChanger>(); }
};

}  // namespace grix
