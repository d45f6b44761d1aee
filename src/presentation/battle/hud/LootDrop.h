#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Label;
class UiImage;
}  // namespace grix::engine

namespace grix {

class Effects;
struct ItemAmountConfig;

/// One dropped item amount in battle: the item's model with its loot effects, or its icon, and the amount. The battle's
/// loot view keeps a pool of them and flies them to its counters.
class LootDrop : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const ItemAmountConfig& itemAmount, const std::string& assetBundleGroup);
    /// The loot effects of the item shown; null when it has none.
    Effects* GetEffects() const { return effects.Get(); }

    Ref<Node> modelRoot;
    OptionalRef<engine::UiImage> icon;
    OptionalRef<engine::Label> amountText;

private:
    void ClearModel();

    OptionalRef<Effects> effects;
};

}  // namespace grix
