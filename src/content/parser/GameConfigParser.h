#pragma once

#include <string_view>

namespace grix {

class GameConfig;
struct GameConfigWrapperDto;

/// Turns the game-config message into the content. The readers that also serve other server messages are in the
/// headers beside this one: TextReaders, ScheduleReaders, FilterReaders, UnitReaders, RewardReaders, ProductReaders and
/// QuestReaders.
///
/// Every reader logs an id that it cannot resolve, or a value that it cannot read, and goes on without it. Only a
/// missing required part, a repeated key or an unreadable time ends the parse.
namespace GameConfigParser {

/// Resets the content and fills it; GameConfig::Init comes next. `store` and `appId` pick the ids of the real-money
/// products. Nothing points into the message afterwards.
///
/// Without a config in the message it logs that and leaves the content alone. For a broken one it throws, mostly a
/// GameConfigError, and the content is then half filled and must not be used.
void Parse(GameConfig& gameConfig, const GameConfigWrapperDto* gameConfigWrapperDto, std::string_view store,
           std::string_view appId);

}  // namespace GameConfigParser
}  // namespace grix
