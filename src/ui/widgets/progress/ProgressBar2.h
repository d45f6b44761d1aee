#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TemplateEvent.h"
#include "ui/widgets/utils/UIUtilsRoutines.h"

namespace grix::engine {
class Label;
class Material;
class UiImage;
}  // namespace grix::engine

namespace grix {

/// The menus' standard bar of a current amount out of a needed amount: a filled image, a marker riding on the end of
/// the fill, a value text "12/50", and a count-up that raises the designed events as it fills.
class ProgressBar2 : public Component {
public:
    void Describe(Archive& archive) override;

    void SetSuffix(std::string newSuffix) { suffix = std::move(newSuffix); }
    void SetProgress(float currentAmount, int amountNeeded, bool updateText, bool onlyCurrentWhenUpdatingText);
    /// SetProgress, unless the bar already shows these two amounts.
    void SetProgressIfNecessary(int currentAmount, int amountNeeded, bool updateText, bool onlyCurrentWhenUpdatingText);
    /// "12/50 " and the suffix, or "12 " and the suffix with `onlyCurrent`.
    void SetProgressText(int currentAmount, int numNeeded, bool onlyCurrent);

    /// Counts from `currentCount` to `to`, which becomes the target.
    void CountUp(int to, int needed, float duration, float delay, UIUtils::VoidFunction onProgressComplete = {},
                 UIUtils::VoidFunction onDone = {}, bool updateText = true, bool onlyCurrentWhenUpdatingText = false,
                 std::function<void(float fraction)> onUpdate = {});
    void CountUp(int from, int to, int needed, UIUtils::VoidFunction onProgressComplete, UIUtils::VoidFunction onDone,
                 bool updateText, bool onlyCurrentWhenUpdatingText, float duration, float delay,
                 std::function<void(float fraction)> onUpdate = {});

    int currentCount = 0;
    int targetCount = 0;

    OptionalRef<Node> effectLocator;
    Ref<engine::UiImage> progressImage;
    bool fireBackground = false;
    OptionalRef<engine::UiImage> frameImage;
    bool coutnDownInsteadOfUp = false;
    OptionalRef<engine::Label> progressText;

    TemplateEvent<> onStartFill;
    TemplateEvent<> onStopFill;
    TemplateEvent<> onStartFillWillFillUp;
    TemplateEvent<> onDidFillUp;
    TemplateEvent<> onDisable;
    TemplateEvent<> onStartCountWhenFilled;
    TemplateEvent<> onStopCountWhenFilled;

protected:
    void OnDisable() override;

private:
    std::shared_ptr<engine::Material> fireMat;
    bool wasSetAtLeastOnce = false;
    std::string suffix;
};

}  // namespace grix
