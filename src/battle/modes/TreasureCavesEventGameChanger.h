#pragma once

#include <memory>
#include <vector>

#include "battle/definitions/GameChangerDefinition.h"
#include "battle/modes/GameChanger.h"
#include "content/catalogue/modes/TreasureCavesConfiguration.h"
#include "core/math/Vector2i.h"

namespace grix {

class Board;
class Unit;
struct AttackResult;
struct DamageProperties;
struct SkillData;
struct UnitTypeConfig;

/// The rules of the treasure caves' live event. The enemy's back row holds weak spots; the damage they take builds up
/// over a few enemy turns and is then paid out as firestones, reward units that take the place of units on the
/// enemy's board. Shortly before the turns run out, a collect phase pays out everything at once, and a bonus.
class TreasureCavesEventGameChanger final : public GameChanger {
public:
    GRIX_NESTED_ENUM(Phase, Damage = 0, Collect = 1);

    /// A back-row unit whose damage counts toward firestones.
    struct WeakspotData {
        Unit* unit = nullptr;
        int accDamage = 0;
        std::vector<TreasureCavesEventThreshold> thresholds;

        /// The unit shows the damage taken as its strength.
        void Hit(int damage);
        /// The stones of the highest threshold reached.
        int GetNumRewards() const;
        void Reset();
    };

    void BeforeStartLevel() override;
    void BeforeSpawn() override;
    void Release() override;

    int GetBuildUpTurnsLeft() const;
    bool IsBuildUpActive() const { return totalAccumulatedDamage > 0; }
    int GetBuildUpDamage() const { return totalAccumulatedDamage; }
    void ResetTotalAccumulatedDamage() { totalAccumulatedDamage = 0; }

    Phase GetPhase() const { return currentPhase; }
    const std::vector<WeakspotData>& GetWeakspots() const { return weakspots; }

private:
    void OnUnitDamaged(Unit& unit, const AttackResult& result, const DamageProperties& damageProperties);
    void OnPopulated() { FindWeakspots(); }
    void OnUnitDied(Unit& unit, bool afterAttack);
    void FindWeakspots();
    WeakspotData* FindWeakspot(const Unit& unit);
    int GetNofRewardsToSpawn() const;
    void EnterCollectPhase(int additionReward);
    void SpawnFirestones(int count);
    bool GetEmptyOrPreferredUnitPosition(Vector2i& position);
    void SpawnFirestone(Vector2i cell);
    void ResetWeakspots();

    const UnitTypeConfig* firestoneUnit = nullptr;
    const UnitTypeConfig* preferredUnitToReplaceByFirestone = nullptr;
    std::vector<WeakspotData> weakspots;
    const TreasureCavesEventConfiguration* config = nullptr;
    Board* board = nullptr;
    int totalAccumulatedDamage = 0;
    Phase currentPhase = Phase::Damage;
    int buildUpTurnCounter = 0;
    int buildUpTurns = 0;
    std::shared_ptr<SkillData> firestoneSkillData;
};

struct TreasureCavesEventGameChangerDefinition : GameChangerDefinition {
    std::unique_ptr<GameChanger> CreateGameChanger() const override {
        return std::make_unique<TreasureCavesEventGameChanger>();
    }
};

}  // namespace grix
