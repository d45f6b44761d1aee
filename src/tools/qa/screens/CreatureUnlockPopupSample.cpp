#include <algorithm>
#include <stdexcept>
#include <string>

#include "base/DateTime.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemAmountConfig.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/time/TimeManager.h"
#include "features/units/screens/CreatureUnlockPopup.h"
#include "messages/config/StoreConfigDto.h"
#include "messages/state/ProductsPlayerStateDto.h"
#include "progress/UserProgressionData.h"
#include "progression/UserProgression.h"
#include "services/sync/ResponseDtoTranslator.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

constexpr const char* kOfferId = "product_creature_unlock_sample";

/// A creature that a new player does not start with, whose stones the content can give.
const ItemConfig& NewCreatureStone(ScreenSampleContext& context) {
    const auto startsWith = [&](const ItemConfig* stone) {
        return std::ranges::any_of(context.content.startItems,
                                   [stone](const ItemAmountConfig& start) { return start.item == stone; });
    };
    for (const auto& [id, unit] : context.content.units) {
        const ItemConfig* stone = unit->gem;
        if (unit->player && unit->available && stone != nullptr && stone->GetItemAsset() != nullptr &&
            !startsWith(stone)) {
            return *stone;
        }
    }
    throw std::runtime_error("the sample content has no creature to announce");
}

/// The store's offer of the creature's stones for a few days, as the back end makes it for the unlock.
void OfferStones(ScreenSampleContext& context, const ItemConfig& stone) {
    ProductConfigDto product;
    product.name = "term:products/product_creature_unlock";
    product.type = "Product";
    const DateTime now = TimeManager::ServerTimeUtc();
    product.activeTimeSlot =
        TimeSlotConfigDto{.start = std::to_string((now - TimeSpan::FromDays(1)).ToUnixMilliseconds()),
                          .end = std::to_string((now + TimeSpan::FromDays(3)).ToUnixMilliseconds())};
    ProductContentConfigDto& tier = product.contentTiers.emplace_back();
    ProductCostConfigDto cost;
    cost.costs["currency_diamonds"] = 120;
    tier.cost = cost;
    RewardConfigDto reward;
    reward.items[stone.id] = LootItemDto{.min = 10};
    tier.reward = reward;
    ResponseDtoTranslator::ApplyProductProgressDataFromServer(
        {}, {DynamicProductDto{.productId = kOfferId, .product = product}},
        context.progression.userProgressionData.store, false);
}

/// A creature that has just come to the game, announced with the store's offer of its stones.
const ScreenSampleRegistration creatureUnlockPopup(
    {.name = "CreatureUnlockPopup", .show = [](ScreenSampleContext& context) -> IMenuView& {
         const ItemConfig& stone = NewCreatureStone(context);
         OfferStones(context, stone);
         // The stone's own picture stands in for the designed feature art.
         const Universe::CreatureUnlock unlock{.unitShard = stone.GetItemAsset(),
                                               .duration = {.days = 7},
                                               .featureArt = stone.GetItemAsset()->icon,
                                               .storeLocation = "store_offers"};
         CreatureUnlockPopup& popup = *context.menus.GetMenu<CreatureUnlockPopup>();
         if (!popup.TryShowUnlock(unlock)) {
             throw std::runtime_error("the store does not offer the sample creature's stones");
         }
         return popup;
     }});

// The store button leaves for the store: the tour looks and goes back.
const TourStepRegistration creatureUnlockPopupTour({.screen = "CreatureUnlockPopup", .mainAction = "ToStoreButton"});

}  // namespace
}  // namespace grix
