/*
 * Picks the template of a collection lock from thirty that are held as data: three places, two
 * kinds and five rarities. Each getter serves one place, chooses the kind by the config's `all`
 * flag and leaves the rarity to ByRarity. The returned pointer is borrowed from this object and
 * can be null, so a caller has to test it before making a node from it.
 */
#include "features/units/screens/CollectionLockMenuSetup.h"

#include "base/Archive.h"
#include "content/world/CollectionLockConfig.h"
#include "engine/animation/AnimationClip.h"
#include "engine/scene/Node.h"

namespace grix {
namespace {

/// One row of the table: the templates of one place and kind, from Common to Mythical.
const Node* ByRarity(Rarity rarity, const OptionalRef<Node>& common, const OptionalRef<Node>& rare,
                     const OptionalRef<Node>& epic, const OptionalRef<Node>& legendary,
                     const OptionalRef<Node>& mythical) {
    // The five templates share one type, so a call that passes them out of order still compiles
    // and shows the lock of the wrong rarity.
    switch (rarity) {
        case Rarity::Common:
            return common.Get();
        case Rarity::Rare:
            return rare.Get();
        case Rarity::Epic:
            return epic.Get();
        case Rarity::Legendary:
            return legendary.Get();
        case Rarity::Mythical:
            return mythical.Get();
        // Poor and Uncommon have no template, so a lock of either rarity yields null in each place
        // and kind.
        default:
            return nullptr;
    }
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
    // The getters do not read these two values; this class just carries them along with the
    // templates.
    GRIX_FIELDS(archive, wiggleAnimationClip, wiggleRepeatCycleInSeconds);
}

// A config with `all` set and rarity Epic gives gmsLiveAllEpicBlueprint; the same rarity without
// `all` gives gmsLiveOneEpicBlueprint.
const Node* CollectionLockMenuSetup::GetGmsLiveLock(const CollectionLockConfig& lockConfig) const {
    return lockConfig.all
               ? ByRarity(lockConfig.rarity, gmsLiveAllCommonBlueprint, gmsLiveAllRareBlueprint,
                          gmsLiveAllEpicBlueprint, gmsLiveAllLegendaryBlueprint, gmsLiveAllMythicalBlueprint)
               : ByRarity(lockConfig.rarity, gmsLiveOneCommonBlueprint, gmsLiveOneRareBlueprint,
                          gmsLiveOneEpicBlueprint, gmsLiveOneLegendaryBlueprint, gmsLiveOneMythicalBlueprint);
}

// Works like GetGmsLiveLock on the pre-game templates, so a new kind of lock has to be added to
// all three getters.
const Node* CollectionLockMenuSetup::GetPreGameLock(const CollectionLockConfig& lockConfig) const {
    return lockConfig.all
               ? ByRarity(lockConfig.rarity, preGameAllCommonBlueprint, preGameAllRareBlueprint,
                          preGameAllEpicBlueprint, preGameAllLegendaryBlueprint, preGameAllMythicalBlueprint)
               : ByRarity(lockConfig.rarity, preGameOneCommonBlueprint, preGameOneRareBlueprint,
                          preGameOneEpicBlueprint, preGameOneLegendaryBlueprint, preGameOneMythicalBlueprint);
}

// Rarity Rare without `all` gives smallOneRareBlueprint. There is no fallback to the larger
// templates when a small one is not set.
const Node* CollectionLockMenuSetup::GetSmallLock(const CollectionLockConfig& lockConfig) const {
    return lockConfig.all ? ByRarity(lockConfig.rarity, smallAllCommonBlueprint, smallAllRareBlueprint,
                                     smallAllEpicBlueprint, smallAllLegendaryBlueprint, smallAllMythicalBlueprint)
                          : ByRarity(lockConfig.rarity, smallOneCommonBlueprint, smallOneRareBlueprint,
                                     smallOneEpicBlueprint, smallOneLegendaryBlueprint, smallOneMythicalBlueprint);
}

}  // namespace grix
