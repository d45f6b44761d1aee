/*
 * Casts skills in answer to what happens to a unit: a hit, a death, a fusion, a form, a turn step
 * or a named event. The behaviours test their conditions first, then work out the values and
 * targets of the cast and hand it to the board's skill helper or to the unit. Some state lives
 * between calls, such as the casts made this turn, the step of an arrow pattern and the casters
 * already answered, and the turn steps advance or reset it.
 */
#include <algorithm>

#include "battle/behaviors/attacks/LineBlasterBehavior.h"
#include "battle/behaviors/attacks/PetrifyBehavior.h"
#include "battle/behaviors/attacks/ReflectSkillBehavior.h"
#include "battle/behaviors/attacks/TriggerSkillBehavior.h"
#include "battle/board/Board.h"
#include "battle/definitions/UnitRules.h"
#include "battle/definitions/skills/SkillData.h"
#include "battle/flow/GameEvents.h"
#include "battle/skills/Skill.h"
#include "battle/skills/SkillHelper.h"
#include "battle/skills/SkillInstance.h"
#include "battle/units/Unit.h"
#include "core/collections/CollectionExtensions.h"

namespace grix {

namespace {

/// Without a cap by the ability, a reflection is at most this strong.
constexpr int kReflectCap = 999;
/// The placement key of a line blaster that does not belong to its pattern.
constexpr std::string_view kStartDirectionKey = "Start Direction";
constexpr std::string_view kNofUnitsToPetrifyKey = "Nof Units To Petrify";
constexpr std::string_view kSwitchArrowsEffect = "CT_SwitchArrows";
constexpr int kDefaultDirectionDigit = 8;
/// The arrows in the order in which they fire.
constexpr BoardDirection kArrowDirections[] = {BoardDirection::Forward, BoardDirection::Left, BoardDirection::Back,
                                               BoardDirection::Right};

/// How far the start arrows are turned for a direction digit of the pattern.
int GetRotation(int digit) {
    switch (digit) {
        case 2:
            return 2;
        case 4:
            return 3;
        case 6:
            return 1;
        default:
            return 0;
    }
}

int GetRotation(BoardDirection direction) {
    switch (direction) {
        case BoardDirection::Left:
            return 1;
        case BoardDirection::Back:
            return 2;
        case BoardDirection::Right:
            return 3;
        default:
            return 0;
    }
}

// Each place takes the arrow that stands `rotation` places further on. With the forward arrow
// alone lit and a rotation of 1, place 3 reads (3 + 1) % 4 = 0, so the right arrow is lit.
LineBlasterBehavior::Arrows Rotate(const LineBlasterBehavior::Arrows& arrows, int rotation) {
    LineBlasterBehavior::Arrows rotated{};
    for (size_t i = 0; i < rotated.size(); ++i) {
        rotated[i] = arrows[(i + static_cast<size_t>(rotation)) % arrows.size()];
    }
    return rotated;
}

}  // namespace

TriggerSkillBehavior::TriggerSkillBehavior(Definition populated, Unit& unit, GameEvents& gameEvents)
    : DefinedBehavior(std::move(populated), unit), gameEvents(gameEvents) {
    gameEvents.onVictory.Subscribe(this, &TriggerSkillBehavior::OnVictory);
}

void TriggerSkillBehavior::Destroy() {
    gameEvents.onVictory.Unsubscribe(this, &TriggerSkillBehavior::OnVictory);
}

// The conditions are tested before the cast is counted, so a refused cast does not use up the
// limit for the turn. After a victory nothing is cast any more.
void TriggerSkillBehavior::CreateAttack(int damage) {
    if (gameEnded || definition.skill == nullptr) {
        return;
    }
    const bool playerSide = parentUnit.GetSide() == Side::Player;
    if (playerSide ? !definition.playerSide : !definition.enemySide) {
        return;
    }
    if (definition.onlyWhenMatched && !parentUnit.IsChargingAttack()) {
        return;
    }
    const UnitState& state = parentUnit.RequireState();
    if (!definition.triggerOnlyOnRanks.empty() && !Contains(definition.triggerOnlyOnRanks, state.rank)) {
        return;
    }

    // The designed rank stands only if neither unit rank is asked for, and then there are no
    // ability stats either. If both are asked for, the spell rank is taken.
    int skillRank = std::max(definition.rank, 0);
    std::optional<UnitAbilityStats> skillStats;
    int abilityLevel = 0;
    if (definition.useUnitSpellRank || definition.useUnitAttackRank) {
        const UnitAbility ability = definition.useUnitSpellRank ? UnitAbility::Spell : UnitAbility::Attack;
        skillRank = ability == UnitAbility::Spell ? UnitCalculator::GetSpellRank(state.rank, definition.skill)
                                                  : UnitCalculator::GetAttackRank(state.rank, definition.skill);
        skillStats = parentUnit.GetAbilityStats(ability);
        abilityLevel = parentUnit.GetAbilityLevel(ability);
    }

    // Without ability stats to read, the designed limit stands.
    const int limit = definition.evolveMaxTimesPerTurn && skillStats ? skillStats->evolve : definition.maxTimesPerTurn;
    // With a limit of 2 the third trigger in a turn ends here. An evolve stat of 0 means no limit,
    // just as a designed 0 does.
    if (limit >= 1 && triggeredThisTurn >= limit) {
        return;
    }
    ++triggeredThisTurn;

    Board& board = parentUnit.board;
    // A form trigger takes the longer way below even without overrideStats.
    if (!definition.overrideStats && !definition.triggerOnUnitForm) {
        board.skillHelper.CreateSkill(*definition.skill, parentUnit, skillRank, nullptr, skillStats, abilityLevel, -1);
        return;
    }

    int strength = std::max(definition.strength, 0);
    int spellPower = std::max(definition.spellpower, 0);
    if (definition.useUnitStrength || definition.useUnitSpellPower) {
        // On a form trigger the stats are worked out for the column form at the unit's level,
        // whichever form the unit took.
        const SecuredUnitStats stats =
            definition.triggerOnUnitForm
                ? UnitState(*state.unit, UnitForm::Column, state.level, parentUnit.unitConfig.get()).stats
                : state.stats;
        strength = definition.useUnitStrength ? stats.strength : strength;
        spellPower = definition.useUnitSpellPower ? stats.spellPower : spellPower;
    }
    // The unit's own stat goes before the damage, and the damage before the designed value.
    if (!definition.useUnitStrength && definition.setDamageAsStrength) {
        strength = damage;
    }
    if (!definition.useUnitSpellPower && definition.setDamageAsSpellpower) {
        spellPower = damage;
    }
    // The default of -100 becomes 0 here. The unit's crit chance comes from its current state,
    // even on a form trigger.
    const int critChance = definition.useUnitCrit ? state.stats.critChance : std::max(definition.critChance, 0);

    auto skillData = std::make_shared<SkillData>(definition.skill, skillRank, skillStats, abilityLevel, -1);
    board.skillHelper.CreateSkill(std::move(skillData), SkillProperties(parentUnit, strength, spellPower, critChance,
                                                                        skillRank, skillStats, abilityLevel, -1));
}

// Casts with the damage as it stands at this call and gives no result of its own, unlike
// LineBlasterBehavior::Damage().
std::optional<AttackResult> TriggerSkillBehavior::Damage(DamageProperties& damageProperties, int /*source*/) {
    if (definition.triggerOnDamage) {
        CreateAttack(damageProperties.damage);
    }
    return std::nullopt;
}

void TriggerSkillBehavior::OnKilled() {
    if (definition.triggerOnDeath) {
        CreateAttack(-1);
    }
}

void TriggerSkillBehavior::OnFuse() {
    if (definition.triggerOnFuse) {
        CreateAttack(-1);
    }
}

void TriggerSkillBehavior::OnEvent(std::string_view eventName) {
    if (eventName == definition.triggerEvent) {
        CreateAttack(-1);
    }
}

bool TriggerSkillBehavior::CastsInForm(UnitForm form) const {
    switch (form) {
        case UnitForm::Wall:
            return definition.wallForm;
        case UnitForm::Column:
            return definition.columnForm;
        case UnitForm::TorL:
            return definition.TorLForm;
        case UnitForm::Large2x2:
            return definition.Large2x2Form;
        default:
            return false;
    }
}

void TriggerSkillBehavior::OnSetForm(UnitForm form, const UnitState* /*oldState*/, UnitState& /*newState*/) {
    if (definition.triggerOnUnitForm && CastsInForm(form)) {
        CreateAttack(-1);
    }
}

// The count is reset before the cast, which therefore belongs to the new turn. `turns` goes up
// last: with waitTurns 2 the first two steps see 0 and 1 and do nothing, the third casts, and so
// does each later one.
void TriggerSkillBehavior::StepStartTurn() {
    triggeredThisTurn = 0;
    if (definition.triggerOnStartTurn && turns >= definition.waitTurns) {
        CreateAttack(-1);
    }
    ++turns;
}

// currentArrows copies startArrows, which works because the header declares startArrows first and
// members are built in that order.
LineBlasterBehavior::LineBlasterBehavior(Definition populated, Unit& unit)
    : DefinedBehavior(std::move(populated), unit),
      startArrows{definition.forwardArrow, definition.leftArrow, definition.backArrow, definition.rightArrow},
      currentArrows(startArrows),
      arrowEffects{definition.forwardEffect, definition.leftEffect, definition.backEffect, definition.rightEffect},
      unlitArrowEffects{definition.unlitForwardEffect, definition.unlitLeftEffect, definition.unlitBackEffect,
                        definition.unlitRightEffect} {}

void LineBlasterBehavior::OnUnitInit() {
    // Each whole number of the placement except the start direction is one step of the pattern, in
    // the order in which the map yields them.
    for (const auto& [key, digit] : parentUnit.instanceData.GetInts()) {
        if (key != kStartDirectionKey) {
            moves.push_back(digit);
        }
    }

    const OrderedMap<std::string, bool> bools = parentUnit.instanceData.GetBools();
    const char* arrowKeys[] = {"Forward Arrow", "Left Arrow", "Back Arrow", "Right Arrow"};
    for (size_t i = 0; i < startArrows.size(); ++i) {
        SetFromInstanceDataIfAvailable(bools, std::string(arrowKeys[i]), startArrows[i]);
    }
    currentArrows = startArrows;

    // From here on the pattern has at least one step, which moves.front() and the modulo in
    // StepEndTurn() need.
    if (moves.empty()) {
        moves.push_back(kDefaultDirectionDigit);
    }
    SetDirection(moves.front());
    ShowUnlitArrows();
}

// A digit that is not listed keeps the direction the unit already has.
void LineBlasterBehavior::SetDirection(int digit) {
    switch (digit) {
        case 2:
            direction = BoardDirection::Back;
            break;
        case 4:
            direction = BoardDirection::Right;
            break;
        case 6:
            direction = BoardDirection::Left;
            break;
        case 8:
            direction = BoardDirection::Forward;
            break;
        default:
            break;
    }
    parentUnit.SetAttackDirection(direction);
    // Turned from the start arrows, not from the current ones, so turns do not add up: a 6 after a
    // 6 gives the same arrows again.
    currentArrows = Rotate(startArrows, GetRotation(direction));

    // Each effect is stopped first, lit or not, so that an arrow of the previous direction goes
    // out.
    for (size_t i = 0; i < arrowEffects.size(); ++i) {
        parentUnit.view->StopEffect(arrowEffects[i], 0);
        if (currentArrows[i]) {
            parentUnit.view->TriggerEffect(arrowEffects[i], EffectType::Singleton);
        }
    }
}

// Collects the arrows that are lit at some step of the pattern. With the forward arrow alone and
// the digits 8 and 6, these are forward and right, and both get their unlit effect.
void LineBlasterBehavior::ShowUnlitArrows() {
    Arrows anyLit{};
    for (const int digit : moves) {
        const Arrows rotated = Rotate(startArrows, GetRotation(digit));
        for (size_t i = 0; i < anyLit.size(); ++i) {
            anyLit[i] = anyLit[i] || rotated[i];
        }
    }
    for (size_t i = 0; i < anyLit.size(); ++i) {
        if (anyLit[i]) {
            parentUnit.view->TriggerEffect(unlitArrowEffects[i], EffectType::Singleton);
        }
    }
}

void LineBlasterBehavior::StepEndTurn() {
    // The flag falls at the next start of a turn, so a new unit keeps its first direction through
    // the end of the turn in which it was made.
    if (spawnedThisTurn || moves.empty()) {
        return;
    }

    // The pattern starts over after its last step: with 3 moves, step 2 is followed by (2 + 1) % 3
    // = 0.
    currentMove = (currentMove + 1) % static_cast<int>(moves.size());
    SetDirection(moves[static_cast<size_t>(currentMove)]);
    parentUnit.view->TriggerEffect(std::string(kSwitchArrowsEffect), EffectType::OneShot);
}

// The damage is dealt first, since only then is it known whether the unit dies. The skill goes out
// from here and not from OnKilled(), which just stops the effects.
std::optional<AttackResult> LineBlasterBehavior::Damage(DamageProperties& damageProperties, int /*source*/) {
    const AttackResult result = parentUnit.DefaultDamage(damageProperties);
    if (parentUnit.IsDead() || parentUnit.IsDying()) {
        Fire();
    }
    return result;
}

void LineBlasterBehavior::Fire() {
    if (definition.skill == nullptr) {
        return;
    }

    // The arrows share one skill data, but each cast moves its properties away, so those are built
    // anew inside the loop. Index i means the same direction in currentArrows and
    // kArrowDirections.
    auto skillData = std::make_shared<SkillData>(definition.skill, 0, std::nullopt, 0, -1);
    for (size_t i = 0; i < currentArrows.size(); ++i) {
        if (!currentArrows[i]) {
            continue;
        }
        SkillProperties properties(parentUnit, parentUnit.GetStrength(), parentUnit.GetSpellPower(), 0, 0, std::nullopt,
                                   0, -1);
        properties.direction = kArrowDirections[i];
        parentUnit.board.skillHelper.CreateSkill(skillData, std::move(properties));
    }
}

void LineBlasterBehavior::OnKilled() {
    for (size_t i = 0; i < arrowEffects.size(); ++i) {
        parentUnit.view->StopEffect(arrowEffects[i], 0);
        parentUnit.view->StopEffect(unlitArrowEffects[i], 0);
    }
}

void PetrifyBehavior::OnUnitInit() {
    SetFromInstanceDataIfAvailable(parentUnit.instanceData.GetInts(), std::string(kNofUnitsToPetrifyKey),
                                   definition.nofUnitsToPetrify);
}

bool PetrifyBehavior::IsExcluded(const Unit& unit) const {
    return !definition.excludeUnitList.empty() && Contains(definition.excludeUnitList, unit.type);
}

// Walks each column from row 0 and takes at most one unit from it. Empty cells, walls, charging
// units and excluded types are passed over. So is a unit already found in an earlier column, and
// the search goes on behind it.
std::vector<Unit*> PetrifyBehavior::FindCandidates() const {
    const Board& board = parentUnit.otherBoard;
    std::vector<Unit*> candidates;
    for (int x = 0; x < board.size().x; ++x) {
        for (int y = 0; y < board.size().y; ++y) {
            Unit* unit = board.GetUnit(x, y);
            if (unit == nullptr || !unit->unitState || unit->unitState->form == UnitForm::Wall ||
                Contains(candidates, unit) || unit->IsChargingAttack() || IsExcluded(*unit)) {
                continue;
            }
            // A dying or dead unit is not taken but still ends its column, so the units behind it
            // stay covered.
            if (!unit->IsDying() && !unit->IsDead()) {
                candidates.push_back(unit);
            }
            break;
        }
    }
    return candidates;
}

void PetrifyBehavior::OnEvent(std::string_view eventName) {
    if (eventName != definition.petrifyEvent || definition.petrifySkill == nullptr) {
        return;
    }

    std::vector<Unit*> candidates = FindCandidates();
    // Each draw takes its unit off the list, so none is chosen twice: a count of 3 with two
    // candidates gives two casts.
    for (int i = 0; i < definition.nofUnitsToPetrify && !candidates.empty(); ++i) {
        const auto index = static_cast<size_t>(parentUnit.GetGameRandom().Next(static_cast<int>(candidates.size())));
        const Vector2i cell = candidates[index]->GetPosition();
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
        parentUnit.UseSkill(*definition.petrifySkill, 0, ShareCells({cell}), true, -1, UnitElement::NONE);
    }
}

bool ReflectSkillBehavior::MayReflect(const SkillInstance& skillInstance, const Unit* caster) const {
    const UnitAbility ability = definition.useStatsFromAbility;
    if (!parentUnit.unitState || parentUnit.GetUnitRankForAbility(ability) < definition.minUnitRank) {
        return false;
    }
    if (!parentUnit.IsChargingAttack() || parentUnit.IsAttackingBecauseColorBomb() ||
        Contains(reflectedSkillFromUnits, caster)) {
        return false;
    }
    if (definition.onlyIfSurvived && (parentUnit.IsDead() || parentUnit.IsDying())) {
        return false;
    }
    // The null test has to stand before the calls on the caster in the same condition.
    if (caster == nullptr || caster->GetSide() == parentUnit.GetSide() || caster->IsAttackingAndWillDieAfter()) {
        return false;
    }
    if (definition.onlyTargeted && !skillInstance.MovesAsTargetedProjectile()) {
        return false;
    }
    const SkillTargetingData* targeting = skillInstance.skillData.targeting;
    // A skill without targeting data counts as not drawn to taunt.
    return !definition.onlyIfSkillIsDrawnToTaunt || (targeting != nullptr && targeting->filter.isDrawnToTaunt);
}

// Sends the data of the incoming skill back from this unit, with capped values, at the cell the
// skill came from.
void ReflectSkillBehavior::WasHitBySkill(SkillInstance& skillInstance) {
    const SkillProperties& incoming = skillInstance.properties;
    Unit* caster = incoming.source;
    if (!MayReflect(skillInstance, caster)) {
        return;
    }

    const UnitAbilityStats abilityStats = parentUnit.GetAbilityStats(definition.useStatsFromAbility);
    const int cap = definition.capWithAbilityPower ? abilityStats.power : kReflectCap;
    // With capWithAbilityPower set, a power of 0 means no reflection, and the caster is not noted
    // as answered.
    if (cap < 1) {
        return;
    }

    std::optional<UnitAbilityStats> stats = incoming.startSkillStats;
    if (stats) {
        // Power and evolve are each cut to the cap, and the roll to what is then left. A cap of 10
        // with power 8, evolve 3 and roll 5 gives a roll of min(5, 10 - 8) = 2, so power and roll
        // together stay within 10.
        stats->power = std::min(stats->power, cap);
        stats->evolve = std::min(stats->evolve, cap);
        stats->roll = std::max(0, std::min(stats->roll, cap - std::max(stats->power, stats->evolve)));
    }

    SkillProperties properties(parentUnit, std::min(cap, incoming.startStrength),
                               std::min(cap, incoming.startSpellPower), 0, 0, stats, 0, -1);
    properties.skipBaseline = caster != caster->board.heroUnit.get();
    properties.forceSingleSplit = true;
    properties.overrideTargets = ShareCells({incoming.sourcePosition});
    parentUnit.UseSkill(skillInstance.skill.data, std::move(properties), false, true);

    // MayReflect() refuses this caster from now on, until the next turn step clears the list.
    reflectedSkillFromUnits.push_back(caster);
    if (definition.addEvolveStrength) {
        parentUnit.AddStrength(abilityStats.evolve, {.quick = true});
    }
    if (!definition.animationTrigger.empty()) {
        parentUnit.view->TriggerAnimation(definition.animationTrigger);
    }
}

}  // namespace grix
