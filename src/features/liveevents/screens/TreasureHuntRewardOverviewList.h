#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Label;
class UiImage;
}  // namespace grix::engine

namespace grix {

/// One page of a per-rarity reward overview (the treasure hunts', the bounties'): the rarity's name and tint over the
/// rows of its sets.
class TreasureHuntRewardOverviewList : public Component {
public:
    void Describe(Archive& archive) override;

    /// Holds the rows.
    Ref<Node> listRoot;
    Ref<engine::Label> gnomeName;
    std::vector<Ref<engine::UiImage>> lutImages;
};

/// One row of a reward overview's page: the set's or level's number, its power, the treasure hunt's score target and
/// its reward, on an odd, even or current background.
class TreasureHuntRewardOverviewElement : public Component {
public:
    void Describe(Archive& archive) override;

    Ref<engine::Label> levelText;
    Ref<engine::Label> powerText;
    /// The treasure hunts' score target; a bounty's row has none.
    OptionalRef<engine::Label> maxRewardText;
    Ref<Node> rewardRoot;
    Ref<Node> oddBg;
    Ref<Node> evenBg;
    Ref<Node> currentBg;
};

}  // namespace grix
