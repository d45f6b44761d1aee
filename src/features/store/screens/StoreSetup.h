#pragma once

#include "content/ZTContentAsset.h"
#include "content/store/PlacementConfig.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace grix {

/// The templates of the store's sections: the sections themselves, the grids that hold their elements, the elements
/// by size, the spacer, the placeholder and the game-mode link. Held by the menu setup.
struct StoreSetup : ZTContentAsset {
    void Describe(Archive& archive) override;

    /// The element template of a size: a third, a half or the full width, tall, compact or extra tall.
    const Node* GetBlueprint(PlacementConfig::Size size) const;
    const Node* GetTallFullBlueprint() const { return tallFullStoreSpecialOfferBlueprint.Get(); }
    const Node* GetTallThirdBlueprint() const { return tallThirdStoreSpecialOfferBlueprint.Get(); }
    const Node* GetTallHalfBlueprint() const { return tallHalfStoreSpecialOfferBlueprint.Get(); }
    const Node* GetExtraTallFullBlueprint() const { return extraTallFullStoreSpecialOfferBlueprint.Get(); }
    const Node* GetCompactThirdBlueprint() const { return compactThirdStoreSpecialOfferBlueprint.Get(); }
    const Node* GetCompactFullBlueprint() const { return compactFullStoreSpecialOfferBlueprint.Get(); }

    OptionalRef<Node> storeSection;
    OptionalRef<Node> storeSectionForMultiStore;
    OptionalRef<Node> multiStoreSection;
    OptionalRef<Node> multiStoreSectionWide;
    /// The row that single-width elements share.
    OptionalRef<Node> defaultPanelGroupLayout;
    /// The grids that scroll sideways: thirds, thirds in two rows, halves and full widths.
    OptionalRef<Node> scrollablePanelGroupThirdLayout;
    OptionalRef<Node> scrollablePanelGroupThird2RowsLayout;
    OptionalRef<Node> scrollablePanelGroupHalfLayout;
    OptionalRef<Node> scrollablePanelGroupFullLayout;
    /// An element that shows nothing and keeps a place.
    OptionalRef<Node> invisibleProductSpacer;
    OptionalRef<Node> tallFullStoreSpecialOfferBlueprint;
    OptionalRef<Node> tallThirdStoreSpecialOfferBlueprint;
    OptionalRef<Node> tallHalfStoreSpecialOfferBlueprint;
    OptionalRef<Node> extraTallFullStoreSpecialOfferBlueprint;
    OptionalRef<Node> compactThirdStoreSpecialOfferBlueprint;
    OptionalRef<Node> compactFullStoreSpecialOfferBlueprint;
    /// An element of the developers' entries of the game-modes screen.
    OptionalRef<Node> debugEmulateGmsOfferElementBlueprint;
    OptionalRef<Node> specialOfferPlaceholderBlueprint;
    OptionalRef<Node> storeGameModeStoreLinkBlueprint;
};

}  // namespace grix
