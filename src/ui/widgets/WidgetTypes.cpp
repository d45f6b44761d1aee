/*
 * Registers the widgets' component and data asset types with the engine, in one function made up
 * of template calls. The type lists are the whole content: there are no branches, no state is kept
 * here and no call uses another's result. Types are template arguments, so a name that no included
 * header declares stops the build. The split into several component calls follows loose themes for
 * the reader.
 */
#include "ui/widgets/WidgetTypes.h"

#include "engine/assets/Asset.h"
#include "engine/scene/ComponentTypes.h"
#include "ui/widgets/LinkedReferences.h"
#include "ui/widgets/TextBehaviours.h"
#include "ui/widgets/animation/MenuReward.h"
#include "ui/widgets/animation/SequenceBoard.h"
#include "ui/widgets/animation/UiTweenAnimation.h"
#include "ui/widgets/animation/VisualBehaviours.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/buttons/MultiImageButton.h"
#include "ui/widgets/buttons/OnlineButton.h"
#include "ui/widgets/counters/AttemptsCounter.h"
#include "ui/widgets/icons/GuildBossCrystal.h"
#include "ui/widgets/icons/Icon3DSlots.h"
#include "ui/widgets/inputs/AmountSlider.h"
#include "ui/widgets/inputs/FilterOptionsPopup.h"
#include "ui/widgets/inputs/LTX_Dropdown_With_Blocker.h"
#include "ui/widgets/inputs/SelectableToggle.h"
#include "ui/widgets/inputs/SliderWidget.h"
#include "ui/widgets/inputs/ToggleButton.h"
#include "ui/widgets/items/ItemCard.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/items/ItemLooks.h"
#include "ui/widgets/items/ItemProgressElement.h"
#include "ui/widgets/layout/LayoutBehaviours.h"
#include "ui/widgets/layout/PanelBehaviours.h"
#include "ui/widgets/lists/DynamicallyPopulatedList.h"
#include "ui/widgets/lists/ScrollCulling.h"
#include "ui/widgets/lists/SnappingScrollViews.h"
#include "ui/widgets/locks/CollectionLock.h"
#include "ui/widgets/locks/CollectionLockedElement.h"
#include "ui/widgets/locks/GameModeLockedContent.h"
#include "ui/widgets/paging/PageIndicators.h"
#include "ui/widgets/picking/PickableItem.h"
#include "ui/widgets/picking/SelectItemView.h"
#include "ui/widgets/popups/CrystalsInfoTooltip.h"
#include "ui/widgets/popups/SimplePopups.h"
#include "ui/widgets/popups/StingerPopUp.h"
#include "ui/widgets/popups/SwipeToClose.h"
#include "ui/widgets/popups/ToolTips.h"
#include "ui/widgets/progress/ProgressBar.h"
#include "ui/widgets/progress/ProgressBar2.h"
#include "ui/widgets/progress/PvpTournamentProgressBar.h"
#include "ui/widgets/progress/ScoreRewardProgressBar.h"
#include "ui/widgets/progress/SegmentedProgressBar.h"
#include "ui/widgets/progress/SingleLevelProgressElement.h"
#include "ui/widgets/reddots/RedDot.h"
#include "ui/widgets/rewards/RewardContainer.h"
#include "ui/widgets/rewards/RewardList.h"
#include "ui/widgets/rewards/RewardListLayout.h"
#include "ui/widgets/rewards/RewardsNotification.h"
#include "ui/widgets/stats/StatBuffIcon.h"
#include "ui/widgets/status/ConnectionStatusWidget.h"
#include "ui/widgets/tabs/TabButtonBar.h"
#include "ui/widgets/tabs/TabContentGroup.h"
#include "ui/widgets/tabs/TabbedView.h"
#include "ui/widgets/templates/BlueprintPlaceholderUtil.h"
#include "ui/widgets/timers/CooldownClock.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/topbar/TopMenu.h"
#include "ui/widgets/tutorial/TutorialVignette.h"
#include "ui/widgets/units/MenuUnitView.h"

namespace grix {

// A new widget type needs two edits here: its header among the includes and its name in one of the
// lists. Deriving from Component does not by itself add a class to them.
void RegisterWidgetTypes() {
    // Buttons, toggles, progress bars, populated lists and clocks share this call. Related types
    // are listed one by one, as CostButton and CostButtonBlueprint are, so a companion class needs
    // an entry of its own.
    engine::RegisterComponents<
        ProgressBar2, ProgressBar, CostButton, CostButtonBlueprint, ToggleButton, ToggleButtonWithHighlight,
        SelectableToggle, OnOffSwitch, FilterOptionsPopup, TurnImageOffToggleExtension, SelectableFlagElement,
        OnlineButton, SubmitButton, ButtonEx, MultiImageButton, ButtonBlueprint, TextButton, TextButtonBlueprint,
        DynamicallyPopulatedList, DynamicallyPopulatedGrid, SingleLevelProgressElement, UiTweenAnimation, CooldownClock,
        CooldownClockLock, SimpleCooldownClock, CountDownTextBehavior, TimerWidget, SegmentedProgressBar,
        SlicedProgressBar, ProgressBarPhase, FollowProgress, ProgressFillContainer>();
    // FadingBackground is the type that UIUtils looks for among a menu's children, to call OnShow
    // and OnHide on it.
    engine::RegisterComponents<SlideInOut, AlphaController, FadingBackground, FadingCanvasGroup, AnimateColor,
                               PanelAppear, CopyCanvasRendererColor, GreyOutBehavior, SequenceBoard>();
    // Blueprint helpers stand beside single views such as ProfileCard, so a type's group is no
    // sure guide to the header that declares it.
    engine::RegisterComponents<BlueprintPlaceholderUtil, BlueprintHolder, BlueprintInstantiator,
                               TrainingLevelDescriptionElement, ProfileCard, PromotionalAssetUtil,
                               UiDlcGrouperBlueprint>();
    // Mostly sizing, scaling and canvas helpers. MaxTextWidth affects layout too, but is listed
    // with the text components further down.
    engine::RegisterComponents<ForceUpdateChildWidth, ScaleToFit, ShrinkToWidth, ContentSizeFitterWithScale,
                               ContentSizeDynamicPadding, GridLayoutEx, LayoutElementEx, AddSpaceOnEnable,
                               OverrideRectTransformSize, CopyRectTransform2, ScaleWithPosition, SafeCanvas,
                               OverrideCanvasSortingLayer, ShowBounds, ScrollMoreBelowSign>();
    // Linked_LettraLabel and Linked_LettraLabel_LettraLabel are separate types despite the shared
    // prefix, and so each is named in full.
    engine::RegisterComponents<Linked_Image, Linked_RectTransform, Linked_RectTransform_ScrollRect, Linked_LettraLabel,
                               Linked_LettraLabel_LettraLabel, AutoSwitchChildren, TouchRotateObject, EnableCondition,
                               SetActiveOnEvent, PageIndicators, InputRelay, CopyTextToClipboard, FocusOnBehavior,
                               SubsectionScroller, CollapsingPanel, LayoutGroupsRebuilder>();
    // Counters and amount displays; RedDotCounter is listed with RedDot in a later call.
    engine::RegisterComponents<AttemptsCounter, AttemptsWidget, CounterList, AmountWithCheckmark, ComparisonText,
                               StatBuffIcon>();
    // TextToggle is listed with the tab types, while ToggleButton and SelectableToggle are in the
    // first call.
    engine::RegisterComponents<TextToggle, TabButtonBar, TabContentGroup, TabContent, TabbedView, HeaderTabs>();
    // UnicodeInputValidator has an empty body and is listed all the same, because its presence on
    // a node is all it expresses. StringTermContainer, from the same header as Localize, is a
    // plain struct and not a Component, so it has no place in this list.
    engine::RegisterComponents<Localize, UseSystemFont, MaxTextWidth, UnicodeInputValidator, LocalizedRandomText,
                               AmountSlider, SliderWidget, LTX_Dropdown_Blocker_Selector, LTX_Dropdown_With_Blocker>();
    // ScrollRectCullableElement and ScrollRectCullableElement2 are both listed, like ProgressBar
    // and ProgressBar2 in the first call: a numbered name is a type of its own, and removing
    // either entry affects that type alone.
    engine::RegisterComponents<ScrollRectElementCuller, ScrollRectCullableElement, ScrollRectCullableElement2,
                               CullablePlaceholderElement, UiElementCuller, ScrollRectInScrollRect, ScrollRectWithSnap,
                               ScrollRectWithSnapInScrollRect, PreviewScrollSection, ScalingListPage>();
    // Unit views, item picking and locks. CooldownClockLock is not among these locks but beside
    // the clocks in the first call.
    engine::RegisterComponents<GameModeLockedContent, MenuUnitView, MenuUnitViewInstantiator, Icon3DSlots,
                               InstantiateDwarfInUI, PickableItem, ItemIconSelect, SelectItemView, CollectionLock,
                               CollectionLockUnlockSection, CollectionLockedElement,
                               CollectionLockedElementWithoutButton>();
    engine::RegisterComponents<ListToolTip, ListToolTipElement, ToolTipWidget, KeepOnScreen, SwipeToClose,
                               SwipeToCloseArea, StingerPopUp, CrystalsInfoTooltip, CrystalInfoItem,
                               GuildBossCrystal>();
    // BasicPopup and InfoTutorialPopup are listed here with the vignettes, apart from StingerPopUp
    // in the call above.
    engine::RegisterComponents<TutorialVignette, TutorialVignetteLocator, TriggerVignette, InfoTutorialPopup,
                               BasicPopup>();
    engine::RegisterComponents<TopBar, TopMenu, MenuReward, RedDot, RedDotCounter, ItemIcon, ItemIconAmountText,
                               ItemIconDecoration, ConnectionStatusWidget, RarityFrame, RankView, RarityLutImages,
                               SpellSlotLutImages, IconAmount, RuneHolder>();
    // The two progress bars here are listed with the reward types and not with ProgressBar in the
    // first call, so a search for progress bars has to cover both.
    engine::RegisterComponents<RewardContainer, RewardList, RewardListLayout, RewardsNotification,
                               DismissRewardNotificationHandle, ItemCard, ItemProgressElement, PvpTournamentProgressBar,
                               ScoreRewardProgressBar>();
    // These types go through RegisterDataAssets because they are assets and not components on a
    // node. A new preset or setup type belongs in this list, even when the component that uses it
    // is listed above, as UiTweenAnimation and MenuReward are.
    engine::RegisterDataAssets<UiTweenAnimationPreset, AnimationClipReference, MenuRewardSetup,
                               MenuRewardAnimationSetup, MaterialCollection, SpriteCollection>();
}

}  // namespace grix
