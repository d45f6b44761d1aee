/*
 * Declares the duel rules, which forward to one spawner, and the definition that creates them.
 */
#pragma once

#include <memory>
#include <optional>

#include "battle/definitions/GameChangerDefinition.h"
#include "battle/modes/GameChanger.h"
#include "battle/modes/SuddenDeathUnitSpawner.h"

namespace grix {

/// The rules of PvP duels: sudden death, and nothing else.
class PvpGameChanger final : public GameChanger, public ISuddenDeathGameChanger {
public:
    void BeforeStartLevel() override;
    void StepEndTurn() override;
    void StepWaitForStable(bool& doWaitForStable) override;
    void Release() override {}

    int TurnsUntilSuddenDeathUnit() const override;
    bool SuddenDeathStarted() const override;

private:
    // Empty until BeforeStartLevel, and the queries then answer 99 turns and not started. The
    // spawner keeps a plain pointer to the GameLogic, which has to outlive it.
    std::optional<SuddenDeathUnitSpawner> suddenDeathUnitSpawner;
};

struct PvpGameChangerDefinition : GameChangerDefinition {
    std::unique_ptr<GameChanger> CreateGameChanger() const override { return std::make_unique<PvpGameChanger>(); }
};

}  // namespace grix
