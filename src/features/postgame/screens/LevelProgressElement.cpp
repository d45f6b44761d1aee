/*
 * Draws progress over a chain of levels either at once or as a counted animation. ShowProgress
 * goes straight to SetProgress, which fills the texts, the bars and the reward for one position.
 * ShowChange starts ChangeSequence, which claims the change, splits a gain into steps of one
 * level, lets ShowSequence animate each step and swaps the reward between them. The flag isShowing
 * is raised by ShowChange and lowered at the end of ChangeSequence, and callers poll it through
 * the function they get back. The reward list from Init is read by level index, so it has to be
 * filled before a reward can appear.
 */
#include "features/postgame/screens/LevelProgressElement.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/Archive.h"
#include "content/catalogue/Chest.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Loot.h"
#include "content/loot/Reward.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/SceneNodeExtensions.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "progress/rewards/RewardResult.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/progress/ProgressBar2.h"
#include "ui/widgets/progress/SegmentedProgressBar.h"
#include "ui/widgets/utils/UIUtilsCounters.h"

namespace grix {
namespace {

// Lower limit for the counting speed. It keeps the division in ShowSequence away from zero when
// the setup holds no speed: a change of 10 then takes 2 seconds.
constexpr float kMinProgressPerSecond = 5;

}  // namespace

void LevelProgressElement::Describe(Archive& archive) {
    GRIX_FIELDS(archive, setup, progressText, progressTextOnBar, progressBar, segmentedProgressBar, textContainer);
    GRIX_FIELDS(archive, tierRewardChestLocator, tierRewardItemLocator, rewardGroup, chestClaimedText);
    GRIX_FIELDS(archive, showProgressionOnLevel, worldPositionTextZOffet);
}

// A popup is normally removed by the TextSequence that made it. Hiding the element can cut that
// routine short, so whatever is left in the container is cleared here.
void LevelProgressElement::OnDisable() {
    if (textContainer) {
        RenderUtil::DestroyChildren(textContainer.Get());
    }
}

// Nothing is redrawn here: a reward already on screen stays until the next SetReward. The menu
// setup is kept as a bare pointer, so it has to outlive the element.
void LevelProgressElement::Init(std::vector<std::shared_ptr<const Reward>> newRewards,
                                const std::vector<int>& ratingDeltas, const MenuSetup* newMenuSetup) {
    rewards = std::move(newRewards);
    menuSetup = newMenuSetup;
    if (SegmentedProgressBar* bar = segmentedProgressBar.Get()) {
        bar->Init(ratingDeltas);
    }
}

// Levels skipped while the list grows get a null reward: setting level 4 in a list of 2 leaves
// levels 2 and 3 empty. The shown reward does not change until progress is next set or counted. A
// negative level is ignored.
void LevelProgressElement::UpdateRewardReward(int level, std::shared_ptr<const Reward> reward) {
    if (level < 0) {
        return;
    }
    if (static_cast<size_t>(level) >= rewards.size()) {
        rewards.resize(static_cast<size_t>(level) + 1);
    }
    rewards[static_cast<size_t>(level)] = std::move(reward);
}

// A level outside the list gives null, the same as a level without a reward; SetReward shows the
// claimed text for both.
std::shared_ptr<const Reward> LevelProgressElement::GetReward(const CurrentProgression& position,
                                                              const MultiLevelProgressionModel& model) const {
    const int level = model.GetLevel(position);
    return level >= 0 && static_cast<size_t>(level) < rewards.size() ? rewards[static_cast<size_t>(level)] : nullptr;
}

void LevelProgressElement::ShowProgress(const CurrentProgression& position, const MultiLevelProgressionModel& model,
                                        const std::string& assetBundleGroup) {
    SetProgress(position, model, assetBundleGroup);
}

// The single place that decides between level and total progress for the texts. The bars choose
// their own values and ignore this switch.
int LevelProgressElement::ShownValue(const CurrentProgression& position,
                                     const MultiLevelProgressionModel& model) const {
    return showProgressionOnLevel ? model.GetProgressOnLevel(position) : model.GetTotalProgress(position);
}

// The maximum has to be on the same scale as the value. For a level that starts at 100 with size
// 50, a total of 120 reads "120/150", while 20 on the level reads "20/50". A value above the
// maximum is written alone, so no text such as "160/150" appears.
std::string LevelProgressElement::BarText(int value, const CurrentProgression& position,
                                          const MultiLevelProgressionModel& model) const {
    const int maximum = model.GetLevelSize(position) + (showProgressionOnLevel ? 0 : model.GetLevelStart(position));
    return value <= maximum ? fmt::format("{}/{}", value, maximum) : std::to_string(value);
}

void LevelProgressElement::SetProgress(const CurrentProgression& position, const MultiLevelProgressionModel& model,
                                       const std::string& assetBundleGroup) {
    const int value = ShownValue(position, model);
    if (engine::Label* label = progressText.Get()) {
        label->SetText(std::to_string(value));
    }
    if (engine::Label* label = progressTextOnBar.Get()) {
        label->SetText(BarText(value, position, model));
    }
    if (ProgressBar2* bar = progressBar.Get()) {
        bar->SetProgress(static_cast<float>(model.GetProgressOnLevel(position)), model.GetLevelSize(position), false,
                         false);
    }
    // The segmented bar spans the whole chain, so it gets the total, while the plain bar above
    // gets the progress within its level.
    if (SegmentedProgressBar* bar = segmentedProgressBar.Get()) {
        bar->SetProgress(static_cast<float>(model.GetTotalProgress(position)), model.GetTotalSize(), false);
    }
    SetReward(GetReward(position, model), assetBundleGroup);
}

void LevelProgressElement::SetReward(std::shared_ptr<const Reward> reward, const std::string& assetBundleGroup) {
    // Rewards are compared by pointer, so an equal reward in a new object is built again. The
    // extra flag matters for the first call: currentReward starts as null, and a first null reward
    // would otherwise be skipped without setting the claimed text and the reward group.
    if (hasShownReward && reward == currentReward) {
        return;
    }
    hasShownReward = true;
    currentReward = reward;
    // The previous reward may have been a chest or an item, so both places are emptied whichever
    // kind comes next.
    for (OptionalRef<Node>* locator : {&tierRewardChestLocator, &tierRewardItemLocator}) {
        if (*locator) {
            RenderUtil::DestroyChildren(locator->Get());
        }
    }
    if (chestClaimedText) {
        chestClaimedText->SetActive(reward == nullptr);
    }
    if (rewardGroup) {
        rewardGroup->SetActive(reward != nullptr);
    }
    if (reward == nullptr) {
        return;
    }
    // A chest takes precedence over loot. Without a chest locator the code falls through and tries
    // the loot item instead.
    if (const Chest* chest = RewardExtension::GetChestVisuals(*reward); chest != nullptr && tierRewardChestLocator) {
        if (const Node* blueprint = chest->LoadBlueprint(assetBundleGroup)) {
            engine::Instantiate(*blueprint, tierRewardChestLocator.Get());
        }
        return;
    }
    const Loot* loot = reward->GetLoot();
    const LootItem* first = loot != nullptr ? loot->GetFirstLootItem() : nullptr;
    // One icon stands for the whole loot: the first item, with its `min` as the number.
    if (first == nullptr || first->item == nullptr || menuSetup == nullptr || !tierRewardItemLocator) {
        return;
    }
    if (auto* icon = RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup->iconWithoutCanvas.Get(),
                                                                tierRewardItemLocator.Get())) {
        icon->Init(first->item->ToItemVisuals(), *menuSetup, assetBundleGroup, first->min);
    }
}

// With nothing unclaimed, or with the element hidden, no routine starts: the claim callbacks are
// not called and the returned function answers true at once.
std::function<bool()> LevelProgressElement::ShowChange(
    const LevelProgression& levelProgression, const MultiLevelProgressionModel& model,
    std::function<void(const LevelProgression&)> onClaimProgress,
    std::function<void(const LevelProgression&)> onClaimLevelUpReward, const std::string& assetBundleGroup) {
    // A sequence cut short as the bar was hidden (a popup over its screen) never ended: a new change starts afresh,
    // and a hidden bar, which cannot run one, shows none.
    isShowing = false;
    if ((levelProgression.unclaimedProgress != 0 || levelProgression.hasUnclaimedLevelUpReward) &&
        GetNode().IsActiveInHierarchy()) {
        // Raised here, before the routine starts, so that a caller polling straight away sees the
        // change as running.
        isShowing = true;
        StartRoutine(ChangeSequence(levelProgression, model, std::move(onClaimProgress),
                                    std::move(onClaimLevelUpReward), assetBundleGroup));
    }
    // The returned function may be kept longer than the element lives. The Ref lets it answer
    // true, meaning finished, once the element is gone.
    const Ref<LevelProgressElement> self(this);
    return [self] { return !self || !self->isShowing; };
}

// The popup starts from the position of each bar's fill image, so an element with both bars shows
// the text twice.
void LevelProgressElement::ShowTotalChange(int totalChange) {
    if (!setup.textBlueprint || totalChange == 0) {
        return;
    }
    const std::string text = UIUtils::SignedText(totalChange);
    if (ProgressBar2* bar = progressBar.Get()) {
        StartRoutine(TextSequence(text, bar->progressImage->GetNode().Position()));
    }
    if (SegmentedProgressBar* bar = segmentedProgressBar.Get()) {
        StartRoutine(TextSequence(text, bar->fillImage->GetNode().Position()));
    }
}

// The parameters are taken by value because the routine goes on after ShowChange has returned and
// its references may have ended.
Routine LevelProgressElement::ChangeSequence(LevelProgression levelProgression, MultiLevelProgressionModel model,
                                             std::function<void(const LevelProgression&)> onClaimProgress,
                                             std::function<void(const LevelProgression&)> onClaimLevelUpReward,
                                             std::string assetBundleGroup) {
    const int total = levelProgression.unclaimedProgress;
    if (total > 0) {
        ShowTotalChange(total);
        // Claimed before the first wait, so the claim stands even if the element is hidden halfway
        // through the count.
        if (onClaimProgress) {
            onClaimProgress(levelProgression);
        }
        co_await engine::Wait::Seconds(setup.timeBetweenProgressChangeTextPopupAndProgressChange);
        CurrentProgression position = levelProgression.progress;
        int remaining = total;
        while (remaining > 0) {
            // One level at a time.
            const int room = model.GetRemainingProgressOnLevel(position);
            // With 7 of 10 reached, levels of 10 and a gain of 15, the steps are 3, 10 and 2. When
            // a level has no room left, the whole remainder goes in one step; a step of 0 would
            // leave `remaining` unchanged and the loop would not end.
            const int step = room > 0 && remaining >= room ? room : remaining;
            co_await ShowSequence(position, model.ChangeProgression(position, step, false), model);
            position = model.ChangeProgression(position, step, true);
            remaining -= step;
            if (remaining <= 0) {
                SetReward(GetReward(position, model), assetBundleGroup);
                break;
            }
            // The old reward stays beside the finished level for this pause. After the last step
            // there is no pause and the reward changes at once.
            co_await engine::Wait::Seconds(setup.timeBetweenLevels);
            SetReward(GetReward(position, model), assetBundleGroup);
        }
    } else if (total < 0) {
        // A loss is not counted down: the amount pops up and the display jumps to the new
        // position.
        ShowTotalChange(total);
        if (onClaimProgress) {
            onClaimProgress(levelProgression);
        }
        SetProgress(model.ChangeProgression(levelProgression.progress, total, true), model, assetBundleGroup);
    }
    if (levelProgression.hasUnclaimedLevelUpReward && onClaimLevelUpReward) {
        onClaimLevelUpReward(levelProgression);
    }
    // Keeps isShowing raised until the next frame, even when a level-up reward was all there was
    // to claim.
    co_await engine::Wait::NextFrame();
    isShowing = false;
}

// Starts the texts and bars together with one shared duration, then waits for it. A rise of 30 at
// 10 per second takes 3 seconds; a configured speed of 2 is raised to 5, which makes it 6.
Routine LevelProgressElement::ShowSequence(CurrentProgression start, CurrentProgression end,
                                           MultiLevelProgressionModel model) {
    const int from = ShownValue(start, model);
    const int to = ShownValue(end, model);
    const float duration =
        static_cast<float>(to - from) / std::max(setup.progressChangePerSecond, kMinProgressPerSecond);
    if (engine::Label* label = progressText.Get(); label != nullptr && label->GetNode().IsActiveInHierarchy()) {
        UIUtils::CountUpText(*label, from, to, duration, 0);
    }
    const int size = model.GetLevelSize(start);
    const int onLevelFrom = model.GetProgressOnLevel(start);
    const int onLevelTo = model.GetProgressOnLevel(end);
    if (ProgressBar2* bar = progressBar.Get()) {
        bar->CountUp(onLevelFrom, onLevelTo, size, {}, {}, false, false, duration, 0);
    }
    if (SegmentedProgressBar* bar = segmentedProgressBar.Get()) {
        bar->CountUp(onLevelFrom, onLevelTo, size, model.GetLevelStart(start), model.GetTotalSize(), {}, {}, duration,
                     0, false);
    }
    if (engine::Label* label = progressTextOnBar.Get(); label != nullptr && label->GetNode().IsActiveInHierarchy()) {
        // The count runs on after this call, and the label may be destroyed meanwhile, hence the
        // Ref. `start` is captured so that the maximum stays that of the level being counted, even
        // when the value reaches its end.
        const Ref<engine::Label> labelRef(*label);
        UIUtils::CountUp(
            *label, from, to, duration, 0, [] {},
            [this, labelRef, start, model](float value) {
                if (labelRef) {
                    labelRef->SetText(BarText(static_cast<int>(value), start, model));
                }
            },
            [] {});
    }
    // The counts above run by themselves. Without this wait ChangeSequence would start the next
    // level over a count still in progress.
    co_await engine::Wait::Seconds(duration);
}

// The popup starts at scale 0 and grows to full size. The caller has to remove it, by waiting for
// GetTextDuration and then calling HideTextPopup. Without a blueprint the result is null.
Node* LevelProgressElement::TextPopup(Vector3 fromWorldPosition, const std::string& text, Node& textContainer,
                                      const LevelProgressElementSetup& setup, float worldZOffset) {
    if (!setup.textBlueprint) {
        return nullptr;
    }
    engine::Label& popup = engine::Instantiate(*setup.textBlueprint.Get(), &textContainer);
    popup.SetText(text);
    Node& node = popup.GetNode();
    node.SetPosition({fromWorldPosition.x, fromWorldPosition.y, fromWorldPosition.z + worldZOffset});
    node.SetLocalScale(Vector3(0));
    engine::Tweens::Scale(node, Vector3(1), setup.textAppearDuration).Eased(setup.textAppearCurve);
    return &node;
}

// Covers appearing and standing but not hiding: 0.3 and 1 second give a wait of 1.3 before
// HideTextPopup.
float LevelProgressElement::GetTextDuration(const LevelProgressElementSetup& setup) {
    return setup.textAppearDuration + setup.textShowDuration;
}

// The node is destroyed after the same time the shrinking takes, so it lasts until the tween is
// through.
void LevelProgressElement::HideTextPopup(Node& textObject, const LevelProgressElementSetup& setup) {
    engine::Tweens::Scale(textObject, Vector3(0), setup.textHideDuration).Eased(setup.textHideCurve);
    textObject.Destroy(setup.textHideDuration);
}

Routine LevelProgressElement::TextSequence(std::string text, Vector3 worldPosition) {
    Node* shown = TextPopup(worldPosition, text, *textContainer, setup, worldPositionTextZOffet);
    if (shown == nullptr) {
        co_return;
    }
    // OnDisable may destroy the popup during the wait, so it is held by a Ref and checked before
    // hiding.
    const Ref<Node> popup(*shown);
    co_await engine::Wait::Seconds(GetTextDuration(setup));
    if (popup) {
        HideTextPopup(*popup, setup);
    }
}

}  // namespace grix
