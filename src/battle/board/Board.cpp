/*
 * Sets up one side of a battle and keeps its hit points, shield and mana. Construction copies the
 * side's starting values from the battle config; Init then adds what needs the other board too,
 * namely the hero unit, the unit pool and the back line. Calls that concern the back line work
 * only after Init, since they go straight through its pointer. Hits reach the back line through
 * HitBaseline, while DealDamage takes the loss from shield and hit points and reports it to the
 * statistics, the game events and the tutorial.
 */
#include "battle/board/Board.h"

#include <algorithm>

#include "battle/board/Baseline.h"
#include "battle/definitions/BaselineDefinition.h"
#include "battle/definitions/TweakValues.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/Level.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameEvents.h"
#include "battle/flow/GameStats.h"
#include "battle/flow/TutorialEvents.h"
#include "battle/matching/AttackMatchTypes.h"
#include "battle/matching/MatchFinder.h"
#include "battle/matching/MergeMatchTypes.h"
#include "battle/units/Unit.h"
#include "battle/units/UnitPool.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/Unlocks.h"
#include "core/collections/ListExtensions.h"
#include "settings/Settings.h"

namespace grix {

namespace {

/// The mana buff doubles the gains of this many first turns.
constexpr int kIncreasedManaTurns = 3;
constexpr int kIncreasedManaMultiplier = 2;

}  // namespace

Board::Board(GameStats& gameStats, const GameLogicConfig& gameLogicConfig, const Universe& universe,
             BattleConfig& battleConfig, Side side, GameEvents& gameEvents, IGameRandomProvider& gameRandomProvider,
             SkillHelper& skillHelper, const TweakValues& tweakValues, const GameConfig& gameConfig)
    : side(side),
      gameEvents(gameEvents),
      gameStats(gameStats),
      skillHelper(skillHelper),
      battleConfig(battleConfig),
      gameLogicConfig(gameLogicConfig),
      tweakValues(tweakValues),
      universe(universe),
      gameConfig(gameConfig),
      unitGrid(battleConfig.GetGridDefinition(side)),
      selection(unitGrid.size().x),
      gameRandomProvider(gameRandomProvider),
      columnFinder(std::make_unique<MatchFinder>()) {
    columnFinder->AddMatchType<MatchTypeColumn>();
    columnFinder->AddMatchType<MatchTypeFuseColumn>();

    const Level& level = Required(battleConfig.level, "the battle has a level");
    if (side == Side::Player) {
        // The two sides mirror each other, so the enemy's distance is negated while the level's
        // own offset is added with its sign. With a distance of 3 and an offset of 1, the player
        // gets 4 and the enemy -2.
        boardOffset = tweakValues.baselineDistance2 + level.playerBaselineOffset;
        specialBuffEffects = battleConfig.playerSpecialBuffEffects;
        heroStats = battleConfig.playerHeroStats;
        // Hit points and their ceiling start at 1 or more, so that no side enters the battle
        // already beaten, even with a configured 0.
        maxHp = std::max(1, heroStats.health());
        hp = std::max(1, battleConfig.playerStartHp);
    } else {
        boardOffset = -tweakValues.baselineEnemyDistance2 + level.enemyBaselineOffset;
        specialBuffEffects = battleConfig.enemySpecialBuffEffects;
        heroStats = battleConfig.enemyHeroStats;
        maxHp = std::max(1, battleConfig.enemyMaxHp);
        hp = std::max(1, battleConfig.enemyStartHp);
    }
}

// Defined here, where the types behind the unique pointers are complete; the header only declares
// them, and deleting them there would not compile.
Board::~Board() = default;

void Board::Init(Board& otherBoard, BehaviorFactory& behaviorFactory, const Settings& settings) {
    // The hero has no unit type of its own, and borrows that of the match-five unit.
    const UnitType& heroType =
        Required(Required(universe.GetUnlocks()).GetMatchFiveUnit(true), "there is a match-five unit");
    heroUnit = std::make_unique<Unit>(*this, otherBoard, behaviorFactory);
    heroUnit->unitState.emplace(Required(gameConfig.GetUnit(heroType.data.id)), UnitForm::Base, 0);

    unitPool = std::make_unique<UnitPool>(*this, otherBoard, behaviorFactory);
    baseline = GetBaselineDefinition().CreateBaseline(*this, otherBoard);

    // This needs the back line made just above. The player's setting is written either way,
    // whereas the enemy's back line keeps the value it was created with unless the opponent is
    // immortal.
    if (side == Side::Player) {
        SetBaselineTakesDamage(!settings.IsPlayerImmortal());
    } else if (settings.IsOpponentImmortal()) {
        SetBaselineTakesDamage(false);
    }
}

// Picks by priority: the treasure hunt line for the enemy in that mode, then the one designed for
// the level, then the default of the side. The level is dereferenced unchecked because the
// constructor has required it.
const BaselineDefinition& Board::GetBaselineDefinition() const {
    if (side == Side::Enemy && battleConfig.gameMode == GameMode::TreasureHunt) {
        return Required(universe.treasureHuntBaseline, "there is a back line for treasure hunts");
    }

    const bool player = side == Side::Player;
    if (const auto* designed = player ? battleConfig.level->playerBaseline : battleConfig.level->enemyBaseline) {
        return *designed;
    }
    return Required(player ? universe.defaultPlayerBaseline : universe.defaultEnemyBaseline,
                    "there is a default back line");
}

void Board::Destroy() {
    selection.Clear();
    unitGrid.Destroy();
    // A start that failed part of the way has no back line yet.
    if (baseline) {
        baseline->Destroy();
    }
}

bool Board::IsSpecialBuffEffectEnabled(SpecialBuffEffect effect) const {
    return HasFlag(specialBuffEffects, effect);
}

const Wave* Board::GetWave(const std::vector<Wave>& waves, int index) {
    return FindAt(waves, index);
}

const Wave* Board::GetWave(int turn) const {
    return GetWave(unitGrid.gridDefinition.waves, turn);
}

const Wave* Board::GetReinforcement(int number) const {
    return GetWave(unitGrid.gridDefinition.reinforcements, number);
}

bool Board::BaselineTakesDamage() const {
    return baseline->takesDamage;
}

void Board::SetBaselineTakesDamage(bool takesDamage) {
    baseline->takesDamage = takesDamage;
}

bool Board::BaselineIsTargetable() const {
    return baseline->targetable;
}

// The event goes out after the back line has dealt with the hit, and whatever it made of it. The
// column reported is that of the point of impact.
void Board::HitBaseline(DamageProperties& properties) {
    baseline->OnHit(properties);
    gameEvents.BaselineHit(*this, properties.pointOfImpact.x);
}

void Board::GameEnded() {
    baseline->OnGameEnded();
}

void Board::DealDamage(AttackResult& attackResult, bool triggerNumberEffect) {
    // While damage is off, the hit leaves no trace: no statistics, no events, and shieldDamage
    // stays as the caller set it.
    if (!canTakeDamage) {
        return;
    }

    if (side == Side::Player) {
        TutorialEvents::PlayerTakeDamage();
        // The damage is credited to the opposing side in full, including what the shield absorbs
        // and what goes beyond the last hit point.
        gameStats.enemyStats.damageGiven += attackResult.damage;
    } else {
        gameStats.playerStats.damageGiven += attackResult.damage;
    }

    const bool wasAlive = hp > 0;
    // With a shield of 3 and 10 hit points, damage of 5 has 3 absorbed, which leaves a shield of 0
    // and 8 hit points.
    const int absorbed = std::min(shield, attackResult.damage);
    shield -= absorbed;
    hp -= attackResult.damage - absorbed;
    attackResult.shieldDamage = absorbed;

    // Checking the state before the hit makes this fire on the hit that crosses zero, and not
    // again for later hits on a beaten side.
    if (wasAlive && hp <= 0) {
        gameEvents.BoardHpZero(*this);
    }
    gameEvents.BaselineDamaged(*this, attackResult, triggerNumberEffect);
    TutorialEvents::BoardTakeDamage(*this);
}

void Board::AddHp(int amount) {
    if (hp > 0) {
        hp = std::min(maxHp, hp + amount);
    }
}

// Raises the ceiling alone and leaves the current hit points. Negative amounts count as 0, so the
// ceiling cannot shrink here.
void Board::AddMaxHp(int amount) {
    maxHp += std::max(amount, 0);
}

// Amounts add up but durations do not: the longer one holds for the whole shield. With 2 turns
// left, a new shield of 3 turns makes it 3, not 5.
void Board::AddShield(int amount, int duration) {
    shield += amount;
    maxShield = shield;
    shieldDuration = std::max(shieldDuration, duration);
}

// The multiplier applies to the gain before the cap. With the mana buff, a bonus of 4 adds 8 in
// turn 1 and 4 in turn 3, up to the maximum.
void Board::AddMana(int manaBonus, int turn) {
    mana = std::min(mana + manaBonus * GetManaMultiplier(turn), GetMaxMana());
}

void Board::ConsumeMana(int manaCost) {
    mana -= manaCost;
}

// Read from the hero stats on each call, so SetHeroStats also moves the cap for later gains,
// without touching the mana already held.
int Board::GetMaxMana() const {
    return heroStats.stats.maxMana;
}

void Board::SetFullMana() {
    mana = GetMaxMana();
}

// Turns count from 0 here, so the buff covers turns 0, 1 and 2.
bool Board::IsIncreaseManaEffectActive(int turn) const {
    return IsSpecialBuffEffectEnabled(SpecialBuffEffect::IncreaseMana) && turn < kIncreasedManaTurns;
}

int Board::GetManaMultiplier(int turn) const {
    return IsIncreaseManaEffectActive(turn) ? kIncreasedManaMultiplier : 1;
}

}  // namespace grix
