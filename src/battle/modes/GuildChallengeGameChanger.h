#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "battle/definitions/GameChangerDefinition.h"
#include "battle/modes/GameChanger.h"
#include "battle/modes/SuddenDeathUnitSpawner.h"

namespace grix {

class Board;
class Unit;
struct AttackResult;
struct DamageProperties;
struct GuildChallengeBattleConfig;

/// The rules of guild challenge battles. The player's fortifications (the dragons) are set on fixed column pairs when
/// the first wave is in; the damage to both sides' fortifications is tallied into the challenge's state with a score
/// event for each hit; and sudden death drops an archer onto the enemy's board only.
class GuildChallengeGameChanger final : public GameChanger, public ISuddenDeathGameChanger {
public:
    void Init(GameLogic& logic, const Universe& assets, const GameConfig& content) override;
    void BeforeStartLevel() override;
    void StepEndTurn() override;
    void StepWaitForStable(bool& doWaitForStable) override;
    void Release() override;

    int TurnsUntilSuddenDeathUnit() const override;
    bool SuddenDeathStarted() const override;

private:
    void OnBaselineDamaged(Board& board, const AttackResult& result, bool triggerNumberEffect);
    void OnUnitDamaged(Unit& unit, const AttackResult& result, const DamageProperties& damageProperties);
    void OnWaveSpawned(Side side, int turn);
    void SetupFortifications();
    void DragonHit(Unit& dragon, int damage);
    void AddScoreEvent(int damage, const Unit& target, bool player);

    std::optional<SuddenDeathUnitSpawner> suddenDeathUnitSpawner;
    std::shared_ptr<GuildChallengeBattleConfig> battleConfig;
    std::vector<Unit*> offensiveFortificationUnits;
};

struct GuildChallengeGameChangerDefinition : GameChangerDefinition {
    std::unique_ptr<GameChanger> CreateGameChanger() const override {
        return std::make_unique<GuildChallengeGameChanger>();
    }
};

}  // namespace grix
