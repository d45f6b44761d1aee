/*
 * Finds and calls component methods by name, using the component's own Describe as the list of
 * what it offers. A query travels in the archive's context, and GRIX_METHODS fills it in; the call
 * itself happens only after Describe has returned.
 */
#include "engine/scene/Methods.h"

#include <fmt/format.h>

#include "base/Numbers.h"
#include "engine/scene/Component.h"
#include "engine/scene/EngineLog.h"
#include "engine/scene/FieldArchive.h"

namespace grix::engine {
namespace {

// The reader has no field values to give; it serves to carry the query into Describe.
void RunQuery(Component& component, MethodQuery& query) {
    FieldValue noFields = FieldValue::Record();
    FieldReader reader(noFields, ArchiveContext().Add(query));
    component.Describe(reader);
}

}  // namespace

// Accepts a bool or text that parses as one; a number, even 1, gives nothing.
std::optional<bool> MethodArgument::AsBool() const {
    if (const bool* flag = std::get_if<bool>(&value)) {
        return *flag;
    }
    const std::string* text = std::get_if<std::string>(&value);
    return text != nullptr ? TryParse<bool>(*text) : std::nullopt;
}

std::optional<double> MethodArgument::AsNumber() const {
    if (const double* number = std::get_if<double>(&value)) {
        return *number;
    }
    const std::string* text = std::get_if<std::string>(&value);
    return text != nullptr ? TryParse<double>(*text) : std::nullopt;
}

// Tells whether a call would work, without making it.
Methods::Match Methods::Find(Component& component, std::string_view method, const MethodArgument& argument) {
    MethodQuery query{method, argument};
    RunQuery(component, query);
    if (!query.isFound) {
        return Match::NoSuchMethod;
    }
    return query.call ? Match::Callable : Match::WrongArgument;
}

bool Methods::Call(Component& component, std::string_view method, const MethodArgument& argument) {
    MethodQuery query{method, argument};
    RunQuery(component, query);
    if (!query.isFound) {
        return false;
    }

    const std::string where = fmt::format("{}.{} on {}", component.TypeName(), method, component.GetNode().Path());
    if (query.call) {
        EngineLog::Guarded(where, query.call);
    } else {
        EngineLog::Error(where + " was called with the wrong argument");
    }
    // True even after a wrong argument, since the method exists; Node::CallMethod therefore counts
    // it as found.
    return true;
}

}  // namespace grix::engine
