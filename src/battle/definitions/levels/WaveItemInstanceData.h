#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedMap.h"
#include "battle/definitions/KeyValue.h"
#include "content/ZTContentAsset.h"

namespace grix {

/// The settings of one placement of a unit, which its behaviours and the end conditions read.
struct WaveItemInstanceData {
    using IntPair = KeyValue<int>;
    using BoolPair = KeyValue<bool>;
    using ObjectPair = KeyValue<const DataAsset*>;

    std::vector<IntPair> ints;
    std::vector<BoolPair> bools;
    std::vector<ObjectPair> objects;

    /// What a unit, or another placement, gets of these settings: the ints and the bools.
    WaveItemInstanceData Copy() const { return {ints, bools, {}}; }

    // These trim the key, and append even when it is there already.
    IntPair& AddInt(std::string_view key, int value);
    BoolPair& AddBool(std::string_view key, bool value);
    ObjectPair& AddObject(std::string_view key, const DataAsset* value);

    const IntPair* GetIntPair(std::string_view key) const { return FindPair(ints, key); }
    const BoolPair* GetBoolPair(std::string_view key) const { return FindPair(bools, key); }
    const ObjectPair* GetObjectPair(std::string_view key) const { return FindPair(objects, key); }

    // Of two pairs with one key, the first counts.
    OrderedMap<std::string, int> GetInts() const;
    OrderedMap<std::string, bool> GetBools() const;

    bool operator==(const WaveItemInstanceData&) const = default;
    void Describe(Archive& archive);
};

}  // namespace grix
