/*
 * Applies the actions of players, bots and replays to the running battle, and answers which of
 * them are possible now. Each action enters through `DoAction`, which first turns it away if a
 * drop is queued or the boards are settling, and then hands it to a handler that makes its own
 * checks before it touches a board. Handlers that damage or stun a unit or cast a spell set
 * `waitForStable`. While that flag is set, a drop is stored in `queuedAction`, and
 * `PostFixedUpdate` sends it through `DoAction` again once the flag and `blockInput` are clear.
 */
#include <algorithm>

#include "base/Require.h"
#include "battle/board/Board.h"
#include "battle/definitions/TweakValues.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/Level.h"
#include "battle/definitions/skills/SkillData.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameLogic.h"
#include "battle/flow/TutorialEvents.h"
#include "battle/flow/ViewEvents.h"
#include "battle/matching/Matcher.h"
#include "battle/skills/DamageProperties.h"
#include "battle/skills/Skill.h"
#include "battle/skills/SkillHelper.h"
#include "battle/skills/SkillManager.h"
#include "battle/units/IUnitListener.h"
#include "battle/units/Unit.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/items/ItemConfig.h"
#include "core/logging/GrixLogger.h"

namespace grix {

namespace {

/// The skill of one of the standard spell items, or null.
const SkillDefinition* SkillOfItem(const ItemConfig* item) {
    // Each link may be missing: the item, its asset, or the equipment data of an item that is not
    // equipment. Every such case ends in null instead of a dereference.
    const Item* asset = item != nullptr ? item->GetItemAsset() : nullptr;
    const EquipmentData* equipment = asset != nullptr ? asset->GetEquipmentData() : nullptr;
    return equipment != nullptr ? equipment->skill : nullptr;
}

}  // namespace

bool GameLogic::DoAction(const GameAction& action) {
    // A queued drop blocks everything, further drops included, so the board it was accepted for is
    // not changed by another action before it is applied.
    if (queuedAction) {
        return false;
    }
    // While the boards settle, a unit can still be picked up and dropped, and the direct unit and
    // move changes go through. The rest, such as ending the turn, deleting or casting, is refused
    // and has to be sent again.
    if (waitForStable) {
        switch (action.type) {
            case GameActionType::Select:
            case GameActionType::Drop:
            case GameActionType::KillUnit:
            case GameActionType::AddMove:
            case GameActionType::PokeUnit:
                break;
            default:
                return false;
        }
    }
    didAFailedSelect = false;

    switch (action.type) {
        case GameActionType::Select:
            if (!Select(action.value, action.side)) {
                didAFailedSelect = true;
                return false;
            }
            return true;
        case GameActionType::Deselect:
            Deselect(action.side);
            return true;
        case GameActionType::Drop:
            if (waitForStable) {
                // Only stored here. The checks in `DropSelectedAt` run when `PostFixedUpdate`
                // applies it, so a unit that can no longer be selected by then is simply
                // deselected.
                queuedAction = action;
            } else {
                DropSelectedAt(action.target, action.side);
            }
            // Replays count on a drop being accepted, whatever became of it.
            return true;
        case GameActionType::Delete:
            return DeleteUnit(action.value, action.side);
        case GameActionType::Reinforce:
            return Reinforce(action.side);
        case GameActionType::EndTurn:
            return EndTurn(action.side);
        case GameActionType::SkillActivate:
            return ActivateSkill(action.side, action.value, action.element);
        case GameActionType::KillUnit: {
            // The result is kept because the end of the battle is checked before returning, and
            // that check runs even when no unit was found. The return value speaks of the unit,
            // not of the battle.
            const bool killed = KillUnit(action.side, action.value);
            TryEndGame();
            return killed;
        }
        case GameActionType::AddMove:
            AddMove();
            FillEnergy();
            return true;
        case GameActionType::PokeUnit: {
            const bool poked = PokeUnit(action.side, action.value);
            TryEndGame();
            return poked;
        }
        case GameActionType::StunUnit:
            return StunUnit(action.side, action.value);
        default:
            GrixLogger::LogError("Unknown action: {}", EnumName(action.type));
            return true;
    }
}

void GameLogic::PostFixedUpdate() {
    if (blockInput || waitForStable || !queuedAction) {
        return;
    }
    // Copied and cleared before the call, because `DoAction` refuses everything while
    // `queuedAction` is set. Without the reset it would refuse the very drop it is given.
    const GameAction action = *queuedAction;
    queuedAction = std::nullopt;
    DoAction(action);
}

bool GameLogic::IsValidAction(GameActionType type, Vector2i target, int value, Side side, UnitElement element) const {
    validateAction.Set(side, type, target, value, element);
    if (actionValidator == nullptr) {
        return true;
    }
    // The validator counts turns and moves from 1, while the logic counts from 0. The first move
    // of turn 0 is asked about as turn 1, move 1.
    return actionValidator->IsValidAction(GetTurn() + 1, movesUsedThisTurn + 1, validateAction);
}

bool GameLogic::AcceptsUserInput(Side side, bool bot) const {
    if (waitForStable) {
        return false;
    }
    // `queuedAction` is tested as well as `waitForStable`, since a drop can still be queued after
    // the flag has cleared, until `PostFixedUpdate` runs.
    return side == GetTurnSide() && GetState() == GameState::State::WaitForInput && !blockInput &&
           GetNumMovesLeft() > 0 && !queuedAction && (!bot || GetBoard(side).IsStable());
}

bool GameLogic::CanPlayerReasonablyDoActions() const {
    // `level` is null until `StartLevel`, so this early return also protects the dereference
    // below.
    if (!gameState || !battleConfig) {
        return false;
    }
    return GetState() != GameState::State::Attack && (GetTurnSide() == Side::Player || level->data.localPvp) &&
           movesUsedThisTurn < 3;
}

bool GameLogic::IsSelectable(const Unit* unit) const {
    if (unit == nullptr || !unit->IsValid()) {
        return false;
    }
    // Only the last unit of a column on the board of the side on turn qualifies. A unit of the
    // other board fails the comparison, whatever its own state.
    return ActiveBoard().GetLastUnitInColumn(unit->GetPosition().x, false) == unit && unit->IsSelectable();
}

int GameLogic::GetFirstSelectableRow(const Board& board, int column) const {
    // Scans from the highest row down and passes over empty cells and charging units. With 6 rows,
    // units in rows 0 to 3 and the one in row 3 charging, it skips 5, 4 and 3 and returns 2.
    for (int y = board.size().y - 1; y >= 0; --y) {
        const Unit* unit = board.GetUnit(column, y);
        if (unit != nullptr && unit->IsValid() && !unit->IsChargingAttack()) {
            return y;
        }
    }
    return -1;
}

void GameLogic::UpdateSelectionTarget(bool hasTarget, Vector2i point) {
    ActiveBoard().UpdateSelectionTarget(hasTarget, point);
}

void GameLogic::SetPickupColumn(int column) {
    playerBoard->selection.pickupColumn = column;
}

void GameLogic::SetPickupRow(int row) {
    playerBoard->selection.pickupRow = row;
}

void GameLogic::ForceMoveWhenStable(Vector2i from, Vector2i to) {
    forceMoveWhenStable = ForcedMove{from, to};
}

bool GameLogic::CanPlayerDeleteUnits() const {
    return battleConfig && battleConfig->battleUnlocks.delete_;
}

bool GameLogic::CanEndTurn() const {
    return IsValidAction(GameActionType::EndTurn, {}, 0, Side::Player, UnitElement::ALL) && !waitForStable &&
           GetState() == GameState::State::WaitForInput && AcceptsUserInput(GetTurnSide(), false);
}

bool GameLogic::CanReinforce() const {
    // Tests for more than zero rather than non-zero, because the number of reinforcements can be
    // negative.
    return GetNumberOfReinforcements(GetTurnSide()) > 0 && GetNumMovesLeft() > 0 &&
           IsValidAction(GameActionType::Reinforce, {}, 0, Side::Player, UnitElement::ALL);
}

bool GameLogic::CanPressReinforce() const {
    return GetState() == GameState::State::WaitForInput && CanReinforce() &&
           (level->data.localPvp || GetTurnSide() == Side::Player) && !waitForStable;
}

std::shared_ptr<SkillData> GameLogic::GetSkill(Side side, int index) const {
    const SpellConfig* spell = battleConfig ? battleConfig->GetSpell(side, index) : nullptr;
    return spell != nullptr ? spell->spellData : nullptr;
}

bool GameLogic::CanCastSpell(int index, bool allowNonDefault) const {
    if (GetState() != GameState::State::WaitForInput || waitForStable) {
        return false;
    }
    // The slot is looked up for the side on turn, and its mana is compared below, so the answer
    // changes with the turn.
    const std::shared_ptr<SkillData> spell = GetSkill(GetTurnSide(), index);
    if (spell == nullptr) {
        return false;
    }
    if (!allowNonDefault && !IsDefaultSpell(spell->definition)) {
        return false;
    }
    return ActiveBoard().GetMana() >= spell->manaCost;
}

bool GameLogic::IsDefaultSpell(const SkillDefinition* skill) const {
    // This guard matters: `SkillOfItem` gives null for an item without a skill, and a null
    // argument would then compare equal and pass as a default spell.
    if (skill == nullptr) {
        return false;
    }
    const auto& items = gameConfig.standardItems;
    return skill == SkillOfItem(items.sunSlotSpell) || skill == SkillOfItem(items.moonSlotSpell);
}

bool GameLogic::HasEnoughManaToCastSpell(Side side) const {
    const int mana = GetBoard(side).GetMana();
    // One affordable slot is enough. With 5 mana and costs of 8 and 4, slot 0 fails and slot 1
    // gives true. The step of the turn is not looked at, unlike in `CanCastSpell`.
    for (int index = 0; index < 2; ++index) {
        if (const std::shared_ptr<SkillData> spell = GetSkill(side, index); spell && mana >= spell->manaCost) {
            return true;
        }
    }
    return false;
}

void GameLogic::AddMove() {
    // Gives a move back by lowering the used count, which may fall below zero. With an allowance
    // of 3 and none used, the count becomes -1 and `GetNumMovesLeft` gives 4.
    movesUsedThisTurn -= 1;
}

void GameLogic::FillEnergy() {
    ActiveBoard().SetFullMana();
}

void GameLogic::Deselect(Side side) {
    GetBoard(side).Deselect();
}

// The handlers

bool GameLogic::Select(int unitId, Side side) {
    if (blockInput || GetState() != GameState::State::WaitForInput || GetNumMovesLeft() <= 0) {
        return false;
    }
    Board& board = GetBoard(side);
    // One selection per board: a second select is refused until the first unit is dropped or
    // deselected.
    if (board.selection.selectedUnit != nullptr) {
        return false;
    }

    Unit* unit = board.GetUnit(unitId);
    if (unit == nullptr || !unit->IsValid()) {
        GrixLogger::LogError("tried to select unit that doesnt exist (unitId {})", unitId);
        return false;
    }

    const Vector2i position = unit->GetPosition();
    if (IsValidAction(GameActionType::Select, position, unitId, side, UnitElement::ALL) && IsSelectable(unit)) {
        if (!board.Select(*unit)) {
            return false;
        }
        TutorialEvents::ValidMove(side);
        ActiveBoard().UpdateSelectionTarget(true, board.selection.selectedUnit->GetPosition());
        return true;
    }

    // From here on the select has failed, and what remains is feedback. A unit that the validator
    // would let the player delete reacts as tapped, any other as an invalid action. A unit without
    // a view gets neither.
    TutorialEvents::InvalidMove(unit->type->data.selectable, unit->IsChargingAttack());
    if (unit->view) {
        if (IsValidAction(GameActionType::Delete, position, unitId, Side::Player, UnitElement::ALL)) {
            unit->view->OnTapped();
        } else {
            unit->view->OnInvalidAction();
        }
    }
    return false;
}

bool GameLogic::DropSelectedAt(Vector2i at, Side side) {
    Board& board = GetBoard(side);
    Unit* selected = board.selection.selectedUnit;
    // Covers an empty selection too, since `IsSelectable` returns false for null. The drop then
    // changes nothing but still counts as handled.
    if (!IsSelectable(selected)) {
        board.Deselect();
        return true;
    }
    if (GetState() != GameState::State::WaitForInput) {
        return true;
    }
    if (!IsValidAction(GameActionType::Drop, at, 0, Side::Player, UnitElement::ALL)) {
        gameStats.numInvalidDropsInTutorial += 1;
        board.Deselect();
        return false;
    }

    // Rows run from 0 to `size().y - 1`, so an occupant is tolerated only in the row just past the
    // end. It is pushed one row further to make room, and a forced move is noted to bring it back
    // once everything is at rest. With 8 rows, an occupant at y 8 goes to 9, the dropped unit
    // takes 8, and the move from 9 to 8 waits. This replaces any forced move already waiting.
    if (Unit* occupant = board.GetUnit(at)) {
        if (at.y != board.size().y) {
            GrixLogger::LogError("Dropping a unit at ({},{}) but there is already a unit there!!!", at.x, at.y);
            board.Deselect();
            return true;
        }
        const Vector2i p = occupant->GetPosition();
        const Vector2i beyond{p.x, p.y + 1};
        board.MoveUnit(p, beyond, false);
        forceMoveWhenStable = ForcedMove{beyond, p};
    }

    // Has to be asked before `MoveUnit`, while the unit still stands at its old position.
    bool willMatch = matcher->WillMatchAfterMove(board, selected->GetPosition(), at);
    if (tweakValues.enableDevTweaks && tweakValues.dontScaleDownIntoMatch) {
        willMatch = false;
    }
    board.MoveUnit(selected->GetPosition(), at, willMatch);
    PlayerMoved();
    board.Deselect();
    return true;
}

bool GameLogic::DeleteUnit(int unitId, Side side) {
    Board& board = GetBoard(side);
    Unit* unit = board.GetUnit(unitId);
    // The null test must stay first, because the validator call further on reads the unit's
    // position.
    if (unit == nullptr || blockInput || GetState() != GameState::State::WaitForInput ||
        !IsValidAction(GameActionType::Delete, unit->GetPosition(), unitId, Side::Player, UnitElement::ALL) ||
        !CanPlayerDeleteUnits() || !unit->CanBeDeleted()) {
        return false;
    }

    TutorialEvents::ValidMove(side);
    if (side == Side::Player) {
        // The element is read before `UserRemoveUnit` takes the unit off the board.
        gameStats.RecordDiscard(unit->GetElement());
    }
    board.UserRemoveUnit(*unit);
    PlayerMoved();
    gameState->Delay(10);
    board.Deselect();
    return true;
}

bool GameLogic::Reinforce(Side side) {
    const GameState::State state = GetState();
    // Reinforcing is also accepted at the start of a turn, which `CanPressReinforce` does not
    // allow.
    if (state != GameState::State::WaitForInput && state != GameState::State::StartTurn) {
        return false;
    }
    if (movesUsedThisTurn >= GetMovesThisTurn() || !CanReinforce()) {
        return false;
    }

    TutorialEvents::ValidMove(side);
    if (GetTurnSide() == Side::Player) {
        gameStats.numReinforcements += 1;
    }
    SpawnReinforcement(false, side, false);

    // A reinforcement is paid for like a move: it uses one up and earns the mana of one. The count
    // goes up before `StartMove` is raised, so listeners get the number of moves left after this
    // one.
    movesUsedThisTurn += 1;
    ActiveBoard().AddMana(gameConfig.manaGainPerMove, GetTurn());
    playerMoved = true;
    if (GetTurnSide() == Side::Player) {
        gameStats.numMoves += 1;
    }
    gameEvents.StartMove(side, GetNumMovesLeft());
    return true;
}

bool GameLogic::EndTurn(Side side) {
    if (!IsValidAction(GameActionType::EndTurn, {}, 0, Side::Player, UnitElement::ALL)) {
        return false;
    }
    TutorialEvents::PlayerTurnForceEnd();
    // The turn is not advanced here. Marking all moves as used leaves none, so `Select` and
    // `AcceptsUserInput` refuse from now on. The count is set rather than raised, so earlier moves
    // and those given back by `AddMove` do not matter.
    movesUsedThisTurn = GetMovesThisTurn();
    GetBoard(side).Deselect();
    return true;
}

bool GameLogic::ActivateSkill(Side side, int index, UnitElement element) {
    // A slot from outside, a replay say, is checked like any other.
    if (index < 0 || !CanCastSpell(index, true)) {
        return false;
    }
    const std::shared_ptr<SkillData> spell = GetSkill(side, index);
    if (spell == nullptr) {
        return false;
    }

    Board& board = ActiveBoard();
    // Spell power scaled by the spell's percentage, halves rounded away from zero, and at least 1.
    // Power 15 at 150 percent is 22.5 and becomes 23; power 0 still gives 1. Fixed-point numbers
    // keep the result the same on every machine, which replays need.
    const Fix64 scaled = Fix64(board.heroStats.stats.spellPower) * Fix64(spell->spellPowerPercent) / Fix64(100);
    const int strength = std::max(1, Fix64::RoundToInt(scaled, MidpointRounding::AwayFromZero));
    // The stats belong to the spell, not to one cast: they are made when first needed, and their
    // power is set anew for each cast.
    if (!spell->skillStats) {
        spell->skillStats.emplace();
    }
    spell->skillStats->power = strength;

    Unit& hero = Required(board.heroUnit.get(), "the board has its hero");
    SkillProperties properties(hero, strength, strength, 0, 0, spell->skillStats);
    properties.targetElement = element;

    // A cast that finds no target is not recorded, so whatever it drew must be given back.
    const GrixRandom randomBeforeCast = *gameRandom;
    Skill& skill = skillHelper->CreateSkill(spell, std::move(properties));
    // Targets can only be asked of a created skill, so this test comes late. Mana, the spell
    // count, the cast event and the charge all follow it, and a cast without targets uses up none
    // of them.
    if (!skill.HasTargets()) {
        *gameRandom = randomBeforeCast;
        return false;
    }

    GetBoard(side).ConsumeMana(spell->manaCost);
    // Holds the turn, and further casts, until the boards have come to rest.
    waitForStable = true;
    if (GetTurnSide() == Side::Player) {
        gameStats.numSpells += 1;
    }
    GrixLogger::AddBreadcrumb(LogTopic::InGame, "ActivateSkill({})", spell->id);
    gameEvents.SpellCast(side, index);
    if (side == Side::Player) {
        CreateSpellEvent(index);
    }
    if (battleConfig->ConsumeSpellCharge(side, index)) {
        ViewEvents::HeroSpellChanged();
    }
    return true;
}

bool GameLogic::KillUnit(Side side, int unitId) {
    Unit* unit = GetBoard(side).GetUnit(unitId);
    if (unit == nullptr) {
        return false;
    }
    // The damage equals the unit's own strength. It goes through the ordinary `Damage` call
    // instead of taking the unit off the board directly.
    DamageProperties damage(unit->GetStrength(), 0, DamageSource(), unit->GetPosition(), 0);
    unit->Damage(damage);
    waitForStable = true;
    return true;
}

bool GameLogic::PokeUnit(Side side, int unitId) {
    Unit* unit = GetBoard(side).GetUnit(unitId);
    if (unit == nullptr) {
        return false;
    }
    // Same path as `KillUnit`, but with a single point of damage, so a unit may survive it.
    DamageProperties damage(1, 0, DamageSource(), unit->GetPosition(), 0);
    unit->Damage(damage);
    waitForStable = true;
    return true;
}

bool GameLogic::StunUnit(Side side, int unitId) {
    Unit* unit = GetBoard(side).GetUnit(unitId);
    // Unlike the two handlers above, this one can refuse a unit that exists. `DoAction` makes no
    // end check after it, as a stun deals no damage here.
    if (unit == nullptr || !unit->IsStunnable()) {
        return false;
    }
    unit->Stun(1, false);
    waitForStable = true;
    return true;
}

}  // namespace grix
