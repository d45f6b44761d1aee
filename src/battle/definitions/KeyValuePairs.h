#pragma once

#include <span>
#include <string>
#include <vector>

#include "battle/definitions/CellList.h"
#include "battle/definitions/KeyValue.h"
#include "content/ZTContentAsset.h"
#include "core/math/Fix64AnimationCurve.h"
#include "engine/math/Curve.h"

namespace grix {

/// Overrides for the fields of a shared definition, held by the unit type or skill that uses it. A key is the class of
/// the definition and the field:
///
///     "data": {"ints": {"HealerBehaviorDefinition.amount": 5}}
struct KeyValuePairs {
    using IntPair = KeyValue<int>;
    using FloatPair = KeyValue<float>;
    using Fix64Pair = KeyValue<Fix64>;
    using BoolPair = KeyValue<bool>;
    using ObjectPair = KeyValue<const DataAsset*>;
    using PointListPair = KeyValue<CellList>;
    using StringPair = KeyValue<std::string>;
    using IntListPair = KeyValue<std::vector<int>>;
    using CurvePair = KeyValue<Curve>;
    using Fix64CurvePair = KeyValue<Fix64AnimationCurve>;

    /// Also for enums.
    std::vector<IntPair> ints;
    std::vector<FloatPair> floats;
    std::vector<Fix64Pair> fix64s;
    std::vector<BoolPair> bools;
    std::vector<ObjectPair> objects;
    std::vector<PointListPair> pointLists;
    std::vector<StringPair> strings;
    std::vector<IntListPair> intLists;
    std::vector<CurvePair> curves;
    std::vector<Fix64CurvePair> fix64Curves;

    /// The value under `key` in the list that holds values of type `T`. Null also when no list does.
    template <class T>
    const T* GetValue(std::string_view key) const {
        const T* value = nullptr;
        ForEachList(*this, [&]<class Value>(const std::vector<KeyValue<Value>>& pairs) {
            if constexpr (std::is_same_v<Value, T>) {
                const KeyValue<T>* pair = FindPair(pairs, key);
                value = pair != nullptr ? &pair->value : nullptr;
            }
        });
        return value;
    }

    template <class T>
    static KeyValue<T>& FindOrAdd(std::vector<KeyValue<T>>& list, std::string_view key,
                                  std::type_identity_t<T> defaultValue) {
        const auto found = std::ranges::find(list, key, &KeyValue<T>::key);
        if (found != list.end()) {
            return *found;
        }
        list.push_back({std::string(key), std::move(defaultValue)});
        return list.back();
    }

    bool IsEmpty() const;
    void Clear() { *this = {}; }
    /// Drops the entries with any other key; true when there were some.
    bool CleanFields(std::span<const std::string> validFieldNames);

    void Describe(Archive& archive);

private:
    template <class Self, class Action>
    static void ForEachList(Self& self, Action action) {
        action(self.ints);
        action(self.floats);
        action(self.fix64s);
        action(self.bools);
        action(self.objects);
        action(self.pointLists);
        action(self.strings);
        action(self.intLists);
        action(self.curves);
        action(self.fix64Curves);
    }
};

}  // namespace grix
