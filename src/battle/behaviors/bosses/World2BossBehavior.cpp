/*
 * Runs a boss whose life is the board's hit points, together with two large fists that are units
 * of their own. Each fist's hit box sends its damage to the boss's Damage under a hashed name, and
 * Damage sorts hits into left fist, right fist and body by that name. The turn hooks share one set
 * of counters: StepEndTurn advances them, respawns fists and draws enraged attacks, and the next
 * StepStartTurn acts on what they reached. Rage sets in once, through a hit or a turn count, and
 * the boss's own skill follows at the next turn start.
 */
#include "battle/behaviors/bosses/World2BossBehavior.h"

#include <algorithm>
#include <cmath>

#include "battle/behaviors/bosses/BossUtil.h"
#include "battle/behaviors/damage/HitBoxBehavior.h"
#include "battle/behaviors/movement/MoveBehavior.h"
#include "battle/board/Board.h"
#include "battle/definitions/skills/SkillData.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/ViewEvents.h"
#include "battle/skills/DamageProperties.h"
#include "battle/units/IUnitListener.h"
#include "battle/units/Unit.h"
#include "content/units/UnitTypeConfig.h"

namespace grix {

namespace {

// The fist names double as damage sources: SpawnFist stamps their hash on the hit box and Damage
// compares against the same hash, so both sides must keep using these constants.
constexpr const char* kLeftFistName = "fist1";
constexpr const char* kRightFistName = "fist2";
constexpr const char* kRageModeAnimation = "RageMode";
constexpr const char* kAlternativeAttackAnimation = "AlternativeAttack";
constexpr const char* kWeakspotAnimation = "HitFaceWeakspot";
constexpr float kBellyEffectStopDelay = 2;
/// Body hits may take more than the boss's own strength: the board is its life.
constexpr int kBodyDamageCap = 99999;
// Used for the cells of an alternative attack and for its marker, so that the square shown is the
// square aimed at.
constexpr Vector2i kFistSize = {2, 2};

}  // namespace

// Copies the delays out of the definition so that OnUnitInit can replace them for this unit. The
// colors must be listed before ChooseRandomColor runs, as it picks nothing from an empty list.
World2BossBehavior::World2BossBehavior(Definition populated, Unit& unit)
    : DefinedBehavior(std::move(populated), unit), myBoard(unit.board) {
    // Integer half of the board's hit points at construction: 101 gives 50, and Damage then
    // enrages the boss at 50 or less.
    rageModeHP = myBoard.GetHp() / 2;
    for (const UnitTypeConfig* type : myBoard.battleConfig.playerUnitTypes) {
        // A null entry still takes a place in the list, as NONE, so it can be drawn and then
        // starts no belly effect.
        colors.push_back(type != nullptr ? type->element : UnitElement::NONE);
    }
    startDelay = definition.startDelay;
    turnsUntilPhase2 = definition.turnsUntilPhase2;
    ChooseRandomColor();
    unit.view->SetUnitStatusMode(UnitStatusDisplayMode::SpellPower);
    // Stays hidden until BecomeEnraged, when the boss is about to get an attack of its own.
    unit.view->SetUnitStatusActive(false);
}

// Values in the unit's instance data replace those of the definition. fistStartDelay has no
// definition field, so it stays 0 unless the data names it.
void World2BossBehavior::OnUnitInit() {
    const OrderedMap<std::string, int> ints = parentUnit.instanceData.GetInts();
    SetFromInstanceDataIfAvailable(ints, "Start Delay", startDelay);
    SetFromInstanceDataIfAvailable(ints, "Fist Start Delay", fistStartDelay);
    SetFromInstanceDataIfAvailable(ints, "Turns Until Phase2", turnsUntilPhase2);
}

// A slot can go stale without being emptied, so the id and the unit's state are tested at each
// look-up. Go through this method rather than the slot, and expect null.
Unit* World2BossBehavior::GetFist(FistSide side) const {
    const Fist& fist = side == FistSide::LEFT ? fist1 : fist2;
    return fist.unit != nullptr && fist.unit->id == fist.id && fist.unit->unitState ? fist.unit : nullptr;
}

UnitElement World2BossBehavior::CurrentColor() const {
    return currentMainColor >= 0 && currentMainColor < static_cast<int>(colors.size())
               ? colors[static_cast<size_t>(currentMainColor)]
               : UnitElement::NONE;
}

// Redraws until the index differs from the current one. It compares places in the list, not
// elements: with RED, GREEN, RED a step from 0 to 2 shows red again. The first call starts from
// -1, so its first draw stands.
void World2BossBehavior::ChooseRandomColor() {
    const int count = static_cast<int>(colors.size());
    // With one element there is no other to change to: it stays, rather than drawing for ever.
    if (count == 0 || (count == 1 && currentMainColor == 0)) {
        return;
    }
    int drawn = currentMainColor;
    while (drawn == currentMainColor) {
        drawn = myBoard.GetGameRandom().Next(0, count);
    }
    currentMainColor = drawn;
    ShowColor();
}

void World2BossBehavior::ShowColor() {
    if (parentUnit.IsDying()) {
        return;
    }
    // The old effect is stopped by its remembered name, because CurrentColor already gives the new
    // element here.
    if (!currentBellyEffect.empty()) {
        parentUnit.view->StopEffect(currentBellyEffect, kBellyEffectStopDelay);
    }
    const std::string* effect = nullptr;
    switch (CurrentColor()) {
        case UnitElement::RED:
            effect = &definition.redBellyEffect;
            break;
        case UnitElement::GREEN:
            effect = &definition.greenBellyEffect;
            break;
        case UnitElement::YELLOW:
            effect = &definition.yellowBellyEffect;
            break;
        case UnitElement::PURPLE:
            effect = &definition.purpleBellyEffect;
            break;
        default:
            break;
    }
    if (effect != nullptr) {
        parentUnit.view->TriggerEffect(*effect, EffectType::Singleton);
        currentBellyEffect = *effect;
    }
}

// Places a fist and decides when it starts to act. Before the boss's start delay is over, it waits
// for StepStartTurn to wake both fists. After that it begins its own count if fistStartDelay is
// above 0, and otherwise acts at once.
void World2BossBehavior::SpawnFist(FistSide side) {
    const bool left = side == FistSide::LEFT;
    const UnitType* type = left ? definition.leftFistUnit : definition.rightFistUnit;
    const Vector2i offset = left ? Vector2i{definition.leftFistOffsetX, definition.leftFistOffsetY}
                                 : Vector2i{definition.rightFistOffsetX, definition.rightFistOffsetY};
    const Vector2i cell = parentUnit.GetPosition() + offset;
    // Whatever stands on the four cells is removed to make room for the fist. Cells off the board
    // are skipped, since an offset can reach past the edge.
    for (const Vector2i part : {Vector2i{0, 0}, Vector2i{1, 0}, Vector2i{0, 1}, Vector2i{1, 1}}) {
        if (myBoard.Contains(cell + part)) {
            myBoard.RemoveUnit(myBoard.GetUnit(cell + part), false);
        }
    }
    if (type == nullptr) {
        return;
    }
    Unit* fist = myBoard.SpawnUnit(cell, *type, UnitForm::Large2x2);
    if (fist == nullptr) {
        return;
    }
    // The slot must be filled before ActivateFist is called below, which finds the fist through
    // GetFist.
    Slot(side) = {fist, fist->id};
    if (auto* hitBox = fist->GetBehavior<HitBoxBehavior>()) {
        hitBox->SetTarget(this);
        hitBox->SetSourceName(BossUtil::HashName(left ? kLeftFistName : kRightFistName));
    }

    if (fistStartDelay > 0 && turnCounter >= startDelay) {
        StartFistCount(side);
        BossUtil::SetSkill(*fist, nullptr, -1);
        fist->SetAttackDelay(fistStartDelay);
    } else if (turnCounter >= startDelay) {
        ActivateFist(side);
    } else {
        BossUtil::SetSkill(*fist, nullptr, -1);
        // With startDelay 3, a fist placed while turnCounter is 1 gets a delay of 2 and is woken
        // when the counter reaches 3.
        fist->SetAttackDelay(startDelay - turnCounter);
    }
}

void World2BossBehavior::StartFistCount(FistSide side) {
    if (side == FistSide::LEFT) {
        countLeftFistTurns = true;
        leftFistTurnCounter = 0;
    } else {
        countRightFistTurns = true;
        rightFistTurnCounter = 0;
    }
}

// Turns a placed fist into an acting one by giving it its side's move pattern and the main skill.
// A missing, dead or dying fist is passed over, so callers need no check of their own.
void World2BossBehavior::ActivateFist(FistSide side) {
    Unit* fist = GetFist(side);
    if (fist == nullptr || fist->IsDead() || fist->IsDying()) {
        return;
    }
    if (auto* move = fist->GetBehavior<MoveBehavior>()) {
        move->SetMoves(side == FistSide::LEFT ? definition.leftFistMovePattern : definition.rightFistMovePattern);
    }
    BossUtil::SetSkill(*fist, definition.fistMainSkill, -1);
}

void World2BossBehavior::OnSpawnedAndStill() {
    SpawnFist(FistSide::LEFT);
    SpawnFist(FistSide::RIGHT);
}

// Gives the boss skill1 at the first turn start after the rage set in, then drops the flag so that
// later turns do not set it again.
void World2BossBehavior::PreStepStartTurn() {
    if (setRageModeSkillNextTurn) {
        BossUtil::SetSkill(parentUnit, definition.skill1, 1);
        setRageModeSkillNextTurn = false;
    }
}

void World2BossBehavior::StepStartTurn() {
    // A start delay of 0 is left out because SpawnFist has dealt with it: waking the fists here on
    // turn 0 would cut short a count of fistStartDelay.
    if (startDelay > 0 && turnCounter == startDelay) {
        ActivateFist(FistSide::LEFT);
        ActivateFist(FistSide::RIGHT);
    }
    // StepEndTurn raises the counter in the same call that respawns a fist. With fistStartDelay 2
    // it is 1 at once and 2 at the end of the next turn, and the fist wakes at the start of the
    // turn after.
    if (countLeftFistTurns && leftFistTurnCounter == fistStartDelay) {
        ActivateFist(FistSide::LEFT);
        countLeftFistTurns = false;
        leftFistTurnCounter = 0;
    }
    if (countRightFistTurns && rightFistTurnCounter == fistStartDelay) {
        ActivateFist(FistSide::RIGHT);
        countRightFistTurns = false;
        rightFistTurnCounter = 0;
    }
    // The color changes here and not in Damage, so all hits within one turn are judged against the
    // same color.
    if (wasHitWithColor) {
        ChooseRandomColor();
        wasHitWithColor = false;
    }
    for (const FistSide side : {FistSide::LEFT, FistSide::RIGHT}) {
        Unit* fist = GetFist(side);
        if (fist == nullptr || fist->IsDead()) {
            continue;
        }
        const auto& skills = fist->GetSkills(AttackTrigger::AfterAttackDelay);
        // The pose follows the skill the fist holds now; a fist with no such skill keeps its last
        // pose.
        if (!skills.empty()) {
            const bool alternative =
                definition.fistAlternativeSkill != nullptr && skills.front()->id == definition.fistAlternativeSkill->id;
            fist->view->SetBool(kAlternativeAttackAnimation, alternative);
        }
    }
}

// The marker is removed by the first cell of the area, the same cell StepEndTurn gave to
// AddTarget. Emptying the list makes a second call do nothing.
void World2BossBehavior::ClearAlternativeTarget(FistSide side) {
    std::vector<Vector2i>& positions = AlternativePositions(side);
    if (!positions.empty()) {
        ViewEvents::RemoveTarget(positions.front(), Side::Player);
        positions.clear();
    }
}

// Gives no result when the boss is dead or dying, or when the hit names a fist that is gone. Fist
// hits go to that unit's own damage handling; all others are body hits and come off the board's
// hit points. The caller's damageProperties can change, as a weak-spot hit marks them as a crit.
std::optional<AttackResult> World2BossBehavior::Damage(DamageProperties& damageProperties, int source) {
    if (parentUnit.IsDead() || parentUnit.IsDying()) {
        return std::nullopt;
    }

    AttackResult result;
    const bool fromLeft = source == BossUtil::HashName(kLeftFistName);
    const bool fromRight = source == BossUtil::HashName(kRightFistName);
    if (fromLeft || fromRight) {
        const FistSide side = fromLeft ? FistSide::LEFT : FistSide::RIGHT;
        Unit* fist = GetFist(side);
        if (fist == nullptr) {
            return std::nullopt;
        }
        result = fist->DefaultDamage(damageProperties);
        if (fist->GetStrength() < 1) {
            if (auto* move = fist->GetBehavior<MoveBehavior>()) {
                move->RemoveTarget(false);
            }
            // The marker must not outlive its fist. Emptying the slot lets StepEndTurn count this
            // very turn toward the respawn.
            ClearAlternativeTarget(side);
            Slot(side) = {};
        }
    } else {
        const Vector2i impact = damageProperties.pointOfImpact;
        // A wide attacker strikes with its whole width: impact column 3 and size 2 test columns 3
        // and 4. A width below 1 counts as 1, so the impact column is tested in any case.
        const int width = std::max(1, damageProperties.source.size.x);
        bool onWeakSpot = false;
        for (int x = impact.x; x < impact.x + width && !onWeakSpot; ++x) {
            onWeakSpot = std::ranges::find(definition.weakspotPositions, x) != definition.weakspotPositions.end();
        }
        const bool weakSpotHit =
            currentMainColor >= 0 && damageProperties.source.unitElement == CurrentColor() && onWeakSpot;
        // Must come before the AttackResult is built, which is worked out from these properties.
        if (weakSpotHit) {
            damageProperties.SetCrit();
        }
        result = AttackResult(damageProperties, &parentUnit.RequireState(), myBoard.GetGameRandom(), kBodyDamageCap);
        if (!weakSpotHit) {
            result.isCrit = false;
            // The blocked part is rounded up: 5 damage at a block of 0.5 gives 3 blocked and 2
            // dealt.
            result.blockedDamage =
                static_cast<int>(std::ceil(definition.damageBlock * static_cast<float>(result.damage)));
            result.damage -= result.blockedDamage;
            myBoard.DealDamage(result, true);
        } else {
            myBoard.DealDamage(result, true);
            wasHitWithColor = true;
            parentUnit.view->TriggerAnimation(kWeakspotAnimation);
        }
        if (myBoard.GetHp() < 1) {
            parentUnit.Kill();
            for (const FistSide side : {FistSide::LEFT, FistSide::RIGHT}) {
                if (Unit* fist = GetFist(side)) {
                    fist->Kill();
                }
                Slot(side) = {};
            }
        }
    }

    // This check follows fist hits as well as body hits. A turnsUntilPhase2 above 0 leaves the
    // rage to StepEndTurn instead.
    if (!rageMode && turnsUntilPhase2 == 0 && myBoard.GetHp() <= rageModeHP) {
        BecomeEnraged();
    }
    return result;
}

void World2BossBehavior::BecomeEnraged() {
    setRageModeSkillNextTurn = true;
    parentUnit.view->SetUnitStatusActive(true);
    parentUnit.view->TriggerEffect(definition.rageModeEffect, EffectType::OneShot);
    parentUnit.view->SetBool(kRageModeAnimation, true);
    rageMode = true;
}

// Lists the cells row by row from the corner with the lowest coordinates: corner (2,3) and size
// 2x2 give (2,3), (3,3), (2,4), (3,4). The markers rely on that corner being first.
std::vector<Vector2i> World2BossBehavior::RandomAttackArea(int sizeX, int sizeY) {
    const int x0 = myBoard.GetGameRandom().Next(0, myBoard.size().x - sizeX);
    const int y0 = myBoard.GetGameRandom().Next(0, myBoard.size().y - sizeY);
    std::vector<Vector2i> cells;
    for (int row = 0; row < sizeY; ++row) {
        for (int column = 0; column < sizeX; ++column) {
            cells.push_back({x0 + column, y0 + row});
        }
    }
    return cells;
}

void World2BossBehavior::StepEndTurn() {
    // The test comes before the count. With fistRespawnTurns 2, a fist broken in turn 5 raises the
    // counter to 1 and 2 at the ends of turns 5 and 6, and is back at the end of turn 7.
    if (GetFist(FistSide::LEFT) == nullptr && turnsSinceLeftFistKilled >= definition.fistRespawnTurns) {
        SpawnFist(FistSide::LEFT);
        turnsSinceLeftFistKilled = 0;
    }
    if (GetFist(FistSide::RIGHT) == nullptr && turnsSinceRightFistKilled >= definition.fistRespawnTurns) {
        SpawnFist(FistSide::RIGHT);
        turnsSinceRightFistKilled = 0;
    }
    if (GetFist(FistSide::LEFT) == nullptr) {
        ++turnsSinceLeftFistKilled;
    }
    if (GetFist(FistSide::RIGHT) == nullptr) {
        ++turnsSinceRightFistKilled;
    }

    if (rageMode) {
        for (const FistSide side : {FistSide::LEFT, FistSide::RIGHT}) {
            Unit* fist = GetFist(side);
            if (fist == nullptr) {
                continue;
            }
            // The draw is below 100, so a probability of 70 takes the main attack on 0 to 69.
            const bool main = myBoard.GetGameRandom().Next(100) < definition.mainFistSkillProbability;
            const SkillDefinition* skill = main ? definition.fistMainSkill : definition.fistAlternativeSkill;
            BossUtil::SetSkill(*fist, skill, -1);
            // The last marker goes whichever attack was drawn, so a fist has at most one on show.
            ClearAlternativeTarget(side);
            if (skill == definition.fistAlternativeSkill) {
                std::vector<Vector2i> area = RandomAttackArea(kFistSize.x, kFistSize.y);
                AlternativePositions(side) = area;
                fist->SetOverrideTargets(ShareCells(area), AttackTrigger::AfterAttackDelay);
                ViewEvents::AddTarget(TargetType::AttackTarget, area.front(), kFistSize, Side::Player);
            }
        }
    }

    ++turnCounter;
    if (countLeftFistTurns) {
        ++leftFistTurnCounter;
    }
    if (countRightFistTurns) {
        ++rightFistTurnCounter;
    }
    // With turnsUntilPhase2 5 the rage sets in at the fifth turn end. The fist draw above has
    // already been passed by then, so the fists first choose between attacks one turn end later.
    if (!rageMode && turnsUntilPhase2 > 0 && turnCounter >= turnsUntilPhase2) {
        BecomeEnraged();
    }
}

}  // namespace grix
