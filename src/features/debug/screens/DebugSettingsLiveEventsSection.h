#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/TimeSpan.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "messages/responses/DeveloperResponses.h"

namespace grix::engine {
class Label;
class TextField;
}  // namespace grix::engine

namespace grix {

class DebugSettingsMenuLiveEventElement;
struct LiveEventProgressionData;
class MenuSystems;
class UserProgression;

/// The live-event page of the debug settings menu: every live event and schedule of the back end, filtered by type or
/// by words, to start for this player now, soon or briefly, to end or remove, or the player's own events alone.
class DebugSettingsLiveEventsSection : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(MenuSystems& registry, UserProgression& progression);

    void Button_Refresh() { Refresh(); }
    void Button_StartLiveEvent() { Start(TimeSpan::Zero(), TimeSpan::FromMinutes(30)); }
    void Button_StartLiveEventSoon() { Start(TimeSpan::FromMinutes(5), TimeSpan::FromMinutes(30)); }
    void Button_StartLiveEventEndSoon() { Start(TimeSpan::Zero(), TimeSpan::FromSeconds(30)); }
    void Button_EndLiveEvent();
    void Button_RemoveLiveEvent();
    void Button_ResetAllLiveEvents();
    void ToggleButton_OnToggleActive();
    void Button_Filter_PvpTournament() { FilterAndPopulate("Bout"); }
    void Button_Filter_Rainbow() { FilterAndPopulate("Rainbow"); }
    void Button_Filter_Treasure() { FilterAndPopulate("TreasureHunt"); }
    void Button_Filter_BossArena() { FilterAndPopulate("BossArena"); }
    void Button_Filter_Bounty() { FilterAndPopulate("Bounty"); }
    void Button_Filter_Seasonal() { FilterAndPopulate("Season"); }
    void Button_Filter_EmberCaves() { FilterAndPopulate("TreasureCaves"); }
    void Button_Filter_Encounter() { FilterAndPopulate("Encounter"); }
    void Button_Filter_Schedules();

    void Refresh();
    void Filter(const std::string& eventType, bool showSchedules);
    /// Rebuilds the rows after this frame; only one rebuild runs at a time.
    void Populate();
    /// An empty filter takes every id; otherwise every blank-separated piece must be in the id, in any letter case.
    static bool MatchesFilter(const std::string& id, const std::string& lowerCaseFilter);

    const std::vector<DebugSettingsMenuLiveEventElement*>& Entries() const { return entries; }
    const std::optional<ScheduledLiveEventDto>& SelectedLiveEvent() const { return selectedLiveEvent; }

    Ref<Node> elementBlueprint;
    Ref<Node> elementsRoot;
    Ref<engine::Label> statusText;
    Ref<engine::TextField> filterInput;

protected:
    void OnEnable() override;

private:
    void FilterAndPopulate(const std::string& eventType);
    void Start(TimeSpan offset, TimeSpan length);
    void SetStatus(const std::string& text);
    Routine PopulateRoutine(std::string filter);
    DebugSettingsMenuLiveEventElement* AddRow();
    /// Moves the rows of events starting soon to the top of the list, and then those running above them.
    void RaiseMarkedRows();
    void OnStartRefused(const std::string& message);
    /// The run that a start made, as the player's events hold it once fetched: the one of the id that the back end
    /// answered, or without one the first of the config; none when it did not arrive.
    std::shared_ptr<LiveEventProgressionData> StartedRun(const std::string& configId,
                                                         const std::string& liveEventId) const;

    MenuSystems* menuSystems = nullptr;
    UserProgression* userProgression = nullptr;
    std::vector<DebugSettingsMenuLiveEventElement*> entries;
    std::optional<ScheduledLiveEventDto> selectedLiveEvent;
    std::optional<LiveEventScheduleDto> selectedLiveEventSchedule;
    std::vector<ScheduledLiveEventDto> allLiveEventsDto;
    std::vector<ScheduledLiveEventDto> filteredLiveEvents;
    std::vector<LiveEventScheduleDto> allLiveEventSchedules;
    std::vector<LiveEventScheduleDto> filteredLiveEventSchedules;
    bool showActiveLiveEvents = false;
    RoutineHandle populating;
};

}  // namespace grix
