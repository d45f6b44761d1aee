/*
 * Places the player's fortifications, tallies the damage to both sides' fortifications and runs
 * the sudden death unit. Init clears the challenge state and subscribes to three battle events.
 * The player's wave of turn 0 fills the fortification list and moves those units; the damage
 * events then add to the state's totals and log a score event for each hit, also when there is no
 * challenge configuration to hold the totals. The sudden death spawner is made in
 * BeforeStartLevel, and the later hooks and queries cope with its absence.
 */
#include "battle/modes/GuildChallengeGameChanger.h"

#include <array>

#include "battle/board/Board.h"
#include "battle/definitions/UnitType.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameLogic.h"
#include "battle/skills/AttackResult.h"
#include "battle/skills/DamageProperties.h"
#include "battle/units/Unit.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/PvpConfiguration.h"
#include "core/logging/GrixLogger.h"

namespace grix {

namespace {

/// The columns of the first and the second dragon, by the two bits drawn.
constexpr std::array<std::array<int, 2>, 4> kFortificationColumns = {{{1, 4}, {4, 1}, {2, 5}, {5, 2}}};

}  // namespace

void GuildChallengeGameChanger::Init(GameLogic& logic, const Universe& assets, const GameConfig& content) {
    offensiveFortificationUnits.clear();
    battleConfig = logic.battleConfig ? logic.battleConfig->guildChallenge : nullptr;
    if (battleConfig) {
        // The state lives in the battle configuration, not in this object, so totals left there
        // from before would otherwise be carried into this battle.
        battleConfig->state.Reset();
    }
    GameChanger::Init(logic, assets, content);
    logic.gameEvents.onBaselineDamaged.Subscribe(this, &GuildChallengeGameChanger::OnBaselineDamaged);
    logic.gameEvents.onUnitDamaged.Subscribe(this, &GuildChallengeGameChanger::OnUnitDamaged);
    logic.gameEvents.onWaveSpawned.Subscribe(this, &GuildChallengeGameChanger::OnWaveSpawned);
}

void GuildChallengeGameChanger::BeforeStartLevel() {
    const PvpConfiguration* pvp = universe->pvpConfiguration;
    // The conditional yields a temporary copy, which the reference keeps alive until the end of
    // the method.
    const std::optional<ArcherConfig>& archer =
        battleConfig ? battleConfig->archerConfig : std::optional<ArcherConfig>();

    SuddenDeathConfig config;
    config.spawnOnPlayerSide = false;
    config.spawnOnEnemySide = true;
    config.unitType = pvp ? pvp->gcSuddenDeathUnit : nullptr;
    if (archer) {
        config.spawnOnTurn = archer->spawnDelay;
        config.strength = archer->strength;
        config.growth = archer->growth;
    } else {
        // Without an archer configuration only the turn is set, from the PvP configuration;
        // strength and growth keep their defaults.
        config.spawnOnTurn = pvp ? pvp->suddenDeathUnitTurn : -1;
    }
    suddenDeathUnitSpawner.emplace(*gameLogic, config);
}

void GuildChallengeGameChanger::StepEndTurn() {
    // The spawner is stepped before battleConfig is tested, so it also runs without a challenge
    // configuration; only the mark in the state is then left out.
    if (suddenDeathUnitSpawner && suddenDeathUnitSpawner->StepEndTurn() && battleConfig) {
        battleConfig->state.archerSpawned = true;
    }
}

void GuildChallengeGameChanger::StepWaitForStable(bool& doWaitForStable) {
    if (suddenDeathUnitSpawner) {
        suddenDeathUnitSpawner->StepWaitForStable(doWaitForStable);
    }
}

void GuildChallengeGameChanger::Release() {
    suddenDeathUnitSpawner.reset();
    battleConfig.reset();
}

int GuildChallengeGameChanger::TurnsUntilSuddenDeathUnit() const {
    return suddenDeathUnitSpawner ? suddenDeathUnitSpawner->TurnsUntilSuddenDeathUnit() : 99;
}

bool GuildChallengeGameChanger::SuddenDeathStarted() const {
    return suddenDeathUnitSpawner && suddenDeathUnitSpawner->SuddenDeathStarted();
}

void GuildChallengeGameChanger::OnWaveSpawned(Side side, int turn) {
    // Only the player's wave of turn 0 places the fortifications; later waves leave them where
    // they are.
    if (side == Side::Player && turn == 0) {
        SetupFortifications();
    }
}

void GuildChallengeGameChanger::SetupFortifications() {
    Board& board = gameLogic->GetBoard(Side::Player);
    offensiveFortificationUnits.clear();
    for (Unit* unit : board.unitGrid.GetAllUnits()) {
        if (unit->HasTag(UnitTags::Fortification)) {
            offensiveFortificationUnits.push_back(unit);
        }
    }

    // Both bits are drawn whatever the number of dragons: replays depend on the number of draws.
    IRandomIntGenerator& random = gameLogic->GetGameRandom();
    const int a = random.Next(0, 2);
    const int b = random.Next(0, 2);
    // The two bits form an index from 0 to 3: a = 1 and b = 0 give 2, which puts the
    // fortifications on columns 2 and 5.
    const std::array<int, 2>& columns = kFortificationColumns[static_cast<size_t>(a * 2 + b)];
    if (offensiveFortificationUnits.size() > columns.size()) {
        GrixLogger::LogError("More than two offensive fortifications NOT SUPPORTED!!");
    }

    // Fortifications beyond the second are not moved, but they stay in the list, so hits on the
    // baseline near them still count.
    for (size_t i = 0; i < offensiveFortificationUnits.size() && i < columns.size(); i++) {
        Unit& fortification = *offensiveFortificationUnits[i];
        // A lone fortification ignores the pair and takes one more draw, so the number of draws
        // does depend on whether there is exactly one. On a board 7 wide the draw gives a column
        // from 1 to 5.
        const int column = offensiveFortificationUnits.size() == 1 ? random.Next(1, board.size().x - 1) : columns[i];
        const Vector2i from = fortification.GetPosition();
        const Vector2i target{column, from.y};
        // A different unit on the target cell is moved one column to the right first. The second
        // test covers a fortification that already stands on its target, which must not push
        // itself away.
        if (Unit* inTheWay = board.GetUnit(target); inTheWay != nullptr && inTheWay != &fortification) {
            board.unitGrid.RemoveUnit(inTheWay);
            board.unitGrid.SetUnit(target + Vector2i{1, 0}, inTheWay);
        }
        board.MoveUnit(from, target, false);
        fortification.SetSpawning(Fix64());
    }
}

void GuildChallengeGameChanger::OnUnitDamaged(Unit& unit, const AttackResult& result,
                                              const DamageProperties& damageProperties) {
    if (!unit.HasTag(UnitTags::Fortification) || !gameLogic->IsGameRunning()) {
        return;
    }
    // The player's side counts the damage the attack carried, while the enemy's side below counts
    // the damage in the result.
    if (unit.GetSide() == Side::Player) {
        DragonHit(unit, damageProperties.damage);
        return;
    }
    if (battleConfig) {
        battleConfig->state.defensiveFortificationDamage += result.damage;
    }
    AddScoreEvent(result.damage, unit, false);
}

void GuildChallengeGameChanger::OnBaselineDamaged(Board& board, const AttackResult& result,
                                                  [[maybe_unused]] bool triggerNumberEffect) {
    if (board.side != Side::Player || !battleConfig || battleConfig->offensiveFortification <= 0) {
        return;
    }
    const int impactColumn = result.pointOfImpact.x;
    // Walks a copy of the list, so a change to the member while a hit is handled cannot disturb
    // the loop.
    for (Unit* dragon : std::vector<Unit*>(offensiveFortificationUnits)) {
        const int x = dragon->GetPosition().x;
        // The hit counts from one column left of the dragon to one column right of it: at x = 2
        // with a width of 2, columns 1 to 4. Where two dragons' ranges overlap, both are hit.
        if (impactColumn >= x - 1 && impactColumn <= x + dragon->size().x) {
            // The part the shield took is left out: 30 damage with 10 on the shield counts as 20.
            DragonHit(*dragon, result.damage - result.shieldDamage);
        }
    }
}

void GuildChallengeGameChanger::DragonHit(Unit& dragon, int damage) {
    if (battleConfig) {
        battleConfig->state.offensiveFortificationDamage += damage;
    }
    AddScoreEvent(damage, dragon, true);
    if (dragon.view) {
        dragon.view->OnDamage(nullptr);
    }
}

void GuildChallengeGameChanger::AddScoreEvent(int damage, const Unit& target, bool player) {
    gameLogic->gameStats.inGameEvents.AddScoreEvent(damage, damage, gameLogic->GetMove(), gameLogic->GetTurn(), "dummy",
                                                    target.type ? target.type->data.id : std::string(), player);
}

}  // namespace grix
