/*
 * Builds two equally sized boards that face each other, with content made in code, and lets a test
 * drive units and skills on them directly. The constructor fills the level, universe and default
 * types, then creates and links the boards. After that a test adds types and skills, spawns units,
 * casts, and ticks the skill manager with RunSkills. Boards, skill helper and behavior factory
 * hold on to shared members of this object, so everything lives and ends with it.
 */
#include "support/logic/SmallBattle.h"

#include "battle/BattleTypes.h"
#include "battle/board/Baseline.h"
#include "battle/board/baselines/DefaultBaseline.h"
#include "battle/definitions/skills/SkillData.h"
#include "battle/skills/Skill.h"
#include "content/units/UnitTypeConfig.h"

namespace grix {

namespace {

constexpr std::string_view kHeroTypeId = "hero";
constexpr std::string_view kDefaultTypeId = "creature";

}  // namespace

SmallBattle::SmallBattle(Vector2i boardSize, int seed)
    : gameStats(gameEvents),
      random(seed),
      skillHelper(skillManager, true, gameEvents, random),
      behaviorFactory(gameEvents, content) {
    RegisterBattleTypes();

    level.gridDefinition.Resize(boardSize.x, boardSize.y);
    level.enemyGridDefinition.Resize(boardSize.x, boardSize.y);
    baseline = std::make_unique<DefaultBaselineDefinition>();
    universe.defaultPlayerBaseline = baseline.get();
    universe.defaultEnemyBaseline = baseline.get();
    universe.unlocks = &unlocks;
    unlocks.matchFiveUnitNerfEnabled = &AddUnitType(std::string(kHeroTypeId), UnitElement::NONE);
    defaultType = &AddUnitType(std::string(kDefaultTypeId));

    battleConfig.level = &level;
    // Both boards must exist before either Init, since each one is given the other as its
    // opponent.
    playerBoard = std::make_unique<Board>(gameStats, gameLogicConfig, universe, battleConfig, Side::Player, gameEvents,
                                          *this, skillHelper, tweakValues, content);
    enemyBoard = std::make_unique<Board>(gameStats, gameLogicConfig, universe, battleConfig, Side::Enemy, gameEvents,
                                         *this, skillHelper, tweakValues, content);
    playerBoard->Init(*enemyBoard, behaviorFactory, settings);
    enemyBoard->Init(*playerBoard, behaviorFactory, settings);
}

SmallBattle::~SmallBattle() {
    // The destructor's body runs before any member is destroyed, so the skill manager cleans up
    // while boards, units and definitions still exist.
    skillManager.Destroy();
}

// A deque does not move its elements when it grows at the end, so the returned reference,
// `defaultType` and the `visuals` pointer stay valid as more types are added.
const UnitType& SmallBattle::AddUnitType(const std::string& id, UnitElement element, Vector2i size) {
    UnitType& type = unitTypes.emplace_back();
    type.data.id = id;
    type.data.size = size;
    UnitTypeConfig& config = content.Add(content.units, id);
    config.element = element;
    config.visuals = &type;
    return type;
}

Unit& SmallBattle::Spawn(Side side, Vector2i cell, int strength, UnitForm form, const UnitType* unitType) {
    const UnitStats stats{.strength = strength};
    const UnitType& type = unitType != nullptr ? *unitType : *defaultType;
    Unit* unit = GetBoard(side).SpawnUnit(cell, type, {.overrideForm = form, .overrideUnitStats = &stats});
    // A null unit ends the test here with a clear message, rather than at a later use of the
    // reference.
    Require(unit != nullptr, "the cell is free");
    unit->SetState(Unit::State::Still);
    return *unit;
}

// Only the pointers to the behaviors are stored, so the caller must keep the behaviors alive as
// long as the skill. The result can still be changed before a cast.
SkillDefinition& SmallBattle::AddSkill(const std::string& id,
                                       const std::vector<const SkillBehaviorDefinition*>& behaviors, bool hitsFriends) {
    // From a speed of 10 on, a targeted projectile hits as it starts.
    constexpr int kHitAtOnce = 10;

    SkillDefinition& skill = skills.emplace_back();
    skill.id = id;
    skill.speed = kHitAtOnce;
    skill.targeting.mover = &mover;
    skill.targeting.hitsEnemiesOrFriends =
        hitsFriends ? SkillTargetingData::EnemiesOrFriends::Friends : SkillTargetingData::EnemiesOrFriends::Enemies;
    skill.targeting.filter.canHitBaseline = false;
    SkillRank& rank = skill.skillRanks.emplace_back();
    for (const SkillBehaviorDefinition* behavior : behaviors) {
        rank.behaviors.push_back({.definition = behavior});
    }
    return skill;
}

Skill& SmallBattle::Cast(const SkillDefinition& definition, Unit& caster, SharedCellList targets,
                         std::optional<UnitAbilityStats> stats) {
    return skillHelper.CreateSkill(definition, caster, 0, std::move(targets), stats, 0, -1);
}

// Reaching `maxTicks` is not reported: a test that needs the skills to have ended must check
// SkillsAreRunning afterwards. With none running, no tick is made.
void SmallBattle::RunSkills(int maxTicks) {
    for (int tick = 0; tick < maxTicks && skillManager.SkillsAreRunning(); ++tick) {
        skillManager.FixedUpdate();
    }
}

}  // namespace grix
