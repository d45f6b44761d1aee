#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "base/TimeSpan.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Label;
class UiImage;
}  // namespace grix::engine

namespace grix {

class MenuSetup;
class ProgressBar2;
struct Reward;

/// One tier's row on a bounty lane's screen: its title, whether it is below, at or above the lane's tier, the sets of
/// the current tier, and for a tier above the creature it can still bring and how it opens.
class BountyTierElement : public Component {
public:
    void Describe(Archive& archive) override;

    void OnSetVisible(bool visible);
    /// Only in cheat mode.
    void OnCheatButtonPressed();

    std::vector<Ref<engine::Label>> titles;
    Ref<Node> notReachedGroup;
    Ref<Node> activeGroup;
    Ref<Node> completedGroup;
    /// Holds the set elements of the current tier.
    Ref<Node> contentGroup;
    Ref<Node> unitContainer;
    Ref<engine::Label> howToUnlock;
    std::vector<Ref<Node>> cullableObjects;
    std::vector<Ref<engine::UiImage>> lutImages;
    std::function<void()> onCheatButtonPressed;
};

/// One set (a gang) of the current tier on a bounty lane's screen: its villains' cards, its harvest chest, how many
/// villains are caught and, for the current set, when it can be played again.
class BountySetElement : public Component {
public:
    GRIX_NESTED_ENUM(Reached, BelowCurrent, Current, AboveCurrent);

    void Describe(Archive& archive) override;

    void SetupReward(std::shared_ptr<const Reward> reward, const MenuSetup& menuSetup,
                     std::function<void()> onChestPressed, const std::string& assetBundleGroup);
    void SetupReached(Reached reached);
    /// `timeLeft` counts to the next bounty time slot: "available in" while on cooldown, else the time left to play.
    void SetupCurrentTimerText(bool onCooldown, bool hide, TimeSpan timeLeft);
    void OnSetVisible(bool visible);
    void OnChestButtonPressed();
    /// Only in cheat mode.
    void OnCheatButtonPressed();

    std::vector<Ref<engine::Label>> header;
    /// Holds the cards of the current set.
    Ref<Node> bountyRoot;
    Ref<Node> rewardRoot;
    Ref<Node> chestContainer;
    Ref<Node> unitContainer;
    Ref<Node> notReachedGroup;
    Ref<Node> currentGroup;
    Ref<Node> completedGroup;
    Ref<ProgressBar2> progressBar;
    Ref<engine::Label> progressText;
    Ref<Node> onCooldownGroup;
    Ref<engine::Label> availableInText;
    std::vector<Ref<Node>> cullableElements;
    std::function<void()> onCheatButtonPressed;
    std::function<void()> onChestButtonPressed;
    bool isCurrent = false;
};

}  // namespace grix
