/*
 * Works out the hero's stats for a chosen line-up, passes them to the inner stats panel and
 * handles the unit portrait, the slide-out and the drawing order. Init must come first, as it
 * stores the data sources and the resting position and alpha that Show puts back. The update
 * methods build unit configs from the player's progress, turn them into stats with their sources
 * and show these with or without popups. SlideOut runs as a routine that starts two tweens, while
 * Show and Hide cancel that routine. The sorting is set anew each late frame, whatever else the
 * panel does.
 */
#include "ui/collection/PregameHeroContributionStatsPanel.h"

#include "base/Archive.h"
#include "battle/definitions/UnitType.h"
#include "content/units/UnitTypeConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/units/PlayerUnitConfigFactory.h"
#include "progression/UserProgression.h"
#include "ui/collection/HeroStatsPanel.h"
#include "ui/collection/StatsWithContributions.h"
#include "ui/framework/MenuSetup.h"

namespace grix {

using engine::Wait;

void PregameHeroContributionStatsPanel::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, heroStatsPanel, unitPortraitLocator, unitPortraitFrame, tweeningTransform, fadingCanvasGroup,
                panelEndPositionLocator, slideOutDelay, slideOutDuration, fadeOutDuration);
}

void PregameHeroContributionStatsPanel::Init(UserProgression& newUserProgression, const GameConfig& newGameConfig,
                                             const MenuSetup& newMenuSetup, MenuSystems& menuSystems,
                                             const Universe& newUniverse) {
    userProgression = &newUserProgression;
    gameConfig = &newGameConfig;
    universe = &newUniverse;
    menuSetup = &newMenuSetup;
    GetNode().SetActive(false);
    // Position and alpha are read here, before a slide-out has changed them, because Show returns
    // the panel to exactly these values.
    originalPos = tweeningTransform->LocalPosition();
    originalAlpha = fadingCanvasGroup->Alpha();
    heroStatsPanel->Init(newMenuSetup, menuSystems, newUserProgression.userProgressionData, newUniverse);
}

void PregameHeroContributionStatsPanel::UpdateContributions(const std::vector<const UnitTypeConfig*>& lineup,
                                                            const LocationConfig* locationConfig,
                                                            const Encounter* encounter) {
    // The element is a mere filler, as the overload ignores that parameter; the portrait is then
    // cleared by passing no unit.
    UpdateContributions(lineup, UnitElement::RED, false, locationConfig, encounter);
    UpdatePortrait(nullptr);
}

void PregameHeroContributionStatsPanel::UpdateContributions(const std::vector<const UnitTypeConfig*>& lineup,
                                                            UnitElement /*highlightedUnitElement*/, bool showDiff,
                                                            const LocationConfig* locationConfig,
                                                            const Encounter* encounter) {
    if (userProgression == nullptr) {
        return;
    }
    const UserProgressionData& player = userProgression->userProgressionData;
    // The line-up holds unit types only; the player's progress supplies the rest of each unit's
    // config, and the location is taken into account here as well as in the stats below.
    const std::vector<UnitConfig> units =
        UnitConfigFactory::CreateFromProgression(lineup, player, *gameConfig, locationConfig);
    const StatsWithContributions stats = StatsWithContributions::CreateForZozazWithLineupAndLocation(
        units, locationConfig, TimeManager::ServerTimeUtc(), player, *menuSetup, *universe, encounter);
    const Node* positive = menuSetup->positiveTextPopupBlueprint.Get();
    const Node* negative = menuSetup->negativeTextPopupBlueprint.Get();
    // Popups need both blueprints, since one update can raise some stats and lower others. With
    // either one missing the new values are still written, just without popups.
    if (showDiff && positive != nullptr && negative != nullptr) {
        heroStatsPanel->ShowHeroStatsWithDiffAgainstCurrent(stats, *tweeningTransform, *positive, *negative);
    } else {
        heroStatsPanel->ShowHeroStats(stats);
    }
}

void PregameHeroContributionStatsPanel::UpdateContributionsWithPortrait(
    const std::vector<const UnitTypeConfig*>& lineup, UnitElement highlightedUnitElement, bool showDiff,
    const LocationConfig* locationConfig, const Encounter* encounter) {
    UpdateContributions(lineup, highlightedUnitElement, showDiff, locationConfig, encounter);
    // The first unit of that element in line-up order wins. Empty places in the line-up are null
    // and are passed over; without a match the portrait is cleared.
    const auto unit = std::ranges::find_if(lineup, [highlightedUnitElement](const UnitTypeConfig* candidate) {
        return candidate != nullptr && candidate->element == highlightedUnitElement;
    });
    UpdatePortrait(unit != lineup.end() ? *unit : nullptr);
}

void PregameHeroContributionStatsPanel::UpdatePortrait(const UnitTypeConfig* unit) {
    // The old portrait goes before a new one is made, so repeated updates do not pile icons up
    // under the locator.
    RenderUtil::DestroyChildren(unitPortraitLocator.Get(), true);
    const UnitType* asset = unit != nullptr ? unit->GetUnitAsset() : nullptr;
    const Node* portrait = nullptr;
    if (unitPortraitLocator && asset != nullptr && asset->unitIcon.HasReference()) {
        portrait =
            RenderUtil::InstantiateBlueprint(asset->unitIcon, GrixAssets::GroupFor(false), unitPortraitLocator.Get());
    }
    // A unit whose design has no icon shows no empty frame either.
    if (unitPortraitFrame) {
        unitPortraitFrame->SetActive(portrait != nullptr);
    }
}

void PregameHeroContributionStatsPanel::StopTweens() {
    // The array holds pointers to the two members, so that the reset empties the members
    // themselves and not copies.
    for (std::optional<engine::Tween>* tween : {&movingTween, &fadingTween}) {
        if (*tween) {
            (*tween)->Stop();
            tween->reset();
        }
    }
}

void PregameHeroContributionStatsPanel::Show() {
    isSlidingOut = false;
    // A waiting slide-out would otherwise wake later and move or hide the panel that was just
    // shown. The tweens run apart from the routine and are stopped too, before position and alpha
    // are restored, or they would overwrite both on the next frame.
    StopAllRoutines();
    StopTweens();
    tweeningTransform->SetLocalPosition(originalPos);
    fadingCanvasGroup->SetAlpha(originalAlpha);
    GetNode().SetActive(true);
}

void PregameHeroContributionStatsPanel::Hide() {
    StopAllRoutines();
    // The cancelled routine can no longer clear this flag itself, and a flag left set would make
    // SlideOut return at once from then on.
    isSlidingOut = false;
    GetNode().SetActive(false);
}

void PregameHeroContributionStatsPanel::OnLateFrame() {
    KeepSorting();
}

void PregameHeroContributionStatsPanel::KeepSorting() {
    engine::Canvas* own = GetNode().GetComponent<engine::Canvas>();
    const Node* parent = GetNode().Parent();
    // The search begins at the parent, because starting from this node would find the panel's own
    // canvas.
    engine::Canvas* outer = parent != nullptr ? parent->GetComponentInParent<engine::Canvas>(true) : nullptr;
    if (own == nullptr || !own->overrideSorting || outer == nullptr) {
        return;
    }
    // The stack gives each screen its place as screens come and go, so the panel takes its own each frame: just above
    // the screen that stands over it while that shows, else just above its own screen.
    const Node* over = standsOver.Get();
    engine::Canvas* screen =
        over != nullptr && over->IsActiveInHierarchy() ? over->GetComponentInParent<engine::Canvas>(true) : nullptr;
    const engine::Canvas& sorting = screen != nullptr ? screen->SortingCanvas() : outer->SortingCanvas();
    own->sortingLayer = sorting.sortingLayer;
    // One step above the chosen canvas in the same layer: with that canvas at order 20 the panel
    // gets 21.
    own->sortingOrder = sorting.sortingOrder + 1;
}

void PregameHeroContributionStatsPanel::SlideOut() {
    // A second call while sliding is ignored, so the tweens and the final hiding are not started
    // twice. A panel that is not visible has nothing to slide out.
    if (isSlidingOut || !GetNode().IsActiveInHierarchy()) {
        return;
    }
    isSlidingOut = true;
    StartRoutine(SlideOutSequence());
}

// With the default durations the fade runs from 0 to 0.2 seconds, the move from 0.5 to 1.5, and
// the node is switched off at 3.5. The last wait counts from the start of the move, not from its
// end, so a move longer than kHiddenSeconds would still be running when the node goes inactive.
engine::Routine PregameHeroContributionStatsPanel::SlideOutSequence() {
    fadingTween = engine::Tweens::Property(*fadingCanvasGroup, &engine::CanvasGroup::Alpha,
                                           &engine::CanvasGroup::SetAlpha, 0.0f, fadeOutDuration);
    co_await Wait::Seconds(slideOutDelay);
    // Without an end place the panel only fades, and is hidden after the same total time.
    if (panelEndPositionLocator) {
        movingTween = engine::Tweens::LocalPosition(*tweeningTransform, panelEndPositionLocator->LocalPosition(),
                                                    slideOutDuration);
    }
    co_await Wait::Seconds(kHiddenSeconds);
    isSlidingOut = false;
    GetNode().SetActive(false);
}

}  // namespace grix
