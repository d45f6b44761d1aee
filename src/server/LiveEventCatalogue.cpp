/*
 * Turns live event configs into dated runs and keeps each player's events in step with the time.
 * Load reads and checks the configs once; after that a run is nothing but arithmetic on its
 * schedule's first start, so no record of past runs is kept and a run's number, id and score pool
 * can be worked out again at any moment. Refresh carries the main path: it drops what is out of
 * sight, asks RunsAround for the runs near the time, then either files a preview or passes
 * MakeRun's filled template to HandOut, which writes it into the player's state. RunInSight and
 * List use the same arithmetic without touching a player. The state changed is the player's own:
 * events, previews, unit modifiers, unit exhausts and score pools.
 */
#include "server/LiveEventCatalogue.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "base/Archive.h"
#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/lineups/LineupFiltersConfig.h"
#include "content/parser/FilterReaders.h"
#include "core/files/ZTFileUtil.h"
#include "messages/responses/DeveloperResponses.h"
#include "messages/state/PlayerStateDto.h"
#include "messages/state/ProgressPlayerStateDto.h"
#include "server/PlayerChanges.h"

namespace grix {

void LiveEventScheduleConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, liveEventScheduleId, firstStartsOn, every, runs, inSightBefore, inSightAfter, announcedBefore,
                scorePoolsInTurn);
}

void LiveEventChildConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, liveEventConfigId, startsAfter, runs, event);
}

void LiveEventBoardScheduleConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rewardScheduleId, endsWithChild, mainSchedule, rewards);
}

void LiveEventBoardConfigDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rewardSchedules, dailyRewards);
}

void LiveEventConfigEntryDto::Describe(Archive& archive) {
    GRIX_FIELDS(archive, liveEventConfigId, description, schedules, eligibility, event, children, unitModifiers,
                unitExhausts, leaderboard);
}

namespace {

/// The types whose runs no one starts on the device: the game modes' events, played as soon as they run. The rainbow
/// event and the treasure hunts are of the type "Encounter", their encounters' types telling them apart, since the
/// device skips an event of the type "Rainbow" or "TreasureHunt" altogether.
bool RunStartsWithItsTime(const std::string& type) {
    static const std::set<std::string> kTypes = {"BossArena", "TreasureCaves", "Bounty", "Encounter"};
    // The match is exact. A run of any other type leaves MakeRun with `started` false and an empty
    // `startedOn`.
    return kTypes.contains(type);
}

// Durations are brought to the unit of ToUnixMilliseconds, so that they can be added to a start
// directly.
int64_t Ms(const DurationDto& duration) {
    return duration.GetTimeSpan().WholeMilliseconds();
}

// Dates are held in the state as decimal text. The caller picks the fallback that makes an empty
// or unreadable date harmless to its comparison: Refresh passes the present time, which is never
// before itself, so that such an event or preview stays.
int64_t ReadMs(const std::string& text, int64_t fallback) {
    if (text.empty()) {
        return fallback;
    }
    try {
        return std::stoll(text);
    } catch (const std::exception&) {
        return fallback;
    }
}

void ReplaceAll(std::string& text, std::string_view placeholder, std::string_view value) {
    // The search goes on behind the inserted value, so a value that holds the placeholder itself
    // is not replaced again and the loop ends.
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
}

// The values for the placeholders of one template. `parentLiveEventId` stays empty for a run
// itself and is set only for its children, so "{parentLiveEventId}" in a run's own event becomes
// empty text.
struct RunTexts {
    std::string liveEventId;
    std::string parentLiveEventId;
    int64_t startsOnMs = 0;
    int64_t endsOnMs = 0;
    std::string scorePool;
};

/// The template with the run's own ids and dates in place of its placeholders.
LiveEventPlayerStateDto Fill(const LiveEventPlayerStateDto& event, const RunTexts& run) {
    // Going through JSON reaches every text of the event, however deep, without naming the fields.
    // The values are put into the JSON as they are, so ids and pool names must hold no characters
    // that JSON would need escaped, such as a quote.
    std::string text = ToJson(event);
    ReplaceAll(text, "{liveEventId}", run.liveEventId);
    ReplaceAll(text, "{parentLiveEventId}", run.parentLiveEventId);
    ReplaceAll(text, "{startsOn}", std::to_string(run.startsOnMs));
    ReplaceAll(text, "{endsOn}", std::to_string(run.endsOnMs));
    ReplaceAll(text, "{scorePool}", run.scorePool);
    LiveEventPlayerStateDto filled = FromJson<LiveEventPlayerStateDto>(text, {.source = "live event config"});
    // The id and the times are set whatever the template says, so a config need not write
    // placeholders for them.
    filled.liveEventId = run.liveEventId;
    filled.startsOn = std::to_string(run.startsOnMs);
    filled.endsOn = std::to_string(run.endsOnMs);
    return filled;
}

/// The types that the client keeps out of sight until they were claimed or never started.
bool KeptUntilClaimed(const LiveEventPlayerStateDto& event) {
    return event.type == "Season" || event.type == "Bout" || event.type == "GuildChallenge";
}

/// Whether the player took part: a season that was started, or a guild challenge whose guild was matched (its run
/// carries the challenge, whose end is claimed).
bool HasBegun(const LiveEventPlayerStateDto& event) {
    // MakeRun hands out a guild challenge with `started` false, so that flag cannot tell; the
    // matched challenge in its config does.
    if (event.type == "GuildChallenge") {
        return event.config && event.config->liveEventGameModes &&
               event.config->liveEventGameModes->guildChallenge.has_value();
    }
    return event.started;
}

// One occurrence of a schedule, counted from 0. The end belongs to the run: the checks here still
// take it as running at exactly `endsOnMs`.
struct Run {
    int64_t index = 0;
    int64_t startsOnMs = 0;
    int64_t endsOnMs = 0;
};

int64_t Length(const LiveEventScheduleConfigDto& schedule) {
    const int64_t runs = Ms(schedule.runs);
    // Without a length of its own a run lasts until the next one starts. The result is 0 when the
    // schedule has neither, which callers take as a schedule that cannot run.
    return runs > 0 ? runs : Ms(schedule.every);
}

Run RunOf(const LiveEventScheduleConfigDto& schedule, int64_t index) {
    // The first start must be set, which the callers check beforehand. With a first start on day
    // 0, `every` of 7 days and `runs` of 2, index 3 starts on day 21 and ends on day 23.
    const int64_t startsOn = schedule.firstStartsOn->ToUnixMilliseconds() + index * Ms(schedule.every);
    return Run{.index = index, .startsOnMs = startsOn, .endsOnMs = startsOn + Length(schedule)};
}

int64_t FloorDiv(int64_t value, int64_t by) {
    // Division in C++ rounds towards zero, which is one too high for a negative value that does
    // not divide evenly: -5 by 10 gives 0, and as 0 is above -5 the answer becomes -1. `by` must
    // be above zero.
    const int64_t quotient = value / by;
    return quotient * by > value ? quotient - 1 : quotient;
}

/// The run that holds the time, else the first after it; none once a schedule that does not repeat is over.
std::optional<Run> CurrentOrNextRun(const LiveEventScheduleConfigDto& schedule, int64_t nowMs) {
    if (!schedule.firstStartsOn || Length(schedule) <= 0) {
        return std::nullopt;
    }
    const int64_t first = schedule.firstStartsOn->ToUnixMilliseconds();
    const int64_t every = Ms(schedule.every);
    // The latest run that has started by now, or the first one while the schedule has not begun or
    // does not repeat.
    const int64_t index = every > 0 && nowMs > first ? FloorDiv(nowMs - first, every) : 0;
    const Run run = RunOf(schedule, index);
    // With runs of 2 days every 7, day 8 gives index 1 (days 7 to 9), which is still on; on day 10
    // that run is over and the one of day 14 is answered.
    if (run.endsOnMs >= nowMs) {
        return run;
    }
    return every > 0 ? std::optional<Run>(RunOf(schedule, index + 1)) : std::nullopt;
}

/// The runs whose announcement or sight holds the time, in order.
std::vector<Run> RunsAround(const LiveEventScheduleConfigDto& schedule, int64_t nowMs) {
    if (!schedule.firstStartsOn || Length(schedule) <= 0) {
        return {};
    }
    const int64_t first = schedule.firstStartsOn->ToUnixMilliseconds();
    const int64_t every = Ms(schedule.every);
    // The lead reaches back over both stretches before a start, first the announcement and then
    // the sight, since a run is previewed before it is handed out.
    const int64_t lead = Ms(schedule.inSightBefore) + Ms(schedule.announcedBefore);
    const int64_t tail = Length(schedule) + Ms(schedule.inSightAfter);
    int64_t lowest = 0;
    int64_t highest = 0;
    if (every > 0) {
        // Run k is around while first + k * every - lead <= now <= first + k * every + tail.
        lowest = std::max<int64_t>(0, FloorDiv(nowMs - tail - first, every));
        // Before the first announcement this is below 0 while `lowest` is held at 0, so the loop
        // finds nothing. A schedule that does not repeat keeps 0 for both, leaving its one run to
        // the check in the loop.
        highest = FloorDiv(nowMs + lead - first, every);
    }
    std::vector<Run> runs;
    for (int64_t index = lowest; index <= highest; ++index) {
        const Run run = RunOf(schedule, index);
        // The bounds are rounded down, so the lowest index may be a run already gone. With runs of
        // 2 days every 7, a lead of 2 and a sight of 1 day after, day 8 gives the indexes 0 and 1;
        // run 0 was in sight until day 3 and is dropped, run 1 (days 7 to 9) stays.
        if (run.startsOnMs - lead <= nowMs && nowMs <= run.endsOnMs + Ms(schedule.inSightAfter)) {
            runs.push_back(run);
        }
    }
    return runs;
}

std::string RunId(const LiveEventConfigEntryDto& entry, const LiveEventScheduleConfigDto& schedule, int64_t index) {
    // The first schedule is told by its address, so `schedule` must be a reference into
    // `entry.schedules`; a copy would get the other form of id. For a config "a" whose second
    // schedule is "b", index 2 gives "a_3" on the first schedule and "b_3" on the second. Players
    // hold runs by these ids, so reordering schedules or moving a first start changes which run an
    // id means.
    const bool first = !entry.schedules.empty() && &entry.schedules.front() == &schedule;
    return fmt::format("{}_{}", first ? entry.liveEventConfigId : schedule.liveEventScheduleId, index + 1);
}

std::string PoolOf(const LiveEventScheduleConfigDto& schedule, int64_t index) {
    if (schedule.scorePoolsInTurn.empty()) {
        return {};
    }
    // The index wraps around the list: with three pools, index 4 takes 4 % 3 = 1, the second pool.
    return schedule.scorePoolsInTurn[static_cast<size_t>(index) % schedule.scorePoolsInTurn.size()];
}

/// The pools of the event and of its children: their own and those under which their points are counted.
void CollectPools(const LiveEventPlayerStateDto& event, std::set<std::string>& pools) {
    // The event must already be filled in, as MakeRun returns it; a bare template would name its
    // placeholder instead of the pool. An event without a config adds nothing, but its children
    // are still gone through.
    if (event.config) {
        if (!event.config->scorePoolId.empty()) {
            pools.insert(event.config->scorePoolId);
        }
        for (const auto& [pointsId, poolId] : event.config->scorePools) {
            pools.insert(poolId);
        }
    }
    for (const LiveEventPlayerStateDto& child : event.childEvents) {
        CollectPools(child, pools);
    }
}

bool Holds(const PlayerStateDto& player, std::string_view liveEventId) {
    const auto& events = player.hero->liveEvents->liveEvents;
    return std::ranges::find(events, liveEventId, &LiveEventPlayerStateDto::liveEventId) != events.end();
}

}  // namespace

// The entries are taken as they come; the checks of ids and lengths are made in Load alone.
LiveEventCatalogue::LiveEventCatalogue(std::vector<LiveEventConfigEntryDto> entries) : entries(std::move(entries)) {}

LiveEventCatalogue LiveEventCatalogue::Load(const std::filesystem::path& folder) {
    std::vector<LiveEventConfigEntryDto> entries;
    std::set<std::string> configIds;
    std::set<std::string> scheduleIds;
    for (const std::filesystem::path& file : ZTFileUtil::ListFiles(folder)) {
        if (file.extension() != ".json") {
            continue;
        }
        const std::string source = file.filename().string();
        auto entry =
            FromJson<LiveEventConfigEntryDto>(ZTFileUtil::ReadAllBytes(file), {.source = source, .strict = true});
        if (entry.liveEventConfigId.empty() || entry.event.type.empty()) {
            throw std::runtime_error(
                fmt::format("{}: a live event config needs its liveEventConfigId and type", source));
        }
        // Find answers the first match, so a second config of the same id could never be reached
        // by it.
        if (!configIds.insert(entry.liveEventConfigId).second) {
            throw std::runtime_error(fmt::format("{}: a second live event config {}", source, entry.liveEventConfigId));
        }
        for (const LiveEventScheduleConfigDto& schedule : entry.schedules) {
            // The ids are unique across all the configs and not just within one, because
            // FindSchedule searches by the schedule's id alone. An empty id counts like any other,
            // so only one schedule may leave it out.
            if (!scheduleIds.insert(schedule.liveEventScheduleId).second) {
                throw std::runtime_error(
                    fmt::format("{}: a second live event schedule {}", source, schedule.liveEventScheduleId));
            }
            // RunsAround would silently find no runs for such a schedule. One without a first
            // start may lack a length, as it has no runs of its own accord.
            if (schedule.firstStartsOn && Length(schedule) <= 0) {
                throw std::runtime_error(
                    fmt::format("{}: the schedule {} gives its runs no length", source, schedule.liveEventScheduleId));
            }
        }
        entries.push_back(std::move(entry));
    }
    return LiveEventCatalogue(std::move(entries));
}

// The pointer leads into the catalogue's own entries and is good only as long as the catalogue
// lives and is not assigned to.
const LiveEventConfigEntryDto* LiveEventCatalogue::Find(std::string_view liveEventConfigId) const {
    const auto found = std::ranges::find(entries, liveEventConfigId, &LiveEventConfigEntryDto::liveEventConfigId);
    return found != entries.end() ? &*found : nullptr;
}

const LiveEventConfigEntryDto* LiveEventCatalogue::FindSchedule(std::string_view liveEventScheduleId,
                                                                const LiveEventScheduleConfigDto** schedule) const {
    for (const LiveEventConfigEntryDto& entry : entries) {
        for (const LiveEventScheduleConfigDto& candidate : entry.schedules) {
            if (candidate.liveEventScheduleId == liveEventScheduleId) {
                // The caller may pass null when it wants the config alone. When nothing is found,
                // the caller's pointer is left as it was.
                if (schedule != nullptr) {
                    *schedule = &candidate;
                }
                return &entry;
            }
        }
    }
    return nullptr;
}

std::optional<LiveEventCatalogue::ScheduledRun> LiveEventCatalogue::RunInSight(
    const LiveEventConfigEntryDto& entry, const LiveEventScheduleConfigDto& schedule, int64_t nowMs) {
    std::optional<ScheduledRun> found;
    for (const Run& run : RunsAround(schedule, nowMs)) {
        // RunsAround also gives runs that are merely announced, which are passed over here. The
        // runs come in order and each replaces the one before, so when one run lingers in sight
        // while the next is already showing, the later is answered.
        if (run.startsOnMs - Ms(schedule.inSightBefore) <= nowMs) {
            found = ScheduledRun{.liveEventId = RunId(entry, schedule, run.index),
                                 .startsOnMs = run.startsOnMs,
                                 .endsOnMs = run.endsOnMs,
                                 .scorePool = PoolOf(schedule, run.index)};
        }
    }
    return found;
}

LiveEventPlayerStateDto LiveEventCatalogue::MakeRun(const LiveEventConfigEntryDto& entry,
                                                    const LiveEventScheduleConfigDto* schedule,
                                                    const std::string& liveEventId, int64_t startsOnMs,
                                                    int64_t endsOnMs, const std::string& scorePool) const {
    // A caller without a schedule gets the sight margins of the first one; a config with no
    // schedules has none, and its run is in sight exactly from start to end.
    if (schedule == nullptr && !entry.schedules.empty()) {
        schedule = &entry.schedules.front();
    }
    const int64_t before = schedule != nullptr ? Ms(schedule->inSightBefore) : 0;
    const int64_t after = schedule != nullptr ? Ms(schedule->inSightAfter) : 0;

    LiveEventPlayerStateDto run = Fill(
        entry.event,
        RunTexts{.liveEventId = liveEventId, .startsOnMs = startsOnMs, .endsOnMs = endsOnMs, .scorePool = scorePool});
    run.liveEventConfigId = entry.liveEventConfigId;
    run.visibleFrom = std::to_string(startsOnMs - before);
    run.visibleUntil = std::to_string(endsOnMs + after);
    // The device starts only its seasons, and a player joins a tournament or a guild challenge; a game mode's run
    // starts with its time, which the device's screens wait for before they let its battles be played.
    run.started = RunStartsWithItsTime(run.type);
    run.startedOn = run.started ? std::to_string(startsOnMs) : std::string();
    run.claimed = false;
    // The children are built from the entry's list alone, so any written into the event template
    // are dropped.
    run.childEvents.clear();
    for (const LiveEventChildConfigDto& child : entry.children) {
        // A child never reaches beyond its run. In a run of 10 days, a child that starts after 8
        // and runs 5 is cut to days 8 to 10; one that starts after 12 begins and ends on day 10.
        const int64_t childStartsOn = std::min(endsOnMs, startsOnMs + Ms(child.startsAfter));
        const int64_t childEndsOn =
            child.runs.IsDefault() ? endsOnMs : std::min(endsOnMs, childStartsOn + Ms(child.runs));
        LiveEventPlayerStateDto made =
            Fill(child.event, RunTexts{.liveEventId = liveEventId + "_" + child.liveEventConfigId,
                                       .parentLiveEventId = liveEventId,
                                       .startsOnMs = childStartsOn,
                                       .endsOnMs = childEndsOn,
                                       .scorePool = scorePool});
        made.liveEventConfigId = child.liveEventConfigId;
        // Children share the run's span of sight, not one around their own times, so a phase can
        // be seen before it starts and after it ends.
        made.visibleFrom = run.visibleFrom;
        made.visibleUntil = run.visibleUntil;
        run.childEvents.push_back(std::move(made));
    }
    return run;
}

bool LiveEventCatalogue::IsEligible(const PlayerStateDto& player, const GameConfig* content,
                                    const LiveEventConfigEntryDto& entry) {
    if (!entry.eligibility) {
        return true;
    }
    const LockConfigDto& lock = *entry.eligibility;
    const int level = player.hero->level;
    // Both bounds are inclusive, and a maximum below 1 means no upper limit: with a minimum of 10
    // and a maximum of 0, level 50 passes.
    if (level < lock.minHeroLevel || (lock.maxHeroLevel >= 1 && level > lock.maxHeroLevel)) {
        return false;
    }
    const auto& locations = player.hero->progress->locations;
    // A location counts as won by its first encounter alone. One that the player has no state for,
    // or that has no encounters, is not won, while an empty list of locations asks for nothing.
    const bool won = std::ranges::all_of(lock.completedLocations, [&locations](const std::string& locationId) {
        const auto location = std::ranges::find(locations, locationId, &LocationPlayerStateDto::locationId);
        return location != locations.end() && !location->encounters.empty() &&
               location->encounters.front().completedOnce;
    });
    // The cheap checks decide first; the content is needed only for a lock that also has
    // collection requirements.
    if (!won || lock.collectionRequirements.empty()) {
        return won;
    }
    // The collection is met as a lock's is everywhere else; one that the content cannot read is met by no one.
    if (content == nullptr) {
        return false;
    }
    const std::optional<LineupFiltersConfig> requirements = GameConfigParser::GetLineupFilters(
        *content, lock.collectionRequirements, "eligibility of " + entry.liveEventConfigId);
    return requirements && !PlayerChanges::UnmetCollection(player, *content, requirements);
}

void LiveEventCatalogue::HandOut(PlayerStateDto& player, const LiveEventConfigEntryDto& entry,
                                 LiveEventPlayerStateDto run) {
    LiveEventsPlayerStateDto& liveEvents = *player.hero->liveEvents;
    // Modifiers and exhausts lie in maps that all the player's events share, so one of the same id
    // from another config is overwritten. Nothing in this code takes them out again when the run
    // goes.
    for (const auto& [id, modifier] : entry.unitModifiers) {
        liveEvents.unitModifiers.insert_or_assign(id, modifier);
    }
    for (const auto& [id, exhaustion] : entry.unitExhausts) {
        liveEvents.unitExhausts.insert_or_assign(id, exhaustion);
    }
    // The pools that a run takes up start empty: the run before it that shared them has kept its score meanwhile.
    std::set<std::string> pools;
    CollectPools(run, pools);
    // The whole pool is removed, not set to zero. This must happen only as a run is handed out,
    // since doing it for a run already held would wipe the player's score in it.
    std::erase_if(player.hero->scorePools->scorePools,
                  [&pools](const ScorePoolDto& pool) { return pools.contains(pool.scorePoolId); });
    // The run is no longer to come, so its preview goes. This and the search below read the run's
    // id and therefore stand before the run is moved away.
    std::erase_if(liveEvents.liveEventPreviews, [&run](const LiveEventPreviewPlayerStateDto& preview) {
        return preview.liveEventId == run.liveEventId;
    });
    // A held run of the same id is replaced whole, in its old position, and what the player had
    // reached in it is lost. Refresh avoids this by asking Holds first.
    auto held = std::ranges::find(liveEvents.liveEvents, run.liveEventId, &LiveEventPlayerStateDto::liveEventId);
    if (held != liveEvents.liveEvents.end()) {
        *held = std::move(run);
    } else {
        liveEvents.liveEvents.push_back(std::move(run));
    }
}

std::vector<std::string> LiveEventCatalogue::Refresh(PlayerStateDto& player, const GameConfig* content,
                                                     int64_t nowMs) const {
    LiveEventsPlayerStateDto& liveEvents = *player.hero->liveEvents;
    // Old events go before new ones join. A dropped run does not come back in the same call,
    // because its end is past and the loop below skips ended runs.
    std::erase_if(liveEvents.liveEvents, [nowMs](const LiveEventPlayerStateDto& event) {
        const bool outOfSight = !event.visibleUntil.empty() && ReadMs(event.visibleUntil, nowMs) < nowMs;
        // A season that was started and not claimed thus stays beyond `visibleUntil` for as long
        // as it takes, while one never started goes with its sight.
        return outOfSight && (!KeptUntilClaimed(event) || event.claimed || !HasBegun(event));
    });
    // A preview whose run was never handed out, say because the player ceased to be eligible,
    // stays until that run's end.
    std::erase_if(liveEvents.liveEventPreviews, [nowMs](const LiveEventPreviewPlayerStateDto& preview) {
        return ReadMs(preview.endsOn, nowMs) < nowMs;
    });

    std::vector<std::string> added;
    // This comes after the clearing, so out-of-sight events still go; those still in sight are
    // kept, and only new runs and previews are withheld.
    if (player.hero->debugData && player.hero->debugData->noLiveEvents) {
        // A developer asked for a player without live events.
        return added;
    }
    for (const LiveEventConfigEntryDto& entry : entries) {
        // Eligibility is asked only for what is to be added. A player who no longer meets it keeps
        // the runs already held.
        if (!IsEligible(player, content, entry)) {
            continue;
        }
        for (const LiveEventScheduleConfigDto& schedule : entry.schedules) {
            for (const Run& run : RunsAround(schedule, nowMs)) {
                const std::string liveEventId = RunId(entry, schedule, run.index);
                // A player who comes after a run has ended is not handed it.
                if (Holds(player, liveEventId) || nowMs > run.endsOnMs) {
                    continue;
                }
                // Announced but not yet in sight. For a start on day 10 with 2 days of sight and 3
                // of announcement, the preview is filed from day 5, and from day 8 the run itself
                // is handed out.
                if (nowMs < run.startsOnMs - Ms(schedule.inSightBefore)) {
                    // Refresh runs again and again during the announcement, so the preview is
                    // looked for first to keep it from being filed twice.
                    const bool announced = std::ranges::any_of(liveEvents.liveEventPreviews,
                                                               [&](const LiveEventPreviewPlayerStateDto& preview) {
                                                                   return preview.liveEventId == liveEventId;
                                                               });
                    if (!announced) {
                        liveEvents.liveEventPreviews.push_back(
                            LiveEventPreviewPlayerStateDto{.liveEventId = liveEventId,
                                                           .liveEventConfigId = entry.liveEventConfigId,
                                                           .type = entry.event.type,
                                                           .startsOn = std::to_string(run.startsOnMs),
                                                           .endsOn = std::to_string(run.endsOnMs)});
                    }
                    continue;
                }
                HandOut(
                    player, entry,
                    MakeRun(entry, &schedule, liveEventId, run.startsOnMs, run.endsOnMs, PoolOf(schedule, run.index)));
                // Only runs handed out are reported; a new preview is not.
                added.push_back(liveEventId);
            }
        }
    }
    return added;
}

ListLiveEventsResponseDto LiveEventCatalogue::List(int64_t nowMs) const {
    ListLiveEventsResponseDto list;
    for (const LiveEventConfigEntryDto& entry : entries) {
        // This reference and the one to the schedule below stay valid because each vector grows
        // once per round, before its new element is filled.
        ScheduledLiveEventDto& listed = list.liveEvents.emplace_back();
        listed.liveEventConfigId = entry.liveEventConfigId;
        listed.type = entry.event.type;
        listed.name = entry.event.name;
        listed.description = entry.description;
        for (const LiveEventScheduleConfigDto& schedule : entry.schedules) {
            LiveEventScheduleDto& listedSchedule = list.liveEventSchedules.emplace_back();
            listedSchedule.liveEventScheduleId = schedule.liveEventScheduleId;
            for (const Run& run : RunsAround(schedule, nowMs)) {
                listedSchedule.slots.push_back(
                    LiveEventScheduleSlotDto{.slotId = RunId(entry, schedule, run.index),
                                             .liveEventScheduleId = schedule.liveEventScheduleId,
                                             .liveEventGroupId = entry.liveEventConfigId});
                // The first run found gives the config its dates: schedules in their order, and
                // within one the earliest run around the time, which may be merely announced or
                // already over but still in sight.
                if (listed.startDate.empty()) {
                    listed.startDate = std::to_string(run.startsOnMs);
                    listed.endDate = std::to_string(run.endsOnMs);
                }
            }
        }
        if (!listed.startDate.empty()) {
            continue;
        }
        // Reached when no schedule has a run around the time. Only the first schedule is asked for
        // its next run, so the dates of a later one are not considered here.
        const std::optional<Run> next =
            entry.schedules.empty() ? std::nullopt : CurrentOrNextRun(entry.schedules.front(), nowMs);
        // Without a run to come, the day that a developer's start now gives it.
        listed.startDate = std::to_string(next ? next->startsOnMs : nowMs);
        listed.endDate = std::to_string(next ? next->endsOnMs : nowMs + kOnDemandRunMs);
    }
    return list;
}

}  // namespace grix
