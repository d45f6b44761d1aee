#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/items/ItemAmountConfig.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "progress/cooldowns/TimeUntilTimerReady.h"

namespace grix::engine {
class UiImage;
}  // namespace grix::engine

namespace grix {

class BlueprintPlaceholderUtil;
class CooldownClock;
class MenuSetup;

/// What a game mode that limits fights per creature shows on a creature: a pip per attempt of the cooldown period,
/// the exhausted look once none is left, the clock until the next, and the price of fighting with it anyway.
class UnitCardExhaustOverlay : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuSetup& setup, const std::string& group);
    /// The price shows when there is one.
    void SetupPlayCost(const std::optional<ItemAmountConfig>& playWithExhaustedUnitCost);
    void Setup(int left, int maxAttempts, const std::optional<TimeUntilTimerReady>& timeLeft);
    /// A change of the attempts left, shown as it happens; only while there is more than one pip.
    void ShowChange(int change);

    int GetAttemptsLeft() const { return attemptsLeft; }
    int GetNumPips() const { return static_cast<int>(icons.size()); }
    const std::vector<engine::UiImage*>& GetPips() const { return icons; }

    /// Holds a CooldownClock.
    OptionalRef<BlueprintPlaceholderUtil> exhaustedCooldownClockHolder;
    OptionalRef<Node> exhaustedCooldownClockGroup;
    OptionalRef<Node> exhaustedPlayCostRoot;
    OptionalRef<Node> exhaustedPlayCostShadow;
    /// The amount text of the price's item icon.
    OptionalRef<Node> exhaustedPlayCostTextBlueprint;
    OptionalRef<Node> attemptsLeftGroup;
    OptionalRef<Node> exhaustedGroup;
    /// A template with a label, which shows the change as a number.
    OptionalRef<Node> textPopupBlueprint;
    OptionalRef<Node> soundEffectBlueprint;
    OptionalRef<Node> textPopupGroup;
    OptionalRef<Node> iconPopupContainer;
    Ref<Node> attemptsRoot;
    /// A template whose root carries the pip's image.
    Ref<Node> attemptIconBlueprint;
    Color availableAttemptColor = Color(1, 1, 1, 1);
    Color usedAttemptColor = Color(1, 1, 1, 0.35f);
    Color outOfAttemptsColor = Color(0.9f, 0.25f, 0.2f, 1);

    /// How long a shown change stays.
    static constexpr float kChangeSeconds = 2.2f;

private:
    const MenuSetup* menuSetup = nullptr;
    std::string assetBundleGroup;
    CooldownClock* exhaustedCooldownClock = nullptr;
    std::vector<engine::UiImage*> icons;
    int attemptsLeft = 0;
};

}  // namespace grix
