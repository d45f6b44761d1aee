/*
 * Plays a reward fly-in as routines over nodes spawned into iconContainer. ShowReward starts
 * RewardSequence, which spawns the objects, scatters them, sends them to the target one by one and
 * then calls the owner back, while TextSequence runs beside it for the caption. In test mode
 * TestLoop repeats the sequence instead. The nodes can be destroyed while the routines wait, so
 * they are held as Ref and tested before use. The two count-up getters work from the same settings
 * as the sequence, so changes to its waits must be matched there.
 */
#include "ui/widgets/animation/MenuReward.h"

#include <algorithm>

#include "base/Archive.h"
#include "base/Require.h"
#include "core/engine/RenderUtil.h"
#include "core/events/DelegateHelper.h"
#include "engine/animation/Tween.h"
#include "engine/math/Random.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"

namespace grix {
namespace {

constexpr float kTextDepthOffset = 0.1f;
/// Icons stay a moment after they reach the target, so a late tween never lands on a destroyed node.
constexpr float kDestroyAfterMove = 0.5f;
/// How long a finished fly-in still counts as showing, so that owners waiting on it let the last icons fade.
constexpr float kShowingAfterCountup = 4;
constexpr float kTestLoopPause = 1;

}  // namespace

void MenuRewardSetup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rewardIconBlueprint, rewardTextBlueprint, effectBlueprint, highlightEffectBlueprint, iconScale,
                iconCount);
}

void MenuRewardAnimationSetup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, randomScaleRange, spawnRange, spawnDuration, timeBetweenSpawn, spawnEaseCurve,
                spawnScaleEaseCurve, moveDelay, moveDuration, timeBetweenMove, moveEaseCurve, moveScaleEaseCurve,
                textAppearDuration, textAppearEaseType, textShowDuration, textHideDuration, textHideEaseType,
                enableTest);
}

void MenuReward::Describe(Archive& archive) {
    GRIX_FIELDS(archive, setup, animation, rewardTargetLocator, iconContainer);
}

void MenuReward::OnCreate() {
    RenderUtil::DestroyChildren(iconContainer.Get());
}

void MenuReward::OnDisable() {
    // Emptying the container removes icons and text in mid-flight. The flag is cleared here too,
    // as otherwise only the end of RewardSequence would do it.
    RenderUtil::DestroyChildren(iconContainer.Get());
    isShowingReward = false;
}

void MenuReward::ShowReward(Vector3 fromWorldPosition, const std::string& text, int /*amount*/, float zOffset,
                            std::function<void()> onStartCountup) {
    Require(setup != nullptr && animation != nullptr, "MenuReward needs its setup and animation");
    RenderUtil::SetSortingLayer(GetNode(), "UI Top");
    Vector3 start = fromWorldPosition;
    start.z += zOffset;
    if (animation->enableTest) {
        StartRoutine(TestLoop(start, text));
    } else {
        StartRoutine(RewardSequence(start, text, std::move(onStartCountup)));
    }
}

float MenuReward::GetCountupDelay() const {
    return animation->spawnDuration + animation->timeBetweenSpawn * static_cast<float>(setup->iconCount) +
           animation->moveDelay + animation->moveDuration;
}

float MenuReward::GetCountupDuration() const {
    // The floor keeps the duration above zero when the icons set off together: a gap of 0 gives
    // 0.01, a gap of 0.1 with 5 icons gives 0.5.
    return std::max(0.01f, animation->timeBetweenMove * static_cast<float>(setup->iconCount));
}

// Makes iconCount objects, the leading effect included, so a count of 5 means one effect and four
// icons. A blueprint that yields no node still takes up an entry, which keeps the effect at index
// 0 and the timing unchanged.
std::vector<Ref<Node>> MenuReward::SpawnObjects(const Vector3& start) {
    std::vector<Ref<Node>> objects;
    for (int index = 0; index < setup->iconCount; ++index) {
        const Node* blueprint = index == 0                       ? setup->effectBlueprint.Get()
                                : customIconBlueprint != nullptr ? customIconBlueprint
                                                                 : setup->rewardIconBlueprint.Get();
        Node* object = RenderUtil::InstantiateBlueprint(blueprint, iconContainer.Get());
        if (object != nullptr) {
            object->SetPosition(start);
        }
        objects.emplace_back(object);
    }
    return objects;
}

// The parameters are copies because the routine outlives the call that started it.
Routine MenuReward::RewardSequence(Vector3 start, std::string text, std::function<void()> onStartCountup) {
    isShowingReward = true;
    if (Node* highlight =
            RenderUtil::InstantiateBlueprint(setup->highlightEffectBlueprint.Get(), iconContainer.Get())) {
        highlight->SetPosition(start);
    }
    const std::vector<Ref<Node>> objects = SpawnObjects(start);
    if (!text.empty()) {
        StartRoutine(TextSequence(start, text));
    }

    for (std::size_t index = 0; index < objects.size(); ++index) {
        const float dx = engine::Random::Range(-animation->spawnRange, animation->spawnRange);
        const float dy = engine::Random::Range(-animation->spawnRange, animation->spawnRange);
        if (const Ref<Node>& object = objects[index]) {
            Tweens::Position(*object, Vector3(start.x + dx, start.y + dy, start.z), animation->spawnDuration)
                .Eased(animation->spawnEaseCurve);
        }
        // The first object is the leading effect, which keeps its own size.
        if (const Ref<Node>& object = objects[index]; object && index > 0) {
            // With iconScale 2 and randomScaleRange 0.7, the icons end up between 1.4 and 2 in
            // size.
            const float scale = setup->iconScale * engine::Random::Range(animation->randomScaleRange, 1.0f);
            Tweens::Scale(*object, Vector3(scale), animation->spawnDuration).Eased(animation->spawnScaleEaseCurve);
        }
        // A zero gap skips the wait altogether, so all objects set off in the same frame. No gap
        // follows the last one.
        if (animation->timeBetweenSpawn > 0 && index + 1 < objects.size()) {
            co_await Wait::Seconds(animation->timeBetweenSpawn);
        }
    }
    // Counted from the last object's start, so even that one has finished scattering before the
    // flight begins.
    co_await Wait::Seconds(animation->spawnDuration + animation->moveDelay);

    // The leading effect's node has to outlast the icons that follow it. With moveDuration 1,
    // timeBetweenMove 0.1 and 5 objects the linger is 1.5, so it goes 3 seconds after setting off,
    // while the last icon is gone at 0.4 + 1.5 = 1.9.
    const float lingerOfEffect =
        animation->moveDuration + animation->timeBetweenMove * static_cast<float>(objects.size());
    for (std::size_t index = 0; index < objects.size(); ++index) {
        if (const Ref<Node>& object = objects[index]) {
            // Read anew for each object, so later icons head for where the locator is by then.
            // They keep their own depth and take only x and y from it.
            const Vector3 target = rewardTargetLocator->Position();
            Tweens::Position(*object, Vector3(target.x, target.y, start.z), animation->moveDuration)
                .Eased(animation->moveEaseCurve);
            Tweens::Scale(*object, Vector3(0), animation->moveDuration).Eased(animation->moveScaleEaseCurve);
            object->Destroy(animation->moveDuration + kDestroyAfterMove + (index == 0 ? lingerOfEffect : 0));
        }
        if (animation->timeBetweenMove > 0 && index + 1 < objects.size()) {
            co_await Wait::Seconds(animation->timeBetweenMove);
        }
    }

    if (DelegateHelper::IsValidCallback(onStartCountup)) {
        onStartCountup();
    }
    co_await Wait::Seconds(kShowingAfterCountup);
    isShowingReward = false;
    co_await Wait::NextFrame();
}

Routine MenuReward::TextSequence(Vector3 start, std::string text) {
    const Ref<Node> shown = RenderUtil::InstantiateBlueprint(setup->rewardTextBlueprint.Get(), iconContainer.Get());
    if (!shown) {
        co_return;
    }
    Node* textNode = shown.Get();
    if (auto* label = textNode->GetComponentInChildren<engine::Label>()) {
        label->SetText(text);
    }
    textNode->SetPosition(Vector3(start.x, start.y, start.z - kTextDepthOffset));
    textNode->SetLocalScale(0);
    Tweens::Scale(*textNode, Vector3(1), animation->textAppearDuration).Eased(animation->textAppearEaseType);
    co_await Wait::Seconds(animation->textAppearDuration + animation->textShowDuration);

    // The text may have been destroyed during the wait, for instance by OnDisable, and textNode
    // may be used again only once this test has passed.
    if (!shown) {
        co_return;
    }
    Tweens::Scale(*textNode, Vector3(0), animation->textHideDuration).Eased(animation->textHideEaseType);
    textNode->Destroy(animation->textHideDuration);
}

Routine MenuReward::TestLoop(Vector3 start, std::string text) {
    // Read once per round, so switching the test off lets the current fly-in finish first.
    while (animation->enableTest) {
        co_await StartRoutine(RewardSequence(start, text, {}));
        co_await Wait::Seconds(animation->moveDuration + kTestLoopPause);
    }
}

}  // namespace grix
