#pragma once

namespace grix {

class GameConfig;
struct CooldownPoolDto;
struct CooldownPoolsProgressionData;

namespace CooldownPoolValidator {

/// Whether the pool names a cooldown-pool configuration of the content. Every build asks this before it takes a
/// server pool over.
bool Validate(const CooldownPoolDto* server, const GameConfig& gameConfig);

/// Whether the local pool of that id holds the same cooldowns in the same states.
bool Validate(CooldownPoolsProgressionData& client, const CooldownPoolDto* server);

}  // namespace CooldownPoolValidator

}  // namespace grix
