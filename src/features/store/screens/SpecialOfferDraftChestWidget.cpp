/*
 * Shows one draft of a chest at a time and moves between drafts by arrow or by timer. Setup fills
 * the first draft without animation; after that the arrows and OnFrame go through Switch, which
 * updates index and header at once and leaves the items to a routine. The routine scales the old
 * items out, rebuilds the children and scales the new ones in. The `interupted` flag decides which
 * of the two schedulers gets the frame time, so automatic switching rests after a tap.
 */
#include "features/store/screens/SpecialOfferDraftChestWidget.h"

#include "base/Archive.h"
#include "content/items/ItemVisuals.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/utils/UIUtilsItemGrids.h"

namespace grix {

void SpecialOfferDraftChestWidget::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, itemsRoot, itemsGridRoot, draftsText, multiDraftContent, scaleDuration, scaleDelay,
                scaleOutCurve, scaleInCurve);
    GRIX_METHODS(archive, OnLeftButton, OnRightButton);
}

// Falls back to itemsRoot when a grid is asked for but none is set. itemsRoot is used without a
// check, so it has to be present.
Node& SpecialOfferDraftChestWidget::Root() const {
    Node* grid = itemsGridRoot.Get();
    return useGrid && grid != nullptr ? *grid : *itemsRoot;
}

void SpecialOfferDraftChestWidget::Setup(const std::vector<DraftColumn>& columns, bool scroll, bool itemGrid,
                                         const MenuSetup& setup, const std::string& bundleGroup) {
    // These fields are set before anything else, because Root() depends on useGrid, and SetDraft
    // and Populate work from drafts. `setup` is kept as a pointer and has to outlive the widget's
    // use of it.
    drafts = columns;
    autoScroll = scroll;
    useGrid = itemGrid;
    menuSetup = &setup;
    assetBundleGroup = bundleGroup;
    currentDraft = 0;
    interupted = false;
    itemsRoot->SetActive(&Root() == itemsRoot.Get());
    if (Node* grid = itemsGridRoot.Get()) {
        grid->SetActive(&Root() == grid);
    }
    if (Node* arrows = multiDraftContent.Get()) {
        arrows->SetActive(IsMultiDraft());
    }
    SetDraft(0);
    Populate(0);
    autoSwitchScheduler.Reset();
}

// Returns a reference to the member, so its text changes with each later SetDraft; copy it to keep
// a particular header.
const std::string& SpecialOfferDraftChestWidget::HeaderText() const {
    return headerText;
}

void SpecialOfferDraftChestWidget::SetDraft(int index) {
    if (IsMultiDraft()) {
        currentDraft = index;
        // Indices start at 0 and the header counts from 1: index 0 of 3 drafts gives current 1 and
        // total 3.
        headerText = LocalizationUtil::GetString2("term:store/store_draft_number_header")
                         .Replace("current", index + 1)
                         .Replace("total", static_cast<int>(drafts.size()))
                         .ToString();
    } else {
        headerText = LocalizationUtil::GetString("term:store/store_single_draft_header");
    }
    if (engine::Label* text = draftsText.Get()) {
        text->SetText(headerText);
    }
}

void SpecialOfferDraftChestWidget::Populate(int index) {
    Node& root = Root();
    // The old items go first, even when the checks below then stop the method, so an index out of
    // range leaves the root empty.
    RenderUtil::DestroyChildren(&root, true);
    if (menuSetup == nullptr || index < 0 || index >= static_cast<int>(drafts.size())) {
        return;
    }
    for (const ItemAmountWithTopPrize& slot : drafts[static_cast<size_t>(index)]) {
        ItemVisuals visuals;
        visuals.visuals = slot.itemAmount.item;
        ItemIcon& icon = UIUtils::AddItemToGrid(*menuSetup, root, visuals, slot.itemAmount.amount, assetBundleGroup,
                                                true, false, false, true, false);
        icon.SetTopPrize(slot.topPrize);
    }
}

void SpecialOfferDraftChestWidget::OnRightButton() {
    if (!IsMultiDraft()) {
        return;
    }
    // Each tap restarts the pause, so automatic switching waits from the last tap and not from the
    // first.
    interupted = true;
    pauseScheduler.Reset();
    Switch((currentDraft + 1) % static_cast<int>(drafts.size()));
}

void SpecialOfferDraftChestWidget::OnLeftButton() {
    if (!IsMultiDraft()) {
        return;
    }
    interupted = true;
    pauseScheduler.Reset();
    const int count = static_cast<int>(drafts.size());
    // Adding count keeps the left operand from going negative, as % in C++ keeps the sign. From
    // draft 0 of 3 this gives (0 - 1 + 3) % 3 = 2, the last one; without it the result would be
    // -1, which Populate treats as out of range.
    Switch((currentDraft - 1 + count) % count);
}

void SpecialOfferDraftChestWidget::OnFrame() {
    if (!IsMultiDraft()) {
        return;
    }
    const float delta = engine::Time::Delta();
    if (autoScroll && !interupted) {
        if (autoSwitchScheduler.IsScheduled(delta)) {
            Switch((currentDraft + 1) % static_cast<int>(drafts.size()));
        }
    } else if (interupted && pauseScheduler.IsScheduled(delta)) {
        // The automatic interval starts afresh after the pause, so time counted before the tap
        // doesn't cause an early switch.
        autoSwitchScheduler.Reset();
        interupted = false;
    }
}

// A switch that arrives during another one stops it and skips the scaling out, so quick taps go
// straight to the newest draft.
void SpecialOfferDraftChestWidget::Switch(int index) {
    const bool running = inSequence;
    if (running) {
        StopAllRoutines();
    }
    // Has to come before the routine, which reads currentDraft when it fills the root.
    SetDraft(index);
    StartRoutine(SwitchSequence(running), "DraftSwitch");
}

Routine SpecialOfferDraftChestWidget::SwitchSequence(bool skipScaleOut) {
    inSequence = true;
    if (!skipScaleOut) {
        co_await ScaleChildren(0, scaleOutCurve);
    }
    Populate(currentDraft);
    Node& root = Root();
    // New items start at zero size, so that they grow in from nothing.
    for (int child = 0; child < root.ChildCount(); ++child) {
        root.GetChild(child).SetLocalScale(0);
    }
    co_await ScaleChildren(1, scaleInCurve);
    inSequence = false;
}

// Scales the children one after another. With three children and a scaleDelay of 0.1, their tweens
// start 0, 0.1 and 0.2 seconds after the first frame's wait. The curve is taken by value, so the
// coroutine holds its own copy while it is suspended.
Routine SpecialOfferDraftChestWidget::ScaleChildren(float to, engine::Curve curve) {
    co_await Wait::NextFrame();
    Node& root = Root();
    for (int child = 0; child < root.ChildCount(); ++child) {
        engine::Tweens::Scale(root.GetChild(child), Vector3(to), scaleDuration).Eased(curve);
        if (child + 1 < root.ChildCount()) {
            co_await Wait::Seconds(scaleDelay);
        }
    }
    // The check keeps the wait from being negative when the delay is longer than the tween.
    if (scaleDuration > scaleDelay) {
        co_await Wait::Seconds(scaleDuration - scaleDelay);
    }
}

}  // namespace grix
