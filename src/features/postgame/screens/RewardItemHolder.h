#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Label;
class LayoutElement;
}  // namespace grix::engine

namespace grix {

class UnitProgressBar;

/// The cell that a reward icon is placed in inside a list: its size in the layout, an optional shard bar with its text
/// and count-up, and whether the reward was boosted.
class RewardItemHolder : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(float width, float height);
    /// Logs a missing template, or one without a bar, and then stays without a bar.
    void AddProgressBar(const Node* progressBarBlueprint, float currentAmount, int amountNeeded,
                        bool showTransmuteItem);
    // These do nothing without a bar.
    void ShowText();
    void HideText();
    void SetProgress(int current, int needed);
    void CountUp(int from, int to, int needed, float duration);
    /// Names what the icon stands for, under it, where its picture alone says too little (the hero's experience).
    void ShowCaption(const std::string& text);

    void SetRewardItemBoosted(bool boosted) { boostedRewardItem = boosted; }
    bool IsRewardItemBoosted() const { return boostedRewardItem; }
    UnitProgressBar* GetProgressBar() const { return progressBar.Get(); }

    Ref<engine::LayoutElement> layoutElement;
    Ref<Node> progressBarLocator;
    OptionalRef<engine::Label> caption;

private:
    OptionalRef<UnitProgressBar> progressBar;
    bool boostedRewardItem = false;
};

/// A reward with a caption, for screens that place one by code.
class RewardItemWithTextAndBg : public Component {
public:
    void Describe(Archive& archive) override;

    Ref<Node> rewardRoot;
    Ref<engine::Label> text;
};

}  // namespace grix
