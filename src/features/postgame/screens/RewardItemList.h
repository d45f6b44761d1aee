#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class GameConfig;
class MenuSetup;
class RewardItemHolder;
struct RewardItem;

/// Rows of revealed items, each in a holder shrunk to nothing for its pop-in, unit shards with a small bar of their
/// progress, or of their conversion into keys for a maxed-out unit.
class RewardItemList : public Component {
public:
    void Describe(Archive& archive) override;

    /// Replaces what the list holds; returns the new holders in order.
    std::vector<RewardItemHolder*> Populate(std::span<const RewardItem> rewardItems, int maxNumPerRow, float rotation,
                                            bool addProgressBars, const MenuSetup& menuSetup,
                                            const GameConfig& gameConfig, const std::string& assetBundleGroup);

    Ref<Node> rowBlueprint;
    Ref<Node> rows;
};

}  // namespace grix
