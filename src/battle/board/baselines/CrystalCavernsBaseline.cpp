/*
 * Answers a hit on the base line with skills cast in the name of the board's hero. `OnHit` works
 * out the damage, credits it to the attacking element, and derives from it both the strength and
 * the number of the skills, within the limits that the definition sets.
 */
#include "battle/board/baselines/CrystalCavernsBaseline.h"

#include <algorithm>

#include "base/Archive.h"
#include "base/Rounding.h"
#include "battle/board/Board.h"
#include "battle/definitions/skills/SkillData.h"
#include "battle/flow/GameStats.h"
#include "battle/flow/ViewEvents.h"
#include "battle/skills/SkillHelper.h"
#include "battle/units/Unit.h"

namespace grix {

namespace {

constexpr int kNoCap = -1;
constexpr float kShakeSeconds = 0.8f;
constexpr float kShakeStrength = 0.8f;

}  // namespace

std::unique_ptr<Baseline> CrystalCavernsBaselineDefinition::CreateBaseline(Board& board, Board&) const {
    return Initialize(std::make_unique<CrystalCavernsBaseline>(board, *this));
}

void CrystalCavernsBaselineDefinition::Describe(Archive& archive) {
    BaselineDefinition::Describe(archive);
    GRIX_FIELDS(archive, damageMultiplier, maxDamage, nofAttacksPerDamage, maxNofAttacks, skillDefinition);
}

CrystalCavernsBaseline::CrystalCavernsBaseline(Board& board, const CrystalCavernsBaselineDefinition& definition)
    : Baseline(board), definition(definition), skillData(std::make_shared<SkillData>(definition.skillDefinition)) {}

void CrystalCavernsBaseline::OnHit(DamageProperties& damageProperties) {
    if (gameEnded) {
        return;
    }

    // Must precede the `AttackResult`, which is worked out from these properties. The caller's
    // object is changed too.
    damageProperties.critDamage = 0;
    const AttackResult result(damageProperties, nullptr, board.GetGameRandom());
    // The full damage counts here, before `GetStrength` scales or caps it.
    board.gameStats.GetUnitStats(damageProperties.source.unitElement).damageDealt += result.damage;

    const int strength = GetStrength(result.damage);
    // At least one pass, even for a hit without damage, so `heroUnit` must be set whenever the
    // game is still running.
    for (int attack = 0; attack < GetNumAttacks(result.damage); ++attack) {
        board.skillHelper.CreateSkill(skillData, SkillProperties(*board.heroUnit, strength, strength, 0));
    }

    ViewEvents::OnBaselineRumble();
    ViewEvents::ShakeCamera(kShakeSeconds, kShakeStrength);
}

int CrystalCavernsBaseline::GetStrength(int damage) const {
    // With a multiplier of 0.5, 40 damage gives 20; a `maxDamage` of 15 lowers that to 15, and -1
    // leaves it at 20.
    const int strength = std::max(1, RoundToInt(definition.damageMultiplier * static_cast<float>(damage)));
    return definition.maxDamage == kNoCap ? strength : std::min(strength, definition.maxDamage);
}

int CrystalCavernsBaseline::GetNumAttacks(int damage) const {
    // The divisor is the damage needed for each attack. At 10, with at most 5 attacks, 25 damage
    // earns 2, 80 earns 8 and is cut to 5, and 9 earns none but still yields 1. A divisor of 0 or
    // less also yields 1.
    const int earned = definition.nofAttacksPerDamage > 0 ? damage / definition.nofAttacksPerDamage : 0;
    return std::max(1, std::min(earned, definition.maxNofAttacks));
}

}  // namespace grix
