#include "base/Event.h"

#include <algorithm>

namespace grix {
namespace {

std::vector<EventBase*>& AllStaticEvents() {
    static std::vector<EventBase*> events;
    return events;
}

}  // namespace

void EventBase::Unsubscribe(const Tracked* owner) {
    if (handlers == nullptr) {
        return;
    }
    const LifeToken life = owner->Life();
    std::erase_if(EditableHandlers(), [&life](const Handler& handler) { return handler.owner == life; });
}

size_t EventBase::SubscriberCount() const {
    if (handlers == nullptr) {
        return 0;
    }
    return std::ranges::count_if(*handlers, [](const Handler& handler) { return handler.owner.IsAlive(); });
}

void EventBase::Add(const Tracked& owner, const MethodKey& method, std::unique_ptr<Callable> callable) {
    std::vector<Handler>& list = EditableHandlers();
    std::erase_if(list, [](const Handler& handler) { return !handler.owner.IsAlive(); });
    list.push_back({owner.Life(), method, std::move(callable)});
}

void EventBase::RemoveLatest(const Tracked& owner, const MethodKey& method) {
    if (handlers == nullptr) {
        return;
    }
    const LifeToken life = owner.Life();
    std::vector<Handler>& list = EditableHandlers();
    const auto latest = std::find_if(list.rbegin(), list.rend(), [&](const Handler& handler) {
        return handler.owner == life && handler.method == method;
    });
    if (latest != list.rend()) {
        list.erase(std::next(latest).base());
    }
}

std::vector<EventBase::Handler>& EventBase::EditableHandlers() {
    if (handlers == nullptr) {
        handlers = std::make_shared<std::vector<Handler>>();
    } else if (handlers.use_count() > 1) {
        // A raise is walking this list.
        handlers = std::make_shared<std::vector<Handler>>(*handlers);
    }
    return *handlers;
}

void StaticEvents::Add(EventBase& event) {
    AllStaticEvents().push_back(&event);
}

void StaticEvents::Reset() {
    for (EventBase* event : AllStaticEvents()) {
        event->Clear();
    }
}

size_t StaticEvents::SubscriberCount() {
    size_t count = 0;
    for (const EventBase* event : AllStaticEvents()) {
        count += event->SubscriberCount();
    }
    return count;
}

}  // namespace grix
