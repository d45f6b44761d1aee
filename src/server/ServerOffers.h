#pragma once

#include <memory>
#include <string>

namespace grix {

struct DynamicProductDto;
struct GameEventContext;
struct PlayerStateDto;
struct Product;

/// The offers that this back end makes for a player of its own accord, as a server makes them: a product of the
/// player's alone, with its own time, told on the player's channel as "NewOfferAvailable". The content gives their
/// look (placements, visualizations, texts); what they sell is authored here.
namespace ServerOffers {

/// After the player's first lost battle: stones and gold to come back stronger, for an hour once it is seen.
inline constexpr const char* kFirstDefeatOffer = "product_offer_first_defeat";
/// How long the first-defeat offer waits to be seen, and how long it is on sale once seen, in hours.
inline constexpr int kFirstDefeatOfferWaitHours = 7 * 24;
inline constexpr int kFirstDefeatOfferHours = 1;

/// Every week, from Monday to Monday in UTC: gold with a creature's stones and rare dust, on sale for that week and
/// once in it, so that a timed offer is on whenever the game is played.
inline constexpr const char* kWeeklyOffer = "product_offer_weekly";

/// The first-defeat offer, made at that time.
DynamicProductDto FirstDefeatOffer(int64_t nowMs);

/// The weekly offer of the week that holds that time.
DynamicProductDto WeeklyOffer(int64_t nowMs);

/// Gives the player the week's offer when they hold another week's or none, with a state of its own, so that it
/// sells once again; true when it made one. The state of the week that was goes with its offer.
bool RefreshWeeklyOffer(PlayerStateDto& player, int64_t nowMs);

/// Whether the back end made the offer of that id of its own accord, as opposed to a developer's cheat.
bool IsOwnOffer(const std::string& productId);

/// A lost battle: the first one brings the first-defeat offer, once for ever.
void OnDefeat(GameEventContext& context);

/// The product of one of the player's offers, read as the client reads it; null when the player has no offer of that
/// id.
std::shared_ptr<const Product> FindOffer(const GameEventContext& context, const std::string& productId);

}  // namespace ServerOffers
}  // namespace grix
