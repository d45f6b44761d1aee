/*
 * Lists the back end's live events and schedules, and lets a developer start, end or remove them
 * for the player. Refresh fetches the full lists and resets the filtered ones, Filter narrows
 * those by type, and Populate rebuilds the rows from them in a routine, applying the typed text
 * filter as well. Pressing a row stores a copy of its event or schedule as the selection, and the
 * start, end and remove actions work on that. Init has to come first, since the other methods use
 * the registry and the progression it sets. With showActiveLiveEvents on, the rows come from the
 * player's own records instead of the filtered lists.
 */
#include "features/debug/screens/DebugSettingsLiveEventsSection.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "base/Archive.h"
#include "base/Bind.h"
#include "base/Strings.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "core/text/StringExtension.h"
#include "core/time/DateTimeExtension.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Methods.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/TextField.h"
#include "features/debug/screens/DebugSettingsMenuBlocks.h"
#include "features/liveevents/logic/LiveEventsProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/widgets/utils/TimeStringUtil.h"

namespace grix {
namespace {

// Opacity for the texts of an event whose time slot still lies ahead.
constexpr float kNotStartedAlpha = 0.5f;

// Takes a count of milliseconds since 1970 as text, so "60000" is one minute past midnight on 1
// January 1970. Unreadable text makes the conversion throw; turning that into an empty result
// costs one cell or sort key instead of breaking off the whole listing.
std::optional<DateTime> ParseDate(const std::string& millis) {
    try {
        return StringExtension::ToDateTimeUtcFromUnixMs(millis);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Day comes before month and the year is left out: 5 March at 9:07 reads "5/3 - 09:07".
std::string FormatDate(DateTime time) {
    return fmt::format("{}/{} - {:02}:{:02}", time.Day(), time.Month(), time.Hour(), time.Minute());
}

/// Whole seconds since 1970, cut to 32 bits, as the list's order compares them: events within one second tie.
int StartSeconds(const ScheduledLiveEventDto& liveEvent) {
    const std::optional<DateTime> start = ParseDate(liveEvent.startDate);
    // An event with an unreadable start counts as 0 and so sorts ahead of present-day events.
    return start ? static_cast<int>(DateTimeExtension::ToSecondsSince1970Long(*start)) : 0;
}

std::string ToLower(std::string text) {
    // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
    // bytes, so the parameter is an unsigned char.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

void DebugSettingsLiveEventsSection::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, elementBlueprint, elementsRoot, statusText, filterInput);
    GRIX_METHODS(archive, Button_Refresh, Button_StartLiveEvent, Button_StartLiveEventSoon,
                 Button_StartLiveEventEndSoon, Button_EndLiveEvent, Button_RemoveLiveEvent, Button_ResetAllLiveEvents,
                 ToggleButton_OnToggleActive, Button_Filter_PvpTournament, Button_Filter_Rainbow,
                 Button_Filter_Treasure, Button_Filter_BossArena, Button_Filter_Bounty, Button_Filter_Seasonal,
                 Button_Filter_EmberCaves, Button_Filter_Encounter, Button_Filter_Schedules, Populate);
}

void DebugSettingsLiveEventsSection::Init(MenuSystems& registry, UserProgression& progression) {
    menuSystems = &registry;
    userProgression = &progression;
}

void DebugSettingsLiveEventsSection::OnEnable() {
    statusText->SetText("");
}

void DebugSettingsLiveEventsSection::SetStatus(const std::string& text) {
    statusText->SetText(text);
}

void DebugSettingsLiveEventsSection::Refresh() {
    SetStatus("Refreshing...");
    userProgression->liveEventsProgression->Cheat_ListLiveEvents(
        Bind(this, [this](std::optional<ListLiveEventsResponseDto> answer, MaybeError error) {
            // On failure the lists and rows from the previous fetch stay in place; only the status
            // text changes.
            if (error || !answer) {
                SetStatus("Failed to list live events!");
                return;
            }
            SetStatus("Got live events");
            allLiveEventsDto = std::move(answer->liveEvents);
            allLiveEventSchedules = std::move(answer->liveEventSchedules);
            // Both filtered lists are reset to the full ones, so a refresh drops the type filter
            // chosen before. The text filter stays, because Populate reads it from the input
            // again.
            filteredLiveEventSchedules = allLiveEventSchedules;
            // The stable sort keeps events that start in the same second in the order the server
            // sent them, so they don't swap places between refreshes. The copy below has to follow
            // the sort to take over its order.
            std::ranges::stable_sort(allLiveEventsDto,
                                     [](const auto& a, const auto& b) { return StartSeconds(a) < StartSeconds(b); });
            filteredLiveEvents = allLiveEventsDto;
            Populate();
        }));
}

// Only the lists change here, so the caller has to call Populate to show the result. Events and
// schedules exclude each other: a type filter empties the schedules, while showSchedules empties
// the events and ignores eventType. The type must match exactly, including case, unlike the text
// filter.
void DebugSettingsLiveEventsSection::Filter(const std::string& eventType, bool showSchedules) {
    SetStatus(fmt::format("Set filter: {} schedules: {}", eventType, showSchedules ? "True" : "False"));
    filteredLiveEvents.clear();
    if (showSchedules) {
        filteredLiveEventSchedules = allLiveEventSchedules;
        return;
    }
    filteredLiveEventSchedules.clear();
    for (const ScheduledLiveEventDto& liveEvent : allLiveEventsDto) {
        if (liveEvent.type == eventType) {
            filteredLiveEvents.push_back(liveEvent);
        }
    }
}

void DebugSettingsLiveEventsSection::FilterAndPopulate(const std::string& eventType) {
    Filter(eventType, false);
    Populate();
}

void DebugSettingsLiveEventsSection::Button_Filter_Schedules() {
    Filter({}, true);
    Populate();
}

void DebugSettingsLiveEventsSection::ToggleButton_OnToggleActive() {
    showActiveLiveEvents = !showActiveLiveEvents;
    // The rows switch to the new mode when the fetch succeeds, since only then does Refresh call
    // Populate.
    Refresh();
}

// Each space-separated piece must occur somewhere in the id, in any order: "caves ember" matches
// "Ember_Caves_01", but "ember 02" does not. The caller has to lower-case the filter, as only the
// id is converted here.
bool DebugSettingsLiveEventsSection::MatchesFilter(const std::string& id, const std::string& lowerCaseFilter) {
    if (lowerCaseFilter.empty()) {
        return true;
    }
    const std::string lowerId = ToLower(id);
    for (const std::string& piece : Split(lowerCaseFilter, ' ')) {
        // An empty piece is found in every id, so extra spaces cannot hide a row.
        if (lowerId.find(piece) == std::string::npos) {
            return false;
        }
    }
    return true;
}

void DebugSettingsLiveEventsSection::Populate() {
    // An earlier rebuild may still be waiting for its frame; without the stop, both would add
    // their rows to the same list.
    populating.Stop();
    populating = StartRoutine(PopulateRoutine(ToLower(filterInput->Text())), "Populate");
}

// New rows have to go through here: the next rebuild destroys only what is in entries, and
// RaiseMarkedRows looks only there. Returns null when the blueprint gives no row, and callers then
// skip that event.
DebugSettingsMenuLiveEventElement* DebugSettingsLiveEventsSection::AddRow() {
    auto* row =
        RenderUtil::InstantiateBlueprint<DebugSettingsMenuLiveEventElement>(elementBlueprint.Get(), elementsRoot.Get());
    if (row != nullptr) {
        row->GetNode().SetActive(true);
        entries.push_back(row);
    }
    return row;
}

// The filter is taken by value because the caller's string is a temporary that would be gone after
// the first wait.
Routine DebugSettingsLiveEventsSection::PopulateRoutine(std::string filter) {
    co_await Wait::EndOfFrame();
    for (DebugSettingsMenuLiveEventElement* row : entries) {
        row->GetNode().Destroy();
    }
    entries.clear();
    // This is the last wait. Everything below runs in one go, so a Stop can't leave the list half
    // filled, and the reference to the player's records isn't held across a frame. A run stopped
    // while waiting here has already emptied entries, so the next one starts clean.
    co_await Wait::EndOfFrame();

    const LiveEventsProgressionData& records = userProgression->userProgressionData.liveEvents;
    // The event is captured by value, as a later Refresh replaces the lists while these rows can
    // still be pressed. Selecting an event clears the selected schedule, and schedule rows do the
    // reverse, so at most one of the two is set.
    const auto select = [this](const ScheduledLiveEventDto& liveEvent) {
        return [this, liveEvent] {
            selectedLiveEvent = liveEvent;
            selectedLiveEventSchedule.reset();
            SetStatus("Selected: " + liveEvent.liveEventConfigId);
        };
    };
    if (showActiveLiveEvents) {
        const DateTime now = TimeManager::CurrentClientTimeUtc();
        for (const auto& liveEvent : records.liveEvents) {
            if (liveEvent == nullptr) {
                continue;
            }
            // A record shows only if the fetched list has its config id, so this mode stays empty
            // until a Refresh has succeeded. The search goes through the full list, which means
            // the type filters have no effect here and only the text filter does.
            const auto server = std::ranges::find(allLiveEventsDto, liveEvent->liveEventConfigId,
                                                  &ScheduledLiveEventDto::liveEventConfigId);
            if (server == allLiveEventsDto.end() || !MatchesFilter(server->liveEventConfigId, filter)) {
                continue;
            }
            DebugSettingsMenuLiveEventElement* row = AddRow();
            if (row == nullptr) {
                continue;
            }
            row->button->onClick.Subscribe(this, select(*server));
            const std::optional<TimeSlot>& slot = liveEvent->activeTimeSlot;
            row->startTimeText->SetText(slot ? FormatDate(slot->start) : "-");
            row->eventNameText->SetText(liveEvent->liveEventConfigId);
            // In this mode the column holds the slot's end time; the other mode shows a length
            // there.
            row->durationText->SetText(slot ? FormatDate(slot->end) : "-");
            if (slot && slot->start > now) {
                for (engine::Label* text :
                     {row->startTimeText.Get(), row->eventNameText.Get(), row->durationText.Get()}) {
                    RenderUtil::SetTextAlpha(text, kNotStartedAlpha);
                }
            }
            // Each row here gets the active marker, even a dimmed one that has not started.
            row->active->SetActive(true);
            row->startingSoon->SetActive(false);
        }
        RaiseMarkedRows();
        co_return;
    }

    for (const ScheduledLiveEventDto& liveEvent : filteredLiveEvents) {
        if (!MatchesFilter(liveEvent.liveEventConfigId, filter)) {
            continue;
        }
        DebugSettingsMenuLiveEventElement* row = AddRow();
        if (row == nullptr) {
            continue;
        }
        row->button->onClick.Subscribe(this, select(liveEvent));
        const std::optional<DateTime> start = ParseDate(liveEvent.startDate);
        const std::optional<DateTime> end = ParseDate(liveEvent.endDate);
        row->startTimeText->SetText(start ? FormatDate(*start) : "");
        row->eventNameText->SetText(liveEvent.liveEventConfigId);
        // A length needs both dates; if either is unreadable the cell stays blank.
        row->durationText->SetText(start && end ? TimeStringUtil::GetPrimaryTimeLeft(*end - *start) : "");
        const auto owned = std::ranges::find_if(records.liveEvents, [&liveEvent](const auto& record) {
            return record != nullptr && record->liveEventConfigId == liveEvent.liveEventConfigId;
        });
        const bool has = owned != records.liveEvents.end();
        const bool running = has && (*owned)->IsActiveAndStarted();
        // An event the player holds is marked active if it is running, and otherwise starting
        // soon, whatever keeps it from running. One the player doesn't hold gets neither marker.
        row->active->SetActive(has && running);
        row->startingSoon->SetActive(has && !running);
    }
    // Events and schedules appear together only after a Refresh, because Filter always empties one
    // of the two lists.
    for (const LiveEventScheduleDto& schedule : filteredLiveEventSchedules) {
        if (!MatchesFilter(schedule.liveEventScheduleId, filter)) {
            continue;
        }
        DebugSettingsMenuLiveEventElement* row = AddRow();
        if (row == nullptr) {
            continue;
        }
        row->button->onClick.Subscribe(this, [this, schedule] {
            selectedLiveEventSchedule = schedule;
            selectedLiveEvent.reset();
            SetStatus("Selected: " + schedule.liveEventScheduleId);
        });
        row->startTimeText->SetText("");
        row->eventNameText->SetText("<color=red>" + schedule.liveEventScheduleId + "</color> (schedule)");
        row->durationText->SetText(fmt::format("{}x", schedule.GetNumSlots()));
        // Without markers, schedules are never raised and stay below the marked events.
        row->active->SetActive(false);
        row->startingSoon->SetActive(false);
    }
    RaiseMarkedRows();
}

void DebugSettingsLiveEventsSection::RaiseMarkedRows() {
    // Each is raised to the top in turn, so the last of them ends first: running events above those starting soon.
    for (Ref<Node> DebugSettingsMenuLiveEventElement::* marker :
         {&DebugSettingsMenuLiveEventElement::startingSoon, &DebugSettingsMenuLiveEventElement::active}) {
        // Raising rows one by one reverses their order within a marker. Take A active, B starting
        // soon, C active and D unmarked: the first pass gives B A C D, and the second raises A and
        // then C, giving C A B D. Rows sorted by start thus end with the latest running event on
        // top.
        for (DebugSettingsMenuLiveEventElement* row : entries) {
            if ((row->*marker)->IsActive()) {
                row->GetNode().SetAsFirstSibling();
            }
        }
    }
}

// For a request that was answered without creating anything, as opposed to one that failed with an
// error. The popup can be missing, so the message is logged in either case.
void DebugSettingsLiveEventsSection::OnStartRefused(const std::string& message) {
    SetStatus("FAILED!");
    if (MessagePopup* popup = menuSystems->GetMessagePopup()) {
        popup->Show("Failed to start live event!\n\n" + message);
    }
    GrixLogger::LogDebug("Failed to start live event: " + message);
}

// A known id is looked up by itself, and a miss returns null without falling back to the config,
// so another run of the same config can't pass for the new one. Only an empty id leads to the
// search by config, where the first record wins.
std::shared_ptr<LiveEventProgressionData> DebugSettingsLiveEventsSection::StartedRun(
    const std::string& configId, const std::string& liveEventId) const {
    const LiveEventsProgressionData& records = userProgression->userProgressionData.liveEvents;
    if (!liveEventId.empty()) {
        return records.GetLiveEvent(liveEventId, false);
    }
    for (const std::shared_ptr<LiveEventProgressionData>& held : records.liveEvents) {
        if (held != nullptr && held->liveEventConfigId == configId) {
            return held;
        }
    }
    return nullptr;
}

// The event runs from now plus offset, for the given length: at 12:00:00, an offset of 10 seconds
// and a length of 60 give 12:00:10 to 12:01:10. A selected event is sent by its config id and a
// selected schedule by its schedule id, with the other argument left empty.
void DebugSettingsLiveEventsSection::Start(TimeSpan offset, TimeSpan length) {
    LiveEventsProgression& liveEvents = *userProgression->liveEventsProgression;
    const DateTime start = TimeManager::CurrentClientTimeUtc() + offset;
    if (selectedLiveEvent) {
        SetStatus("Starting live event...");
        // Copied because another row may be selected before the answers arrive; the callbacks must
        // go on reporting the event that was started.
        const std::string configId = selectedLiveEvent->liveEventConfigId;
        if (!configId.empty()) {
            liveEvents.Cheat_StartLiveEvent(
                configId, {}, start, start + length,
                Bind(this, [this, configId](std::optional<CheatStartLiveEventResponseDto> answer, MaybeError error) {
                    if (error) {
                        SetStatus("FAILED: " + error->Message());
                        return;
                    }
                    // An answer that is absent without an error passes this test and counts as
                    // started. Its id is then empty, and StartedRun searches by config.
                    if (answer && !answer->created) {
                        OnStartRefused(answer->message);
                        return;
                    }
                    SetStatus("Getting live event data...");
                    // Every event of the player, fetched afresh: a refresh with the started config's alone would leave
                    // the player with that config's runs and none of its other events until the next full state.
                    const std::string startedId = answer ? answer->liveEventId : std::string();
                    userProgression->liveEventsProgression->NewLiveEventsAvailable(
                        {}, true, Bind(this, [this, configId, startedId](std::shared_ptr<LiveEventProgressionData>) {
                            // The event handed to the callback is ignored, and the player's
                            // records are searched instead, since this fetch is not limited to the
                            // started config.
                            if (StartedRun(configId, startedId) == nullptr) {
                                SetStatus("FAILED to get data for started live event.");
                                return;
                            }
                            SetStatus("Live event " + configId + " started");
                            Populate();
                        }));
                }));
        }
    }
    if (selectedLiveEventSchedule) {
        SetStatus("Starting live event schedule...");
        liveEvents.Cheat_StartLiveEvent(
            {}, selectedLiveEventSchedule->liveEventScheduleId, start, start + length,
            Bind(this, [this](std::optional<CheatStartLiveEventResponseDto> answer, MaybeError error) {
                if (error) {
                    SetStatus("FAILED: " + error->Message());
                    return;
                }
                if (answer && !answer->created) {
                    OnStartRefused(answer->message);
                    return;
                }
                // No fetch follows for a schedule, and the rows stay as they are.
                SetStatus("Started live events...");
            }));
    }
}

// Works only on an event the player holds; a selected schedule is ignored. If several records
// share the config id, only the first is ended. Leaving the loop straight after the cheat also
// means it never continues over a list the cheat may have changed.
void DebugSettingsLiveEventsSection::Button_EndLiveEvent() {
    if (!selectedLiveEvent) {
        return;
    }
    for (const auto& liveEvent : userProgression->userProgressionData.liveEvents.liveEvents) {
        if (liveEvent != nullptr && liveEvent->liveEventConfigId == selectedLiveEvent->liveEventConfigId) {
            userProgression->liveEventsProgression->Cheat_EndSeasonalEvent60SecondsAgo(liveEvent.get());
            break;
        }
    }
    Populate();
}

void DebugSettingsLiveEventsSection::Button_RemoveLiveEvent() {
    if (!selectedLiveEvent) {
        return;
    }
    // Goes by config id, so no record has to be looked up first as it is when ending an event.
    userProgression->liveEventsProgression->Cheat_RemoveLiveEvent(selectedLiveEvent->liveEventConfigId);
    Populate();
}

void DebugSettingsLiveEventsSection::Button_ResetAllLiveEvents() {
    // Needs no selection and leaves the current one alone. The rows are not rebuilt either, so
    // they show the earlier state until the next Populate.
    userProgression->liveEventsProgression->Cheat_RemoveAllLiveEvents();
}

}  // namespace grix
