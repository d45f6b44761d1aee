#pragma once

#include <cstdint>
#include <string_view>

namespace grix {

struct GameEventContext;
class GameConfig;
struct LocationConfig;
struct PlayerStateDto;
struct Product;

/// What the other features tell the player's active quests, so that their objectives count on the server as the
/// client's quest updater counts them.
namespace ServerQuests {

/// Starts anew, in the slot of the moment, each active quest of a schedule whose run has ended unclaimed, as a start
/// of it would; its claims so far are kept. Names the objectives of every quest kept without their type.
void RenewEnded(PlayerStateDto& player, const GameConfig* content, int64_t nowMs);

/// `quit` is a battle given up, or ended unplayed by a kill of the game, which the client counts for no quest.
void OnEncounterCompleted(GameEventContext& context, const LocationConfig& location, int encounterIndex, bool victory,
                          bool quit, bool raid, int damageDealt);
void OnItemObtained(GameEventContext& context, std::string_view itemId, int amount);
void OnUnitUpgraded(GameEventContext& context);
void OnProductPurchased(GameEventContext& context, const Product& product, int amount);
void OnAttunementXp(GameEventContext& context, int experience);

}  // namespace ServerQuests

}  // namespace grix
