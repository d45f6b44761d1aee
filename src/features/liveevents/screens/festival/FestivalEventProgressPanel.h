#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/engine/IntervalScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/progress/SegmentedProgressBar.h"

namespace grix {

class BlueprintPlaceholderUtil;
class UnitViewChanging;
struct LiveEventProgressionData;

namespace engine {
class UiImage;
}

/// Where a festival stands across its phases: a bar of one segment per epic boss level of the phases' best worlds,
/// with a marker per phase that tells its state, its opening time and the top reward of its leaderboard. Rebuilt only
/// when a phase opens; the rewards wait for the festival leaderboard, which it asks for until it has come.
class FestivalEventProgressPanel : public Component {
public:
    using PhaseState = ProgressBarPhase::PhaseState;

    void Describe(Archive& archive) override;

    void Setup(std::shared_ptr<LiveEventProgressionData> festivalEvent, const MenuReference& menuReference,
               const std::string& assetBundleGroup);
    /// Checks the phases' openings; rebuilds the bar and markers when one changed.
    void UpdateState();
    /// The festival's state of now on a panel set up before: the markers are made anew only when a phase opened
    /// since, the bar counts the levels won since.
    void Refresh(std::shared_ptr<LiveEventProgressionData> festivalEvent);
    void OnRewardPressed(int phase);

    /// Phase i is current when it is open and the next is not (or it is the last), completed when open otherwise,
    /// opening next when the one before is open, closed otherwise; before phase 0 counts as open.
    static PhaseState GetPhaseState(const std::vector<bool>& phaseOpen, int phase);
    const std::vector<ProgressBarPhase*>& Markers() const { return progressBarPhases; }
    const std::vector<bool>& PhaseStates() const { return phaseStates; }

    Ref<SegmentedProgressBar> segmentedBar;
    Ref<Node> phaseMarkerRoot;
    Ref<Node> phaseMarkerTemplate;
    std::vector<Ref<engine::UiImage>> lutImages;

protected:
    void OnFrame() override;

private:
    void Rebuild();
    /// Counts each phase's levels and those won onto the bar; returns whether its segments or dividers changed.
    bool FillBar();
    void SetupRewards();
    void PlaceMarker(Node& marker, int start, int stop, int segments) const;
    /// Again whenever the root's width changes, which the layout settles only after the markers are made.
    void PlaceMarkers();

    std::shared_ptr<LiveEventProgressionData> festivalEvent;
    MenuReference menuReference;
    std::string assetBundleGroup;
    IntervalScheduler scheduler{1};
    std::vector<bool> phaseStates;
    std::vector<ProgressBarPhase*> progressBarPhases;
    std::vector<int> dividers;
    int totalSegments = 0;
    bool barLaidOut = false;
    float placedWidth = -1;
    bool isRewardsInitialized = false;
};

/// The festival's promoted creatures as unit cards.
class FestivalEventCreaturesPanel : public Component {
public:
    void Describe(Archive& archive) override;

    void Setup(std::shared_ptr<LiveEventProgressionData> liveEvent, const MenuReference& menuReference);

    Ref<BlueprintPlaceholderUtil> placeholder;

private:
    UnitViewChanging* units = nullptr;
};

}  // namespace grix
