/*
 * Hands the fields of the store's templates to the archive and picks the element template that
 * fits a placement size.
 */
#include "features/store/screens/StoreSetup.h"

#include "base/Archive.h"

namespace grix {

// Passes the template fields to the archive in one list. A template that is added to the struct
// has to be named here too, or the archive does not learn of it.
void StoreSetup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, storeSection, storeSectionForMultiStore, multiStoreSection, multiStoreSectionWide,
                defaultPanelGroupLayout, scrollablePanelGroupThirdLayout, scrollablePanelGroupThird2RowsLayout,
                scrollablePanelGroupHalfLayout, scrollablePanelGroupFullLayout, invisibleProductSpacer,
                tallFullStoreSpecialOfferBlueprint, tallThirdStoreSpecialOfferBlueprint,
                tallHalfStoreSpecialOfferBlueprint, extraTallFullStoreSpecialOfferBlueprint,
                compactThirdStoreSpecialOfferBlueprint, compactFullStoreSpecialOfferBlueprint,
                debugEmulateGmsOfferElementBlueprint, specialOfferPlaceholderBlueprint,
                storeGameModeStoreLinkBlueprint);
}

// Maps a placement size to its template, for example SmallCompact to the compact third and
// LargeTall to the extra tall full width. A size without a case of its own falls back to the tall
// full width.
const Node* StoreSetup::GetBlueprint(PlacementConfig::Size size) const {
    switch (size) {
        case PlacementConfig::Size::Small:
            return GetTallThirdBlueprint();
        case PlacementConfig::Size::SmallCompact:
            return GetCompactThirdBlueprint();
        case PlacementConfig::Size::Medium:
            return GetTallHalfBlueprint();
        case PlacementConfig::Size::LargeCompact:
            return GetCompactFullBlueprint();
        case PlacementConfig::Size::LargeTall:
            return GetExtraTallFullBlueprint();
        default:
            return GetTallFullBlueprint();
    }
}

}  // namespace grix
