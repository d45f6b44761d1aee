#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace grix {

struct GameEventContext;
class GameConfig;
struct LiveEventPlayerStateDto;
class GameConfig;
struct PlayerStateDto;
struct Product;
struct QuestPlayerStateDto;
struct Reward;
struct RewardConfigDto;
struct TreasureHuntEncounterDto;

/// The rules of the player's live events that several features share: finding an event or its quest, and its score
/// with the lane tiers that the score passes. The events themselves come from the catalogue (`LiveEventCatalogue`).
namespace ServerLiveEvents {

/// The battle pass of the catalogue: its config, and the ids of its free and VIP lanes.
inline constexpr const char* kSeasonConfigId = "battlepass_season";
inline constexpr const char* kFreeLane = "battlepass_free";
inline constexpr const char* kVipLane = "battlepass_vip";

/// What a win of a treasure hunt's encounter pays, as the device reads it: the first-time reward of the tier that it
/// was played at, while that tier is the hunt's highest and has not paid before; null otherwise (a hunt's win pays
/// nothing else).
const RewardConfigDto* TreasureHuntTierReward(const GameConfig& content, const TreasureHuntEncounterDto& hunt);

/// Lets a claimed event go as the client does once it has ended: the event leaves the player's state and its score
/// pools keep no contributors, so that both sides agree on them until a new run takes a pool up.
void LetGo(PlayerStateDto& player, std::string_view liveEventId);

/// The player's event of that id, or null; a child event of one of them too.
LiveEventPlayerStateDto* Find(PlayerStateDto& player, std::string_view liveEventId);
/// The event of the player's that holds the child of that id; null for a top-level event or none.
LiveEventPlayerStateDto* FindParent(PlayerStateDto& player, std::string_view liveEventId);

/// A product that one of the player's running events sells (a festival's chests, its trade-in of left-over
/// currency), made from the event's own description of it; null when no running event sells one of that id.
std::shared_ptr<const Product> FindEventProduct(PlayerStateDto& player, const GameConfig& content,
                                                std::string_view productId, int64_t nowMs);

/// Whether the event runs at the time: from its start to its end, both included; one without an end runs on.
bool IsActive(const LiveEventPlayerStateDto& liveEvent, int64_t nowMs);
/// Milliseconds since 1970 of a time as events carry it; 0 for none or one that does not read.
int64_t ReadMs(const std::string& text);

/// The quest of a live event with that id, and its event; null for none.
QuestPlayerStateDto* FindQuest(PlayerStateDto& player, std::string_view questId, LiveEventPlayerStateDto** owner);

/// Adds a claimed quest's points to its event's score, and queues the lane tiers that the score passes.
void ContributePoints(GameEventContext& context, LiveEventPlayerStateDto& liveEvent, const Reward& reward);

/// The event's score so far.
int Score(const PlayerStateDto& player, const LiveEventPlayerStateDto& liveEvent);
/// Adds to the event's score under a contributor, and queues the lane tiers that it passes.
void AddScore(PlayerStateDto& player, LiveEventPlayerStateDto& liveEvent, int score, const std::string& contributor);
/// Queues the lane tiers that a score kept outside the event's pools passed from before to after, as a tournament's
/// points are kept in its run.
void MoveLanes(LiveEventPlayerStateDto& liveEvent, int before, int after);
/// A battle's score, given to each of the pools that its encounter names under its contributor, as each pool's type
/// counts it (a sum, or the contributor's highest); the lane tiers that the score of each event passes are queued.
/// `events` are the encounter's event and the event above it.
void AddEncounterScore(PlayerStateDto& player, const GameConfig& content,
                       const std::vector<LiveEventPlayerStateDto*>& events,
                       const std::vector<std::string>& scorePoolIds, const std::string& contributor, int score);

}  // namespace ServerLiveEvents

}  // namespace grix
