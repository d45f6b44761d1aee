#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class BlueprintPlaceholderUtil;
class Effects;
class FastForwardController;
class SlideInOut;
struct ItemVisuals;

/// The counter of a chest token on the loot opening screen: it slides in and counts the tokens against the price of
/// the chest they buy.
class LootSequenceItemProgressCounter : public Component {
public:
    void Describe(Archive& archive) override;

    /// `needed` is the chest's price in the token.
    void Show(const ItemVisuals& itemVisuals, int startAmount, int endAmount, int needed, float duration,
              Effects* effects, FastForwardController* fastForwardController, const std::string& assetBundleGroup);
    void Hide();
    /// Ends the count-up sound with its closing one.
    void StopAudio();
    bool IsSlidingIn() const;
    bool IsSlidingOut() const;

    Ref<BlueprintPlaceholderUtil> itemProgressElementHolder;
    Ref<SlideInOut> slideInOut;

protected:
    void OnDisable() override;

private:
    Effects* effects = nullptr;
};

}  // namespace grix
