#pragma once

#include "content/Rarity.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Animator;
class Button;
class Label;
}  // namespace grix::engine

namespace grix {

class ModalComponent;
class UiTweenAnimation;

/// The first-time reveal of a stat row: after a delay, its animator's "Enable" and its unlock effect.
class StatShowSequence : public Component {
public:
    void Describe(Archive& archive) override;

    /// `summon` takes the delay of the unit profile's summoning sequence.
    void StartUnlock(bool summon);

    float startDelayOpen = 0;
    float startDelaySummon = 0;
    OptionalRef<engine::Animator> animator;
    /// Placed under this node, in its sorting layer.
    OptionalRef<Node> unlockEffect;

private:
    engine::Routine Unlock(float delay);

    engine::RoutineHandle unlocking;
};

/// The parts of one stat row of a stat panel.
class StatsText : public Component {
public:
    void Describe(Archive& archive) override;

    Ref<engine::Label> text;
    OptionalRef<engine::Label> bonusText;
    OptionalRef<StatShowSequence> statShowSequence;
    OptionalRef<UiTweenAnimation> uiTweenAnimation;
    OptionalRef<engine::Button> detailsButton;
};

/// The frame of an idol's holder, one node per rarity.
class StatueHolder : public Component {
public:
    void Describe(Archive& archive) override;

    /// Poor and Uncommon show no frame.
    void SetRarity(Rarity rarity);

    OptionalRef<Node> common;
    OptionalRef<Node> rare;
    OptionalRef<Node> epic;
    OptionalRef<Node> legendary;
    OptionalRef<Node> mythical;
};

/// An overview of stats shown over a screen.
class StatOverviewWidget : public Component, public IMenuView {
public:
    static constexpr const char* kAssetBundleGroup = "StatOverviewWidget";

    void Describe(Archive& archive) override;

    void Init() { GetNode().SetActive(false); }
    void Show() { GetNode().SetActive(true); }
    void Close() override;
    bool IsOpen() const override;

    Ref<ModalComponent> modalComponent;
};

}  // namespace grix
