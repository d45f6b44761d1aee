#pragma once

#include <memory>

#include "battle/definitions/GameChangerDefinition.h"
#include "battle/modes/GameChanger.h"

namespace grix {

class Board;
class Unit;
struct BuffDefinition;
struct GuildBossBattleConfig;

struct GuildBossGameChangerDefinition;

/// The rules of guild boss raids: the guild's bought advantages (spawners that bring other units, a replacement for
/// every weak spot, two crystal buffs on the boss) and the raid's escalation, an enemy level that grows every turn of
/// the player, with the boss's strength worked out again each time.
class GuildBossGameChanger final : public GameChanger {
public:
    explicit GuildBossGameChanger(const GuildBossGameChangerDefinition& definition) : definition(definition) {}

    void BeforeStartLevel() override;
    void AfterStartLevel() override;
    void BeforeStepStartTurn() override;
    void Release() override;

    float GetEnemyLevelScale() const { return currentEnemyLevelScale; }

private:
    void FindBoss();
    void AddCrystalBuff(const BuffDefinition* buff, int spellPower);

    const GuildBossGameChangerDefinition& definition;
    Board* board = nullptr;
    Unit* boss = nullptr;
    int bossId = -1;
    int previousTurn = 0;
    float currentEnemyLevelScale = 1;
    std::shared_ptr<GuildBossBattleConfig> battleConfig;
};

struct GuildBossGameChangerDefinition : GameChangerDefinition {
    const BuffDefinition* crystalStrengthBuff = nullptr;
    const BuffDefinition* crystalAbsorbBuff = nullptr;

    std::unique_ptr<GameChanger> CreateGameChanger() const override {
        return std::make_unique<GuildBossGameChanger>(*this);
    }
    void Describe(Archive& archive) override;
};

}  // namespace grix
