#pragma once

#include <functional>
#include <memory>
#include <string>

#include "content/catalogue/Universe.h"
#include "content/store/ProductState.h"

namespace grix::engine {
class Component;
class Node;
}  // namespace grix::engine

namespace grix {

class StoreSpecialOffer;
struct Product;

/// An offer as a store section holds it: the element itself, or a placeholder that makes the element while it is in
/// view.
class IStoreSpecialOffer {
public:
    using OnPurchase = std::function<void(StoreSpecialOffer&)>;

    virtual ~IStoreSpecialOffer() = default;

    virtual void UpdateProduct(bool incremental) = 0;
    virtual const std::shared_ptr<const Product>& GetProduct() const = 0;
    /// Null without an element.
    virtual engine::Node* GetPurchaseStatusLocator() const = 0;
    virtual engine::Node* GetPurchaseEffectLocator() const = 0;
    virtual engine::Component& GetNodeBehaviour() = 0;
    /// An offer that is always visible keeps its element whatever its scroll view says.
    virtual void SetAlwaysVisible(bool visible) = 0;
    virtual void OnFullyVisible(bool fullyVisible) = 0;
    /// The element, or null.
    virtual StoreSpecialOffer* GetStoreSpecialOffer() = 0;
    virtual bool Show(const Universe::OfferTrigger* trigger, std::shared_ptr<const Product> product,
                      const std::string& productDisplayLocation, ProductState productState, OnPurchase onPurchase,
                      bool disableButtonWhenPurchasePending, const std::string& assetBundleGroup,
                      const std::string& uiTrackingId, bool showCantAfford) = 0;
};

}  // namespace grix
