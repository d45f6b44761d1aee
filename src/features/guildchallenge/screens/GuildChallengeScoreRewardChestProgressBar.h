#pragma once

#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Label;
}
class BlueprintPlaceholderUtil;
struct GuildProgressionData;
class MenuSetup;
class SegmentedProgressBar;
struct Chest;

/// The guild chest's bar: the points gathered toward the next chest, the chest itself and the player's participation
/// in percent; it can count up the points and participation that have arrived since the last claim.
class GuildChallengeScoreRewardChestProgressBar : public Component {
public:
    void Describe(Archive& archive) override;

    /// The guild's chest as it stands; with `animate` the points and participation still unclaimed count up, without
    /// it everything shows at once.
    void ShowLastResultGuildPoints(const GuildProgressionData& guildProgressionData, const MenuSetup& menuSetup,
                                   bool animate, const std::string& assetBundleGroup);
    void Show(int currentProgress, int maxProgress, const Chest* chest, int participation);
    void ShowProgress(int currentProgress, int maxProgress);
    void ChangeProgress(int from, int to, int max, float delay);
    /// The spinner stands in while there is no chest.
    void InitChest(const Chest* chest);

    std::optional<int> CurrentProgress() const { return currentProgress; }
    std::optional<int> MaxProgress() const { return maxProgress; }
    std::optional<int> Participation() const { return participation; }

    Ref<BlueprintPlaceholderUtil> segmentedProgressBarHolder;
    Ref<Node> chestLocator;
    Ref<engine::Label> participationText;
    Ref<Node> participationTextPopupCounterRoot;
    Ref<Node> spinner;

private:
    SegmentedProgressBar& Bar();

    std::string assetBundleGroup;
    std::optional<int> currentProgress;
    std::optional<int> maxProgress;
    std::optional<int> participation;
    /// What the bar and the locator were last made for, so that a show of the same chest and points keeps them: a
    /// chest of many points makes as many dividers.
    std::optional<int> segmentsMade;
    const Chest* chestMade = nullptr;
};

}  // namespace grix
