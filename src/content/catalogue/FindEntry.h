#pragma once

#include <functional>
#include <type_traits>
#include <vector>

namespace grix {

/// The first entry of a designed list whose key equals `wanted`, or null. The list holds records, or pointers to
/// assets among which a null is passed over: `FindEntry(chests, &Chest::id, chestId)`.
template <class Entry, class KeyOf, class Key>
const std::remove_pointer_t<Entry>* FindEntry(const std::vector<Entry>& list, KeyOf keyOf, const Key& wanted) {
    for (const Entry& entry : list) {
        if constexpr (std::is_pointer_v<Entry>) {
            if (entry != nullptr && std::invoke(keyOf, *entry) == wanted) {
                return entry;
            }
        } else if (std::invoke(keyOf, entry) == wanted) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace grix
