#pragma once

#include <string>
#include <vector>

namespace grix {

class GameConfig;
struct GameTesterResults;
struct UnitConfig;
struct UnitInfo;
struct UnitTypeConfig;

/// The text of the simulator's result files, which designers open as tab-separated tables.
namespace GameTesterStringHelper {

/// A unit's column is padded to this many characters.
inline constexpr size_t kColumnWidth = 23;

/// Four columns, for red, yellow, green and purple: the first unit of each colour. Ends with a tab.
std::string GetUnitsCsv(const std::vector<UnitInfo>& units, bool colorByRarity, const GameConfig& gameConfig);
std::string GetUnitsCsv(const std::vector<UnitConfig>& units, bool colorByRarity, const GameConfig& gameConfig);
/// Id, rank, spell and attack level, and the idols, padded to a column and followed by a tab.
std::string GetUnitString(const UnitInfo& unit, bool colorByRarity, const UnitTypeConfig& unitTypeConfig);
/// Empty for no window.
std::string GetBatchString(const GameTesterResults* results);

}  // namespace GameTesterStringHelper
}  // namespace grix
