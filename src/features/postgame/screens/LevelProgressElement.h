#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/engine/MultiLevelProgressionModel.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/widgets/progress/SingleLevelProgressElement.h"

namespace grix::engine {
class Label;
}

namespace grix {

class MenuSetup;
class ProgressBar2;
class SegmentedProgressBar;
struct Reward;

/// The progress over a chain of levels, as a number, on a plain or a segmented bar, and with the reward of the level
/// reached. It counts a change up level by level and pops the amount of the change up at its bars.
class LevelProgressElement : public Component {
public:
    void Describe(Archive& archive) override;
    void OnDisable() override;

    /// One reward a level, by level index; the rating deltas are the segmented bar's segment sizes. Without a menu
    /// setup a loot reward shows no item icon.
    void Init(std::vector<std::shared_ptr<const Reward>> newRewards, const std::vector<int>& ratingDeltas,
              const MenuSetup* newMenuSetup = nullptr);
    void UpdateRewardReward(int level, std::shared_ptr<const Reward> reward);
    std::shared_ptr<const Reward> GetReward(const CurrentProgression& position,
                                            const MultiLevelProgressionModel& model) const;
    void ShowProgress(const CurrentProgression& position, const MultiLevelProgressionModel& model,
                      const std::string& assetBundleGroup);
    /// Starts showing the unseen change; the function answers whether no change is being shown.
    std::function<bool()> ShowChange(const LevelProgression& levelProgression, const MultiLevelProgressionModel& model,
                                     std::function<void(const LevelProgression&)> onClaimProgress,
                                     std::function<void(const LevelProgression&)> onClaimLevelUpReward,
                                     const std::string& assetBundleGroup);
    /// Pops "+5" or "-3" up at each bar.
    void ShowTotalChange(int totalChange);

    /// Also used by screens that pop texts up without the element.
    static Node* TextPopup(Vector3 fromWorldPosition, const std::string& text, Node& textContainer,
                           const LevelProgressElementSetup& setup, float worldZOffset);
    static float GetTextDuration(const LevelProgressElementSetup& setup);
    static void HideTextPopup(Node& textObject, const LevelProgressElementSetup& setup);

    bool IsShowing() const { return isShowing; }

    LevelProgressElementSetup setup;
    OptionalRef<engine::Label> progressText;
    OptionalRef<engine::Label> progressTextOnBar;
    OptionalRef<ProgressBar2> progressBar;
    OptionalRef<SegmentedProgressBar> segmentedProgressBar;
    Ref<Node> textContainer;
    OptionalRef<Node> tierRewardChestLocator;
    OptionalRef<Node> tierRewardItemLocator;
    OptionalRef<Node> rewardGroup;
    OptionalRef<Node> chestClaimedText;
    /// The texts show the progress within the level rather than the total.
    bool showProgressionOnLevel = false;
    float worldPositionTextZOffet = -0.1f;

private:
    void SetProgress(const CurrentProgression& position, const MultiLevelProgressionModel& model,
                     const std::string& assetBundleGroup);
    void SetReward(std::shared_ptr<const Reward> reward, const std::string& assetBundleGroup);
    int ShownValue(const CurrentProgression& position, const MultiLevelProgressionModel& model) const;
    std::string BarText(int value, const CurrentProgression& position, const MultiLevelProgressionModel& model) const;
    Routine ChangeSequence(LevelProgression levelProgression, MultiLevelProgressionModel model,
                           std::function<void(const LevelProgression&)> onClaimProgress,
                           std::function<void(const LevelProgression&)> onClaimLevelUpReward,
                           std::string assetBundleGroup);
    Routine ShowSequence(CurrentProgression start, CurrentProgression end, MultiLevelProgressionModel model);
    Routine TextSequence(std::string text, Vector3 worldPosition);

    const MenuSetup* menuSetup = nullptr;
    bool isShowing = false;
    bool hasShownReward = false;
    std::shared_ptr<const Reward> currentReward;
    std::vector<std::shared_ptr<const Reward>> rewards;
};

}  // namespace grix
