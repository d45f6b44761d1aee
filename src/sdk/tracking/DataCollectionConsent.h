#pragma once

#include "base/Event.h"

namespace grix {

/// What the player let the game collect, as the consent manager last applied it. Until a consent service has been
/// started nothing is held back; once it has, everything is held back until the player grants it.
namespace DataCollectionConsent {

/// Analytics events, to the analytics service and to the back end's tracking queue.
bool IsTrackingAllowed();
/// The advertising id and personalised ads.
bool IsAdvertisingAllowed();
void Set(bool tracking, bool advertising);
/// Back to holding nothing back, as at the start of a process.
void Reset();

/// Raised after each `Set`.
inline StaticEvent<> onChanged;

}  // namespace DataCollectionConsent

}  // namespace grix
