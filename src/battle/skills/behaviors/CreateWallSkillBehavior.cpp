#include "battle/skills/behaviors/CreateWallSkillBehavior.h"

#include "battle/board/Board.h"
#include "battle/skills/SkillHelper.h"
#include "battle/units/Unit.h"
#include "core/collections/ListExtensions.h"

namespace grix {

namespace {

constexpr int kWallPowerPerFuseBonus = 3;

}  // namespace

void CreateWallSkillBehavior::OnHit(const CellList& targets, Board& board, HitResult&, Vector2i) {
    const UnitType* wallType =
        definition.forcedUnitType != nullptr ? definition.forcedUnitType : skill.GetCaster().type;
    if (wallType == nullptr) {
        return;
    }

    std::vector<int> columns;
    AddRangeUnique(columns, Map(targets, &Vector2i::x));
    for (const int column : columns) {
        Vector2i cell = board.GetBaselinePosition(column);
        if (board.HasUnitInSlot(cell)) {
            --cell.y;
        }
        if (!board.HasUnitInSlot(cell)) {
            RaiseWall(board, cell, *wallType);
        }
    }
}

void CreateWallSkillBehavior::RaiseWall(Board& board, Vector2i cell, const UnitType& wallType) {
    // The area of a wide skill can stick out of the board.
    Unit* wall = board.unitGrid.GetSlot(cell) != nullptr ? board.SpawnUnit(cell, wallType, UnitForm::Wall) : nullptr;

    // Rolled even when no wall came of it: replays depend on the number of draws.
    const int luck = definition.rollForExtra ? skill.RollLuck() : 0;
    if (wall == nullptr) {
        return;
    }

    wall->GetUnitStats().fuseBonus = board.heroStats.stats.wallPower / kWallPowerPerFuseBonus;
    wall->SetStrength(GetBaseStrength() + luck);
    if (luck > 0) {
        wall->TriggerLucky();
    }
    wall->Attack(AttackTrigger::OnWallForm);

    if (definition.applyBuffToWall != nullptr && wall->active) {
        skill.friendlyBoard.skillHelper.CreateBuff(*definition.applyBuffToWall, *wall, skill.properties);
    }
}

int CreateWallSkillBehavior::GetBaseStrength() const {
    if (definition.useSpellpower) {
        // A caster that has left play is stood in for by what it cast with.
        const Unit& caster = skill.GetCaster();
        return caster.unitState ? caster.GetSpellPower() : skill.properties.spellPower;
    }
    return definition.useSkillPower ? skill.GetSkillStats().power : 1;
}

}  // namespace grix
