#pragma once

#include "base/DateTime.h"
#include "base/Tracked.h"

namespace grix {

class GameConfig;
struct ItemConfig;

/// Reports every gain and spend of the hard currency to the analytics service, whatever the build's tracking switch.
/// Cheat grants are left out. Owned by GameServices.
class FirebaseVirtualCurrencyTracker : public Tracked {
public:
    explicit FirebaseVirtualCurrencyTracker(const GameConfig& gameConfig);

private:
    void OnItemAdded(const ItemConfig* item, int amount, bool isCheat, DateTime clientTime);
    void OnItemConsumed(const ItemConfig* item, int amount, DateTime clientTime);
    void Report(const char* eventName, const ItemConfig* item, int amount) const;

    const GameConfig& gameConfig;
};

}  // namespace grix
