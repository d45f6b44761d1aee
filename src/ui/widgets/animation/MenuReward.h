#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/ZTContentAsset.h"
#include "engine/animation/Ease.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace grix {

/// What a reward fly-in is made of: the effect that leads, the icons that follow it and the text that pops up.
struct MenuRewardSetup : ZTContentAsset {
    OptionalRef<Node> rewardIconBlueprint;
    /// Carries a label.
    OptionalRef<Node> rewardTextBlueprint;
    OptionalRef<Node> effectBlueprint;
    OptionalRef<Node> highlightEffectBlueprint;
    float iconScale = 1;
    int iconCount = 1;

    void Describe(Archive& archive) override;
};

/// How a reward fly-in moves: its icons spring up, scatter, then fly one after another to the target.
struct MenuRewardAnimationSetup : ZTContentAsset {
    float randomScaleRange = 1;
    float spawnRange = 0;
    float spawnDuration = 0;
    float timeBetweenSpawn = 0;
    Curve spawnEaseCurve;
    Curve spawnScaleEaseCurve;
    float moveDelay = 0;
    float moveDuration = 0;
    float timeBetweenMove = 0;
    Curve moveEaseCurve;
    Curve moveScaleEaseCurve;
    float textAppearDuration = 0;
    Ease textAppearEaseType = Ease::Linear;
    float textShowDuration = 0;
    float textHideDuration = 0;
    Ease textHideEaseType = Ease::Linear;
    /// Replays the fly-in for tuning, without telling the owner.
    bool enableTest = false;

    void Describe(Archive& archive) override;
};

/// The fly-in of a received reward: a burst of icons springs up where the reward was shown, scatters, flies to its
/// counter and vanishes, and the owner is told when the counter should start counting. Lives in the owner's template.
class MenuReward : public Component {
public:
    void Describe(Archive& archive) override;

    /// `amount` is not shown: the counter shows it. `onStartCountup` runs when the last icon has set off.
    void ShowReward(Vector3 fromWorldPosition, const std::string& text, int amount, float zOffset,
                    std::function<void()> onStartCountup = {});
    /// Seconds after ShowReward at which the owner's count-up should start.
    float GetCountupDelay() const;
    /// Seconds over which the owner's count-up should run.
    float GetCountupDuration() const;
    bool IsShowingReward() const { return isShowingReward; }
    /// Icons after the first are made from this template while it is set.
    void SetCustomIconBlueprint(const Node* blueprint) { customIconBlueprint = blueprint; }

    const MenuRewardSetup* setup = nullptr;
    const MenuRewardAnimationSetup* animation = nullptr;
    Ref<Node> rewardTargetLocator;
    Ref<Node> iconContainer;

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    Routine RewardSequence(Vector3 start, std::string text, std::function<void()> onStartCountup);
    Routine TextSequence(Vector3 start, std::string text);
    Routine TestLoop(Vector3 start, std::string text);
    std::vector<Ref<Node>> SpawnObjects(const Vector3& start);

    const Node* customIconBlueprint = nullptr;
    bool isShowingReward = false;
};

}  // namespace grix
