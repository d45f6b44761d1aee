#pragma once

#include <memory>
#include <string>

namespace grix {

struct DynamicProductDto;
struct GameEventContext;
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

/// The first-defeat offer, made at that time.
DynamicProductDto FirstDefeatOffer(int64_t nowMs);

/// A lost battle: the first one brings the first-defeat offer, once for ever.
void OnDefeat(GameEventContext& context);

/// The product of one of the player's offers, read as the client reads it; null when the player has no offer of that
/// id.
std::shared_ptr<const Product> FindOffer(const GameEventContext& context, const std::string& productId);

}  // namespace ServerOffers
}  // namespace grix
