/*
 * Takes the boss through resurrecting, an optional buff and normal attacks, with rank deciding the
 * order and the numbers. NextState sets up the state that GetNextState names, and PostStepEndTurn
 * calls it once the state's turns are used up. On entering the resurrect state, cells of fallen
 * minions are picked and marked; when the attack delay has run out, SpawnUnits adds new minions at
 * turn start and Resurrect raises the picked ones at turn end. The picked cells are shared with
 * OnUnitDied, which drops those whose unit dies and can end the state early.
 */
#include "battle/behaviors/bosses/World4MiniBossBehavior.h"

#include <algorithm>
#include <ranges>

#include "battle/behaviors/bosses/BossUtil.h"
#include "battle/board/Board.h"
#include "battle/flow/GameEvents.h"
#include "battle/flow/ViewEvents.h"
#include "battle/skills/Skill.h"
#include "battle/skills/SkillHelper.h"
#include "battle/units/IUnitListener.h"
#include "battle/units/Unit.h"
#include "content/units/UnitTypeConfig.h"

namespace grix {

namespace {

constexpr const char* kAttackingAnimation = "AttackingUnit";
constexpr const char* kPickAnimation = "Custom1";
constexpr const char* kUseConstraintsKey = "Use Random Constraints";
constexpr const char* kMinXKey = "Random Minx";
constexpr const char* kMaxXKey = "Random Maxx";
constexpr const char* kMinYKey = "Random Miny";
constexpr const char* kMaxYKey = "Random Maxy";
constexpr Vector2i kMinionSize = {1, 1};

// Overwrites the value of the first pair with this key or appends a new pair, so repeated calls do
// not pile up duplicates.
template <class T>
void SetPair(std::vector<KeyValue<T>>& pairs, const std::string& key, T value) {
    const auto found = std::ranges::find(pairs, key, &KeyValue<T>::key);
    if (found != pairs.end()) {
        found->value = value;
    } else {
        pairs.push_back({key, value});
    }
}

}  // namespace

World4MiniBossBehavior::World4MiniBossBehavior(Definition populated, Unit& unit, GameEvents& gameEvents)
    : DefinedBehavior(std::move(populated), unit), gameEvents(gameEvents), myBoard(unit.board) {
    unit.view->SetBool(kAttackingAnimation, false);
    startDelay = definition.startDelay;
    normalAttackTurns = definition.normalAttackTurns;
    buffAttackTurns = definition.buffAttackTurns;
    resurrectAttackTurns = definition.resurrectAttackTurns;
    gameEvents.onUnitDied.Subscribe(this, &World4MiniBossBehavior::OnUnitDied);
    gameEvents.onBoardHpZero.Subscribe(this, &World4MiniBossBehavior::OnBoardHpZero);
    gameEvents.onUnitSpawnedAndInitialized.Subscribe(this, &World4MiniBossBehavior::OnUnitSpawnedAndInitialized);
    // An unset bound of -1 becomes 0. OnUnitInit takes four zeros to mean that there is no
    // constraint.
    const auto bound = [](int value) { return value == -1 ? 0 : value; };
    resurrectUnitRandomMinX = bound(definition.resurrectUnitRandomMinX);
    resurrectUnitRandomMaxX = bound(definition.resurrectUnitRandomMaxX);
    resurrectUnitRandomMinY = bound(definition.resurrectUnitRandomMinY);
    resurrectUnitRandomMaxY = bound(definition.resurrectUnitRandomMaxY);
    unit.view->SetAbilityStatusActive(true);
    unit.view->SetUnitStatusMode(UnitStatusDisplayMode::SpellPower);
    unit.view->SetUnitStatusActive(false);
}

void World4MiniBossBehavior::Destroy() {
    // Only this one: the other two stay for the rest of the battle.
    gameEvents.onUnitDied.Unsubscribe(this);
}

// Instance data takes precedence over the values copied from the definition in the constructor.
// The constraint flag is worked out last because it must see the final bounds; a single bound
// other than 0 switches it on.
void World4MiniBossBehavior::OnUnitInit() {
    const OrderedMap<std::string, int> ints = parentUnit.instanceData.GetInts();
    rank = ints.GetOr("rank", 0);
    SetFromInstanceDataIfAvailable(ints, "Resurrect Unit Random Minx", resurrectUnitRandomMinX);
    SetFromInstanceDataIfAvailable(ints, "Resurrect Unit Random Maxx", resurrectUnitRandomMaxX);
    SetFromInstanceDataIfAvailable(ints, "Resurrect Unit Random Miny", resurrectUnitRandomMinY);
    SetFromInstanceDataIfAvailable(ints, "Resurrect Unit Random Maxy", resurrectUnitRandomMaxY);
    SetFromInstanceDataIfAvailable(ints, "Start Delay", startDelay);
    SetFromInstanceDataIfAvailable(ints, "Normal Attack Turns", normalAttackTurns);
    SetFromInstanceDataIfAvailable(ints, "Buff Attack Turns", buffAttackTurns);
    SetFromInstanceDataIfAvailable(ints, "Resurrect Attack Turns", resurrectAttackTurns);
    constraintsOnResurrectedUnits = resurrectUnitRandomMinX != 0 || resurrectUnitRandomMaxX != 0 ||
                                    resurrectUnitRandomMinY != 0 || resurrectUnitRandomMaxY != 0;
}

void World4MiniBossBehavior::OnSpawnedAndStill() {
    normalSkill = definition.normalSkill;
    buffSkill = definition.buffSkill;
    if (startDelay == 0) {
        NextState();
    } else {
        // During the delay the boss stands still without a skill. PostStepEndTurn sends the
        // matching unpause event when the delay is over.
        parentUnit.SendEvent(definition.pauseMoveEvent);
        BossUtil::SetSkill(parentUnit, nullptr, startDelay);
    }
}

// Rank 0 alternates between resurrecting and normal attacks. Other ranks go from resurrecting to
// the buff, then the normal attack, then back. The start delay leads into resurrecting, so minions
// are dealt with first.
World4MiniBossBehavior::NewState World4MiniBossBehavior::GetNextState() const {
    switch (currentState) {
        case NewState::STATE_START_DELAY:
        case NewState::STATE_NORMAL_ATTACK:
            return NewState::STATE_RESURRECT_ATTACK;
        case NewState::STATE_BUFF_ATTACK:
            return NewState::STATE_NORMAL_ATTACK;
        case NewState::STATE_RESURRECT_ATTACK:
            return rank != 0 ? NewState::STATE_BUFF_ATTACK : NewState::STATE_NORMAL_ATTACK;
        default:
            return NewState::STATE_NONE;
    }
}

void World4MiniBossBehavior::NextState() {
    IUnitListener& view = *parentUnit.view;
    const NewState next = GetNextState();
    switch (next) {
        case NewState::STATE_RESURRECT_ATTACK:
            // The delay is one less than the state's length: 3 turns give a delay of 2, and
            // PostStepEndTurn moves on at the third turn end.
            BossUtil::SetSkill(parentUnit, nullptr, resurrectAttackTurns - 1);
            SelectResurrectUnits();
            view.SetUnitStatusActive(false);
            parentUnit.SendEvent(definition.pauseMoveEvent);
            break;
        case NewState::STATE_NORMAL_ATTACK:
            // With a rank other than 0 the attack has no delay, in step with PostStepEndTurn,
            // which leaves this state after one turn for ranks above 0. At rank 0, a length of 2
            // gives a delay of 1.
            parentUnit.SetActiveSkill(normalSkill, rank != 0 ? 0 : normalAttackTurns - 1, rank, std::nullopt, 0);
            view.SetUnitStatusValue(parentUnit.GetStrength());
            view.SetAbilityStatusActive(false);
            view.SetUnitStatusActive(true);
            parentUnit.SendEvent(definition.unpauseMoveEvent);
            break;
        case NewState::STATE_BUFF_ATTACK:
            BossUtil::SetSkill(parentUnit, buffSkill, buffAttackTurns - 1);
            view.SetUnitStatusValue(parentUnit.GetSpellPower());
            view.SetAbilityStatusActive(true);
            view.SetUnitStatusActive(true);
            parentUnit.SendEvent(definition.unpauseMoveEvent);
            break;
        default:
            break;
    }
    // The state is stored after the setup, and the turn count starts from 0 whichever way the
    // change came about, including an early one from OnUnitDied.
    currentState = next;
    turnsSinceStateChange = 0;
}

// State changes happen here and not in StepEndTurn, which first raises the counters and carries
// out a resurrection that is due.
void World4MiniBossBehavior::PostStepEndTurn() {
    switch (currentState) {
        case NewState::STATE_START_DELAY:
            if (turnCounter >= startDelay) {
                parentUnit.SendEvent(definition.unpauseMoveEvent);
                NextState();
            }
            break;
        case NewState::STATE_NORMAL_ATTACK:
            // The count has to match exactly. It is already 1 after the first StepEndTurn, so a
            // length below 1 would be passed without a match.
            if (turnsSinceStateChange == normalAttackTurns || rank > 0) {
                NextState();
            }
            break;
        case NewState::STATE_BUFF_ATTACK:
            if (turnsSinceStateChange == buffAttackTurns) {
                NextState();
            }
            break;
        case NewState::STATE_RESURRECT_ATTACK:
            if (turnsSinceStateChange == resurrectAttackTurns) {
                NextState();
            }
            break;
        default:
            break;
    }
}

void World4MiniBossBehavior::StepEndTurn() {
    ++turnCounter;
    ++turnsSinceStateChange;
    if (currentState == NewState::STATE_RESURRECT_ATTACK && parentUnit.GetAttackDelay() < 1) {
        Resurrect();
        // SelectResurrectUnits reads this count to tell the first resurrection from later ones at
        // rank 2.
        ++resurrectTurnCounter;
    }
}

// New minions arrive at the start of the turn whose end brings the resurrection, provided the
// delay is exactly 0.
void World4MiniBossBehavior::PreStepStartTurn() {
    if (currentState == NewState::STATE_RESURRECT_ATTACK && parentUnit.GetAttackDelay() == 0) {
        SpawnUnits();
    }
}

// All three stages count, so fallen minions also take up room under the limit in SpawnUnits.
bool World4MiniBossBehavior::IsMinion(const Unit& unit) const {
    return unit.type != nullptr &&
           (unit.type == definition.resurrectUnit || unit.type == definition.resurrectUnitStage2 ||
            unit.type == definition.resurrectUnitStage3);
}

void World4MiniBossBehavior::SelectResurrectUnits() {
    int count = 0;
    switch (rank) {
        case 2:
            count =
                resurrectTurnCounter < 1 ? definition.rank2UnitsToResurrectFirstTime : definition.rank2UnitsToResurrect;
            break;
        case 1:
            count = definition.rank1UnitsToResurrect;
            break;
        case 0:
            count = definition.rank0UnitsToResurrect;
            break;
        default:
            break;
    }
    // This drops the previous selection and makes the optional hold a list, even an empty one.
    // Before the first selection it holds nothing, and Resurrect and OnUnitDied return early.
    unitsToResurrect.emplace();

    std::vector<Vector2i> candidates;
    for (const Unit* unit : myBoard.unitGrid.GetAllUnits()) {
        // Only the second and third stages can be picked; a minion still in its first stage has
        // nothing to be raised from.
        if (unit->type != nullptr &&
            (unit->type == definition.resurrectUnitStage2 || unit->type == definition.resurrectUnitStage3)) {
            candidates.push_back(unit->GetPosition());
        }
    }
    if (count < 1 || candidates.empty()) {
        return;
    }

    // A drawn cell leaves the candidates, so none is picked twice. A count of 3 with 2 candidates
    // picks both and stops.
    while (static_cast<int>(unitsToResurrect->size()) < count && !candidates.empty()) {
        const auto picked = candidates.begin() + parentUnit.GetGameRandom().Next(static_cast<int>(candidates.size()));
        const Vector2i cell = *picked;
        candidates.erase(picked);
        unitsToResurrect->push_back(cell);
        Skill* skill = nullptr;
        if (definition.resurrectSkill != nullptr) {
            skill = &myBoard.skillHelper.CreateSkill(*definition.resurrectSkill, parentUnit, 0, ShareCells({cell}),
                                                     std::nullopt, 0, -1);
        }
        // The entry is added even without a skill. FixedUpdate treats a null skill as done and
        // marks the cell on its next run.
        activeSelectSkills.push_back({cell, skill});
    }
    parentUnit.view->TriggerAnimation(kPickAnimation);
}

// Waits for each selection skill to finish, then puts the resurrect mark on its cell. The skill
// pointers are kept between ticks, so a skill must outlive its entry here.
void World4MiniBossBehavior::FixedUpdate() {
    for (size_t index = 0; index < activeSelectSkills.size();) {
        // The entry is copied because it is still used after the erase, which would invalidate a
        // reference. The index stays put after an erase, as the next entry moves into its place.
        const ActiveSelectSkill entry = activeSelectSkills[index];
        if (entry.skill != nullptr && !entry.skill->IsDone()) {
            ++index;
            continue;
        }
        activeSelectSkills.erase(activeSelectSkills.begin() + static_cast<std::ptrdiff_t>(index));
        // The old mark on the cell is removed first, since the other order would take away the new
        // one.
        ViewEvents::RemoveTarget(entry.target, Side::Enemy);
        ViewEvents::AddTarget(TargetType::ResurrectTarget, entry.target, {1, 1}, Side::Enemy);
    }
}

void World4MiniBossBehavior::Resurrect() {
    if (!unitsToResurrect) {
        return;
    }
    for (const Vector2i cell : *unitsToResurrect) {
        // The selection stores cells, not units, so the unit is looked up again and may be gone or
        // dying by now.
        Unit* minion = myBoard.GetUnit(cell);
        if (minion != nullptr && !minion->IsDying() && !minion->IsDead()) {
            // The restrictions are written before the event is sent, so they are in place for
            // whatever reacts to it.
            SetMoveRestrictions(*minion);
            minion->SendEvent(definition.resurrectEvent);
        }
        // The mark goes even when no living minion was found, so that none stays behind on the
        // board.
        ViewEvents::RemoveTarget(cell, Side::Enemy);
    }
}

// The minion may already carry these keys from SpawnUnits, so they are replaced through SetPair
// and not simply appended.
void World4MiniBossBehavior::SetMoveRestrictions(Unit& minion) const {
    WaveItemInstanceData& data = minion.instanceData;
    SetPair(data.bools, kUseConstraintsKey, true);
    SetPair(data.ints, kMinXKey, resurrectUnitRandomMinX);
    SetPair(data.ints, kMaxXKey, resurrectUnitRandomMaxX);
    SetPair(data.ints, kMinYKey, resurrectUnitRandomMinY);
    SetPair(data.ints, kMaxYKey, resurrectUnitRandomMaxY);
}

// Tries to add up to count minions for the rank without passing its limit. An unknown rank, a
// count below 1 or a missing unit type spawns nothing.
void World4MiniBossBehavior::SpawnUnits() {
    int count = 0;
    int maximum = 0;
    switch (rank) {
        case 0:
            count = definition.rank0UnitsToSpawn;
            maximum = definition.rank0MaxUnits;
            break;
        case 1:
            count = definition.rank1UnitsToSpawn;
            maximum = definition.rank1MaxUnits;
            break;
        case 2:
            count = definition.rank2UnitsToSpawn;
            maximum = definition.rank2MaxUnits;
            break;
        default:
            return;
    }
    if (count < 1 || definition.resurrectUnit == nullptr) {
        return;
    }

    for (int spawn = 0; spawn < count; ++spawn) {
        // Minions are counted again in each pass, so those just added weigh in. With 2 on the
        // board, a count of 3 and a limit of 4, two are spawned and the third pass is skipped.
        const auto minions =
            std::ranges::count_if(myBoard.unitGrid.GetAllUnits(), [this](const Unit* unit) { return IsMinion(*unit); });
        if (minions >= maximum) {
            continue;
        }
        std::vector<Vector2i> free;
        // Both bounds are inclusive. For a minion one cell wide, a range of 1 to 4 tries x from 1
        // to 4; a width of 2 would stop at 3 so that the minion stays inside.
        for (int x = resurrectUnitRandomMinX; x <= resurrectUnitRandomMaxX - kMinionSize.x + 1; ++x) {
            for (int y = resurrectUnitRandomMinY; y <= resurrectUnitRandomMaxY - kMinionSize.y + 1; ++y) {
                // The bounds may reach cells that have no slot, so the slot is checked as well as
                // the unit. The list is rebuilt in each pass and leaves out cells filled by the
                // one before.
                if (myBoard.unitGrid.GetSlot(x, y) != nullptr && myBoard.GetUnit(x, y) == nullptr) {
                    free.push_back({x, y});
                }
            }
        }
        if (free.empty()) {
            continue;
        }
        const Vector2i cell = free[static_cast<size_t>(myBoard.GetGameRandom().Next(static_cast<int>(free.size())))];

        // The new minion gets the same bounds it was placed with, under the keys that
        // SetMoveRestrictions later overwrites.
        WaveItemInstanceData placement;
        placement.bools.push_back({kUseConstraintsKey, constraintsOnResurrectedUnits});
        placement.ints.push_back({kMinXKey, resurrectUnitRandomMinX});
        placement.ints.push_back({kMaxXKey, resurrectUnitRandomMaxX});
        placement.ints.push_back({kMinYKey, resurrectUnitRandomMinY});
        placement.ints.push_back({kMaxYKey, resurrectUnitRandomMaxY});
        myBoard.SpawnUnit(cell, *definition.resurrectUnit, UnitForm::Invalid, &placement);
    }
}

// Gives first-stage minions their opening attack delay: 1 if stunned, otherwise 0. The match is by
// type id alone, so it holds for such a unit however it was spawned.
void World4MiniBossBehavior::OnUnitSpawnedAndInitialized(Unit& unit) {
    if (definition.resurrectUnit != nullptr && unit.type != nullptr &&
        unit.type->data.id == definition.resurrectUnit->data.id) {
        unit.SetAttackDelay(unit.IsStunned() ? 1 : 0);
    }
}

void World4MiniBossBehavior::OnUnitDied(Unit& unit, bool afterAttack) {
    // Deaths on the other board and those reported with afterAttack leave the selection untouched.
    if (!unitsToResurrect || &unit.board != &myBoard || afterAttack) {
        return;
    }
    const Vector2i cell = unit.GetPosition();
    // The cell is taken out so that Resurrect does not act on another unit that has moved there
    // since.
    if (const auto found = std::ranges::find(*unitsToResurrect, cell); found != unitsToResurrect->end()) {
        unitsToResurrect->erase(found);
        ViewEvents::RemoveTarget(cell, Side::Enemy);
    }
    // With nothing left to raise, the state ends without waiting for its turns: when the last
    // picked minion dies at rank 0, the boss goes straight to normal attacks. The test looks only
    // at the list, so it also holds when nothing was picked.
    if (currentState == NewState::STATE_RESURRECT_ATTACK && unitsToResurrect->empty()) {
        NextState();
    }
}

void World4MiniBossBehavior::OnBoardHpZero(Board& board) {
    // Only this boss's own board matters here; the player's board reports through the same event.
    if (&board != &myBoard) {
        return;
    }
    // Walking a snapshot keeps the loop independent of the live list while units are killed. The
    // boss is left out, as are units without a state.
    const std::vector<Unit*> units = myBoard.unitGrid.GetAllUnitsSnapshot();
    for (Unit* unit : std::views::reverse(units)) {
        if (unit != &parentUnit && unit->unitState) {
            unit->Kill();
        }
    }
}

}  // namespace grix
