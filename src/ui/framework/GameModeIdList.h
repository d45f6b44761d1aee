#pragma once

#include <functional>
#include <vector>

#include "content/GameMode.h"
#include "engine/scene/Node.h"

namespace grix {

template <class T>
struct GameModeIdListEntry {
    GameMode id = GameMode::Campaign;
    T* entry = nullptr;
};

/// Finds the component of a game mode among those that a designed mapping lists, such as the downloadable blocks of
/// the pre-game screens. Holds what the mapping's nodes carry; it does not own them.
template <class T>
class GameModeIdList {
public:
    /// An empty holder, without list.
    GameModeIdList() = default;

    /// One entry per entry of the mapping, in its order: the mapping entry's mode, and the `T` on the node of its
    /// value (null when that node has none).
    template <class Mapping>
    explicit GameModeIdList(const Mapping& mapping) {
        idListEntries.reserve(mapping.idListEntries.size());
        for (const auto& mapped : mapping.idListEntries) {
            T* component = mapped.value ? mapped.value->GetNode().template GetComponent<T>() : nullptr;
            idListEntries.push_back({mapped.id, component});
        }
    }

    /// The entry of the first element that `match` accepts, or null.
    T* GetEntry(const std::function<bool(const GameModeIdListEntry<T>&)>& match) const {
        for (const GameModeIdListEntry<T>& element : idListEntries) {
            if (match(element)) {
                return element.entry;
            }
        }
        return nullptr;
    }

    std::vector<GameModeIdListEntry<T>> idListEntries;
};

}  // namespace grix
