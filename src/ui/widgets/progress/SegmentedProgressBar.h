#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/TemplateEvent.h"
#include "ui/widgets/utils/UIUtilsRoutines.h"

namespace grix::engine {
class Label;
class UiImage;
}  // namespace grix::engine

namespace grix {

class BlueprintPlaceholderUtil;
class MenuSetup;
struct Reward;

/// A horizontal fill bar divided into segments: equal ones (a number of steps, some dividers large, some stretches on
/// an alternating background) or ones of given sizes. It places markers along the bar, previews the next value with a
/// blinking fill, marks the segments not yet reached with an icon, counts up with designed events, and can show that
/// the value is unknown.
class SegmentedProgressBar : public Component {
public:
    void Describe(Archive& archive) override;

    /// Segments of the given sizes, with a visible divider at every boundary between two of them.
    void Init(const std::vector<int>& newDeltas);
    /// `numSegments` equal segments: an invisible divider at the start, visible ones between the segments.
    void Init(int numSegments);
    /// As `Init(numSegments)`, with the large divider at the listed steps; leaves the next-value preview alone.
    void InitWithLargeDividers(int numSegments, const std::vector<int>& largerDividers);
    /// As `Init(numSegments)`, with an alternating background over every second stretch between the listed steps.
    void InitWithLargeSegments(int numSegments, const std::vector<int>& largeSegments);

    void PlaceElementAtProgress(float progress, int max, Node& element) const;
    /// Moves `element` along the bar `progressBarTransform` to `progress` of `max`, from its left end, or from its
    /// right end when counting down; keeps its local y and z.
    static void PlaceElementAtProgress(float progress, int max, Node& element, const Node& progressBarTransform,
                                       bool countDownInsteadOfUp);
    /// Gives `element` the width of `numSegments` out of `totalSegments`, keeping its height.
    void SetElementWidth(int numSegments, int totalSegments, Node& element) const;
    float GetSegmentWidth(int num, int numSegments) const;
    float GetTotalWidth() const;

    /// Shows `current` of `max` at once; a count under way stops there, so the value given last stands.
    void SetProgress(float current, int max, bool updateText);
    /// "current/needed", when there is a text.
    void SetProgressText(int currentAmount, int numNeeded);
    /// Marks the segments not yet reached, without animation, then sets the progress.
    void SetProgressIfNecessary(int current, int max, bool updateText);
    /// Previews `current` of `max` on the blinking fill.
    void SetNextProgress(float current, int max);
    /// Counts from `from` to `to` against `needed` and shows `levelStart` plus the value out of `totalAmount` on the
    /// whole bar. `onProgressComplete` runs when the count reaches `needed`. The bar counts once at a time: a count
    /// under way stops where it stands, without its `onDone`, and the new one takes over.
    void CountUp(int from, int to, int needed, int levelStart, int totalAmount,
                 UIUtils::VoidFunction onProgressComplete, UIUtils::VoidFunction onDone, float duration, float delay,
                 bool updateText);
    /// A full bar without dividers and "?/?"; a count under way stops.
    void SetUnknownProgress();
    bool IsCounting() const { return count.IsRunning(); }

    const std::vector<int>& EmptySegmentsSpawnedAtDeltas() const { return emptySegmentsSpawnedAtDeltas; }

    OptionalRef<Node> effectLocator;
    Ref<engine::UiImage> fillImage;
    OptionalRef<engine::UiImage> blinkImage;
    Ref<Node> dividerRoot;
    bool countDownInsteadOfUp = false;
    OptionalRef<engine::Label> progressText;
    OptionalRef<Node> invisibleDividerBlueprint;
    OptionalRef<Node> visibleDividerBlueprint;
    OptionalRef<Node> largeVisibleDividerBlueprint;
    OptionalRef<Node> emptySegmentIconBlueprint;
    OptionalRef<Node> alternatingBackgroundBlueprint;
    OptionalRef<Node> backgroundDecorationRoot;

    TemplateEvent<> onStartFill;
    TemplateEvent<> onStopFill;
    TemplateEvent<> onStartFillWillFillUp;
    TemplateEvent<> onDidFillUp;
    TemplateEvent<> onDisable;

protected:
    void OnDisable() override;
    /// The dividers follow the width that the layout gives the bar.
    void OnSizeChanged() override;

private:
    void MakeDividers(int numSegments, const std::vector<int>& largerDividers);
    void ClearDividers();
    Node* CreateAt(const OptionalRef<Node>& blueprint, Node& parent, float progress, int max);
    void UpdateEmptySections(int newCount, bool animate);
    bool FillsFromTheOtherEnd() const;
    void ShowProgress(float current, int max, bool updateText);
    /// Stops the count under way, ending the fill that it began.
    void StopCount();

    std::optional<std::vector<int>> deltas;
    /// The dividers standing are those of `deltas`, not of equal segments.
    bool dividersOfDeltas = false;
    /// Where each child of `dividerRoot` stands, as progress of a total, in the order of the children: a bar made
    /// before the layout gave it its width places them again once it has one.
    std::vector<std::pair<float, int>> dividerPlaces;
    std::vector<int> emptySegmentsSpawnedAtDeltas;
    RoutineHandle count;
    /// The count under way raised `onStartFill` and owes its `onStopFill`.
    bool countOwesStopFill = false;
};

/// A bar of three images, left cap, middle and right cap, that fills them in proportion to their widths, so that the
/// caps fill too.
class SlicedProgressBar : public Component {
public:
    void Describe(Archive& archive) override;

    void SetFill(float newFill);
    float Fill() const { return fill; }

    OptionalRef<engine::UiImage> leftImage;
    OptionalRef<engine::UiImage> middleImage;
    OptionalRef<engine::UiImage> rightImage;

protected:
    void OnFieldsChanged() override { UpdateFill(); }
    // The caps' shares follow the widths that the layout gives them.
    void OnSizeChanged() override { UpdateFill(); }

private:
    void UpdateFill();

    float fill = 0;
};

/// One phase of a festival bar: locked, opening next with a count-down to its opening time, or open, with a header
/// that names the phase and the phase's chest.
class ProgressBarPhase : public Component {
public:
    GRIX_NESTED_ENUM(PhaseState, Closed, OpensNext, Current, Completed);

    void Describe(Archive& archive) override;

    void Setup(int phase, PhaseState phaseState, std::optional<DateTime> newPhaseOpensOn, bool isLastPhase);
    /// Hides the spinner and shows the phase's chest, except for a completed phase that is not the last.
    void ShowReward(PhaseState phaseState, bool lastPhase, std::function<void()> onRewardClicked,
                    const MenuSetup& menuSetup, const Reward* reward, const std::string& assetBundleGroup);
    /// The reward's chest in the last phase's holder or the other one, made there on first use.
    void ShowPhaseChest(bool lastPhase, std::function<void()> onRewardClicked, const MenuSetup& menuSetup,
                        const Reward* reward, const std::string& assetBundleGroup);
    void UpdateForNoConnection(bool isLastPhase);
    /// Writes the time left until the phase opens, never less than zero.
    void UpdateState();

    Ref<Node> lockedGroup;
    Ref<Node> unlockNextGroup;
    Ref<engine::Label> header;
    Ref<engine::Label> unlockText;
    OptionalRef<Node> spinner;
    /// Placeholders whose template is a chest container: the last phase's and every other phase's.
    OptionalRef<BlueprintPlaceholderUtil> chestViewHolder;
    OptionalRef<BlueprintPlaceholderUtil> lastChestViewHolder;

protected:
    void OnFrame() override { UpdateState(); }

private:
    std::optional<DateTime> phaseOpensOn;
};

/// Moves an arrow and a content panel along a bar to a share of its length.
class FollowProgress : public Component {
public:
    void Describe(Archive& archive) override;

    /// `completion` is capped at 1 but not bounded below, so that a negative one lies before the start.
    void UpdatePosition(float completion);

    /// Its first two children mark the start and the end of the bar.
    Ref<Node> progressBarRect;
    Ref<Node> movingArrow;
    Ref<Node> movingContent;
};

/// A holder of a fill image that screens tint or swap.
class ProgressFillContainer : public Component {
public:
    void Describe(Archive& archive) override;

    Ref<engine::UiImage> fillImage;
};

}  // namespace grix
