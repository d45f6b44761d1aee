/*
 * Gives the runes of a unit rank, or the one in a slot, with both indexes counted from 0 and
 * checked before use.
 */
#include "content/catalogue/RuneTable.h"

#include "base/Archive.h"
#include "content/catalogue/Item.h"

namespace grix {

void UnitRankGems::Describe(Archive& archive) {
    GRIX_FIELDS(archive, gems);
}

const std::vector<const Item*>& RuneTable::GetRunesInCurrentRank(int rank) const {
    // Static, because the method returns a reference: a local list would be gone by the time the
    // caller reads it.
    static const std::vector<const Item*> none;
    return rank >= 0 && rank < static_cast<int>(ranks.size()) ? ranks[rank].gems : none;
}

const Item* RuneTable::GetRune(int rank, int runeSlot) const {
    // A bad rank needs no check here. With three ranks, rank 3 gives the empty list, so every slot
    // fails the size test and the result is null.
    const std::vector<const Item*>& runes = GetRunesInCurrentRank(rank);
    return runeSlot >= 0 && runeSlot < static_cast<int>(runes.size()) ? runes[runeSlot] : nullptr;
}

void RuneTable::Describe(Archive& archive) {
    GRIX_FIELDS(archive, ranks);
}

}  // namespace grix
