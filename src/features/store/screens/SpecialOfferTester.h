#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace grix {

class GameConfig;
class MenuSystems;
class UserProgression;
struct Product;

/// A developer's tool that pages through every offer that the server can make, as milestone offers, so that their
/// templates can be looked at one by one. The offer popup and the store screen each hold one.
class SpecialOfferTester {
public:
    using ProductPtr = std::shared_ptr<const Product>;
    using Products = std::vector<ProductPtr>;
    using OnGetProducts = std::function<void(const Products& products)>;

    /// Forgets the fetched list and starts again from `productId` (or the first offer when empty).
    void Init(const std::string& productId, UserProgression& userProgression, const GameConfig& gameConfig,
              MenuSystems* menuSystems);
    /// The fetched list, or, the first time, the server's offers, fetched now.
    void GetProducts(OnGetProducts onGetProducts);
    /// Selects an offer of the fetched list by id; false when the list has none of that id.
    bool SetCurrent(const std::string& productId);
    int CurrentIndex() const { return currentIndex; }
    /// The store never shows a tester's offer by itself.
    ProductPtr ShowNewOffer() const { return nullptr; }

    /// Restricts the pages to offers that the content can draw, or lets every offer through again.
    static void OnlyShowProductsWithVisualConfig() { onlyWithVisualConfig = true; }
    static void ShowAllProducts() { onlyWithVisualConfig = false; }
    static bool IsOnlyShowingProductsWithVisualConfig() { return onlyWithVisualConfig; }

private:
    static inline bool onlyWithVisualConfig = false;

    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    MenuSystems* menuSystems = nullptr;
    std::string startProductId;
    Products products;
    bool fetched = false;
    bool fetching = false;
    int currentIndex = 0;
    std::vector<OnGetProducts> waiting;
    /// A late answer finds a tester that is gone.
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);
};

}  // namespace grix
