/*
 * Draws a bar split into segments, with dividers, a moving marker, icons on segments not yet
 * reached and a count-up, next to smaller widgets for a three-part fill, an event phase and nodes
 * that follow a bar. The Init variants build the dividers under dividerRoot, and dividerPlaces
 * remembers where each stands so that OnSizeChanged can place them again. Direct progress and
 * running counts both draw through ShowProgress, but SetProgress, CountUp and SetUnknownProgress
 * stop a running count first. The icons share dividerRoot with the dividers, so clearing one
 * clears the other.
 */
#include "ui/widgets/progress/SegmentedProgressBar.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

#include <fmt/format.h>

#include "base/Archive.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "ui/widgets/animation/UiTweenAnimation.h"
#include "ui/widgets/templates/BlueprintPlaceholderUtil.h"
#include "ui/widgets/utils/TimeStringUtil.h"
#include "ui/widgets/utils/UIUtilsCounters.h"

namespace grix {

namespace {

bool Contains(const std::vector<int>& list, int value) {
    return std::ranges::find(list, value) != list.end();
}

}  // namespace

void SegmentedProgressBar::Describe(Archive& archive) {
    GRIX_FIELDS(archive, effectLocator, fillImage, blinkImage, dividerRoot, countDownInsteadOfUp, progressText,
                invisibleDividerBlueprint, visibleDividerBlueprint, largeVisibleDividerBlueprint,
                emptySegmentIconBlueprint, alternatingBackgroundBlueprint, backgroundDecorationRoot, onStartFill,
                onStopFill, onStartFillWillFillUp, onDidFillUp, onDisable);
}

// Takes the sizes of the segments and puts a divider at each running sum except the last: sizes
// 10, 20 and 30 give dividers at 10 and 30 of 60. An empty list or a single segment gives none.
void SegmentedProgressBar::Init(const std::vector<int>& newDeltas) {
    const int total = std::accumulate(newDeltas.begin(), newDeltas.end(), 0);
    const int boundaries = std::max(0, static_cast<int>(newDeltas.size()) - 1);
    // The same segments again (a screen shown again): the dividers that stand are placed anew, where making them
    // anew would change the tree under the screen, whose layers the modal stack then searches again.
    if (dividersOfDeltas && deltas == newDeltas && emptySegmentsSpawnedAtDeltas.empty() && dividerRoot &&
        dividerRoot->ChildCount() == boundaries) {
        int boundary = 0;
        for (int k = 0; k < boundaries; ++k) {
            boundary += newDeltas[static_cast<size_t>(k)];
            PlaceElementAtProgress(static_cast<float>(boundary), total, dividerRoot->GetChild(k));
        }
        return;
    }
    deltas = newDeltas;
    dividersOfDeltas = true;
    // Other segments make the dividers anew: taking children that are already there would leave the first boundary
    // without one of its own.
    ClearDividers();
    int boundary = 0;
    for (int k = 0; k + 1 < static_cast<int>(newDeltas.size()); ++k) {
        boundary += newDeltas[k];
        CreateAt(visibleDividerBlueprint, *dividerRoot, static_cast<float>(boundary), total);
    }
    // The icons went with the dividers, so the record of them has to go too, or
    // UpdateEmptySections would not make them again.
    emptySegmentsSpawnedAtDeltas.clear();
}

void SegmentedProgressBar::Init(int numSegments) {
    ClearDividers();
    MakeDividers(numSegments, {});
    if (engine::UiImage* blink = blinkImage.Get()) {
        blink->SetFillAmount(0);
    }
}

void SegmentedProgressBar::InitWithLargeDividers(int numSegments, const std::vector<int>& largerDividers) {
    ClearDividers();
    MakeDividers(numSegments, largerDividers);
}

// The list holds the segments at which the background changes, and the stretches that begin at its
// odd indices get one. With 0, 3, 5, 8 of 10 segments, backgrounds cover 3 to 5 and 8 to 10; the
// last stretch runs to the end of the bar.
void SegmentedProgressBar::InitWithLargeSegments(int numSegments, const std::vector<int>& largeSegments) {
    ClearDividers();
    RenderUtil::DestroyChildren(backgroundDecorationRoot.Get(), true);
    MakeDividers(numSegments, {});
    Node* backgrounds = backgroundDecorationRoot.Get();
    if (backgrounds == nullptr) {
        return;
    }
    for (int i = 1; i < static_cast<int>(largeSegments.size()); i += 2) {
        const int step = largeSegments[i];
        const int end = i + 1 < static_cast<int>(largeSegments.size()) ? largeSegments[i + 1] : numSegments;
        if (Node* background =
                CreateAt(alternatingBackgroundBlueprint, *backgrounds, static_cast<float>(step), numSegments)) {
            SetElementWidth(end - step, numSegments, *background);
        }
    }
}

void SegmentedProgressBar::MakeDividers(int numSegments, const std::vector<int>& largerDividers) {
    // Even dividers do not match any stored sizes, so the next Init with sizes has to build its
    // own even if the sizes are unchanged.
    dividersOfDeltas = false;
    for (int p = 0; p < numSegments; ++p) {
        // The start of the bar gets an element too, the invisible one, so that the first segment
        // has a child like the others. A 0 among the larger dividers therefore has no effect.
        const OptionalRef<Node>& blueprint = p == 0                        ? invisibleDividerBlueprint
                                             : Contains(largerDividers, p) ? largeVisibleDividerBlueprint
                                                                           : visibleDividerBlueprint;
        CreateAt(blueprint, *dividerRoot, static_cast<float>(p), numSegments);
    }
}

Node* SegmentedProgressBar::CreateAt(const OptionalRef<Node>& blueprint, Node& parent, float progress, int max) {
    Node* element = RenderUtil::InstantiateBlueprint(blueprint.Get(), &parent);
    if (element != nullptr) {
        element->SetActive(true);
        PlaceElementAtProgress(progress, max, *element);
        // Places are recorded in the order of creation, to be matched with the children by index.
        // This takes in the icons, which hang under the same root, but not the backgrounds.
        if (&parent == dividerRoot.Get()) {
            dividerPlaces.emplace_back(progress, max);
        }
    }
    return element;
}

// Children and recorded places are dropped together; places left behind would be applied to the
// next dividers when the size changes.
void SegmentedProgressBar::ClearDividers() {
    RenderUtil::DestroyChildren(dividerRoot.Get(), true);
    dividerPlaces.clear();
}

void SegmentedProgressBar::OnSizeChanged() {
    if (!dividerRoot || !fillImage) {
        return;
    }
    // Positions are computed from the width of the fill image, so a new size makes them stale. The
    // smaller of the two counts keeps both lookups in range.
    const size_t count = std::min(dividerPlaces.size(), static_cast<size_t>(dividerRoot->ChildCount()));
    for (size_t k = 0; k < count; ++k) {
        PlaceElementAtProgress(dividerPlaces[k].first, dividerPlaces[k].second,
                               dividerRoot->GetChild(static_cast<int>(k)));
    }
}

void SegmentedProgressBar::PlaceElementAtProgress(float progress, int max, Node& element) const {
    PlaceElementAtProgress(progress, max, element, fillImage->GetNode(), countDownInsteadOfUp);
}

// Only x changes. On a rect from -150 to 150, 10 of 60 lands at -100, or at 100 when counting
// down. Progress above the maximum stops at the end, and a maximum of zero or less leaves the
// element where it is. The x comes from the bar's local rect but is set as the element's local
// position, so the element's parent has to share the bar's origin.
void SegmentedProgressBar::PlaceElementAtProgress(float progress, int max, Node& element,
                                                  const Node& progressBarTransform, bool countDownInsteadOfUp) {
    if (max <= 0) {
        return;
    }
    const Rect rect = progressBarTransform.GetRect().LocalRect();
    const float xMin = rect.x;
    const float xMax = rect.x + rect.width;
    const float shown = std::min(progress, static_cast<float>(max));
    Vector3 position = element.LocalPosition();
    position.x = countDownInsteadOfUp ? xMax + shown * (xMin - xMax) / static_cast<float>(max)
                                      : xMin + shown * (xMax - xMin) / static_cast<float>(max);
    element.SetLocalPosition(position);
}

void SegmentedProgressBar::SetElementWidth(int numSegments, int totalSegments, Node& element) const {
    RectTransform& rect = element.GetRect();
    rect.SetSizeDelta({GetSegmentWidth(numSegments, totalSegments), rect.SizeDelta().y});
}

float SegmentedProgressBar::GetSegmentWidth(int num, int numSegments) const {
    // 2 of 10 segments on a bar 300 wide give 60. No segments give 0 instead of a division by
    // zero.
    return numSegments > 0 ? static_cast<float>(num) / static_cast<float>(numSegments) * GetTotalWidth() : 0;
}

float SegmentedProgressBar::GetTotalWidth() const {
    return fillImage->GetRect().LocalRect().width;
}

bool SegmentedProgressBar::FillsFromTheOtherEnd() const {
    // The direction of the fill comes from the image itself, whereas dividers and marker are
    // placed by countDownInsteadOfUp.
    return fillImage->FillReversed();
}

void SegmentedProgressBar::SetProgress(float current, int max, bool updateText) {
    // A count still running would overwrite this amount on its next tick. The ticks themselves
    // call ShowProgress, because coming through here they would stop their own count.
    StopCount();
    ShowProgress(current, max, updateText);
}

void SegmentedProgressBar::ShowProgress(float current, int max, bool updateText) {
    // A maximum of zero or less draws a full share, while the marker keeps its place.
    const float share = max > 0 ? current / static_cast<float>(max) : 1;
    fillImage->SetFillAmount(FillsFromTheOtherEnd() ? 1 - share : share);
    if (Node* marker = effectLocator.Get()) {
        PlaceElementAtProgress(current, max, *marker);
    }
    if (updateText) {
        SetProgressText(static_cast<int>(std::nearbyint(current)), max);
    }
}

void SegmentedProgressBar::SetProgressText(int currentAmount, int numNeeded) {
    if (engine::Label* text = progressText.Get()) {
        text->SetText(fmt::format("{}/{}", currentAmount, numNeeded));
    }
}

void SegmentedProgressBar::SetProgressIfNecessary(int current, int max, bool updateText) {
    // Icons for segments not yet reached are put up without their animation; the bar is then drawn
    // on each call, with no comparison to what it shows.
    UpdateEmptySections(current, false);
    SetProgress(static_cast<float>(current), max, updateText);
}

void SegmentedProgressBar::SetNextProgress(float current, int max) {
    engine::UiImage* blink = blinkImage.Get();
    if (blink == nullptr) {
        return;
    }
    // Sets the blink image alone and leaves a running count going. The whole part is compared
    // first, so 9.6 of 9 gives exactly 1 and not a share above it.
    const float share = static_cast<int>(current) == max ? 1 : max > 0 ? current / static_cast<float>(max) : 1;
    blink->SetFillAmount(FillsFromTheOtherEnd() ? 1 - share : share);
}

// Adds an icon in the middle of each segment whose start the count has not passed. With sizes 10,
// 20 and 30, a count of 10 puts icons at 20 and 45, and a count of 11 only the one at 45. It needs
// the sizes from Init and at least two of them.
void SegmentedProgressBar::UpdateEmptySections(int newCount, bool animate) {
    if (!deltas || deltas->size() < 2 || emptySegmentIconBlueprint.Get() == nullptr) {
        return;
    }
    const std::vector<int>& sizes = *deltas;
    const int total = std::accumulate(sizes.begin(), sizes.end(), 0);
    int boundary = 0;
    for (int k = 0; k + 1 < static_cast<int>(sizes.size()); ++k) {
        boundary += sizes[k];
        if (boundary < newCount || Contains(emptySegmentsSpawnedAtDeltas, k)) {
            continue;
        }
        Node* icon =
            CreateAt(emptySegmentIconBlueprint, *dividerRoot, static_cast<float>(boundary + sizes[k + 1] / 2), total);
        if (icon != nullptr && animate) {
            if (auto* animation = icon->GetComponent<UiTweenAnimation>()) {
                animation->Play();
            }
        }
        // Noted by boundary index even if no icon could be made, so each boundary is handled once
        // until the record is cleared.
        emptySegmentsSpawnedAtDeltas.push_back(k);
    }
}

void SegmentedProgressBar::CountUp(int from, int to, int needed, int levelStart, int totalAmount,
                                   UIUtils::VoidFunction onProgressComplete, UIUtils::VoidFunction onDone,
                                   float duration, float delay, bool updateText) {
    // Two refreshes close together would otherwise run two counts that take turns on the fill.
    StopCount();
    UpdateEmptySections(from, false);
    const bool alreadyFull = from >= needed;
    // With 30 needed, 5 to 20 raises onStartFill and onStopFill, 5 to 30 raises
    // onStartFillWillFillUp and onDidFillUp, and a count from 30 on raises no events.
    const bool willFillUp = from < needed && to >= needed;
    auto previous = std::make_shared<int>(from);
    count = UIUtils::CountUp(
        *this, from, to, duration, delay,
        [this, alreadyFull, willFillUp] {
            if (alreadyFull) {
                return;
            }
            if (willFillUp) {
                onStartFillWillFillUp();
            } else {
                // Set only once the count has really started, so that a count stopped before then
                // owes no stop event.
                countOwesStopFill = true;
                onStartFill();
            }
        },
        [this, previous, needed, levelStart, totalAmount, willFillUp, updateText,
         onProgressComplete = std::move(onProgressComplete)](float value) {
            // The count runs within one level, but the bar shows the whole: with a level starting
            // at 30 of 60 in total, a value of 5 is drawn as 35 of 60.
            ShowProgress(static_cast<float>(levelStart) + value, totalAmount, updateText);
            const int whole = static_cast<int>(value);
            // True on the single tick that goes from below the needed amount to it or beyond, so
            // completion is reported once per count.
            if (*previous < needed && needed <= whole) {
                if (onProgressComplete) {
                    onProgressComplete();
                }
                if (willFillUp) {
                    onDidFillUp();
                }
            }
            *previous = whole;
            UpdateEmptySections(whole, true);
        },
        [this, alreadyFull, willFillUp, onDone = std::move(onDone)] {
            // Cleared before the event, so that a listener calling SetProgress does not make
            // StopCount raise onStopFill a second time.
            countOwesStopFill = false;
            if (!alreadyFull && !willFillUp) {
                onStopFill();
            }
            if (onDone) {
                onDone();
            }
        });
}

void SegmentedProgressBar::StopCount() {
    // Has to be read before the count is stopped and the flag dropped. The event is raised last,
    // when the old count is gone and a listener may start a new one.
    const bool endsAFill = countOwesStopFill && count.IsRunning();
    countOwesStopFill = false;
    count.Stop();
    count = {};
    if (endsAFill) {
        onStopFill();
    }
}

// Shows a full bar with no dividers and "?/?" as its text. Dropping the flag and the icon record
// makes the next Init with sizes build everything again.
void SegmentedProgressBar::SetUnknownProgress() {
    StopCount();
    if (dividerRoot->ChildCount() > 0) {
        ClearDividers();
    }
    dividersOfDeltas = false;
    fillImage->SetFillAmount(1);
    if (engine::Label* text = progressText.Get()) {
        text->SetText("?/?");
    }
    emptySegmentsSpawnedAtDeltas.clear();
}

void SegmentedProgressBar::OnDisable() {
    // The count stops with the node, and what its fill began is hidden with it.
    countOwesStopFill = false;
    // Only what hangs under the marker is destroyed; the marker stays, to be placed by the next
    // progress.
    RenderUtil::DestroyChildren(effectLocator.Get());
    onDisable();
}

void SlicedProgressBar::Describe(Archive& archive) {
    GRIX_FIELDS(archive, leftImage, middleImage, rightImage, fill);
}

void SlicedProgressBar::SetFill(float newFill) {
    fill = newFill;
    UpdateFill();
}

// Spreads one fill over three images in proportion to their widths, from left to right. With
// widths 20, 60 and 20, a fill of 0.5 gives the left 1, the middle 0.3 / 0.6 = 0.5 and the right
// 0. All three images are needed, and a total width of zero changes nothing.
void SlicedProgressBar::UpdateFill() {
    engine::UiImage* left = leftImage.Get();
    engine::UiImage* middle = middleImage.Get();
    engine::UiImage* right = rightImage.Get();
    if (left == nullptr || middle == nullptr || right == nullptr) {
        return;
    }
    const float a = left->GetRect().LocalRect().width;
    const float b = middle->GetRect().LocalRect().width;
    const float c = right->GetRect().LocalRect().width;
    const float total = a + b + c;
    if (total <= 0) {
        return;
    }
    // A part without width counts as full, which avoids dividing by zero; the clamp keeps parts
    // before and after the fill's end at 1 and 0.
    const auto share = [](float value, float width) { return width > 0 ? std::clamp(value / width, 0.0f, 1.0f) : 1; };
    left->SetFillAmount(share(fill, a / total));
    middle->SetFillAmount(share(fill - a / total, b / total));
    right->SetFillAmount(share(fill - a / total - b / total, c / total));
}

void ProgressBarPhase::Describe(Archive& archive) {
    GRIX_FIELDS(archive, lockedGroup, unlockNextGroup, header, unlockText, spinner, chestViewHolder,
                lastChestViewHolder);
}

void ProgressBarPhase::ShowReward(PhaseState phaseState, bool lastPhase, std::function<void()> onRewardClicked,
                                  const MenuSetup& menuSetup, const Reward* reward,
                                  const std::string& assetBundleGroup) {
    if (Node* shown = spinner.Get()) {
        shown->SetActive(false);
    }
    // A completed phase shows no chest, except the last phase, which shows its chest in any state.
    if (phaseState != PhaseState::Completed || lastPhase) {
        ShowPhaseChest(lastPhase, std::move(onRewardClicked), menuSetup, reward, assetBundleGroup);
    }
}

// Phases are counted from 0 and shown from 1. The last phase starts with its spinner on, which
// ShowReward turns off, so ShowReward has to come after this.
void ProgressBarPhase::Setup(int phase, PhaseState phaseState, std::optional<DateTime> newPhaseOpensOn,
                             bool isLastPhase) {
    lockedGroup->SetActive(phaseState == PhaseState::Closed);
    unlockNextGroup->SetActive(phaseState == PhaseState::OpensNext);
    phaseOpensOn = newPhaseOpensOn;
    // Only the holder of its own kind of chest takes room, so that the phases' chests stand in one row.
    if (BlueprintPlaceholderUtil* holder = chestViewHolder.Get()) {
        holder->GetNode().SetActive(!isLastPhase);
    }
    if (BlueprintPlaceholderUtil* holder = lastChestViewHolder.Get()) {
        holder->GetNode().SetActive(isLastPhase);
    }
    header->SetText(
        LocalizationUtil::GetString2("events/event_progress_phase_header").Replace("num", phase + 1).ToString());
    if (isLastPhase) {
        if (Node* shown = spinner.Get()) {
            shown->SetActive(true);
        }
    }
    UpdateState();
}

void ProgressBarPhase::UpdateForNoConnection(bool isLastPhase) {
    if (Node* shown = spinner.Get(); shown != nullptr && isLastPhase) {
        shown->SetActive(true);
    }
}

void ProgressBarPhase::UpdateState() {
    // A phase without an opening time keeps its unlock text as it is.
    if (!phaseOpensOn) {
        return;
    }
    // Once the opening time has passed, the time left stays at zero instead of turning negative.
    // The server time is read on each call, so the text moves on only when this is called again.
    const TimeSpan left = std::max(*phaseOpensOn - TimeManager::ServerTimeUtc(), TimeSpan::Zero());
    unlockText->SetText(TimeStringUtil::GetPrimaryTimeLeft(left));
}

void FollowProgress::Describe(Archive& archive) {
    GRIX_FIELDS(archive, progressBarRect, movingArrow, movingContent);
}

void FollowProgress::UpdatePosition(float completion) {
    if (progressBarRect->ChildCount() < 2) {
        return;
    }
    const float start = progressBarRect->GetChild(0).Position().x;
    const float end = progressBarRect->GetChild(1).Position().x;
    const float x = start + std::min(completion, 1.0f) * (end - start);
    for (Node* moved : {movingArrow.Get(), movingContent.Get()}) {
        Vector3 position = moved->Position();
        position.x = x;
        moved->SetPosition(position);
    }
}

void ProgressFillContainer::Describe(Archive& archive) {
    GRIX_FIELDS(archive, fillImage);
}

}  // namespace grix
