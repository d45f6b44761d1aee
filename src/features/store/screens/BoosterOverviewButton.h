#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Label;
}  // namespace grix::engine

namespace grix {

class GameConfig;
class MenuSetup;
class MenuSystems;
class UserProgression;
struct ItemConfig;
struct Product;

/// The row of booster cards on the guild raid, duel and treasure-cave event screens: one buff card per buff product
/// and, for each, a counter of the booster item that the card spends; the counters show only while the player holds
/// any booster.
class BoosterOverviewButton : public Component {
public:
    using Products = std::vector<std::shared_ptr<const Product>>;

    void Describe(Archive& archive) override;

    /// The three lists run in parallel by index; `fallbackProducts` may be empty.
    void Init(const Products& buffProducts, const Products& fallbackProducts, const Products& buffItemProducts,
              UserProgression& userProgression, const GameConfig& gameConfig, MenuSystems& menuSystems,
              const MenuSetup& menuSetup, const std::string& assetBundleGroup);
    bool IsNonZero() const { return isNonZero; }
    const std::vector<const ItemConfig*>& GetBuffItems() const { return buffItems; }

    Ref<Node> playerBuffRoot;
    OptionalRef<Node> buffCardBlueprint;
    std::vector<Ref<engine::Label>> buffItemCounters;
    std::vector<Ref<Node>> buffItemRoots;
    OptionalRef<Node> buffItemCountGroup;

private:
    void OnFrame() override { UpdateCounters(); }
    void UpdateCounters();

    UserProgression* userProgression = nullptr;
    std::vector<const ItemConfig*> buffItems;
    /// The amount last written into each counter; -1 before the first write.
    std::vector<int> buffItemCounts;
    bool isNonZero = false;
};

}  // namespace grix
