#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class MenuSetup;
class ProgressBar2;
class RewardContainer;
struct Reward;

/// A score bar with the reward of the tier being worked on at its end.
class PvpTournamentProgressBar : public Component {
public:
    void Describe(Archive& archive) override;

    /// Shows the reward in the slot at the bar's end; none empties it.
    void SetReward(const Reward* reward, const MenuSetup& menuSetup, const std::string& assetBundleGroup);

    Ref<ProgressBar2> progressBar;
    OptionalRef<Node> nextChestHolder;

private:
    OptionalRef<RewardContainer> tierRewardContainer;
};

}  // namespace grix
