/*
 * Chooses how a product is presented at a display location for its current state. Add sorts
 * presentations into variants by a suffix in the visualization id, and Get later picks one,
 * falling back to a related state and then to Active. The lookups by location build on Get, but
 * IsVisibleNowIn has stricter rules of its own and never falls back to Active in general. Returned
 * pointers to presentations point into the maps held here, so they must not outlive them.
 */
#include "content/store/ProductPresentationsConfig.h"

#include <algorithm>
#include <utility>

#include "base/Strings.h"
#include "content/store/ProductVisualizationConfig.h"
#include "core/logging/ZTLogger.h"

namespace grix {
namespace {

// "_variant_expired" is a part of "_variant_expired_purchased", so it is tried after it.
constexpr std::pair<std::string_view, ProductState> kVariantSuffixes[] = {
    {"_variant_inactive", ProductState::NotActivated},
    {"_variant_expired_purchased", ProductState::ExpiredPurchased},
    {"_variant_expired", ProductState::Expired},
    {"_variant_purchased", ProductState::ActivePurchased},
};

// Takes the first suffix in table order that the id contains. "offer_variant_expired_purchased"
// contains both expired suffixes and gives ExpiredPurchased only because the longer one is tried
// first. An id with "_variant_" but no known suffix is logged and still counts as Active, as does
// an id with no variant marker.
ProductState GetVariantState(std::string_view visualizationId) {
    for (const auto& [suffix, state] : kVariantSuffixes) {
        if (ContainsText(visualizationId, suffix)) {
            return state;
        }
    }
    if (ContainsText(visualizationId, "_variant_")) {
        ZTLogger::LogError("Invalid Product Visualization Variation: {}", visualizationId);
    }
    return ProductState::Active;
}

std::string IdOf(const ProductVisualizationConfig* visualization) {
    return visualization != nullptr ? visualization->productVisualizationId : "";
}

const PlacementConfig* PlacementOf(const ProductPresentationConfig* presentation) {
    return presentation != nullptr ? presentation->placement : nullptr;
}

}  // namespace

bool ProductPresentationConfig::ShouldAutoShowPopup() const {
    const bool isPopup = placement != nullptr && ProductPlacementConfigExtension::IsPopup(*placement);
    // A missing visualization doesn't block the popup; only one that sets the flag does. Without a
    // placement the answer is false.
    return isPopup && (visualization == nullptr || !visualization->dontAutoshowSpecialOfferPopup);
}

void ProductPresentationConfigVariants::Add(const ProductPresentationConfig& config) {
    const std::string visualizationId = IdOf(config.visualization);
    // try_emplace keeps the entry that is already there, so of two presentations for one state the
    // first added wins and the later one is logged and dropped. An id with an unknown variant can
    // collide with the real Active one in this way.
    const bool added = variants.try_emplace(GetVariantState(visualizationId), config).second;
    if (!added) {
        ZTLogger::LogError("Duplicate Product Visualization Variation: {}", visualizationId);
    }
}

const ProductPresentationConfig* ProductPresentationConfigVariants::GetDefault() const {
    return variants.Find(ProductState::Active);
}

ProductState ProductPresentationConfigVariants::GetFallback(ProductState state) {
    switch (state) {
        case ProductState::ActivePurchased:
            return ProductState::Active;
        case ProductState::ExpiredPurchased:
            return ProductState::Expired;
        // Active, NotActivated and Expired are their own fallback, so for them a second lookup
        // finds nothing new.
        default:
            return state;
    }
}

// With variants for Active and Expired only, ExpiredPurchased gives Expired, while NotActivated
// goes straight to Active. The result is null if neither the state, its fallback nor Active has a
// variant.
const ProductPresentationConfig* ProductPresentationConfigVariants::Get(ProductState state) const {
    for (const ProductState candidate : {state, GetFallback(state)}) {
        if (const ProductPresentationConfig* presentation = variants.Find(candidate)) {
            return presentation;
        }
    }
    return GetDefault();
}

bool ProductPresentationsConfig::IsVisibleIn(const std::string& productDisplayLocation) const {
    return presentations.contains(productDisplayLocation);
}

bool ProductPresentationsConfig::IsVisibleIn(const std::vector<std::string>& productDisplayLocations) const {
    // False for an empty list.
    return std::ranges::any_of(productDisplayLocations,
                               [&](const std::string& location) { return IsVisibleIn(location); });
}

bool ProductPresentationsConfig::IsVisibleNowIn(const std::string& productDisplayLocation, ProductState state,
                                                bool fallback) const {
    const ProductPresentationConfigVariants* location = presentations.Find(productDisplayLocation);
    if (location == nullptr) {
        return false;
    }

    // Searches the variants directly instead of calling Get, which would hide a missing state
    // behind the Active variant. Take a location with only an Active variant: Expired is visible
    // without `fallback`, but hidden with it, since Expired falls back to itself and finds
    // nothing. ActivePurchased with `fallback` is decided by the Active variant's template.
    const ProductPresentationConfig* presentation = location->variants.Find(state);
    if (presentation == nullptr) {
        if (!fallback) {
            return true;
        }
        presentation = location->variants.Find(ProductPresentationConfigVariants::GetFallback(state));
    }
    return presentation != nullptr && presentation->visualization != nullptr &&
           !presentation->visualization->templateId.empty();
}

bool ProductPresentationsConfig::IsVisibleNowInWithNameMatching(std::string_view productDisplayLocationSearchPattern,
                                                                ProductState state, bool fallback) const {
    return std::ranges::any_of(presentations, [&](const auto& entry) {
        // Each matching location is judged by its own variants, and one visible location is
        // enough.
        return ContainsText(entry.first, productDisplayLocationSearchPattern) &&
               IsVisibleNowIn(entry.first, state, fallback);
    });
}

const ProductPresentationConfig* ProductPresentationsConfig::GetDefaultPresentation(
    const std::string& productDisplayLocation) const {
    return GetPresentation(productDisplayLocation, ProductState::Active);
}

const ProductPresentationConfig* ProductPresentationsConfig::GetPresentation(const std::string& productDisplayLocation,
                                                                             ProductState productState) const {
    const ProductPresentationConfigVariants* location = presentations.Find(productDisplayLocation);
    return location != nullptr ? location->Get(productState) : nullptr;
}

const ProductVisualizationConfig* ProductPresentationsConfig::GetVisualization(
    const std::string& productDisplayLocation, ProductState productState) const {
    const ProductPresentationConfig* presentation = GetPresentation(productDisplayLocation, productState);
    return presentation != nullptr ? presentation->visualization : nullptr;
}

std::string ProductPresentationsConfig::GetVisualizationId(const std::string& productDisplayLocation,
                                                           ProductState productState) const {
    return IdOf(GetVisualization(productDisplayLocation, productState));
}

// Size, row sharing and priority come from the Active variant whatever the product's state, so a
// state change doesn't alter them. A variant's own placement for another state is not consulted
// here.
PlacementConfig::Size ProductPresentationsConfig::GetSize(const std::string& productDisplayLocation) const {
    const PlacementConfig* placement = PlacementOf(GetDefaultPresentation(productDisplayLocation));
    return placement != nullptr ? placement->size : PlacementConfig::Size::Small;
}

PlacementConfig::RowSharing ProductPresentationsConfig::GetRowSharing(const std::string& productDisplayLocation) const {
    const PlacementConfig* placement = PlacementOf(GetDefaultPresentation(productDisplayLocation));
    return placement != nullptr ? placement->rowSharing : PlacementConfig::RowSharing::SingleWidth;
}

int ProductPresentationsConfig::GetProductPlacementPriority(const std::string& productDisplayLocation) const {
    const ProductPresentationConfig* presentation = GetDefaultPresentation(productDisplayLocation);
    // A location without a default presentation gets 0, the same as a presentation that leaves its
    // priority unset.
    return presentation != nullptr ? presentation->priority : 0;
}

}  // namespace grix
