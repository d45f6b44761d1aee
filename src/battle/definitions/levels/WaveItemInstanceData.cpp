/*
 * Keeps an ordered list of pairs for each value type, with keys trimmed both when a pair is added
 * and when it is read from an archive. Adding does not look for an equal key; duplicates are
 * settled only when a map is built.
 */
#include "battle/definitions/levels/WaveItemInstanceData.h"

#include "base/Strings.h"

namespace grix {

namespace {

template <class T>
KeyValue<T>& AppendPair(std::vector<KeyValue<T>>& pairs, std::string_view key, T value) {
    // The returned reference lasts until the next append to the same list, which may move the
    // pairs.
    pairs.push_back({Trim(key), value});
    return pairs.back();
}

template <class T>
OrderedMap<std::string, T> PairsToMap(const std::vector<KeyValue<T>>& pairs) {
    OrderedMap<std::string, T> map;
    for (const KeyValue<T>& pair : pairs) {
        // An insert for a key already present does nothing, so pairs (a, 1) and (a, 2) give a = 1.
        map.emplace(pair.key, pair.value);
    }
    return map;
}

template <class T>
void TrimKeys(std::vector<KeyValue<T>>& pairs) {
    for (KeyValue<T>& pair : pairs) {
        pair.key = Trim(pair.key);
    }
}

}  // namespace

WaveItemInstanceData::IntPair& WaveItemInstanceData::AddInt(std::string_view key, int value) {
    return AppendPair(ints, key, value);
}

WaveItemInstanceData::BoolPair& WaveItemInstanceData::AddBool(std::string_view key, bool value) {
    return AppendPair(bools, key, value);
}

WaveItemInstanceData::ObjectPair& WaveItemInstanceData::AddObject(std::string_view key, const DataAsset* value) {
    return AppendPair(objects, key, value);
}

OrderedMap<std::string, int> WaveItemInstanceData::GetInts() const {
    return PairsToMap(ints);
}

OrderedMap<std::string, bool> WaveItemInstanceData::GetBools() const {
    return PairsToMap(bools);
}

void WaveItemInstanceData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, ints, bools, objects);

    if (archive.IsReading()) {
        TrimKeys(ints);
        TrimKeys(bools);
        TrimKeys(objects);
    }
}

}  // namespace grix
