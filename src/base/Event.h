#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "base/Tracked.h"

namespace grix {

/// The subscriber list of an Event: everything that does not depend on the event's arguments.
class EventBase {
public:
    EventBase() = default;

    // Subscribers belong to one event object. So a record can be copied without its observers, and reset in place by
    // assignment without losing them.
    EventBase(const EventBase&) noexcept {}
    EventBase& operator=(const EventBase&) noexcept { return *this; }

    /// Removes the latest subscription of that method, if there is one.
    template <class Method>
        requires std::is_member_function_pointer_v<Method>
    void Unsubscribe(const Tracked* owner, Method method) {
        RemoveLatest(*owner, KeyOf(method));
    }

    /// Removes every subscription of the owner, lambdas included.
    void Unsubscribe(const Tracked* owner);

    void Clear() { handlers.reset(); }
    size_t SubscriberCount() const;
    bool HasSubscribers() const { return SubscriberCount() > 0; }

protected:
    /// The bytes of a pointer to a method; all zero for a lambda.
    using MethodKey = std::array<std::byte, 2 * sizeof(void*)>;

    struct Callable {
        virtual ~Callable() = default;
    };

    struct Handler {
        LifeToken owner;
        MethodKey method;
        std::shared_ptr<Callable> callable;
    };

    /// Keeps the handlers of one raise alive and unchanged, whatever happens to the event meanwhile.
    using Snapshot = std::shared_ptr<const std::vector<Handler>>;

    template <class Method>
    static MethodKey KeyOf(Method method) {
        static_assert(sizeof(method) <= sizeof(MethodKey));
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof(method));
        return key;
    }

    void Add(const Tracked& owner, const MethodKey& method, std::unique_ptr<Callable> callable);
    Snapshot TakeSnapshot() const { return handlers; }

private:
    void RemoveLatest(const Tracked& owner, const MethodKey& method);
    std::vector<Handler>& EditableHandlers();

    std::shared_ptr<std::vector<Handler>> handlers;
};

/// A list of observers, called in the order in which they subscribed.
///
///     Event<const ItemConfig*, int> ItemAdded;
///
///     items.ItemAdded.Subscribe(this, &TopBar::OnItemAdded);
///     items.ItemAdded.Subscribe(this, [this](const ItemConfig*, int) { Refresh(); });
///     items.ItemAdded.Unsubscribe(this, &TopBar::OnItemAdded);
///     ItemAdded(item, 3);
///
/// The owner derives from Tracked, and its subscriptions end with it. A handler may leave out all the arguments.
/// A raise calls those who were subscribed when it began and still exist, so a handler may subscribe, unsubscribe,
/// raise again or destroy the event. Raising allocates nothing.
template <class... Args>
class Event : public EventBase {
public:
    template <std::derived_from<Tracked> Owner, class Function>
    void Subscribe(Owner* owner, Function function) {
        if constexpr (std::is_member_function_pointer_v<Function>) {
            Add(*owner, KeyOf(function), Own(new MethodCall<Owner, Function>(owner, function)));
        } else {
            Add(*owner, {}, Own(new FunctionCall<Function>(std::move(function))));
        }
    }

    void operator()(Args... args) const {
        const Snapshot snapshot = TakeSnapshot();
        if (snapshot == nullptr) {
            return;
        }
        for (const Handler& handler : *snapshot) {
            if (handler.owner.IsAlive()) {
                static_cast<Call&>(*handler.callable).Invoke(args...);
            }
        }
    }

private:
    struct Call : Callable {
        virtual void Invoke(Args... args) = 0;
    };

    template <class Owner, class Method>
    struct MethodCall final : Call {
        MethodCall(Owner* owner, Method method) : owner(owner), method(method) {}

        void Invoke([[maybe_unused]] Args... args) override {
            if constexpr (requires { (owner->*method)(); }) {
                (owner->*method)();
            } else {
                (owner->*method)(args...);
            }
        }

        Owner* owner;
        Method method;
    };

    template <class Function>
    struct FunctionCall final : Call {
        explicit FunctionCall(Function function) : function(std::move(function)) {}

        void Invoke([[maybe_unused]] Args... args) override {
            if constexpr (requires { function(args...); }) {
                function(args...);
            } else {
                function();
            }
        }

        Function function;
    };

    // In place of make_unique, which would compile a smart pointer type for every handler in the game.
    static std::unique_ptr<Callable> Own(Callable* callable) { return std::unique_ptr<Callable>(callable); }
};

/// Knows every StaticEvent of the process.
namespace StaticEvents {

void Add(EventBase& event);

/// Drops all subscribers of all static events, as a test does before it starts.
void Reset();

size_t SubscriberCount();

}  // namespace StaticEvents

/// An event of a process-wide bus. It must have static storage:
///
///     namespace GameEvents {
///     extern StaticEvent<Side> StartTurn;
///     }
template <class... Args>
class StaticEvent : public Event<Args...> {
public:
    StaticEvent() { StaticEvents::Add(*this); }
    StaticEvent(const StaticEvent&) = delete;
    StaticEvent& operator=(const StaticEvent&) = delete;
};

}  // namespace grix
