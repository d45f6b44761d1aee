#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "content/store/Product.h"
#include "content/store/StoreLayoutConfig.h"
#include "features/store/screens/StoreMenu.h"

namespace grix {

/// A store's tabs and products as a test scene decides them, through two functions that it replaces. Both answer
/// nothing until then.
class TestStoreProductsSource : public IStoreProductsSource {
public:
    using Products = std::vector<std::shared_ptr<const Product>>;

    const std::vector<StoreTabConfig>* GetTabs() override { return getTabs ? getTabs() : nullptr; }
    /// What `getFilteredProducts` gives, unlocked or not.
    Products GetFilteredProducts(bool /*debugIgnoreUnlock*/) const {
        return getFilteredProducts ? getFilteredProducts() : Products();
    }

    std::function<const std::vector<StoreTabConfig>*()> getTabs;
    std::function<Products()> getFilteredProducts;
};

}  // namespace grix
