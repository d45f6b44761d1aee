/*
 * Builds the content of a small battle in code and translates between drawn characters and units
 * in both directions. The constructor sets the rules, one shared attack, the unit types and the
 * universe that points at them. AddLevel turns drawings into grids by way of UnitFor, and
 * MakeConfig and MakeLogic supply what a battle starts from. TickUntil then advances the logic,
 * and DrawBoard turns its board back into characters. Much of this is linked by pointers to
 * members of the TinyBattle, so it has to outlive the battles made from it.
 */
#include "support/logic/TinyBattle.h"

#include "battle/BattleTypes.h"
#include "battle/board/Board.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameLogic.h"
#include "battle/units/Unit.h"
#include "content/loading/GameConfigInitExtension.h"
#include "content/units/UnitTypeConfig.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "support/logic/SampleContent.h"

namespace grix {

namespace {

// The row index becomes y and the character index x. Drawings are clipped to the grid and may fall
// short of it: at width 3, "rr.g" loses its "g", while "r" fills just the first cell.
Wave DrawWave(const std::vector<std::string>& rows, int sizeX, int sizeY, const TinyBattle& battle) {
    Wave wave(sizeX, sizeY);
    for (int y = 0; y < static_cast<int>(rows.size()) && y < sizeY; ++y) {
        for (int x = 0; x < static_cast<int>(rows[y].size()) && x < sizeX; ++x) {
            const char symbol = rows[y][x];
            if (const UnitType* type = battle.UnitFor(symbol)) {
                auto item = std::make_shared<WaveItem>();
                item->unitType = type;
                // A wall shares the red creature's type, so the form is what tells the two apart
                // here.
                item->unitForm = symbol == 'W' ? UnitForm::Wall : UnitForm::Invalid;
                wave.SetUnit(x, y, std::move(item));
            }
        }
    }
    return wave;
}

GridDefinition DrawGrid(const std::vector<std::vector<std::string>>& waves,
                        const std::vector<std::vector<std::string>>& reinforcements, int sizeX, int sizeY,
                        const TinyBattle& battle) {
    GridDefinition grid;
    grid.sizeX = sizeX;
    grid.sizeY = sizeY;
    // InitGrid takes no arguments, so the sizes have to be on the grid before it runs.
    grid.InitGrid();
    for (const std::vector<std::string>& rows : waves) {
        grid.waves.push_back(DrawWave(rows, sizeX, sizeY, battle));
    }
    for (const std::vector<std::string>& rows : reinforcements) {
        grid.reinforcements.push_back(DrawWave(rows, sizeX, sizeY, battle));
    }
    return grid;
}

}  // namespace

TinyBattle::TinyBattle() {
    RegisterBattleTypes();

    // Short pauses, and an attack in every tick of the attack phase.
    tweaks.attackDelay = 0;
    tweaks.enemyTurnDelay = 2;
    tweaks.spawnDelay = 2;
    tweaks.startEnemiesDelay = 12;
    tweaks.startFriendliesDelay = 24;
    tweaks.coinFlipDurationInSeconds = 0;
    rules.defaultNumMovesPerTurn = 2;
    rules.unmatchedPopulationCost = 1;

    // The attack is put together from members: the targeter picks the column, the mover carries
    // the strike and the behavior deals the damage. All units share this one definition, so a test
    // that changes it changes every unit's attack.
    strike.id = "strike";
    strike.speed = Fix64(10);
    strike.targeting.targeters = {&forwardColumn};
    strike.targeting.mover = &instantMover;
    SkillRank& rank = strike.skillRanks.emplace_back();
    rank.triggers.afterAttackDelay = true;
    rank.behaviors.push_back({.name = "damage", .definition = &dealStrength});

    AddUnit(red, "red_imp", UnitElement::RED);
    AddUnit(green, "green_imp", UnitElement::GREEN);
    AddUnit(yellow, "yellow_imp", UnitElement::YELLOW);
    AddUnit(matchFive, "sun", UnitElement::NONE);
    // Both entries name the same unit, so the match-five unit does not depend on which of them is
    // read.
    unlocks.matchFiveUnit = &matchFive;
    unlocks.matchFiveUnitNerfEnabled = &matchFive;

    universe.unlocks = &unlocks;
    universe.defaultPlayerBaseline = &baseline;
    universe.defaultEnemyBaseline = &baseline;
}

// Fills in a unit type that is already a member and registers it twice: in the universe as a
// battle type, and in the content as a config whose visuals point back at it. An attacking column
// has kColumnStrength, which is 3, against 1 for a lone creature and 2 for a wall.
UnitType& TinyBattle::AddUnit(UnitType& type, const std::string& id, UnitElement element) {
    type.data.id = id;
    type.data.fall = true;
    type.data.matchable = true;
    type.data.baseStats.vanilla = {.strength = 1};
    type.data.baseStats.attack = {.strength = kColumnStrength, .attackDelay = 0};
    type.data.baseStats.wall = {.strength = 2};
    type.attacks = {&strike};
    universe.units.push_back(&type);

    UnitTypeConfig& config = content.Add(content.units, id);
    config.element = element;
    config.visuals = &type;
    return type;
}

const UnitType* TinyBattle::UnitFor(char symbol) const {
    switch (symbol) {
        case 'r':
        case 'W':
            return &red;
        case 'g':
            return &green;
        case 'y':
            return &yellow;
        // Covers the empty cell "." and unknown characters alike, so a mistyped symbol draws an
        // empty cell without an error. Capitals other than "W" fall here too, so a DrawBoard row
        // with a charging "R" cannot serve as a drawing.
        default:
            return nullptr;
    }
}

void TinyBattle::TakeSampleCatalogue(GameConfig& sampleContent, UserProgressionData& player) {
    SampleContent::TakeCatalogue(universe);
    // The catalogue has to be in the universe by now, since the visuals are looked up there; the
    // player is then bound to both.
    GameConfigInitExtension::InitVisuals(sampleContent, &universe);
    player.InitModel(&universe, sampleContent, settings);
    player.hero.level = 1;
}

Level& TinyBattle::AddLevel(const TinyLevelDrawing& drawing) {
    // A deque keeps its elements in place when it grows at the end, so the returned reference and
    // the universe's pointers to earlier levels stay valid.
    Level& level = levels.emplace_back();
    level.data.id = drawing.id;
    level.data.movesPerTurn = drawing.movesPerTurn;
    level.data.reinforcementPool = drawing.reinforcementPool;
    // Each side gets a pool of the drawn size: a value of 4 means 4 for the player and 4 for the
    // enemy, not 4 shared.
    level.data.enemyReinforcementPool = drawing.reinforcementPool;
    level.gridDefinition =
        DrawGrid(drawing.playerWaves, drawing.playerReinforcements, drawing.sizeX, drawing.sizeY, *this);
    level.enemyGridDefinition =
        DrawGrid(drawing.enemyWaves, drawing.enemyReinforcements, drawing.sizeX, drawing.sizeY, *this);
    universe.levels.push_back(&level);
    return level;
}

// Pool sizes and end conditions are copied from the level, so later changes to those level fields
// do not reach a configuration already made.
std::shared_ptr<BattleConfig> TinyBattle::MakeConfig(const Level& level, int seed, int hp) const {
    auto config = std::make_shared<BattleConfig>();
    config->levelId = level.data.id;
    config->battleSeed = seed;
    config->playerStartHp = hp;
    config->playerHeroStats.stats.health = hp;
    config->enemyMaxHp = hp;
    config->enemyStartHp = hp;
    config->gameEndConditions = level.data.gameEndConditions;
    config->reinforcementPool = level.data.reinforcementPool;
    config->enemyReinforcementPool = level.data.enemyReinforcementPool;
    // Comes after the fields above, so that the initialisation sees them filled in.
    config->Init(universe, content);
    return config;
}

std::unique_ptr<GameLogic> TinyBattle::MakeLogic() const {
    return std::make_unique<GameLogic>(rules, tweaks, universe, content, settings);
}

std::vector<std::string> DrawBoard(const Board& board) {
    std::vector<std::string> rows;
    for (int y = 0; y < board.size().y; ++y) {
        std::string& row = rows.emplace_back();
        for (int x = 0; x < board.size().x; ++x) {
            const Unit* unit = board.GetUnit(x, y);
            char symbol = '.';
            if (unit != nullptr) {
                switch (unit->GetElement()) {
                    case UnitElement::RED:
                        symbol = 'r';
                        break;
                    case UnitElement::GREEN:
                        symbol = 'g';
                        break;
                    case UnitElement::YELLOW:
                        symbol = 'y';
                        break;
                    default:
                        symbol = '?';
                        break;
                }
                // Tested after the element so that it overrides the colour, and before charging so
                // that a wall is never shown as a charging creature.
                if (unit->IsWall()) {
                    symbol = 'W';
                } else if (unit->IsChargingAttack() && symbol != '?') {
                    // Shifts a lower-case letter to its capital: "r" is 114, and 114 - 97 + 65 is
                    // 82, "R". The "?" is kept out because the same shift would turn it into a
                    // control character.
                    symbol = static_cast<char>(symbol - 'a' + 'A');
                }
            }
            row += symbol;
        }
    }
    return rows;
}

// The condition is tested before each tick and once more after the last. A condition that already
// holds costs no tick, and with maxTicks 0 the call just reports the condition.
bool TickUntil(GameLogic& logic, const std::function<bool()>& condition, int maxTicks) {
    for (int tick = 0; tick < maxTicks; ++tick) {
        if (condition()) {
            return true;
        }
        logic.FixedUpdate();
        logic.PostFixedUpdate();
    }
    return condition();
}

bool TickUntilInput(GameLogic& logic, Side side, int maxTicks) {
    return TickUntil(logic, [&] { return logic.AcceptsUserInput(side, false); }, maxTicks);
}

}  // namespace grix
