/*
 * Keeps a list of listeners and calls them in the order they registered. A listener pairs a
 * type-erased call with what identifies it: the life token of its owner and the exact method
 * pointer. Register and Unregister compare those two, so a freshly built Listener finds the stored
 * one. The bound call holds a plain pointer to the owner, which is why Invoke asks the token
 * first. Nothing here locks, so use from several threads needs a lock outside.
 */
#pragma once

#include <algorithm>
#include <any>
#include <concepts>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include <fmt/format.h>

#include "base/StackTrace.h"
#include "base/Tracked.h"
#include "core/logging/GrixLogger.h"

namespace grix {

/// An event with one argument that, unlike Event, refuses a listener twice and reports those that were never
/// unregistered. A listener is a method of a Tracked object, or a free function.
///
///     onScore.Register({this, &Hud::OnScore});
///     onScore.Invoke(12);
///     onScore.Unregister({this, &Hud::OnScore}, true);
template <class T>
class ZtEvent {
public:
    class Listener {
    public:
        // A free function leaves `target` at its default, which is how HasTarget tells it from a
        // method. ValidateListeners reports such a listener as null.
        Listener(void (*function)(T)) : call(function) { Identify(function); }

        template <std::derived_from<Tracked> Owner, class Method>
        Listener(Owner* owner, Method method)
            : target(owner->Life()),
              targetName(ReadableTypeName(typeid(*owner))),
              call(std::bind_front(method, owner)) {
            Identify(method);
        }

        bool operator==(const Listener& other) const { return target == other.target && isMethod(other.method); }

    private:
        friend class ZtEvent;

        // Two std::function objects cannot be compared, so the pointer is kept apart from `call`:
        // in `method` without its type, and in a closure that still knows the type.
        template <class Method>
        void Identify(Method pointer) {
            method = pointer;
            isMethod = [pointer](const std::any& other) {
                // Gives null when the other pointer has another type, so methods with different
                // signatures are simply unequal.
                const Method* otherPointer = std::any_cast<Method>(&other);
                return otherPointer != nullptr && *otherPointer == pointer;
            };
        }

        bool HasTarget() const { return target != LifeToken(); }
        bool HasDeadTarget() const { return HasTarget() && !target.IsAlive(); }
        // Shows the type of the method, not its name: two methods of one class with the same
        // signature read alike in the log.
        std::string Describe() const { return fmt::format("{}.{}", targetName, ReadableTypeName(method.type())); }

        LifeToken target;
        std::string targetName = "NULL";
        std::any method;
        std::function<bool(const std::any&)> isMethod;
        std::function<void(T)> call;
    };

    void Register(const Listener& listener) {
        if (ValidateUnique(listener)) {
            listeners.push_back(listener);
        }
    }

    void Unregister(const Listener& listener, bool required) {
        if (std::erase(listeners, listener) == 0 && required) {
            GrixLogger::LogError("Trying to unregister an unknown listener {} from callback {}", listener.Describe(),
                                 Name());
        }
    }

    // Removes every method of this owner at once. The owner must still exist, since it is asked
    // for its token.
    void Unregister(const Tracked* listenerOwner) {
        std::erase_if(listeners,
                      [owner = listenerOwner->Life()](const Listener& each) { return each.target == owner; });
    }

    /// Calls those who were registered when the call began and still exist.
    void Invoke(T param) const {
        // The copy lets a listener register or unregister during the call without upsetting the
        // loop. One that is unregistered midway is still called this time if its owner lives.
        for (const Listener& listener : std::vector(listeners)) {
            if (!listener.HasDeadTarget()) {
                listener.call(param);
            }
        }
    }

    bool ValidateUnique(const Listener& listener) const {
        if (std::ranges::find(listeners, listener) == listeners.end()) {
            return true;
        }
        GrixLogger::LogError("Listener {} already registered to callback {}", listener.Describe(), Name());
        return false;
    }

    /// Logs an error for each listener without a target and, if asked, for each whose target is gone.
    void ValidateListeners(bool checkIsAlive) const {
        for (const Listener& listener : listeners) {
            if (!listener.HasTarget()) {
                GrixLogger::LogError("Found null listener NULL.{} on callback {}",
                                     ReadableTypeName(listener.method.type()), Name());
            }
        }
        for (const Listener& listener : listeners) {
            if (checkIsAlive && listener.HasDeadTarget()) {
                GrixLogger::LogError("Found no alive listener {} on callback {}", listener.Describe(), Name());
            }
        }
    }

private:
    static std::string Name() { return ReadableTypeName(typeid(ZtEvent)); }

    std::vector<Listener> listeners;
};

}  // namespace grix
