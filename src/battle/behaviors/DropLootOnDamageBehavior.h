#pragma once

#include <vector>

#include "battle/behaviors/UnitBehavior.h"

namespace grix {

class Board;
class GameConfig;
class GameEvents;
struct UnitType;
struct UnitTypeConfig;

struct DropLootOnDamageBehaviorDefinition : UnitBehaviorDefinition {
    struct LootUnitThreshold {
        /// The damage that one piece uses up. A threshold below 1 is refused.
        int minDamage = 0;
        const UnitType* lootUnit = nullptr;

        void Describe(Archive& archive);
    };

    /// Scanned from the last to the first.
    std::vector<LootUnitThreshold> thresholds;
    const UnitType* onKilledLootUnit = nullptr;
    /// The most damage that is ever turned into loot; 0 or less for no cap.
    int maxTotalDropDamage = 0;
    /// Hits on the back line of the unit's board count as well.
    bool dropLootOnBaselineDamage = false;
    /// A hit counts for no more than the unit's strength.
    bool capDamageWithStrength = false;

    /// Set on the asset only.
    void Describe(Archive& archive) override;
    void Expose(ObjectPopulator& /*populator*/) override {}
};

/// Drops a loot piece for each step of damage that the unit, and perhaps its back line, takes, and one when it is
/// killed. It leaves the hits themselves alone.
class DropLootOnDamageBehavior final : public DefinedBehavior<DropLootOnDamageBehaviorDefinition> {
public:
    DropLootOnDamageBehavior(Definition populated, Unit& unit, GameEvents& gameEvents, const GameConfig& gameConfig);

    void Destroy() override;
    void OnKilled() override;
    void OnUnitInit() override;
    bool HandlesDamage() override { return true; }
    std::optional<AttackResult> Damage(DamageProperties& damageProperties, int source) override;

    void DropLootOnDamage(int damage);
    void GenerateLoot(const UnitTypeConfig* lootUnit, bool killed);

private:
    void BaselineDamaged(Board& board, const AttackResult& attackResult, bool triggerNumberEffect);
    const UnitTypeConfig* GetConfig(const UnitType* lootUnit) const;
    /// The last threshold that `damage` reaches, or null.
    const Definition::LootUnitThreshold* FindThreshold(int damage) const;

    GameEvents& gameEvents;
    const GameConfig& gameConfig;
    /// The damage turned into loot so far.
    int totalDamage = 0;
};

}  // namespace grix
