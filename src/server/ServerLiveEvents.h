#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace grix {

struct GameEventContext;
class GameConfig;
struct LiveEventPlayerStateDto;
struct PlayerStateDto;
struct QuestPlayerStateDto;
struct Reward;

/// The live events that this back end hands out: the battle-pass season, one after the other, each a live event in
/// the player's state with its quests, its score pool and its two reward lanes (free and VIP).
namespace ServerLiveEvents {

/// What a season is named by, before the number of its slot.
inline constexpr const char* kSeasonConfigId = "battlepass_season";
/// How long a season runs, and how long it stays in sight after it has ended.
inline constexpr int kSeasonDays = 28;
inline constexpr int kSeasonVisibleDaysAfter = 3;
/// The points that each tier of a lane asks for, and the number of tiers.
inline constexpr int kPointsPerTier = 100;
inline constexpr int kTiers = 10;
/// The role under which a quest's reward names the season's points.
inline constexpr const char* kPointsId = "battlepass_points";
inline constexpr const char* kFreeLane = "battlepass_free";
inline constexpr const char* kVipLane = "battlepass_vip";
/// The VIP pass, followed by the season's id.
inline constexpr const char* kVipProduct = "product_battle_pass_vip";

/// The number of the season slot that holds the time.
int64_t SlotOf(int64_t nowMs);
/// The season of the slot that holds the time, as it is handed to a player who has none of it yet.
LiveEventPlayerStateDto Season(int64_t nowMs);
/// The season of a slot, running for its days from the given time: its pool, its pass and its quests.
LiveEventPlayerStateDto SeasonOfSlot(int64_t slot, int64_t startsOnMs);

/// Brings the player's live events up to the time: the current season joins them unless the player holds it
/// already, and an event whose time in sight has passed goes when it was claimed or never started, as the client
/// lets it go. True when anything changed.
bool Refresh(PlayerStateDto& player, int64_t nowMs);

/// The player's event of that id, or null.
LiveEventPlayerStateDto* Find(PlayerStateDto& player, std::string_view liveEventId);

/// The quest of a live event with that id, and its event; null for none.
QuestPlayerStateDto* FindQuest(PlayerStateDto& player, std::string_view questId, LiveEventPlayerStateDto** owner);

/// Adds a claimed quest's points to its event's score, and queues the lane tiers that the score passes.
void ContributePoints(GameEventContext& context, LiveEventPlayerStateDto& liveEvent, const Reward& reward);

/// The event's score so far.
int Score(const PlayerStateDto& player, const LiveEventPlayerStateDto& liveEvent);
/// Adds to the event's score under a contributor, and queues the lane tiers that it passes.
void AddScore(PlayerStateDto& player, LiveEventPlayerStateDto& liveEvent, int score, const std::string& contributor);

}  // namespace ServerLiveEvents

}  // namespace grix
