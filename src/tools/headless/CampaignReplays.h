#pragma once

#include <memory>
#include <string>
#include <vector>

namespace grix {

class GameConfig;
struct AiConfig;
struct ReplayData;

/// Fresh recordings of the campaign's first battles, to replay against the rules as they are now: each location's
/// first encounter is played once by the bot on both sides at playback's pace, with the team and spells that the
/// balancing simulator gives it, freely rather than under the level's tutorial, and recorded with its snapshots.
namespace CampaignReplays {

/// The first locations of the campaign, in the order in which the player meets them.
inline constexpr const char* kFirstLocations[] = {"world1_ms_0010", "world1_ms_0020", "world1_ms_0030"};

/// One battle as it was recorded.
struct Recording {
    std::string locationId;
    /// Null when the battle was not recorded to its end.
    std::shared_ptr<ReplayData> replay;
    /// Why not, when it was not.
    std::string problem;
};

/// Seeds the process's generator and the battles' seeds with `seed` first, so that the same seed records the same
/// battles. A location that the content lacks is left out. Needs the headless root's content.
std::vector<Recording> Record(const GameConfig& content, const AiConfig& bot, int seed, int timeoutMs);

}  // namespace CampaignReplays
}  // namespace grix
