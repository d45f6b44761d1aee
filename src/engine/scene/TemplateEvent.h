#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "engine/scene/Component.h"

namespace grix::engine {

/// One method that a template has attached to an event.
struct TemplateCall {
    OptionalRef<Component> target;
    std::string method;
    /// Given in the template; without it the method gets the event's own argument.
    std::optional<std::string> argument;

    void Describe(Archive& archive);
};

class TemplateCalls {
public:
    bool HasTemplateCalls() const { return !calls.empty(); }
    void ClearTemplateCalls() { calls.clear(); }

protected:
    /// `example` stands for the event's argument when the calls are checked.
    void TransferCalls(Archive& archive, const MethodArgument& example);
    void MakeCalls(const MethodArgument& argument) const;

private:
    std::vector<TemplateCall> calls;
};

/// An Event that is also a described field, so that a template can attach methods to it: `onClick="OnPlay"`,
/// `onClick="SelectTab(2); #Sound.Play"`. Those are called before the subscribers, and a clone keeps them.
template <class... Args>
class TemplateEvent : public Event<Args...>, public TemplateCalls {
public:
    void operator()(Args... args) const {
        MakeCalls(ToArgument(args...));
        Event<Args...>::operator()(args...);
    }

    void DescribeValue(Archive& archive) { TransferCalls(archive, ToArgument(std::remove_cvref_t<Args>()...)); }

private:
    static MethodArgument ToArgument([[maybe_unused]] const std::remove_cvref_t<Args>&... args) {
        if constexpr (std::is_constructible_v<MethodArgument, Args...>) {
            return MethodArgument(args...);
        } else {
            return {};
        }
    }
};

}  // namespace grix::engine

namespace grix {
using engine::TemplateEvent;
}
