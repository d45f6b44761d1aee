/*
 * Shows the guild's place in the running boss season, its place in the last one and a countdown to
 * the season's end. After Init, the leaderboard's event drives UpdateLeaderboard, which writes
 * both places and stores the season's number and end. OnFrame asks for the leaderboard, switches
 * between the active and the pending group and writes the countdown from those stored values. Init
 * sets the leaderboard and user progression pointers together, so the null test on the first
 * covers both.
 */
#include "features/guild/screens/GuildMenuLeaderboardSection.h"

#include <string>

#include "base/Archive.h"
#include "core/engine/SceneNodeExtensions.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "features/guildboss/logic/GuildBossProgression.h"
#include "features/guildboss/logic/GuildBossSeasonLeaderboardProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/widgets/utils/TimeStringUtil.h"

namespace grix {

void GuildMenuLeaderboardSection::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, avatarLocator, currentSeasonPosition, lastSeasonPosition, seasonEndsInText, activeGroup,
                pendingGroup, comingSoonGroup);
}

void GuildMenuLeaderboardSection::Init(UserProgression& progression, const MenuSetup& setup) {
    userProgression = &progression;
    menuSetup = &setup;
    leaderboardProgression = &progression.guildBossProgression->leaderboardProgression;
    // On a first Init the caches are empty, so -1 counts as a change and both labels are written
    // with "-".
    UpdateSeasonPosition(-1);
    UpdateLastSeasonPosition(-1);
    // The box may already be enabled, with OnEnable gone by while the pointer was still null; this
    // makes up for the missed subscription.
    if (IsActiveAndEnabled()) {
        OnEnable();
    }
}

void GuildMenuLeaderboardSection::OnEnable() {
    if (leaderboardProgression == nullptr) {
        return;
    }
    // Taken off first, so that showing the box twice never listens twice.
    leaderboardProgression->onGetLeaderboard.Unsubscribe(this);
    leaderboardProgression->onGetLeaderboard.Subscribe(this, &GuildMenuLeaderboardSection::UpdateLeaderboard);
    UpdateLeaderboard();
}

void GuildMenuLeaderboardSection::OnDisable() {
    if (leaderboardProgression != nullptr) {
        leaderboardProgression->onGetLeaderboard.Unsubscribe(this);
    }
}

void GuildMenuLeaderboardSection::UpdateLeaderboard() {
    if (leaderboardProgression == nullptr) {
        return;
    }
    // Stays -1, shown as "-", when no leaderboard is there, the season has not started or the
    // place is negative.
    int position = -1;
    if (!leaderboardProgression->GetLeaderboards().empty()) {
        const int shown = leaderboardProgression->GetLeaderboards().front().guildPosition;
        if (userProgression->guildBossProgression->HasActiveSeasonStarted(TimeManager::ServerTimeUtc()) && shown >= 0) {
            position = shown;
        }
        seasonEndTime = leaderboardProgression->GetCurrentSeasonEndDate();
        currentSeason = leaderboardProgression->GetCurrentSeasonNumber() + 1;
        // Without an end OnFrame returns before its countdown, so an old text would stay unless it
        // is cleared here.
        if (!seasonEndTime) {
            seasonEndsInText->SetText({});
        }
    }
    UpdateSeasonPosition(position);
    UpdateLastSeasonPosition(userProgression->guildBossProgression->GetLastSeasonPosition());
}

void GuildMenuLeaderboardSection::WritePosition(engine::Label& label, int position, std::optional<int>& cache) {
    // An empty cache equals no number, so the first write goes through. Place 0 then reads "1".
    if (cache == position) {
        return;
    }
    cache = position;
    label.SetText(position < 0 ? std::string("-") : std::to_string(position + 1));
}

void GuildMenuLeaderboardSection::UpdateSeasonPosition(int position) {
    WritePosition(*currentSeasonPosition, position, currentSeasonPositionCache);
}

void GuildMenuLeaderboardSection::UpdateLastSeasonPosition(int position) {
    WritePosition(*lastSeasonPosition, position, lastSeasonPositionCache);
}

void GuildMenuLeaderboardSection::OnFrame() {
    if (leaderboardProgression == nullptr) {
        return;
    }
    const GuildProgressionData& guild = userProgression->userProgressionData.guild;
    // A player without a guild id has no guild data to wait for; then just a running leaderboard
    // request counts.
    const bool waiting = (!guild.guildId.empty() && !guild.HasGuildStateAndGuildBossData()) ||
                         leaderboardProgression->IsWaitingForLeaderboard();
    if (!waiting) {
        leaderboardProgression->RequestLeaderboards(true);
    }
    const bool empty = leaderboardProgression->GetLeaderboards().empty();
    activeGroup->SetActive(!waiting && !empty);
    pendingGroup->SetActive(waiting || empty);
    SceneNodeExtensions::SetActiveNullSafe(comingSoonGroup.Get(), false);

    // The end is tested first, so the scheduler advances only while there is a countdown to
    // rewrite.
    if (!seasonEndTime || !updateTimeScheduler.IsScheduled(engine::Time::Delta())) {
        return;
    }
    const DateTime now = TimeManager::ServerTimeUtc();
    if (now < *seasonEndTime) {
        StringReplaceParameters parameters;
        parameters.AddParameter("season_num", currentSeason);
        parameters.AddParameter("time", TimeStringUtil::GetPrimaryTimeLeftLong(*seasonEndTime - now));
        seasonEndsInText->SetText(
            LocalizationUtil::GetString("term:guild_boss/guild_boss_specific_season_ends_in", parameters));
    } else {
        seasonEndsInText->SetText(LocalizationUtil::GetString("term:hero_arena/sub_header_season_is_ending"));
    }
}

}  // namespace grix
