#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"
#include "base/OrderedMap.h"
#include "messages/common/DurationDto.h"
#include "messages/config/LockConfigDto.h"
#include "messages/config/UnitModifierConfigDto.h"
#include "messages/state/LeaderboardDtos.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "messages/state/PvpStateDto.h"

namespace grix {

class Archive;
class GameConfig;
struct ListLiveEventsResponseDto;
struct PlayerStateDto;

/// When the runs of an event fall. A schedule with `every` repeats from its first start for ever, so that the sample
/// never goes stale; one without it runs once; one without a first start runs only when a developer starts it.
struct LiveEventScheduleConfigDto {
    std::string liveEventScheduleId;
    std::optional<DateTime> firstStartsOn;
    DurationDto every;
    /// How long each run lasts.
    DurationDto runs;
    /// How long the player sees a run before it starts and after it ends.
    DurationDto inSightBefore;
    DurationDto inSightAfter;
    /// How long before a run comes in sight the player is told of it as a preview.
    DurationDto announcedBefore;
    /// Score pools that the runs take up in turn, the first for the first run; each is emptied as a run takes it up.
    /// A run's event names its own as "{scorePool}".
    std::vector<std::string> scorePoolsInTurn;

    void Describe(Archive& archive);
};

/// An event inside each run of another, such as a phase of a festival, with times of its own within the run.
struct LiveEventChildConfigDto {
    /// The child's id is its parent's followed by "_" and this.
    std::string liveEventConfigId;
    DurationDto startsAfter;
    /// Until the parent ends when left out.
    DurationDto runs;
    LiveEventPlayerStateDto event;

    void Describe(Archive& archive);
};

/// A reward schedule of a run's leaderboard: the places that stand when it ends earn its rewards.
struct LiveEventBoardScheduleConfigDto {
    std::string rewardScheduleId;
    /// The child (by its config id) whose end ends the schedule, such as a festival's phase; the run's end when empty.
    std::string endsWithChild;
    bool mainSchedule = false;
    std::vector<LeaderboardRewardConfigDto> rewards;

    void Describe(Archive& archive);
};

/// The leaderboard of each run, named as the run's config names it (`leaderboardId`, the run's id when empty), which
/// ranks the players by the run's score.
struct LiveEventBoardConfigDto {
    /// In the order that the device reads them, a festival's phases first to last.
    std::vector<LiveEventBoardScheduleConfigDto> rewardSchedules;
    /// What each day of the run pays for the best place held in it: each band from its position (from 0) to the next
    /// band's.
    std::vector<PvpPositionRewardConfigDto> dailyRewards;

    void Describe(Archive& archive);
};

/// One event config of the catalogue: what each run hands the player, and the schedules of its runs. In the texts of
/// `event` and its children, "{liveEventId}", "{startsOn}", "{endsOn}", "{scorePool}" and "{parentLiveEventId}" stand
/// for the run's own, so that quest and product ids and dates can name their run.
struct LiveEventConfigEntryDto {
    std::string liveEventConfigId;
    /// What the developers' list of events says of it.
    std::string description;
    std::vector<LiveEventScheduleConfigDto> schedules;
    /// Who is handed its scheduled runs: the players who meet its hero levels, have won its locations and whose units
    /// meet its collection requirements; everyone when left out. A developer's start hands a run out regardless.
    std::optional<LockConfigDto> eligibility;
    /// The type, name and config of each run; its id and times are the run's.
    LiveEventPlayerStateDto event;
    std::vector<LiveEventChildConfigDto> children;
    /// The unit modifiers that its encounters name, handed out with it.
    OrderedMap<std::string, UnitModifierConfigDto> unitModifiers;
    /// How the units of a run that names one of these by its `unitExhaustedId` rest after its fights.
    OrderedMap<std::string, UnitExhaustedConfigDto> unitExhausts;
    std::optional<LiveEventBoardConfigDto> leaderboard;

    void Describe(Archive& archive);
};

/// The live events that this back end hands out: event configs and their schedules as content, read from the package,
/// one file per config. It brings each player's events up to the time and makes the runs that developers start.
class LiveEventCatalogue {
public:
    /// Where the package keeps the configs.
    static constexpr const char* kFolder = "Resources/Server/LiveEvents";

    LiveEventCatalogue() = default;
    explicit LiveEventCatalogue(std::vector<LiveEventConfigEntryDto> entries);

    /// Every `*.json` of the folder, in the order of their names; an empty catalogue when there is no folder. Throws,
    /// naming the file and the key, for a config that does not read, and for two configs or schedules of one id.
    static LiveEventCatalogue Load(const std::filesystem::path& folder);

    const std::vector<LiveEventConfigEntryDto>& Entries() const { return entries; }
    const LiveEventConfigEntryDto* Find(std::string_view liveEventConfigId) const;
    /// The config of the schedule of that id, and the schedule; null for none.
    const LiveEventConfigEntryDto* FindSchedule(std::string_view liveEventScheduleId,
                                                const LiveEventScheduleConfigDto** schedule) const;

    /// A run of a schedule: its id, its times and its score pool.
    struct ScheduledRun {
        std::string liveEventId;
        int64_t startsOnMs = 0;
        int64_t endsOnMs = 0;
        std::string scorePool;
    };
    /// The schedule's run that is in sight at the time, if any: the latest of them.
    static std::optional<ScheduledRun> RunInSight(const LiveEventConfigEntryDto& entry,
                                                  const LiveEventScheduleConfigDto& schedule, int64_t nowMs);

    /// A run of the config from start to end, with the id given, in sight as its schedule says (the first one's
    /// margins when none is given).
    LiveEventPlayerStateDto MakeRun(const LiveEventConfigEntryDto& entry, const LiveEventScheduleConfigDto* schedule,
                                    const std::string& liveEventId, int64_t startsOnMs, int64_t endsOnMs,
                                    const std::string& scorePool) const;

    /// Brings the player's live events up to the time: an event out of sight goes (a season or bout only once it was
    /// claimed or never started, as the client lets it go), and each scheduled run in sight joins unless the player
    /// holds it already, with its unit modifiers and its score pool emptied; the runs announced are the previews.
    /// Answers the ids of the events that joined. The content reads an eligibility's collection requirements; without
    /// it, a config that has such is handed to no one.
    std::vector<std::string> Refresh(PlayerStateDto& player, const GameConfig* content, int64_t nowMs) const;

    /// Whether the player is handed the config's scheduled runs.
    static bool IsEligible(const PlayerStateDto& player, const GameConfig* content,
                           const LiveEventConfigEntryDto& entry);

    /// Adds a run to the player's events, with its unit modifiers, in place of one of the same id.
    static void HandOut(PlayerStateDto& player, const LiveEventConfigEntryDto& entry, LiveEventPlayerStateDto run);

    /// How long a run of a config lasts that no schedule gives dates to, started by the developers now.
    static constexpr int64_t kOnDemandRunMs = 24LL * 60 * 60 * 1000;

    /// The developers' list: every config with the dates of its run of the moment or its next (a schedule's run in
    /// sight first), or without a run to come the dates a start now would give it, and every schedule with the runs
    /// around the time.
    ListLiveEventsResponseDto List(int64_t nowMs) const;

private:
    std::vector<LiveEventConfigEntryDto> entries;
};

}  // namespace grix
