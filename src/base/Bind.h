#pragma once

#include <concepts>
#include <type_traits>
#include <utility>

#include "base/Tracked.h"

namespace grix {

/// Makes a callback that does nothing once its receiver is gone, from a method or from a lambda that uses the receiver:
///
///     service.ClaimQuest(id, Bind(this, &QuestMenu::OnClaimed));
///     service.ClaimQuest(id, Bind(this, [this, id](const ClaimResponse& response) { ShowRewards(id, response); }));
template <std::derived_from<Tracked> Receiver, class Function>
auto Bind(Receiver* receiver, Function function) {
    const LifeToken life = receiver->Life();
    if constexpr (std::is_member_function_pointer_v<Function>) {
        return [life, receiver, function]<class... Args>(Args&&... args) -> void
                   requires std::invocable<Function, Receiver*, Args...>
        {
            if (life.IsAlive()) {
                (receiver->*function)(std::forward<Args>(args)...);
            }
        };
    } else {
        return [life, function = std::move(function)]<class... Args>(Args&&... args) mutable -> void
                   requires std::invocable<Function&, Args...>
        {
            if (life.IsAlive()) {
                function(std::forward<Args>(args)...);
            }
        };
    }
}

/// Calls a callback that may be empty: `CallIfSet(onDone, true);`
template <class Callback, class... Args>
void CallIfSet(const Callback& callback, Args&&... args) {
    if (callback) {
        callback(std::forward<Args>(args)...);
    }
}

/// Empties a stored callback and then calls it, so that it runs once and may store its successor or destroy its holder.
template <class Callback, class... Args>
void CallOnce(Callback& stored, Args&&... args) {
    CallIfSet(std::exchange(stored, nullptr), std::forward<Args>(args)...);
}

}  // namespace grix
