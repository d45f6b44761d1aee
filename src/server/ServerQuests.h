#pragma once

#include <string_view>

namespace grix {

struct GameEventContext;
struct LocationConfig;
struct Product;

/// What the other features tell the player's active quests, so that their objectives count on the server as the
/// client's quest updater counts them.
namespace ServerQuests {

void OnEncounterCompleted(GameEventContext& context, const LocationConfig& location, int encounterIndex, bool victory,
                          bool raid, int damageDealt);
void OnItemObtained(GameEventContext& context, std::string_view itemId, int amount);
void OnUnitUpgraded(GameEventContext& context);
void OnProductPurchased(GameEventContext& context, const Product& product, int amount);
void OnAttunementXp(GameEventContext& context, int experience);

}  // namespace ServerQuests

}  // namespace grix
