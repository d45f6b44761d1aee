#pragma once

#include <memory>

#include "core/engine/IntervalScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Label;
class Sprite;
class UiImage;
}  // namespace grix::engine

namespace grix {

class IEnergyProvider;
class ProgressBar;

/// The top bar's counter of a resource that refills over time: the amount, "/" and the maximum, a bar, and the time
/// until the next point. Its provider decides whether that is campaign energy or a mode's attempts.
class EnergyBar : public Component {
public:
    EnergyBar();
    ~EnergyBar() override;

    void Describe(Archive& archive) override;

    /// `icon` may be null, and then the icon stays as it is.
    void Init(std::shared_ptr<const IEnergyProvider> provider, const engine::Sprite* icon);
    /// Animates the bar from the amount before `amount` arrived to the one now.
    void ManualEnergyCountup(int amount);
    /// Holds back `amount` that is about to fly in; 0 releases it.
    void Hide(int amount);

    Ref<ProgressBar> progressBar;
    Ref<engine::Label> energyText;
    OptionalRef<engine::Label> timeText;
    Ref<engine::UiImage> icon;
    OptionalRef<Node> timeRoot;

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    void UpdateTime();
    void WriteEnergy(int current, int max);

    std::shared_ptr<const IEnergyProvider> energyProvider;
    bool manualEnergyOverride = false;
    IntervalScheduler timer{1};
    int hiddenAmount = 0;
};

}  // namespace grix
