/*
 * Parses enum texts as a number first, then as names joined by commas.
 */
#include "core/collections/EnumUtil.h"

#include "base/Numbers.h"
#include "base/Strings.h"

namespace grix::EnumUtil {

std::optional<int> TryParse(const EnumTable& table, std::string_view value, bool ignoreCase) {
    if (const std::optional<int> number = grix::TryParse<int>(value)) {
        return number;
    }

    int bits = 0;
    for (const std::string& name : Split(value, ',', SplitOptions::Trim)) {
        const std::optional<int> named = table.Parse(name, ignoreCase ? LetterCase::Ignore : LetterCase::Exact);
        // One unknown name rejects the whole text.
        if (!named) {
            return std::nullopt;
        }
        // Names with the values 1 and 2 give 3.
        bits |= *named;
    }
    return bits;
}

}  // namespace grix::EnumUtil
