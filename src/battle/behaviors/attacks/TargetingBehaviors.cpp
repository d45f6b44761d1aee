/*
 * Picks the cells that attacks aim at, and sets a unit's skill, number plate and ethereal state.
 * The volcano keeps a block of cells on the enemy board: it draws a corner, fills the list, turns
 * the unit, drops the list once the attack is done and draws again at the end of the turn. The
 * first cell of that list also places the hint on the board, so a hint has to go before its list
 * is cleared. The other behaviours react to single calls, and the count of used target slices
 * lives on the board, not in the unit.
 */
#include <algorithm>
#include <cmath>

#include "battle/behaviors/attacks/OverrideSkillTargetsBehavior.h"
#include "battle/behaviors/attacks/SetEtherealBehavior.h"
#include "battle/behaviors/attacks/SetSkillBehavior.h"
#include "battle/behaviors/attacks/VolcanoBehavior.h"
#include "battle/board/Board.h"
#include "battle/board/CoordinateConverter.h"
#include "battle/definitions/UnitRules.h"
#include "battle/definitions/UnitType.h"
#include "battle/flow/GameEvents.h"
#include "battle/flow/ViewEvents.h"
#include "battle/skills/Skill.h"
#include "battle/skills/SkillHelper.h"
#include "battle/units/Unit.h"
#include "core/collections/CollectionExtensions.h"

namespace grix {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kHalfTurn = 180;

// Placement keys of a volcano
constexpr const char* kAoeXKey = "Aoex";
constexpr const char* kAoeYKey = "Aoey";
constexpr std::string_view kAllowedRowsPrefix = "Allowed Rows_";
constexpr std::string_view kAllowedColumnsPrefix = "Allowed Columns_";
constexpr const char* kFirstAllowedRowKey = "Allowed Rows_0";
constexpr const char* kFirstAllowedColumnKey = "Allowed Columns_0";

bool Allows(const std::vector<int>& allowed, int value) {
    return allowed.empty() || Contains(allowed, value);
}

}  // namespace

// The first area is drawn here from the designed values, before OnUnitInit() has read the
// placement. hideWhileEthereal is fixed here too: a unit that starts solid hides its hint while
// ethereal, one that starts ethereal keeps it.
VolcanoBehavior::VolcanoBehavior(Definition populated, Unit& unit, GameEvents& gameEvents)
    : DefinedBehavior(std::move(populated), unit),
      enemyBoard(unit.otherBoard),
      myBoard(unit.board),
      gameEvents(gameEvents),
      aoe(definition.aoeX, definition.aoeY),
      allowedRows(definition.allowedRows),
      allowedColumns(definition.allowedColumns),
      hideWhileEthereal(!unit.IsEthereal()) {
    // If the list was empty, the unit's own column becomes the one column allowed; otherwise it is
    // one more choice.
    if (definition.sameColumn) {
        allowedColumns.push_back(unit.GetPosition().x);
    }
    unit.view->OverrideResetRotation(true);
    gameEvents.onStable.Subscribe(this, &VolcanoBehavior::OnBoardStable);
    SetTarget();
}

void VolcanoBehavior::OnUnitInit() {
    // The first area is chosen already: these keys count from the second on.
    const OrderedMap<std::string, int> ints = parentUnit.instanceData.GetInts();
    SetFromInstanceDataIfAvailable(ints, kAoeXKey, aoe.x);
    SetFromInstanceDataIfAvailable(ints, kAoeYKey, aoe.y);
    // A key for entry 0 means that the placement brings its own list, so the designed one is
    // dropped, for columns with the unit's own column. This comes before the loop, whose new
    // entries would otherwise be cleared.
    if (ints.contains(kFirstAllowedRowKey)) {
        allowedRows.clear();
    }
    if (ints.contains(kFirstAllowedColumnKey)) {
        allowedColumns.clear();
    }
    for (const auto& [key, value] : ints) {
        if (key.starts_with(kAllowedRowsPrefix)) {
            allowedRows.push_back(value);
        } else if (key.starts_with(kAllowedColumnsPrefix)) {
            allowedColumns.push_back(value);
        }
    }
}

void VolcanoBehavior::Destroy() {
    gameEvents.onStable.Unsubscribe(this, &VolcanoBehavior::OnBoardStable);
    RemoveHint();
}

// RemoveHint() finds the hint by the first cell of the old list, so it has to run before the
// clear. If no corner is allowed the list stays empty, and FixedUpdate() then shows no hint.
void VolcanoBehavior::SetTarget() {
    RemoveHint();
    const bool drawnToTaunt = definition.isDrawnToTaunt && enemyBoard.TaunterExists();
    const std::optional<Vector2i> corner = drawnToTaunt ? ChooseTauntedCorner() : ChooseCorner();
    currentTargets->clear();
    if (!corner) {
        return;
    }
    FillArea(*corner);
    TurnTowardsArea();
}

std::optional<Vector2i> VolcanoBehavior::ChooseTauntedCorner() {
    CellList cells;
    for (int x = 0; x < enemyBoard.size().x; ++x) {
        for (int y = 0; y < enemyBoard.size().y; ++y) {
            const Unit* unit = enemyBoard.GetUnit(x, y);
            if (unit != nullptr && unit->IsTaunting()) {
                cells.emplace_back(x, y);
            }
        }
    }
    if (definition.avoidStunnedTargets) {
        const auto holdsStunned = [&](Vector2i cell) { return enemyBoard.GetUnit(cell)->IsStunned(); };
        // Stunned taunters are dropped only if another one remains, so this step cannot empty the
        // list.
        if (!std::ranges::all_of(cells, holdsStunned)) {
            std::erase_if(cells, holdsStunned);
        }
    }

    Vector2i corner;
    if (!cells.empty()) {
        corner = cells[static_cast<size_t>(parentUnit.GetGameRandom().Next(static_cast<int>(cells.size())))];
    }
    // An area at the edge is moved back inside the grid.
    const Vector2i gridSize = enemyBoard.size();
    // On a grid 7 wide with an area 3 wide, a taunter at x 6 gives min(6, 4) = 4, and columns 4 to
    // 6 still cover it.
    corner.x = std::max(0, std::min(corner.x, gridSize.x - aoe.x));
    corner.y = std::max(0, std::min(corner.y, gridSize.y - aoe.y));
    return corner;
}

std::optional<Vector2i> VolcanoBehavior::ChooseCorner() {
    const Vector2i gridSize = myBoard.size();
    // On a grid 6 high with an area 2 high, the last corner row is 4, or 3 if the last row is
    // spared: the area then ends at row 4.
    const int lastRow = gridSize.y - aoe.y - (definition.allowHittingLastRow ? 0 : 1);
    CellList corners;
    for (int x = 0; x <= gridSize.x - aoe.x; ++x) {
        for (int y = 0; y <= lastRow; ++y) {
            if (Allows(allowedRows, y) && Allows(allowedColumns, x)) {
                corners.emplace_back(x, y);
            }
        }
    }

    if (definition.avoidStunnedTargets) {
        // Runs from the back so that an erase does not shift entries still to be tested. It stops
        // at one corner, so a grid full of stun still leaves something to aim at. The effect is
        // looked up at the corner cell alone.
        for (size_t i = corners.size(); i-- > 0 && corners.size() > 1;) {
            const UnitGridSlot* slot = enemyBoard.unitGrid.GetSlot(corners[i]);
            if (slot != nullptr && slot->HasTileEffectOfType(TileEffectType::Stun)) {
                corners.erase(corners.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }

    // An area larger than the grid, or no allowed corner at all: nothing to aim at.
    if (corners.empty()) {
        return std::nullopt;
    }
    return corners[static_cast<size_t>(parentUnit.GetGameRandom().Next(static_cast<int>(corners.size())))];
}

// The corner goes in first, and the hint relies on that: ShowHint() and RemoveHint() take the
// front cell as its position.
void VolcanoBehavior::FillArea(Vector2i corner) {
    for (int x = 0; x < aoe.x; ++x) {
        for (int y = 0; y < aoe.y; ++y) {
            currentTargets->push_back(corner + Vector2i(x, y));
        }
    }
}

void VolcanoBehavior::TurnTowardsArea() {
    const Fix64Vector2 from = CoordinateConverter::BoardToGame(parentUnit.GetPosition(), myBoard);
    const Fix64Vector2 to = SkillHelper::GetTargetCenter(*currentTargets, enemyBoard);
    // Angle 0 points towards smaller y. A centre 3 further in x and 3 lower in y gives atan2(3,
    // 3), which is 45 degrees; for a unit that is not on the player's side the half turn makes it
    // 225.
    const float angle = std::atan2((to.x - from.x).ToFloat(), (from.y - to.y).ToFloat()) * kDegreesPerRadian;

    parentUnit.SetOverrideTargets(currentTargets, AttackTrigger::AfterAttackDelay);
    parentUnit.view->SetRotation(myBoard.side == Side::Player ? angle : angle + kHalfTurn, true);
    if (!definition.turnSFX.empty()) {
        parentUnit.view->TriggerEffect(definition.turnSFX, EffectType::OneShot);
    }
}

void VolcanoBehavior::ShowHint() {
    showingTarget = true;
    ViewEvents::AddTarget(TargetType::AttackTarget, currentTargets->front(), aoe, enemyBoard.side);
}

void VolcanoBehavior::RemoveHint() {
    if (showingTarget && !currentTargets->empty()) {
        ViewEvents::RemoveTarget(currentTargets->front(), enemyBoard.side);
    }
    showingTarget = false;
}

void VolcanoBehavior::FixedUpdate() {
    const bool hidden =
        (definition.avoidStunnedTargets && parentUnit.IsStunned()) || (hideWhileEthereal && parentUnit.IsEthereal());
    if (hidden) {
        RemoveHint();
    } else if (!currentTargets->empty() && !showingTarget) {
        ShowHint();
    }
}

// Keeps one cell for each unit, so that a unit in several cells of the area is aimed at once;
// empty cells stay. The first cell is never a repeat, so it stays too, and RemoveHint() can still
// find the hint by it.
void VolcanoBehavior::PreAttack(SkillProperties& properties, bool /*mainAttack*/) {
    if (definition.canMultiHit) {
        return;
    }

    std::vector<const Unit*> covered;
    std::erase_if(*currentTargets, [&](Vector2i cell) {
        const Unit* unit = enemyBoard.GetUnit(cell);
        if (unit == nullptr) {
            return false;
        }
        if (Contains(covered, unit)) {
            return true;
        }
        covered.push_back(unit);
        return false;
    });
    properties.overrideTargets = currentTargets;
}

void VolcanoBehavior::OnAttackDone(Skill& /*skill*/) {
    RemoveHint();
    currentTargets->clear();
    setNewTarget = true;
}

void VolcanoBehavior::StepEndTurn() {
    if (setNewTarget) {
        setNewTarget = false;
        SetTarget();
    }
}

bool VolcanoBehavior::AreaHoldsTaunter() const {
    return std::ranges::any_of(*currentTargets, [&](Vector2i cell) {
        const Unit* unit = enemyBoard.GetUnit(cell);
        return unit != nullptr && unit->IsTaunting();
    });
}

// Aims again when a taunter stands outside the current area. An area that already holds one is
// kept, or the target would be drawn anew each time the board comes to rest.
void VolcanoBehavior::OnBoardStable(Board& board) {
    if (&board == &enemyBoard && definition.isDrawnToTaunt && enemyBoard.TaunterExists() && !AreaHoldsTaunter()) {
        SetTarget();
    }
}

// The numbers are read in pairs: 1, 2, 3, 4, 5 gives the cells (1, 2) and (3, 4), and the odd last
// number is left out.
OverrideSkillTargetsBehavior::OverrideSkillTargetsBehavior(Definition populated, Unit& unit)
    : DefinedBehavior(std::move(populated), unit) {
    for (size_t i = 0; i + 1 < definition.targets.size(); i += 2) {
        targets.emplace_back(definition.targets[i], definition.targets[i + 1]);
    }

    const std::string typeName = unit.type != nullptr ? unit.type->data.id : std::string();
    spellKey = typeName + "_SPELL";
    mainKey = typeName + "_MAIN";
    OrderedMap<std::string, int>& counters = unit.board.customData.ints;
    // try_emplace keeps a count that is already there, so a unit made later goes on where others
    // of its type stopped.
    counters.try_emplace(spellKey, 0);
    counters.try_emplace(mainKey, 0);
}

void OverrideSkillTargetsBehavior::PreAttack(SkillProperties& properties, bool mainAttack) {
    if (mainAttack != definition.mainAttack) {
        return;
    }
    if (definition.setTargetsInstantly && !targets.empty()) {
        properties.overrideTargets = ShareCells(targets);
        return;
    }

    // A reference into the board's data, so the increment below counts for the other units of the
    // type too. With 2 cells for each attack and a count of 1, start is 2 and cells 2 and 3 are
    // used, provided the list has at least 4. A list that is too short leaves both the properties
    // and the count as they are.
    int& counter = parentUnit.board.customData.ints[mainAttack ? mainKey : spellKey];
    const size_t slice = static_cast<size_t>(std::max(definition.numOfSplits, 0));
    const size_t start = static_cast<size_t>(std::max(counter, 0)) * slice;
    if (targets.size() >= start + slice) {
        const auto first = targets.begin() + static_cast<std::ptrdiff_t>(start);
        properties.overrideTargets = ShareCells(CellList(first, first + static_cast<std::ptrdiff_t>(slice)));
        ++counter;
    }
}

SetSkillBehavior::SetSkillBehavior(Definition populated, Unit& unit) : DefinedBehavior(std::move(populated), unit) {
    if (definition.setFromStart) {
        SetSkill();
    }
}

void SetSkillBehavior::SetSkill() {
    parentUnit.SetActiveSkill(definition.skill, definition.attackDelay, -1, std::nullopt, 0);

    // The first flag that is set wins. statusStrength is on by default and stands before the modes
    // below it, so a definition has to switch it off for one of those to show.
    const std::pair<bool, UnitStatusDisplayMode> modes[] = {
        {definition.statusNone, UnitStatusDisplayMode::None},
        {definition.statusStrength, UnitStatusDisplayMode::Strength},
        {definition.statusWall, UnitStatusDisplayMode::Wall},
        {definition.statusSpellower, UnitStatusDisplayMode::SpellPower},
        {definition.statusSpellpowerBig, UnitStatusDisplayMode::SpellPowerBig},
        {definition.statusMultiplier, UnitStatusDisplayMode::Multiplier}};
    const auto chosen = std::ranges::find_if(modes, [](const auto& mode) { return mode.first; });
    parentUnit.view->SetUnitStatusMode(chosen != std::end(modes) ? chosen->second : UnitStatusDisplayMode::Strength);
}

void SetSkillBehavior::OnEnable() {
    if (definition.setFromStart) {
        SetSkill();
    }
}

void SetSkillBehavior::OnEvent(std::string_view eventName) {
    if (eventName == definition.setSkillEvent) {
        SetSkill();
    }
}

// Compares ids, not objects, so another Skill with the same id counts as well.
bool SetSkillBehavior::IsOwnSkill(const Skill* skill) const {
    return skill != nullptr && definition.skill != nullptr && skill->data->id == definition.skill->id;
}

// Reacts to the countdown attack alone; the same skill used through another trigger sends no event
// here. Vanish() is called before the event goes out.
void SetSkillBehavior::OnAttack(Skill* skill, AttackTrigger trigger) {
    if (trigger != AttackTrigger::AfterAttackDelay || !IsOwnSkill(skill)) {
        return;
    }
    if (definition.vanishOnAttack) {
        parentUnit.Vanish();
    }
    parentUnit.SendEvent(definition.onAttackEvent);
}

// No trigger is passed in, so this event can also follow an attack for which OnAttack() sent
// nothing.
void SetSkillBehavior::OnAttackDone(Skill& skill) {
    if (IsOwnSkill(&skill)) {
        parentUnit.SendEvent(definition.onAttackDoneEvent);
    }
}

bool SetEtherealBehavior::HasRank() const {
    return parentUnit.RequireState().rank >= definition.fromRank;
}

void SetEtherealBehavior::PreAttack(SkillProperties& /*properties*/, bool mainAttack) {
    if (mainAttack && definition.onMainAttack && HasRank()) {
        parentUnit.SetEthereal(definition.ethereal);
    }
}

// The rank is read from the unit's own state, not from the new state passed in.
void SetEtherealBehavior::OnSetForm(UnitForm form, const UnitState* /*oldState*/, UnitState& /*newState*/) {
    if (definition.onAttackForm && UnitCalculator::FormIsAttacking(form) && HasRank()) {
        parentUnit.SetEthereal(definition.ethereal);
    }
}

}  // namespace grix
