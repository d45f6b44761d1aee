#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/units/UnitElement.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/widgets/utils/UIUtilsCounters.h"

namespace grix::engine {
class Label;
class UiImage;
}  // namespace grix::engine

namespace grix {

class Effects;
class FastForwardController;
class MenuSetup;

/// The shard bar: what the player holds of something against what is needed, a unit's shards towards its next rank
/// or any item count, as a fill, a marker that slides along it or a handle that turns through an arc, a text, and
/// effects as it counts up. The unit card, the profile, reward slots and store elements show one.
class UnitProgressBar : public Component {
public:
    void Describe(Archive& archive) override;

    /// Tints the bar with the element's colour; `suffix` is the item's name in the text.
    void Init(const MenuSetup& menuSetup, UnitElement unitElement, std::string newSuffix);
    void Init(std::string newSuffix);
    /// `currentAmount` may lie between whole amounts while counting.
    void SetProgress(float currentAmount, int amountNeeded, bool forceSetText = false, int addedAmount = 0);
    void IncreaseShardCount(int from, int to, int needed, float duration, float delay,
                            FastForwardController* fastForwardController, UIUtils::VoidFunction onProgressComplete,
                            UIUtils::VoidFunction onDone);
    /// From the amount last written.
    void IncreaseShardCount(int to, int needed, float duration, float delay,
                            FastForwardController* fastForwardController, UIUtils::VoidFunction onProgressComplete,
                            UIUtils::VoidFunction onDone);
    void SetColor(const Color& color);

    std::vector<Ref<engine::UiImage>> unitColorImages;
    Ref<engine::UiImage> progressImage;
    OptionalRef<engine::UiImage> progressAfterPurchaseImage;
    OptionalRef<engine::Label> progressText;
    OptionalRef<Node> effectRotateHandle;
    Ref<Node> effectLocator;
    OptionalRef<Effects> effects;
    bool playEffectOnCountUp = false;
    /// The marker slides instead of turning.
    bool linearBar = false;
    /// Hidden by every Init.
    OptionalRef<Node> transmuteItem;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlaceHandle(float amount, int needed);

    std::string suffix;
    int currentIntAmount = -1;
    int currentAmountNeeded = -1;
    /// The last text that SetProgress wrote, and the suffix it had.
    std::string writtenText;
    std::string writtenSuffix;
    bool willComplete = false;
    std::optional<bool> reActivateProgressText;
};

}  // namespace grix
