#include "battle/definitions/ObjectPopulator.h"

#include "base/Strings.h"

namespace grix {

void ObjectPopulator::PopulateObject(OverridableDefinition& target, const KeyValuePairs& data) {
    if (data.IsEmpty()) {
        return;
    }

    ObjectPopulator populator(data, fmt::format("{}.", engine::ShortTypeName(typeid(target))));
    target.Expose(populator);
}

std::string_view ObjectPopulator::TakeName(std::string_view& names) {
    const size_t comma = names.find(',');
    const std::string_view name = names.substr(0, comma);
    names = comma != std::string_view::npos ? names.substr(comma + 1) : std::string_view();

    // As in a document, a trailing underscore is no part of the name.
    return TrimView(name, " _");
}

}  // namespace grix
