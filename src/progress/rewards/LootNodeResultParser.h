#pragma once

#include <optional>
#include <vector>

#include "content/loot/LootResult.h"

namespace grix {

class GameConfig;
struct LootNodeResultDto;
struct LootNodeReward;
struct Reward;

/// Turns the server's tree of rolled loot nodes into the client's and back, and checks it against the content.
namespace LootNodeResultParser {

/// Logs the faults of the record's structure, and reads it all the same.
std::optional<LootNodeResult> ParseLootNodeResult(const std::optional<LootNodeResultDto>& dto,
                                                  const GameConfig& gameConfig, bool itemsRequired);
std::vector<LootNodeResult> ParseLootNodeResults(const std::vector<LootNodeResultDto>& dtos,
                                                 const GameConfig& gameConfig, bool itemsRequired);

std::optional<LootNodeResultDto> ToLootNodeResultDto(const std::optional<LootNodeResult>& result);

/// Whether the content could have given the result, and the reward, if there is one, asks for its node.
bool ValidateLootNodeResult(const Reward* reward, const std::optional<LootNodeResult>& result,
                            const GameConfig& gameConfig);
bool ValidateLootNodeReward(const LootNodeReward* lootNodeReward, const std::optional<LootNodeResult>& result);

}  // namespace LootNodeResultParser
}  // namespace grix
