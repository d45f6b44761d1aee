#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace grix {

class JsonValue;

/// Makes the game-config message out of the readable sources of the sample game: one JSON file per table of the
/// config, listed in order by "game.json" of the same folder:
///
///     {"protocolVersion": "1", "variations": [], "tables": ["properties", "items", "units"]}
///
/// Regular tables are written as a short description, which the assembler expands in place:
///
///     {"$range": {"from": 10, "step": 5, "count": 4}}               -> [10, 15, 20, 25]
///     {"$curve": {"from": 100, "growth": 1.5, "count": 3, "roundTo": 10}}    -> [100, 150, 230]
///     {"$rows": {"count": 2, "columns": [{"from": 500, "step": 20}, {"from": 3}]}}  -> [[500, 3], [520, 3]]
///
/// A curve rounds each term half away from zero to a multiple of `roundTo` (1 when left out). A column of rows without
/// `step` stays at `from`.
///
/// A family of lists stands among the members of an object, and adds one list for every combination of its axes. Each
/// entry of an axis either multiplies the list or adds to its start and step:
///
///     "$lists": {"name": "stat_{rarity}_{stat}", "count": 3,
///                "rarity": {"common": 1, "rare": 2}, "stat": {"hp": {"from": 10, "step": 5}, "mana": {"from": 3}}}
///         -> "stat_common_hp": [10, 15, 20], "stat_common_mana": [3, 3, 3], "stat_rare_hp": [20, 30, 40], …
///
/// Write "$lists:label" to have several in one object. Anything else in a source stands as it is written.
namespace ConfigAssembler {

struct Output {
    /// The config object as compact text, whose digest is `version`.
    std::string config;
    std::string version;
    /// {"clientGameConfigVersion":…,"clientGameConfig":…} in the compact layout that the game's quick check expects.
    std::string message;
    /// The built-in list of config variants, with this one as the default.
    std::string manifest;
};

/// Throws, naming the file, for a missing or unlisted table and for a source that does not read.
Output AssembleFolder(const std::filesystem::path& folder);

/// The message and manifest of a config that is already whole.
Output AssembleConfig(const JsonValue& config);

/// Replaces every description in the tree by its expansion. Throws for a description that makes no sense.
void Expand(JsonValue& value);

/// Makes a config larger for measurements: copies its products, locations, quests and loot nodes under new ids, in
/// rounds, until its text reaches about that many bytes. The creatures and everything else stay as they are. A copied
/// location stands alone, outside the campaign, so that the campaign keeps its shape.
void GrowTo(JsonValue& config, size_t bytes);

}  // namespace ConfigAssembler
}  // namespace grix
