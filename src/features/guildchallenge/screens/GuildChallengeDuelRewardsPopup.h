#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix {

namespace engine {
class Label;
}  // namespace engine

class MenuSetup;
class MenuSystems;
struct GuildChallengeProgressionData;
struct ItemAmountConfig;

/// One reward of the duel-win cycle: its items, the number of the duel it stands for, and whether the guild has
/// collected it or earns it next.
class GuildChallengeDuelRewardElement : public Component {
public:
    void Describe(Archive& archive) override;

    void Show(const std::vector<ItemAmountConfig>& rewards, const MenuSetup& menuSetup, int index, bool collected,
              bool next, const std::string& assetBundleGroup);

    Ref<Node> itemsRoot;
    Ref<engine::Label> numberText;
    OptionalRef<Node> collectedGroup;
    OptionalRef<Node> nextGroup;
};

/// Explains the duel-win rewards: every opponent line-up the guild defeats earns the next reward of a repeating cycle,
/// with the total earned so far and, while the player has not taken part enough, how many more battles make the
/// player eligible. Opened from the overview.
class GuildChallengeDuelRewardsPopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr const char* uiTrackingId = "GuildChallengeDuelRewardsPopup";
    static constexpr const char* assetBundleGroup = "GuildChallengeDuelRewardsPopup";

    void Describe(Archive& archive) override;

    void Init(MenuSystems& menuSystems, const MenuSetup& menuSetup);
    void Show(const GuildChallengeProgressionData* gcProgression, std::function<void()> onBack);
    void Back();
    void OnBackButton() { Back(); }
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }
    void OnModalBackButtonPressed(bool& consume) override {
        consume = true;
        Back();
    }

    Ref<Node> elementBlueprint;
    Ref<engine::Label> defeatedLineupsText;
    OptionalRef<Node> noRewardText;
    OptionalRef<Node> ineligibleGroup;
    OptionalRef<engine::Label> ineligibleText;
    Ref<Node> totalRewardsRoot;
    Ref<Node> rewardElementsRoot;

private:
    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
    std::function<void()> onBack;
};

}  // namespace grix
