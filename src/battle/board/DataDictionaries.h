#pragma once

#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "core/math/Vector2i.h"

namespace grix {

/// Free scratch data of a board or a unit, through which behaviours, skills and mode rules share state.
struct DataDictionaries {
    OrderedMap<std::string, int> ints;
    OrderedMap<std::string, bool> bools;
    OrderedMap<std::string, Vector2i> points;
    OrderedMap<std::string, std::vector<Vector2i>> pointLists;

    void Clear() { *this = {}; }
    std::vector<Vector2i>& GetOrCreatePointList(const std::string& id) { return pointLists[id]; }
};

}  // namespace grix
