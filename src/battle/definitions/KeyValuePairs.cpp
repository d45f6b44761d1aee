/*
 * Checks, cleans and describes the typed override lists, the first two by walking them all through
 * `ForEachList`.
 */
#include "battle/definitions/KeyValuePairs.h"

#include "core/collections/ListExtensions.h"

namespace grix {

bool KeyValuePairs::IsEmpty() const {
    bool empty = true;
    ForEachList(*this, [&](const auto& pairs) { empty = empty && pairs.empty(); });
    return empty;
}

// With only `A.x` valid, ints holding `A.x` and `A.y` lose `A.y`: one is removed and the result is
// true.
bool KeyValuePairs::CleanFields(std::span<const std::string> validFieldNames) {
    size_t removed = 0;
    ForEachList(*this, [&](auto& pairs) {
        removed += std::erase_if(pairs, [&](const auto& pair) { return !Contains(validFieldNames, pair.key); });
    });
    return removed > 0;
}

void KeyValuePairs::Describe(Archive& archive) {
    GRIX_FIELDS(archive, ints, floats, fix64s, bools, objects, pointLists, strings, intLists, curves, fix64Curves);
}

}  // namespace grix
