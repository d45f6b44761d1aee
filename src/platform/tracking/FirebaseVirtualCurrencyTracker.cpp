/*
 * Turns the item events of ItemProgressionData into analytics events for a single item, the hcItem
 * of the game config. Both handlers end in Report, which drops other items; only gains carry a
 * cheat flag and are filtered by it.
 */
#include "platform/tracking/FirebaseVirtualCurrencyTracker.h"

#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "platform/tracking/AnalyticsService.h"
#include "progress/items/ItemProgressionData.h"

namespace grix {

FirebaseVirtualCurrencyTracker::FirebaseVirtualCurrencyTracker(const GameConfig& gameConfig) : gameConfig(gameConfig) {
    ItemProgressionData::onItemAdded.Subscribe(this, &FirebaseVirtualCurrencyTracker::OnItemAdded);
    ItemProgressionData::onItemConsumed.Subscribe(this, &FirebaseVirtualCurrencyTracker::OnItemConsumed);
}

void FirebaseVirtualCurrencyTracker::OnItemAdded(const ItemConfig* item, int amount, bool isCheat,
                                                 DateTime /*clientTime*/) {
    if (isCheat) {
        return;
    }
    Report(AnalyticsNames::eventEarnVirtualCurrency, item, amount);
}

void FirebaseVirtualCurrencyTracker::OnItemConsumed(const ItemConfig* item, int amount, DateTime /*clientTime*/) {
    Report(AnalyticsNames::eventSpendVirtualCurrency, item, amount);
}

void FirebaseVirtualCurrencyTracker::Report(const char* eventName, const ItemConfig* item, int amount) const {
    // Items are matched by address, so the item must be the config's own object, not a copy. The
    // null check also covers a config without hcItem, where a null item would otherwise match.
    const ItemConfig* hardCurrency = gameConfig.standardItems.hcItem;
    if (item == nullptr || item != hardCurrency) {
        return;
    }
    // The amount goes out as received for gains and spends alike; the event name alone tells them
    // apart.
    FirebaseAnalyticsWrapper::LogEvent(eventName, {{AnalyticsNames::parameterVirtualCurrencyName, item->id},
                                                   {AnalyticsNames::parameterValue, int64_t{amount}}});
}

}  // namespace grix
