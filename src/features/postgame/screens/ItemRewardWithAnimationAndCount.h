#pragma once

#include <string>

#include "content/items/ItemVisuals.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace grix::engine {
class ClipPlayer;
}  // namespace grix::engine

namespace grix {

class MenuSetup;
struct PostGameMenuSetup;

/// A reward icon that plays its entrance and then counts its amount up; the treasure caves' post-game content shows
/// its score item so.
class ItemRewardWithAnimationAndCount : public Component {
public:
    void Describe(Archive& archive) override;

    /// The item with amount 0 in the score list, its entrance hidden until it plays.
    void Setup(const ItemVisuals& scoreItem, const MenuSetup& menuSetup, const PostGameMenuSetup& setup,
               const std::string& assetBundleGroup);
    /// Plays the entrance, then counts from 0 to `score` over `duration` seconds.
    Routine CountUp(int score, float duration);
    Routine PlayStartAnimation();

    Ref<Node> scoreList;
    Ref<engine::ClipPlayer> startAnimation;
    OptionalRef<Node> rewardEffectBlueprint;

private:
    const PostGameMenuSetup* postGameMenuSetup = nullptr;
};

}  // namespace grix
