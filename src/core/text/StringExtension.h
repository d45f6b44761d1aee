#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/collections/CollectionExtensions.h"

/// Text helpers beyond base/Strings.h. The conversion of wire times is in core/time/DateTimeExtension.h.
namespace grix::StringExtension {

using grix::IsNullOrEmpty;

std::string NullToEmpty(const std::optional<std::string>& value);
std::string ToLowerNullSafe(const std::optional<std::string>& input);

/// At most `maxLength` UTF-16 units, never half a character.
std::string Truncate(std::string_view value, int maxLength);

/// "MyFieldName" gives "My field name".
std::string CamelCaseToSpace(std::string_view camelCaseString);

/// "hello BIG world" gives "Hello Big World".
std::string ToTitleCase(std::string_view value);

/// A GUID that is always the same for the same text.
std::string ToGuid(std::string_view value);

/// The byte offset of the `n`th `value` from `startIndex` on, or -1. Throws std::out_of_range unless `n` is positive.
int NthIndexOf(std::string_view input, int startIndex, char value, int n);

/// Cuts the first `"field":"text",` out of compact JSON without parsing it. The last member of an object stays.
std::string StripJsonStringField(std::string_view json, std::string_view fieldToStrip);

}  // namespace grix::StringExtension
