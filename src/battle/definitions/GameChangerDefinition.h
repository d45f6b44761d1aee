#pragma once

#include <memory>

#include "content/ZTContentAsset.h"

namespace grix {

class GameChanger;

/// The designed settings of a game mode's rules, shared by all its battles.
struct GameChangerDefinition : ZTContentAsset {
    /// The rules for one battle.
    virtual std::unique_ptr<GameChanger> CreateGameChanger() const = 0;
};

/// The rules of the modes whose levels name none.
struct StandardGameChangers : ZTContentAsset {
    const GameChangerDefinition* treasureHuntGameChanger = nullptr;
    const GameChangerDefinition* treasureCavesGameChanger = nullptr;
    const GameChangerDefinition* bossArenaGameChanger = nullptr;

    void Describe(Archive& archive) override;
};

}  // namespace grix
