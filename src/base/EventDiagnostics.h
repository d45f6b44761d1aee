#pragma once

#include <map>
#include <string>

namespace grix {

class EventBase;
class Tracked;

namespace StaticEvents {

/// The live subscriptions of all static events by the handler that they call (the owner's class and method, or the
/// function that made the lambda), to find one that is added and never removed.
std::map<std::string, int> SubscribersByHandler();

/// The live subscriptions to `event` that `owner` holds.
int SubscriptionsOf(const EventBase& event, const Tracked& owner);

}  // namespace StaticEvents
}  // namespace grix
