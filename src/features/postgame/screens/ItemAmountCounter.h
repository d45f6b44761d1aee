#pragma once

#include <string>

#include "content/items/ItemVisuals.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Label;
class UiImage;
}  // namespace grix::engine

namespace grix {

class Effects;
class FastForwardController;
class SlideInOut;

/// A counter that slides in and counts an item's amount from one value to another with its sound; the loot opening
/// screen shows one per kind of loot.
class ItemAmountCounter : public Component {
public:
    void Describe(Archive& archive) override;

    void Show(const ItemVisuals& itemVisuals, int startAmount, int endAmount, float duration, Effects* newEffects,
              FastForwardController* fastForwardController, const std::string& assetBundleGroup);
    void Hide();
    bool IsSlidingIn() const;
    bool IsSlidingOut() const;
    /// Ends the count-up sound with its closing one.
    void StopAudio();

    Ref<engine::Label> amountText;
    Ref<engine::UiImage> iconImage;
    Ref<Node> iconRoot;
    Ref<SlideInOut> slideInOut;

protected:
    void OnDisable() override;

private:
    OptionalRef<Effects> effects;
};

}  // namespace grix
