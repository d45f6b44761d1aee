#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace grix {

class GameConfig;
class ItemValueConfigDto;

/// Loads a game-config message as start-up does (digest, read, parse, initialise) and reports what the content holds,
/// for the QA tools and the benchmarks. Counting the faults is the caller's: every one of them is logged.
namespace ContentCheck {

/// The store and app whose real-money products the tools read.
inline constexpr std::string_view kStore = "GooglePlayStore";
inline constexpr std::string_view kAppId = "com.grix.game";

/// False, with the reason logged, when the message does not load; the content is then not to be used. A parse that
/// throws is caught here and logged as an error.
bool Load(GameConfig& gameConfig, std::string_view json, std::shared_ptr<const ItemValueConfigDto> itemValues);

/// One line per table, such as "units: 30 (18 for the player)".
std::vector<std::string> Describe(const GameConfig& gameConfig);

}  // namespace ContentCheck
}  // namespace grix
