#pragma once

namespace grix {

struct GameEventContext;
struct Product;

/// What the crusade makes of the store's sales: a creature box or a spin bought is held as its item by the product's
/// reward, but a bought refill raises the hit points of the run, and a bought start lets one battle begin when no
/// attempt is left. Called by the store as it sells.
namespace ServerCrusades {

void OnProductPurchased(GameEventContext& context, const Product& product, int amount);

}  // namespace ServerCrusades

}  // namespace grix
