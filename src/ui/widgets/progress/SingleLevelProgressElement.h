#pragma once

#include <functional>

#include "core/engine/MultiLevelProgressionModel.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Label;
}

namespace grix {

class ProgressBar2;

/// How a level progress element pops its gain up and counts to it.
struct LevelProgressElementSetup {
    float timeBetweenProgressChangeTextPopupAndProgressChange = 0.5f;
    /// The pause after a level fills, before the next one counts.
    float timeBetweenLevels = 0.3f;
    /// For the screens that show a level-up after the change; the element itself does not wait it.
    float timeBetweenProgressChangeAndLevelUp = 0.5f;
    /// At least 5 units a second are counted whatever this says.
    float progressChangePerSecond = 50;
    Ref<engine::Label> textBlueprint;
    float textAppearDuration = 0.25f;
    engine::Curve textAppearCurve;
    float textShowDuration = 1;
    float textHideDuration = 0.25f;
    engine::Curve textHideCurve;

    void Describe(Archive& archive);
};

/// A position on a multi-level track with the progress that the player has earned but not yet seen.
struct LevelProgression {
    CurrentProgression progress;
    int unclaimedProgress = 0;
    bool hasUnclaimedLevelUpReward = false;
};

/// The progress on one level of a multi-level track: as a number, on a bar and in the bar's text. It pops a gain
/// up and counts to it within its level.
class SingleLevelProgressElement : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(int newLevelIndex) { levelIndex = newLevelIndex; }
    void ShowProgress(const CurrentProgression& position, const MultiLevelProgressionModel& model);
    void SetProgress(const CurrentProgression& position, const MultiLevelProgressionModel& model);
    /// Starts showing the unseen progress; the function answers whether the element is done.
    std::function<bool()> ShowChange(const LevelProgression& levelProgression, const MultiLevelProgressionModel& model,
                                     std::function<void(const LevelProgression&)> onClaimProgress);
    /// Pops "+5" or "-3" up at the bar.
    void ShowTotalChange(int totalChange);

    LevelProgressElementSetup setup;
    OptionalRef<engine::Label> progressText;
    OptionalRef<engine::Label> progressTextOnBar;
    OptionalRef<ProgressBar2> progressBar;
    Ref<Node> textContainer;
    OptionalRef<Node> tierRewardLocator;

private:
    Routine ChangeSequence(LevelProgression levelProgression, MultiLevelProgressionModel model,
                           std::function<void(const LevelProgression&)> onClaimProgress);
    Routine ShowSequence(CurrentProgression start, CurrentProgression end, MultiLevelProgressionModel model);
    Routine TextSequence(std::string text, Vector3 worldPosition);

    int levelIndex = 0;
    bool isShowing = false;
};

}  // namespace grix
