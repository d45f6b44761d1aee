/*
 * Picks the lock template for a collection requirement. Each of the three getters lays its fields
 * out as two rows in rarity order, one for a requirement of all colours and one for a single
 * creature, and lets a shared helper take the entry at the rarity's index. The getters change no
 * state and hand out a pointer to the template itself, not a copy, so placing a lock in a scene is
 * left to the caller.
 */
#include "ui/widgets/locks/CollectionLockMenuSetup.h"

#include <array>

#include "base/Archive.h"
#include "content/world/CollectionLockConfig.h"
#include "engine/animation/AnimationClip.h"
#include "engine/scene/Node.h"

namespace grix {
namespace {

/// One row of the table, the templates of one place and kind from Common to Mythical; none for a rarity without a
/// place.
using Row = std::array<const OptionalRef<Node>*, RarityExtension::kNumIndices>;

// Each row must list as many templates as RarityExtension::kNumIndices, in the order of FindIndex.
// A shorter list would still compile, but its missing entries would be null pointers that get
// dereferenced here.
const Node* ByRarity(Rarity rarity, const Row& row) {
    const int index = RarityExtension::FindIndex(rarity);
    // A rarity with index 2 takes the third entry, the epic template. A negative index has to be
    // caught first, because the cast to an unsigned size would turn it into a huge one.
    return index < 0 ? nullptr : row[static_cast<std::size_t>(index)]->Get();
}

}  // namespace

void CollectionLockMenuSetup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, gmsLiveAllCommonBlueprint, gmsLiveAllRareBlueprint, gmsLiveAllEpicBlueprint,
                gmsLiveAllLegendaryBlueprint, gmsLiveAllMythicalBlueprint, gmsLiveOneCommonBlueprint,
                gmsLiveOneRareBlueprint, gmsLiveOneEpicBlueprint, gmsLiveOneLegendaryBlueprint,
                gmsLiveOneMythicalBlueprint);
    GRIX_FIELDS(archive, preGameAllCommonBlueprint, preGameAllRareBlueprint, preGameAllEpicBlueprint,
                preGameAllLegendaryBlueprint, preGameAllMythicalBlueprint, preGameOneCommonBlueprint,
                preGameOneRareBlueprint, preGameOneEpicBlueprint, preGameOneLegendaryBlueprint,
                preGameOneMythicalBlueprint);
    GRIX_FIELDS(archive, smallAllCommonBlueprint, smallAllRareBlueprint, smallAllEpicBlueprint,
                smallAllLegendaryBlueprint, smallAllMythicalBlueprint, smallOneCommonBlueprint, smallOneRareBlueprint,
                smallOneEpicBlueprint, smallOneLegendaryBlueprint, smallOneMythicalBlueprint);
    GRIX_FIELDS(archive, wiggleAnimationClip, wiggleRepeatCycleInSeconds);
}

const Node* CollectionLockMenuSetup::GetGmsLiveLock(const CollectionLockConfig& lockConfig) const {
    const Row all = {&gmsLiveAllCommonBlueprint, &gmsLiveAllRareBlueprint, &gmsLiveAllEpicBlueprint,
                     &gmsLiveAllLegendaryBlueprint, &gmsLiveAllMythicalBlueprint};
    const Row one = {&gmsLiveOneCommonBlueprint, &gmsLiveOneRareBlueprint, &gmsLiveOneEpicBlueprint,
                     &gmsLiveOneLegendaryBlueprint, &gmsLiveOneMythicalBlueprint};
    // lockConfig.all chooses the row before the rarity chooses the entry, so an epic requirement
    // with `all` set gives gmsLiveAllEpicBlueprint and one without it gives
    // gmsLiveOneEpicBlueprint.
    return ByRarity(lockConfig.rarity, lockConfig.all ? all : one);
}

const Node* CollectionLockMenuSetup::GetPreGameLock(const CollectionLockConfig& lockConfig) const {
    const Row all = {&preGameAllCommonBlueprint, &preGameAllRareBlueprint, &preGameAllEpicBlueprint,
                     &preGameAllLegendaryBlueprint, &preGameAllMythicalBlueprint};
    const Row one = {&preGameOneCommonBlueprint, &preGameOneRareBlueprint, &preGameOneEpicBlueprint,
                     &preGameOneLegendaryBlueprint, &preGameOneMythicalBlueprint};
    return ByRarity(lockConfig.rarity, lockConfig.all ? all : one);
}

const Node* CollectionLockMenuSetup::GetSmallLock(const CollectionLockConfig& lockConfig) const {
    const Row all = {&smallAllCommonBlueprint, &smallAllRareBlueprint, &smallAllEpicBlueprint,
                     &smallAllLegendaryBlueprint, &smallAllMythicalBlueprint};
    const Row one = {&smallOneCommonBlueprint, &smallOneRareBlueprint, &smallOneEpicBlueprint,
                     &smallOneLegendaryBlueprint, &smallOneMythicalBlueprint};
    return ByRarity(lockConfig.rarity, lockConfig.all ? all : one);
}

}  // namespace grix
