/*
 * Declares the rules of the urn battles and the definition that names the three urn types and
 * creates the rules. The rules read the urn types from that definition while the battle runs, and
 * take scores and target from the shared battle config.
 */
#pragma once

#include <memory>
#include <optional>

#include "battle/behaviors/DropLootOnDamageBehavior2.h"
#include "battle/definitions/GameChangerDefinition.h"
#include "battle/modes/GameChanger.h"
#include "core/math/Vector2i.h"

namespace grix {

class Board;
class Unit;
struct LootResult;
struct TreasureCavesBattleConfig;
struct TreasureCavesGameChangerDefinition;
struct UnitType;

/// The rules of the treasure caves: urns on the enemy's board drop score when they are killed, the enemy's health
/// shows the score still missing, and reaching the target wins.
class TreasureCavesGameChanger final : public GameChanger {
public:
    explicit TreasureCavesGameChanger(const TreasureCavesGameChangerDefinition& definition) : definition(definition) {}

    void BeforeStartLevel() override;
    void AfterStartLevel() override;
    void AfterSpawn() override;
    bool CheatWin() override;
    void Release() override;

private:
    void UnitSpawned(Unit& unit);
    void LootDropped(const LootResult& lootResult, Unit& fromUnit, std::optional<Vector2i> overridePosition);

    // Held by reference, so the definition has to outlive every game changer that it creates.
    const TreasureCavesGameChangerDefinition& definition;
    // The three rules are filled in BeforeStartLevel if the battle has a treasure caves config,
    // and emptied in Release.
    std::optional<DropLootOnDamageBehavior2Definition> smallUrnLootOnDamageDefinition;
    std::optional<DropLootOnDamageBehavior2Definition> mediumUrnLootOnDamageDefinition;
    std::optional<DropLootOnDamageBehavior2Definition> largeUrnLootOnDamageDefinition;
    // Null until AfterStartLevel and again after Release.
    Board* board = nullptr;
    std::shared_ptr<TreasureCavesBattleConfig> battleConfig;
};

struct TreasureCavesGameChangerDefinition : GameChangerDefinition {
    // Compared by address with the type of a spawned unit.
    const UnitType* smallUrnType = nullptr;
    const UnitType* mediumUrnType = nullptr;
    const UnitType* largeUrnType = nullptr;

    std::unique_ptr<GameChanger> CreateGameChanger() const override {
        return std::make_unique<TreasureCavesGameChanger>(*this);
    }
    void Describe(Archive& archive) override;
};

}  // namespace grix
