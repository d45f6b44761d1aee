#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "base/Archive.h"
#include "engine/scene/Object.h"

/// In a component's Describe, lists the methods that templates and animation events may call by name:
///
///     GRIX_METHODS(archive, OnPlay, SelectTab);
///
/// A method takes nothing or one argument: a bool, number, text, enum, or a pointer to a node, component or asset.
#define GRIX_METHODS(archive, ...)                                                  \
    if (auto* methodQuery = (archive).FindContext<::grix::engine::MethodQuery>()) { \
        GRIX_RESCAN(GRIX_RESCAN(GRIX_OFFER_EACH(__VA_ARGS__)))                      \
    }                                                                               \
    static_assert(true)

#define GRIX_OFFER_EACH(method, ...)                                                   \
    methodQuery->Offer(#method, this, &std::remove_pointer_t<decltype(this)>::method); \
    __VA_OPT__(GRIX_OFFER_AGAIN GRIX_NO_ARGUMENTS(__VA_ARGS__))
#define GRIX_OFFER_AGAIN() GRIX_OFFER_EACH
#define GRIX_NO_ARGUMENTS ()
#define GRIX_RESCAN(...) GRIX_RESCAN_4(GRIX_RESCAN_4(GRIX_RESCAN_4(GRIX_RESCAN_4(__VA_ARGS__))))
#define GRIX_RESCAN_4(...) GRIX_RESCAN_1(GRIX_RESCAN_1(GRIX_RESCAN_1(GRIX_RESCAN_1(__VA_ARGS__))))
#define GRIX_RESCAN_1(...) __VA_ARGS__

namespace grix::engine {

/// What a method that is called by name is given. A text converts to whatever it spells.
class MethodArgument {
public:
    MethodArgument() = default;
    MethodArgument(bool flag) : value(flag) {}
    MethodArgument(int number) : value(static_cast<double>(number)) {}
    MethodArgument(float number) : value(static_cast<double>(number)) {}
    MethodArgument(std::string text) : value(std::move(text)) {}
    MethodArgument(const char* text) : value(std::string(text)) {}
    MethodArgument(const Object* object) : value(const_cast<Object*>(object)) {}

    /// Nothing when the argument is missing or of another kind.
    template <class T>
    std::optional<T> As() const {
        if constexpr (std::is_same_v<T, bool>) {
            return AsBool();
        } else if constexpr (std::is_pointer_v<T>) {
            Object* const* object = std::get_if<Object*>(&value);
            return object != nullptr ? std::optional(dynamic_cast<T>(*object)) : std::nullopt;
        } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
            const std::optional<double> number = AsNumber();
            if constexpr (NamedEnum<T>) {
                return number ? EnumFromNumber<T>(static_cast<int>(*number))
                              : ParseEnum<T>(As<std::string>().value_or(""));
            } else {
                return number ? std::optional(static_cast<T>(*number)) : std::nullopt;
            }
        } else {
            const std::string* text = std::get_if<std::string>(&value);
            return text != nullptr ? std::optional<T>(*text) : std::nullopt;
        }
    }

private:
    std::optional<bool> AsBool() const;
    std::optional<double> AsNumber() const;

    std::variant<std::monostate, bool, double, std::string, Object*> value;
};

/// Looks for one method among those that GRIX_METHODS offers.
struct MethodQuery {
    std::string_view name;
    const MethodArgument& argument;
    bool isFound = false;
    /// Empty when the method cannot take the argument.
    std::function<void()> call;

    template <class Self, class Result, class Class, class... Parameters>
    void Offer(std::string_view offered, Self* self, Result (Class::*method)(Parameters...)) {
        Prepare<Parameters...>(offered, self, method);
    }

    template <class Self, class Result, class Class, class... Parameters>
    void Offer(std::string_view offered, Self* self, Result (Class::*method)(Parameters...) const) {
        Prepare<Parameters...>(offered, self, method);
    }

private:
    template <class... Parameters, class Self, class Method>
    void Prepare(std::string_view offered, Self* self, Method method) {
        static_assert(sizeof...(Parameters) <= 1, "a method that is called by name takes at most one argument");
        if (offered != name) {
            return;
        }
        isFound = true;
        if ((argument.As<std::remove_cvref_t<Parameters>>().has_value() && ...)) {
            call = std::bind_front(method, self, *argument.As<std::remove_cvref_t<Parameters>>()...);
        }
    }
};

namespace Methods {

enum class Match { NoSuchMethod, WrongArgument, Callable };

Match Find(Component& component, std::string_view method, const MethodArgument& argument = {});

/// False when the component has no such method. A wrong argument, and whatever the method throws, is logged.
bool Call(Component& component, std::string_view method, const MethodArgument& argument = {});

}  // namespace Methods
}  // namespace grix::engine
