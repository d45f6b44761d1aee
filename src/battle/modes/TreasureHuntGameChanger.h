#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/behaviors/DropLootOnDamageBehavior2.h"
#include "battle/definitions/GameChangerDefinition.h"
#include "battle/modes/GameChanger.h"
#include "core/math/Vector2i.h"
#include "engine/assets/LazyAsset.h"
#include "engine/math/Color.h"

namespace grix {

class Board;
class Unit;
struct EffectPackage;
struct LootResult;
struct TreasureHuntBattleConfig;
struct TreasureHuntGameChangerDefinition;
struct UnitType;

/// The rules of the treasure hunt: every enemy unit, the treasure gnome and the enemy's back line drop score as they
/// take damage, the enemy's health shows the score still missing, and reaching the target wins. The enemy's units are
/// restyled.
class TreasureHuntGameChanger final : public GameChanger {
public:
    explicit TreasureHuntGameChanger(const TreasureHuntGameChangerDefinition& definition) : definition(definition) {}

    void BeforeStartLevel() override;
    void AfterStartLevel() override;
    void Release() override;

    const UnitType* GetTreasureGnomeUnitType() const;
    Unit* GetTreasureGnome() const { return treasureGnome; }

private:
    void UnitSpawned(Unit& unit);
    void LootDropped(const LootResult& lootResult, Unit& fromUnit, std::optional<Vector2i> overridePosition);
    void InjectLoot(Unit& unit, const DropLootOnDamageBehavior2Definition& rule);
    bool IsGnome(const Unit& unit) const;

    const TreasureHuntGameChangerDefinition& definition;
    DropLootOnDamageBehavior2Definition unitLootOnDamageDefinition;
    DropLootOnDamageBehavior2Definition gnomeLootOnDamageDefinition;
    DropLootOnDamageBehavior2Definition baselineLootOnDamageDefinition;
    Board* board = nullptr;
    Unit* treasureGnome = nullptr;
    int treasureGnomeId = -1;
    std::shared_ptr<TreasureHuntBattleConfig> battleConfig;
};

struct TreasureHuntGameChangerDefinition : GameChangerDefinition {
    std::string overrideEnemyShader;
    Color enemyMaterialColor;
    std::string enemyMaterialMatCap;
    const UnitType* treasureGnomeUnitType = nullptr;
    /// Given to the views of the enemy units whose look is overridden.
    LazyAsset<EffectPackage> enemyUnitEffectPackage;
    std::vector<const UnitType*> dontModifyTypes;
    /// Renderers with this tag keep their look.
    std::string dontModifyTaggedRenderers;

    std::unique_ptr<GameChanger> CreateGameChanger() const override {
        return std::make_unique<TreasureHuntGameChanger>(*this);
    }
    void Describe(Archive& archive) override;
};

}  // namespace grix
