#pragma once

#include <string>

namespace grix {

struct GameEventContext;
struct PlayerStateDto;

/// The referral programme between players: a new player names an existing player's code once, the two are linked
/// (a "referral" shared row of the child, with the parent as its other player), and what the child completes counts
/// for the parent's quests that ask for their referred players' progress.
namespace ServerReferrals {

/// The child has completed the quest: when the quest is one that another quest's objective asks referred players
/// for, the child's referrer counts it, and its client is told at once.
void OnQuestCompleted(GameEventContext& context, const std::string& questConfigId);

/// How many of the players that the player referred have completed the quest.
int CompletedByReferred(const PlayerStateDto& player, const std::string& questConfigId);

}  // namespace ServerReferrals

}  // namespace grix
