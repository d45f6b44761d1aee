#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedMap.h"
#include "content/store/PlacementConfig.h"
#include "content/store/ProductState.h"

namespace grix {

struct ProductVisualizationConfig;

/// One way of showing a product: where, how, and how early among the others.
struct ProductPresentationConfig {
    const PlacementConfig* placement = nullptr;
    const ProductVisualizationConfig* visualization = nullptr;
    int priority = 0;

    bool ShouldAutoShowPopup() const;
};

/// The presentations of one display location by product state. The one for `Active` is the default.
struct ProductPresentationConfigVariants {
    OrderedMap<ProductState, ProductPresentationConfig> variants;

    /// Files it under the state that its visualization's id names, such as "offer_variant_expired".
    void Add(const ProductPresentationConfig& config);

    const ProductPresentationConfig* GetDefault() const;

    /// The state without "purchased".
    static ProductState GetFallback(ProductState state);

    /// That of the state, else of its fallback, else the default.
    const ProductPresentationConfig* Get(ProductState state) const;
};

/// Everywhere that one content tier of a product is shown, by display location.
struct ProductPresentationsConfig {
    OrderedMap<std::string, ProductPresentationConfigVariants> presentations;
    OrderedSet<std::string> displayLocations;

    /// Whether there is a presentation for the location, in whatever state.
    bool IsVisibleIn(const std::string& productDisplayLocation) const;
    bool IsVisibleIn(const std::vector<std::string>& productDisplayLocations) const;

    /// A presentation without a template hides the product. A state that has no presentation counts as visible
    /// without `fallback`; with it, the fallback state's presentation decides.
    bool IsVisibleNowIn(const std::string& productDisplayLocation, ProductState state, bool fallback) const;

    /// The same for any location whose name contains the pattern.
    bool IsVisibleNowInWithNameMatching(std::string_view productDisplayLocationSearchPattern, ProductState state,
                                        bool fallback) const;

    // Null or empty for a location without presentations.
    const ProductPresentationConfig* GetDefaultPresentation(const std::string& productDisplayLocation) const;
    const ProductPresentationConfig* GetPresentation(const std::string& productDisplayLocation,
                                                     ProductState productState) const;
    const ProductVisualizationConfig* GetVisualization(const std::string& productDisplayLocation,
                                                       ProductState productState) const;
    std::string GetVisualizationId(const std::string& productDisplayLocation, ProductState productState) const;

    // Of the default presentation.
    PlacementConfig::Size GetSize(const std::string& productDisplayLocation) const;
    PlacementConfig::RowSharing GetRowSharing(const std::string& productDisplayLocation) const;
    int GetProductPlacementPriority(const std::string& productDisplayLocation) const;
};

}  // namespace grix
