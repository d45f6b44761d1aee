#include "base/Event.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <typeinfo>

#include <cxxabi.h>

#include "base/EventDiagnostics.h"

namespace grix {
namespace {

/// Reads an event's handlers for the diagnostics, which need nothing else of it.
struct HandlerReader : EventBase {
    static void Count(const EventBase& event, std::map<std::string, int>& counts) {
        const Snapshot snapshot = (event.*(&HandlerReader::TakeSnapshot))();
        if (snapshot == nullptr) {
            return;
        }
        for (const Handler& handler : *snapshot) {
            if (handler.owner.IsAlive()) {
                const Callable& callable = *handler.callable;
                ++counts[Name(typeid(callable))];
            }
        }
    }

    static int CountOf(const EventBase& event, const LifeToken& owner) {
        const Snapshot snapshot = (event.*(&HandlerReader::TakeSnapshot))();
        if (snapshot == nullptr) {
            return 0;
        }
        return static_cast<int>(std::ranges::count_if(
            *snapshot, [&owner](const Handler& handler) { return handler.owner.IsAlive() && handler.owner == owner; }));
    }

    /// The part inside "MethodCall<…>" or "FunctionCall<…>" of the handler's class.
    static std::string Name(const std::type_info& type) {
        int status = 0;
        char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
        std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
        std::free(demangled);
        for (const std::string_view marker : {std::string_view("MethodCall<"), std::string_view("FunctionCall<")}) {
            const size_t at = name.find(marker);
            if (at != std::string::npos) {
                name = name.substr(at + marker.size());
                if (!name.empty() && name.back() == '>') {
                    name.pop_back();
                }
                break;
            }
        }
        return name;
    }
};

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

std::map<std::string, int> StaticEvents::SubscribersByHandler() {
    std::map<std::string, int> counts;
    for (const EventBase* event : AllStaticEvents()) {
        HandlerReader::Count(*event, counts);
    }
    return counts;
}

int StaticEvents::SubscriptionsOf(const EventBase& event, const Tracked& owner) {
    return HandlerReader::CountOf(event, owner.Life());
}

}  // namespace grix
