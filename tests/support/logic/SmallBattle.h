#pragma once

#include <deque>
#include <memory>
#include <string>

#include "battle/behaviors/BehaviorFactory.h"
#include "battle/board/Board.h"
#include "battle/definitions/GameLogicConfig.h"
#include "battle/definitions/TweakValues.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/Level.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameEvents.h"
#include "battle/flow/GameStats.h"
#include "battle/flow/GrixRandom.h"
#include "battle/skills/SkillHelper.h"
#include "battle/skills/SkillManager.h"
#include "battle/skills/movers/TargetedProjectileSkillMover.h"
#include "battle/units/Unit.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/Unlocks.h"
#include "settings/Settings.h"

namespace grix {

class Baseline;

/// Two small boards of a battle, and the least content that they need, built in code: for tests of units, skills and
/// buffs that need no turns. Units are 1 x 1 in every form, so a column is one charging cell.
class SmallBattle : public IGameRandomProvider {
public:
    explicit SmallBattle(Vector2i boardSize = {4, 4}, int seed = 1);
    ~SmallBattle() override;

    IRandomIntGenerator& GetGameRandom() override { return random; }
    Board& GetBoard(Side side) const { return side == Side::Player ? *playerBoard : *enemyBoard; }

    /// A unit type of the element, registered in the content. A `size` of (0, 0) is that of the form.
    const UnitType& AddUnitType(const std::string& id, UnitElement element = UnitElement::RED,
                                Vector2i size = Vector2i::Zero);
    /// A unit of that type in the form, with this strength and nothing else. A `Column` charges an attack.
    Unit& Spawn(Side side, Vector2i cell, int strength, UnitForm form = UnitForm::Column,
                const UnitType* unitType = nullptr);
    /// A skill of one rank that hits all its targets as it is cast. Without targets given to the cast, it aims at
    /// every cell of the other board, or of its own with `hitsFriends`, that the plain filter lets through.
    SkillDefinition& AddSkill(const std::string& id, const std::vector<const SkillBehaviorDefinition*>& behaviors,
                              bool hitsFriends = false);
    /// Casts with the caster's current values.
    Skill& Cast(const SkillDefinition& definition, Unit& caster, SharedCellList targets = nullptr,
                std::optional<UnitAbilityStats> stats = std::nullopt);
    /// Ticks the skills until none runs, at most `maxTicks`.
    void RunSkills(int maxTicks = 600);

    GameEvents gameEvents;
    GameConfig content;
    Universe universe;
    Unlocks unlocks;
    Level level;
    GameLogicConfig gameLogicConfig;
    TweakValues tweakValues;
    Settings settings;
    BattleConfig battleConfig;
    GameStats gameStats;
    GrixRandom random;
    SkillManager skillManager;
    SkillHelper skillHelper;
    BehaviorFactory behaviorFactory;
    std::unique_ptr<Board> playerBoard;
    std::unique_ptr<Board> enemyBoard;

private:
    std::deque<UnitType> unitTypes;
    std::deque<SkillDefinition> skills;
    TargetedProjectileSkillMoverDefinition mover;
    std::unique_ptr<BaselineDefinition> baseline;
    const UnitType* defaultType = nullptr;
};

}  // namespace grix
