#pragma once

#include <optional>

#include "base/DateTime.h"
#include "core/engine/IntervalScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

namespace engine {
class Label;
}  // namespace engine

class GuildBossSeasonLeaderboardProgression;
class MenuSetup;
class UserProgression;

/// The guild boss season box of the guild's main tab: the guild's place in the running season, its place in the last
/// one and the time until this season ends. Part of the guild screen's template; asks the season leaderboard for its
/// answer while it shows.
class GuildMenuLeaderboardSection : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, const MenuSetup& menuSetup);
    void UpdateLeaderboard();

    OptionalRef<Node> avatarLocator;
    Ref<engine::Label> currentSeasonPosition;
    Ref<engine::Label> lastSeasonPosition;
    Ref<engine::Label> seasonEndsInText;
    Ref<Node> activeGroup;
    Ref<Node> pendingGroup;
    OptionalRef<Node> comingSoonGroup;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    /// A label is written only when its value changes; a negative place shows "-", others from one.
    void UpdateSeasonPosition(int position);
    void UpdateLastSeasonPosition(int position);
    static void WritePosition(engine::Label& label, int position, std::optional<int>& cache);

    GuildBossSeasonLeaderboardProgression* leaderboardProgression = nullptr;
    UserProgression* userProgression = nullptr;
    const MenuSetup* menuSetup = nullptr;
    std::optional<DateTime> seasonEndTime;
    int currentSeason = 0;
    std::optional<int> currentSeasonPositionCache;
    std::optional<int> lastSeasonPositionCache;
    IntervalScheduler updateTimeScheduler{1.0F};
};

}  // namespace grix
